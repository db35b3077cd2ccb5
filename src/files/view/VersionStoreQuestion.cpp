/*
 * Puts the question whether a folder holding other files may take version copies, and passes the
 * answer back to VersionKeeper. A request opens the dialog in the shared overlay panel; a chosen
 * button or a dismissal then ends in answerStoreQuestion.
 */
#include "files/view/VersionStoreQuestion.h"

#include "files/VersionKeeper.h"
#include "panels/OverlayDialog.h"
#include "panels/view/OverlayPanel.h"

DialogSetup VersionStoreQuestion::question(const QString& dir) {
    DialogSetup setup;
    setup.word = VersionKeeper::kStoreQuestion;
    setup.headline = QStringLiteral("Back to past: \"%1\" holds other files").arg(dir);
    setup.message = QStringLiteral("Use folder \"%1\" for version copies? Its own files are never removed.").arg(dir);
    setup.buttons = 2;
    setup.overwriteLayout = true;
    // Nothing is selected at first: Enter alone must not give a folder away.
    setup.initialFocus = -1;
    return setup;
}

// The overlay is the QObject parent, so this object is deleted with the panel it refers to.
VersionStoreQuestion::VersionStoreQuestion(VersionKeeper& versions, OverlayPanel& overlay)
    : QObject(&overlay), versions_(versions), overlay_(overlay) {
    connect(&versions_, &VersionKeeper::storeQuestionRequested, this,
            [this](const QString& dir) { overlay_.openDialog(question(dir)); });
    connect(&overlay_, &OverlayPanel::buttonChosen, this, [this](int button) {
        // The panel reports the buttons of other dialogs through the same signal, so the word
        // decides whose answer this is.
        if (overlay_.dialog().word != VersionKeeper::kStoreQuestion) return;
        overlay_.closeOverlay();
        // Button 0 is Yes; another button counts as No.
        versions_.answerStoreQuestion(button == 0);
    });
    // Put away unanswered (Esc, another dialog over it): copies stay off.
    connect(&overlay_, &OverlayPanel::dismissed, this, [this] {
        if (overlay_.closedDialog().word == VersionKeeper::kStoreQuestion) versions_.answerStoreQuestion(false);
    });
}

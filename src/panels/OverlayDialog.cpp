/*
 * Builds the descriptions of the overlay panel's dialogs and decides what a key does in them. Each
 * builder starts from the defaults of DialogSetup and sets just what differs, so a changed default
 * reaches the builders that leave that field alone. Nothing here draws or keeps state:
 * answerDialogKey works from the setup, the selected button and the key it is given, and its
 * caller has to carry out the answer and remember the new selection.
 */
#include "panels/OverlayDialog.h"

#include "app/AppState.h"
#include "panels/DialogFrame.h"

#include <algorithm>

namespace dialogs {

QString changedHeadline(const QString& currentFileName) {
    if (currentFileName.isEmpty()) return QStringLiteral("The document has been changed...");
    return QStringLiteral("File \"%1\" has changed...").arg(currentFileName);
}

DialogSetup saveQuestion(const QString& overlayWord, const QString& currentFileName) {
    DialogSetup setup;
    setup.word = overlayWord;
    // Section, question text and warning sign all follow this one test, so any word other than
    // kWantSaveRO gets the plain save question.
    const bool readOnly = overlayWord == words::kWantSaveRO;
    setup.section = readOnly ? QStringLiteral("wantsaveRO") : QStringLiteral("Message");
    setup.message = readOnly ? kReadOnlyQuestion : kSaveQuestion;
    setup.warning = readOnly;
    setup.headline = changedHeadline(currentFileName);
    setup.title = QStringLiteral("Closing Quillbox");
    setup.buttons = 3;
    setup.initialFocus = 0;
    return setup;
}

DialogSetup overwriteQuestion() {
    DialogSetup setup;
    setup.word = words::kWantOverwrite;
    setup.message = kOverwriteQuestion;
    setup.buttons = 2;
    setup.overwriteLayout = true;
    // Nothing is selected at first: Enter alone must not overwrite a file.
    setup.initialFocus = -1;
    return setup;
}

DialogSetup diskChangeQuestion(const QString& fileName) {
    DialogSetup setup;
    setup.word = words::kDiskChanged;
    setup.headline = QStringLiteral("File \"%1\" changed on disk").arg(fileName);
    setup.message = QStringLiteral("Another program changed it. Save over its changes?");
    setup.warning = true;
    setup.buttons = 2;
    setup.overwriteLayout = true;
    // Nothing is selected at first: Enter alone must not write over the changes.
    setup.initialFocus = -1;
    return setup;
}

DialogSetup readOnlySaveQuestion(const QString& fileName) {
    // Takes over the warning, the two buttons, the wide layout and the empty selection, so a
    // change to diskChangeQuestion shows here too.
    DialogSetup setup = diskChangeQuestion(fileName);
    setup.word = words::kSaveReadOnly;
    setup.section = QStringLiteral("wantsaveRO");
    setup.headline = QStringLiteral("File \"%1\" is read-only").arg(fileName);
    setup.message = kReadOnlyQuestion;
    return setup;
}

DialogSetup message(const QString& text) {
    DialogSetup setup;
    setup.word = words::kMessage;
    setup.message = text;
    setup.warning = true;
    setup.buttons = 1;
    setup.initialFocus = 0;
    setup.closesItself = true;
    return setup;
}

DialogSetup askText(const QString& overlayWord, const QString& prompt, const QString& initial,
                    const QString& title) {
    DialogSetup setup;
    // This kind keeps answerDialogKey from treating Y, N, the arrows or Enter as button keys,
    // though the dialog has a button; they belong to the text field.
    setup.kind = DialogKind::Input;
    setup.word = overlayWord;
    setup.message = prompt;
    setup.input = initial;
    setup.title = title;
    setup.buttons = 1;
    setup.initialFocus = -1;
    return setup;
}

bool answersWithButtons(const DialogSetup& setup) {
    return setup.kind == DialogKind::Buttons && setup.buttons > 0;
}

}  // namespace dialogs

DialogKeyAnswer answerDialogKey(const DialogSetup& setup, int focus, int key) {
    using A = DialogKeyAnswer;
    // Tested before the kind, so Esc also dismisses lists and text fields. Three buttons give
    // index 2, the "Cansel" button; a two-button question gives 1, its "No".
    if (key == Qt::Key_Escape) return {A::Dismiss, setup.buttons >= 3 ? 2 : 1};
    if (!dialogs::answersWithButtons(setup)) return {};
    // moveButtonFocus counts on three buttons, so its result is capped: with two buttons, Right
    // from 1 could give 2, and the cap brings it back to 1.
    const int last = setup.buttons - 1;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // With nothing selected yet, either arrow selects the first button.
            return {A::Move, focus < 0 ? 0 : std::min(moveButtonFocus(focus, key), last)};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focus < 0) return {};
            return {A::Press, focus};
        // Y and N answer at once whatever is selected, so they work even where Enter does nothing
        // because the focus is -1.
        case Qt::Key_Y:
            return {A::Press, 0};
        case Qt::Key_N:
            return {A::Press, 1};
        default:
            return {};
    }
}

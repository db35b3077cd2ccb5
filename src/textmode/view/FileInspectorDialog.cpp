/*
 * Lets the user change one setting of the text editor through two lists shown one after the other
 * in the shared overlay: first the property, then its value. Both answers arrive by the same
 * signal, and word_ tells them apart: empty means a property is being chosen, otherwise it holds
 * the property whose value is awaited. The value then goes to EditorOptions, and a refusal shows
 * in the status line.
 */
#include "textmode/view/FileInspectorDialog.h"

#include "app/AppContext.h"
#include "app/CommandIds.h"
#include "panels/view/OverlayPanel.h"
#include "textmode/EditorOptions.h"
#include "textmode/FileInspector.h"

#include <utility>

FileInspectorDialog::FileInspectorDialog(EditorOptions& options, AppContext& app, OverlayPanel& overlay)
    : QObject(&overlay), options_(options), app_(app), overlay_(overlay) {
    connect(&overlay_, &OverlayPanel::choiceChosen, this, [this](int, const QString& entry) {
        // Other dialogs use the same overlay and signal, so only choices from a list opened under
        // kOverlay are taken.
        if (overlay_.dialog().word == kOverlay) chosen(entry);
    });
}

void FileInspectorDialog::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::FileInspector, [this] { toggle(); });
}

void FileInspectorDialog::toggle() {
    // The same command closes the list when it is already up, at either step.
    if (overlay_.isUp() && overlay_.dialog().word == kOverlay) {
        overlay_.dismiss();
        return;
    }
    if (app_.state().docKind != words::kText) {
        app_.setStatusText(
            QStringLiteral("The File Inspector sets up the text editor: switch to the text first"));
        app_.startStatusTimer();
        return;
    }
    // A list dismissed at the second step leaves word_ set; without this the next property chosen
    // would be taken for a value.
    word_.clear();
    showList(QStringLiteral("What of the text editor is to change ?"), fileinspector::propertyLabels());
}

void FileInspectorDialog::showList(const QString& message, const QStringList& entries) {
    DialogSetup setup;
    setup.kind = DialogKind::Choices;
    setup.word = kOverlay;
    setup.title = QStringLiteral("File Inspector");
    setup.message = message;
    setup.choices = entries;
    overlay_.openDialog(setup);
}

void FileInspectorDialog::chosen(const QString& entry) {
    if (word_.isEmpty()) {
        const std::optional<QString> word = fileinspector::propertyWord(entry);
        // An entry that is no known property leaves word_ empty, so the first step still stands.
        if (!word) return;
        word_ = *word;
        showList(entry + QStringLiteral(":"), fileinspector::values(word_));
        return;
    }
    app_.state().inspectorTarget = QStringLiteral("memo");
    // Takes the property and empties word_ in one go, so the next choice starts at the first step
    // whether or not the value is accepted.
    const QString word = std::exchange(word_, QString());
    overlay_.closeOverlay();
    if (!options_.applyChoice(word, entry)) {
        app_.setStatusText(QStringLiteral("\"%1\" is not a value the text editor takes").arg(entry));
        app_.startStatusTimer();
    }
}

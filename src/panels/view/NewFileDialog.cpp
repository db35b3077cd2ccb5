/*
 * Runs the New-file chooser as a chain of choice lists in the shared overlay panel. Each entry
 * picked goes to NewDocuments, whose outcome either opens the next list or ends the chain. The
 * panel's signals fire for every dialog, so both handlers compare the dialog's word before acting.
 */
#include "panels/view/NewFileDialog.h"

#include "app/CommandIds.h"
#include "panels/view/OverlayPanel.h"

NewFileDialog::NewFileDialog(NewDocuments& documents, AppContext& app, OverlayPanel& overlay)
    : QObject(&overlay), documents_(documents), app_(app), overlay_(overlay) {
    connect(&overlay_, &OverlayPanel::choiceChosen, this, [this](int, const QString& entry) {
        if (overlay_.dialog().word == NewDocuments::kOverlay) chosen(entry);
    });
    connect(&overlay_, &OverlayPanel::dismissed, this, [this] {
        // Opening the next list also emits dismissed, from inside openDialog; without the flag
        // that would cancel the chain halfway.
        if (!nextList_ && overlay_.closedDialog().word == NewDocuments::kOverlay) documents_.cancel();
    });
}

void NewFileDialog::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::NewFile, [this] { toggle(); });
}

void NewFileDialog::toggle() {
    if (overlay_.isUp()) {
        overlay_.dismiss();
        return;
    }
    showStep(documents_.start());
}

void NewFileDialog::showStep(const NewFileStep& step) {
    DialogSetup setup;
    setup.kind = DialogKind::Choices;
    setup.word = NewDocuments::kOverlay;
    setup.message = step.message;
    setup.choices = step.entries;
    // Covers only the openDialog call, during which the old list is reported as dismissed.
    nextList_ = true;
    overlay_.openDialog(setup);
    nextList_ = false;
}

void NewFileDialog::chosen(const QString& entry) {
    const Result<NewFileChoice> choice = documents_.choose(entry);
    if (!choice) {
        app_.showMessage(choice.message());
        return;
    }
    switch (choice.value().outcome) {
        case NewFileOutcome::NextStep:
            showStep(choice.value().step);
            break;
        case NewFileOutcome::Created:
            // closeOverlay emits no dismissed, so the finished chain is not cancelled; the word is
            // checked because another dialog may hold the panel by now.
            if (overlay_.dialog().word == NewDocuments::kOverlay) overlay_.closeOverlay();
            break;
        case NewFileOutcome::AskedToSave:  // the save question has taken the panel
        case NewFileOutcome::Unchanged:
            break;
    }
}

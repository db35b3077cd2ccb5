/*
 * Links the table editor's question about a multi-line paste to the overlay panel, which other
 * dialogs share. The lines wait in pending_ while the dialog is open; the answer sends them back
 * to the editor, and a dismissal drops them.
 */
#include "tableeditor/view/TableDialogs.h"

#include "panels/view/OverlayPanel.h"

TableDialogs::TableDialogs(TableEditor& editor, OverlayPanel& overlay)
    : QObject(&overlay), editor_(editor), overlay_(overlay) {
    connect(&editor_, &TableEditor::pasteLinesQuestion, this, &TableDialogs::askHowToPaste);
    connect(&overlay_, &OverlayPanel::choiceChosen, this, [this](int, const QString& choice) {
        if (overlay_.dialog().word != kPasteLinesWord) return;
        // Taken out before the panel closes, so a dismissed signal raised by the closing cannot
        // clear them before pasteLines gets them.
        const QStringList lines = std::exchange(pending_, {});
        overlay_.closeOverlay();
        editor_.pasteLines(lines, choice == kPasteInsert);
    });
    connect(&overlay_, &OverlayPanel::dismissed, this, [this] {
        if (overlay_.closedDialog().word == kPasteLinesWord) pending_.clear();
    });
}

void TableDialogs::askHowToPaste(const QStringList& lines) {
    pending_ = lines;
    DialogSetup setup;
    setup.kind = DialogKind::Choices;
    setup.word = kPasteLinesWord;
    setup.title = QStringLiteral("What is required ?");
    setup.message = QStringLiteral("Pasted text contains multiple lines.\nWhat should I do ?");
    setup.choices = {kPasteOver, kPasteInsert};
    setup.panelSize = QSize(370, 220);
    overlay_.openDialog(setup);
}

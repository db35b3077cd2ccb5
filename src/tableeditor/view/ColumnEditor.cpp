/*
 * Edits a run of cells in one column as a single block of text. TableEditor's signals open and
 * park the widget; what is typed goes back to TableEditor as the whole text, and the closing keys
 * only ask it to commit or cancel.
 */
#include "tableeditor/view/ColumnEditor.h"

#include "mosa/view/PageViewWidget.h"

#include <QKeyEvent>

ColumnEditor::ColumnEditor(TableEditor& editor, PageViewWidget& page)
    : QPlainTextEdit(&page), editor_(editor), page_(page) {
    setObjectName(QStringLiteral("ColumnEditor"));
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on and does not put a tab character into a cell's text.
    setTabChangesFocus(true);
    QFont font(QStringLiteral("MS Sans Serief"));
    font.setPointSize(8);
    setFont(font);
    hide();
    connect(&editor_, &TableEditor::columnEditorOpened, this, &ColumnEditor::open);
    connect(&editor_, &TableEditor::columnEditorClosed, this, &ColumnEditor::park);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (isVisible()) editor_.columnEditorTextChanged(toPlainText());
    });
}

void ColumnEditor::open(bool) {
    const MosaDocument& doc = editor_.table().mosa;
    const CellRef at = doc.currentCell;
    const CellGeometry g = doc.cellGeometry(at);
    const PageView view = page_.pageView();
    const int top = g.y + view.scrollY;
    // As high as the cells it holds, as far as the page shows them.
    int height = 0;
    for (int r = at.row; r < doc.rowCount(); ++r) height += doc.cellGeometry({at.column, r}).height;
    height = std::clamp(height, std::max(g.height, 20), std::max(20, page_.height() - 20 - top));
    setGeometry(g.x + view.scrollX, top, std::max(g.width, 60), height);
    // Signals are blocked so that loading the cells is not reported as typing. An editor that is
    // already visible would otherwise pass the test in the textChanged handler.
    blockSignals(true);
    setPlainText(editor_.columnEditLines().join(u'\n'));
    blockSignals(false);
    selectAll();
    show();
    raise();
    setFocus();
}

void ColumnEditor::park() {
    // Asked before hide(), which takes the focus away; the page gets the keyboard only if the
    // editor had it.
    const bool hadFocus = hasFocus();
    hide();
    blockSignals(true);
    clear();
    blockSignals(false);
    if (hadFocus) page_.setFocus();
    page_.redrawPage();
}

bool ColumnEditor::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            editor_.commitEdit();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            editor_.cancelEdit();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

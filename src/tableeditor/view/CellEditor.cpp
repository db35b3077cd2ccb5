#include "tableeditor/view/CellEditor.h"

#include "mosa/view/PageViewWidget.h"
#include "tableeditor/EditorLook.h"

#include <QKeyEvent>

CellEditor::CellEditor(TableEditor& editor, PageViewWidget& page)
    : QLineEdit(&page), editor_(editor), page_(page) {
    setObjectName(QStringLiteral("CellEditor"));
    setFrame(false);
    hide();
    connect(&editor_, &TableEditor::editorOpened, this, &CellEditor::open);
    connect(&editor_, &TableEditor::editorClosed, this, &CellEditor::park);
    connect(this, &QLineEdit::textEdited, &editor_, &TableEditor::editorTextChanged);
}

void CellEditor::open(bool) {
    const MosaDocument& doc = editor_.table().mosa;
    const CellRef cell = doc.currentCell;
    const EditorLook look =
        editorLook(doc, cell, editor_.table().pageMarks().textStyleSetting, editor_.ignoreCellStyle);
    QPalette p = palette();
    p.setColor(QPalette::Base, look.background);
    p.setColor(QPalette::Text, look.text);
    setPalette(p);
    setFont(look.font);
    setText(doc.cellText(cell));
    // All of it selected: the key that opened the editor replaces the old text.
    selectAll();
    place();
    show();
    raise();
    setFocus();
}

void CellEditor::place() {
    const MosaDocument& doc = editor_.table().mosa;
    const CellGeometry g = doc.cellGeometry(doc.currentCell);
    const PageView view = page_.pageView();
    setGeometry(g.x + view.scrollX, g.y + view.scrollY, std::max(g.width, 20), std::max(g.height, 8));
}

void CellEditor::park() {
    const bool hadFocus = hasFocus();
    hide();
    clear();
    if (hadFocus) page_.setFocus();
    page_.redrawPage();
}

bool CellEditor::event(QEvent* event) {
    // Enter, Esc and the arrows that close the edit are the table's; Tab and the
    // like must not carry the focus off the page either.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress &&
            editor_.editorKey(key->key(), key->modifiers()) == TableEditor::EditorKey::Taken) {
            return true;
        }
    }
    return QLineEdit::event(event);
}

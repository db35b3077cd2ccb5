#include "tableeditor/view/CellEditor.h"

#include "mosa/view/PageViewWidget.h"
#include "tableeditor/EditorLook.h"
#include "tableeditor/PastedText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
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
    // A cell's text is one line of the table's file, which has its length limit; a
    // longer text read from a file is opened whole all the same.
    const QString text = doc.cellText(cell);
    setMaxLength(std::max(pastedtext::kMaxCellLength, int(text.size())));
    setText(text);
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
        if (key->matches(QKeySequence::Paste)) {
            // The line edit would cut a long text without a word.
            if (event->type() == QEvent::KeyPress) pasteText();
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::contextMenuEvent(QContextMenuEvent* event) {
    // Not the line edit's own menu: the cell's Copy, Paste and the like are the
    // window's commands, and "Move cell to left" and "Ignore style of cell" belong here.
    emit menuRequested(event->globalPos());
    event->accept();
}

void CellEditor::pasteText() {
    if (isReadOnly()) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const int room = maxLength() - int(text().size()) + int(selectedText().size());
    const QString pasted = editor_.textToPasteIntoEditor(clipboard ? clipboard->text() : QString(), room);
    if (pasted.isEmpty()) return;
    insert(pasted);
    editor_.editorTextChanged(text());
}

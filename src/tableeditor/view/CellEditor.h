#pragma once

#include "tableeditor/TableEditor.h"

#include <QLineEdit>

class PageViewWidget;

// The one-line editor laid over the current cell while its text is edited; hidden
// otherwise. It is reused for every cell.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    CellEditor(TableEditor& editor, PageViewWidget& page);

    // Lays the editor over the current cell as the page now shows it.
    void place();
    // Ctrl+V and the Paste command: the clipboard's text, from this program or any
    // other, at the caret, as much as the cell holds.
    void pasteText();

signals:
    // A right click in the editor: the window's shared menu with the cell's items.
    void menuRequested(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void open(bool fromKey);
    void park();

    TableEditor& editor_;
    PageViewWidget& page_;
};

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

protected:
    bool event(QEvent* event) override;

private:
    void open(bool fromKey);
    void park();

    TableEditor& editor_;
    PageViewWidget& page_;
};

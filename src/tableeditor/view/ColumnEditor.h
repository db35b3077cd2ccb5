#pragma once

#include "tableeditor/TableEditor.h"

#include <QPlainTextEdit>

class PageViewWidget;

// The third editing style's editor: the current cell's column from the current cell
// down, one line per cell, laid over the column. Ctrl+Enter writes it back, Esc
// leaves the cells as they were; Enter starts a new line.
class ColumnEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    ColumnEditor(TableEditor& editor, PageViewWidget& page);
    void open(bool fromF2);

protected:
    bool event(QEvent* event) override;

private:
    void park();

    TableEditor& editor_;
    PageViewWidget& page_;
};

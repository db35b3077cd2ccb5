#pragma once

#include "app/CommandRegistry.h"
#include "app/Shell.h"
#include "textmode/EditCommands.h"

#include <QObject>

class CellEditor;
class QWidget;
class TextEditorWidget;

// Copy, Paste, Cut, Undo, Redo and Select all for every mode: the cell editor or a
// one-line field with the focus, the table page, and Paste into the text editor
// by the case mode. The text editor's other edits and the hex branch stay with
// their views, which registered them first.
class EditCommands : public QObject {
    Q_OBJECT
public:
    EditCommands(Shell& shell, TextEditorWidget& editor, CellEditor& cellEditor, QWidget& window);

    void registerCommands(CommandRegistry& commands);
    editcommands::Target target() const;

private:
    void run(const QString& id);
    void pasteIntoTextEditor();

    Shell& shell_;
    TextEditorWidget& editor_;
    CellEditor& cellEditor_;
    QWidget& window_;
};

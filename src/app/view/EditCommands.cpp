/*
 * Routes six editing commands to whatever the user is working in: the cell editor, another line
 * field, the table page or the text editor. Nothing about the destination is stored; target()
 * derives it from the keyboard focus and the document kind, once when a command's availability is
 * asked and again when it runs. For the text editor only Paste is handled here, because the table
 * editor's case mode can change the pasted text.
 */
#include "app/view/EditCommands.h"

#include "app/CommandIds.h"
#include "tableeditor/view/CellEditor.h"
#include "textmode/view/TextEditorWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using editcommands::Focus;
using editcommands::Target;

// The window is the QObject parent and deletes this object, so the registered lambdas, which hold
// `this`, must not run after the window is gone.
EditCommands::EditCommands(Shell& shell, TextEditorWidget& editor, CellEditor& cellEditor, QWidget& window)
    : QObject(&window), shell_(shell), editor_(editor), cellEditor_(cellEditor), window_(window) {}

void EditCommands::registerCommands(CommandRegistry& commands) {
    for (const char* id : {cmd::Copy, cmd::Paste, cmd::Cut, cmd::Undo, cmd::Redo, cmd::SelectAll}) {
        const QString command = QLatin1String(id);
        const auto active = [this, command] {
            switch (target()) {
                case Target::CellEditor:
                case Target::LineField:
                case Target::Table:
                    return true;
                case Target::TextEditor:
                    // run() depends on this: it pastes for the text editor whatever the id, so
                    // letting another command through here would turn it into a paste.
                    return command == QLatin1String(cmd::Paste);
                case Target::Hex:
                case Target::None:
                    return false;
            }
            return false;
        };
        commands.addForContext(command, active, [this, command] { run(command); });
    }
}

Target EditCommands::target() const {
    QWidget* focus = QApplication::focusWidget();
    Focus where = Focus::Document;
    // The cell editor is itself a QLineEdit, hence its exclusion from the second test: while
    // hidden it counts as the document, not as a line field. Fields in other windows also count as
    // the document, and so does having no focus at all.
    if (focus == &cellEditor_ && cellEditor_.isVisible())
        where = Focus::CellEditor;
    else if (qobject_cast<QLineEdit*>(focus) && focus != &cellEditor_ && window_.isAncestorOf(focus))
        where = Focus::LineField;
    return editcommands::targetFor(shell_.state().docKind, where);
}

void EditCommands::run(const QString& id) {
    const Target t = target();
    if (t == Target::TextEditor) {
        pasteIntoTextEditor();
        return;
    }
    TableEditor& table = shell_.tableEditor;
    // On the table page with the cell editor open (its menu took the focus away),
    // the edit still goes to the cell's text.
    QLineEdit* field = nullptr;
    if (t == Target::CellEditor || (t == Target::Table && table.editing()))
        field = &cellEditor_;
    else if (t == Target::LineField)
        field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Without a field the call goes on to the table commands. Hex and None would get there too, so
    // their exclusion rests on `active`.
    if (field) {
        if (id == QLatin1String(cmd::Copy)) field->copy();
        if (id == QLatin1String(cmd::Paste)) {
            // The cell editor has its own paste routine, so QLineEdit's must not be called for it.
            if (field == &cellEditor_)
                cellEditor_.pasteText();
            else
                field->paste();
        }
        if (id == QLatin1String(cmd::Cut)) field->cut();
        if (id == QLatin1String(cmd::Undo)) field->undo();
        if (id == QLatin1String(cmd::Redo)) field->redo();
        if (id == QLatin1String(cmd::SelectAll)) field->selectAll();
        return;
    }
    // The table page: cells are copied and pasted whole; a cut of a cell is the
    // table menu's own item, and there is nothing to select all of.
    if (id == QLatin1String(cmd::Copy)) table.copyCell();
    if (id == QLatin1String(cmd::Paste)) table.pasteCell();
    if (id == QLatin1String(cmd::Undo)) table.undo();
    if (id == QLatin1String(cmd::Redo)) table.redo();
}

void EditCommands::pasteIntoTextEditor() {
    const QString& mode = shell_.tableEditor.caseMode;
    // With no case change wanted, the editor's own paste does the whole job.
    if (mode == u"Aa" || mode.isEmpty()) {
        editor_.paste();
        return;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    // Replacing the selection with an empty text would delete it, so an empty clipboard ends here.
    if (text.isEmpty() || editor_.isReadOnly()) return;
    // The document's own line end is passed along with the text and mode; any setting other than
    // Windows or Mac counts as "\n".
    const QString lineEnd = editor_.eolMode() == QsciScintilla::EolWindows ? QStringLiteral("\r\n")
                            : editor_.eolMode() == QsciScintilla::EolMac   ? QStringLiteral("\r")
                                                                           : QStringLiteral("\n");
    editor_.replaceSelectedText(editcommands::pastedText(text, mode, lineEnd));
}

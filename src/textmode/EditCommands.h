#pragma once

#include <QString>

// Copy, Paste, Cut, Undo and Select all of the text editor's menu serve every
// mode: what they act on follows the document shown and the field that has the
// keyboard focus.
namespace editcommands {

enum class Focus {
    Document,    // the document's own view (or nothing of ours)
    CellEditor,  // the table's cell editor, open on a cell
    LineField,   // a one-line field of the window (the command bar, a search)
};

enum class Target { TextEditor, CellEditor, LineField, Table, Hex, None };

Target targetFor(const QString& docKind, Focus focus);

// The clipboard text as Paste puts it into the text editor under a case mode:
// "Aa" as it is, "AB" upper case, "ab" lower case, "Ab" lower case with the first
// character upper case. Line breaks stay, in the editor's own form `lineEnd`.
QString pastedText(const QString& clipboard, const QString& caseMode, const QString& lineEnd);

}  // namespace editcommands

#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The command-file line syntax shared by the menus, the toolbar, the INI-editor
// description and the favorites and history files: a title line, then entries of
// the form  word:=value,value,...
namespace commandfile {

enum class ValueSet {
    Menu,        // menu.vorn, menu_texteditor.vorn
    MenuSlash,   // menu_mosaeditor.vorn, toolbar.vorn: the same and "/"
    IniEditor,   // inieditor.vorn: values run to a quote or the end of the line
    Paths,       // favorites.vorn, lastfiles_full.vorn: every character a path can hold
};

struct Parsed {
    QString title;               // the title line's Latin letters
    QList<QStringList> entries;  // fields of each entry line, field 1 first
    QStringList lines;           // each entry's line as written, for messages that quote it
    int droppedLines = 0;        // entry lines beyond the store's room
    QList<int> clippedEntries;   // entries (0 for the first) whose fields ran past the store's room
};

// Scans lines as the program always has. For the Paths set a value in double quotes
// may hold commas, and a doubled quote inside it stands for one quote, so that any
// path survives; values without quotes read exactly as before.
Parsed ReadCommandLines(const QStringList& lines, ValueSet set, int maxEntries, int maxFields);
Result<Parsed> ReadCommandFile(const QString& path, ValueSet set, int maxEntries, int maxFields);

// Field `f` (from 1) of an entry line as it stands in the line, before the value
// set dropped anything: "Item:=caption,word,arg" gives "Item", "caption", "word",
// "arg". Empty when the line has no such field.
QString writtenField(const QString& line, int f);

// A value as the Paths writers put it into a line: quoted when it holds a comma,
// a quote, or blanks at its ends.
QString quotePathValue(const QString& value);

}  // namespace commandfile

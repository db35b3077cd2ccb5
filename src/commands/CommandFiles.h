#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The menu and toolbar files: which file holds what, how many entries each store
// keeps, and reading one into its table with a note for every line that did not fit.
namespace vorn {

enum class MenuFile { Main, TextEditor, MosaEditor };

inline constexpr int kFields = 10;          // fields 1-10 of an entry line
inline constexpr int kMenuEntries = 99;     // entry lines a menu holds
inline constexpr int kToolbarEntries = 49;  // entry lines the toolbar file holds
inline constexpr int kToolbarButtons = 18;  // buttons the 540-pixel strip shows

QString menuFileName(MenuFile file);
inline const QString kToolbarFileName = QStringLiteral("toolbar.vorn");

// One file's entries, field 1 first; `field` counts fields from 1 and entries from 0.
struct CommandTable {
    QString file;  // the file's name, for messages
    QString title;
    QList<QStringList> entries;
    QStringList lines;  // each entry's line as written

    int count() const { return int(entries.size()); }
    QString field(int entry, int f) const { return entries.value(entry).value(f - 1); }
    QString caption(int entry) const { return field(entry, 2); }
    QString word(int entry) const { return field(entry, 3); }
    QString argument(int entry) const { return field(entry, 4); }
    // The argument as the file has it: what a message about it quotes.
    QString writtenArgument(int entry) const;
};

struct TableRead {
    CommandTable table;
    bool read = false;  // false: missing or unreadable, the built-in default stands
    QString error;      // why it could not be read
    QStringList notes;  // one per clipped line: "menu.vorn, line 12: ..."
};

TableRead readMenuTable(const QString& programDir, MenuFile file);
// `buttons` is how many buttons the strip can show; lines past them are noted.
TableRead readToolbarTable(const QString& programDir, int buttons = kToolbarButtons);

// The toolbar's buttons when toolbar.vorn is missing or not read (plain layout).
CommandTable defaultToolbar();

}  // namespace vorn

/*
 * Reads menu and toolbar files into tables and words the messages about what was missing or cut
 * off. The menu and toolbar readers choose a value set and an entry limit, then share one routine
 * that checks the file, parses it and collects the notes. A failure comes back as an error text
 * with `read` still false, so the caller can put a built-in table in its place.
 */
#include "commands/CommandFiles.h"

#include "core/CommandFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vorn {
namespace {

// A note for every line of the file that did not fit the store. File lines count
// from 1 with the title line, so entry i stands on line i + 2.
QStringList clipNotes(const QString& name, const commandfile::Parsed& parsed, int maxEntries,
                      const QString& holds) {
    QStringList notes;
    for (int entry : parsed.clippedEntries) {
        notes << QStringLiteral("%1, line %2: an entry holds %3 fields; the rest of the line is left out")
                     .arg(name)
                     .arg(entry + 2)
                     .arg(kFields);
    }
    if (parsed.droppedLines > 0) {
        notes << QStringLiteral("%1, line %2: %3 %4 entries; %5 further lines are left out")
                     .arg(name)
                     .arg(maxEntries + 2)
                     .arg(holds)
                     .arg(maxEntries)
                     .arg(parsed.droppedLines);
    }
    return notes;
}

// The table's file name is set before anything can fail, while title, entries and notes are filled
// only after a successful parse.
TableRead readTable(const QString& programDir, const QString& name, commandfile::ValueSet set, int maxEntries,
                    const QString& holds) {
    TableRead out;
    out.table.file = name;
    const QString path = QDir(programDir).filePath(name);
    if (!QFileInfo(path).isFile()) {
        out.error = QStringLiteral("%1 was not found").arg(name);
        return out;
    }
    Result<commandfile::Parsed> parsed = commandfile::ReadCommandFile(path, set, maxEntries, kFields);
    if (!parsed) {
        out.error = QStringLiteral("%1 cannot be read: %2").arg(name, parsed.message());
        return out;
    }
    out.read = true;
    out.table.title = parsed->title;
    out.table.entries = parsed->entries;
    out.table.lines = parsed->lines;
    out.notes = clipNotes(name, parsed.value(), maxEntries, holds);
    return out;
}

}  // namespace

// Takes field 4 from the raw line, since parsing may have dropped characters from the value. When
// that field is blank the parsed argument is returned instead.
QString CommandTable::writtenArgument(int entry) const {
    const QString written = commandfile::writtenField(lines.value(entry), 4).trimmed();
    return written.isEmpty() ? argument(entry) : written;
}

QString menuFileName(MenuFile file) {
    switch (file) {
        case MenuFile::Main:
            return QStringLiteral("menu.vorn");
        case MenuFile::TextEditor:
            return QStringLiteral("menu_texteditor.vorn");
        case MenuFile::MosaEditor:
            return QStringLiteral("menu_mosaeditor.vorn");
    }
    return {};
}

TableRead readMenuTable(const QString& programDir, MenuFile file) {
    const commandfile::ValueSet set =
        file == MenuFile::MosaEditor ? commandfile::ValueSet::MenuSlash : commandfile::ValueSet::Menu;
    return readTable(programDir, menuFileName(file), set, kMenuEntries, QStringLiteral("a menu holds"));
}

TableRead readToolbarTable(const QString& programDir, int buttons) {
    const int room = std::clamp(buttons, 0, kToolbarEntries);
    return readTable(programDir, kToolbarFileName, commandfile::ValueSet::MenuSlash, room,
                     QStringLiteral("the toolbar shows"));
}

// Each entry has three fields, with the same text as caption and command word. There is no fourth
// field and `lines` stays empty, so argument() gives an empty string for these buttons.
CommandTable defaultToolbar() {
    CommandTable t;
    t.file = kToolbarFileName;
    t.title = QStringLiteral("Toolbar");
    for (const char* word : {"Open file", "New file", "Save file", "Copy", "Paste", "Print", "TextEditor",
                             "MosaEditor", "INIEditor", "HexEditor"}) {
        const QString w = QLatin1String(word);
        t.entries.append({QStringLiteral("Button"), w, w});
    }
    return t;
}

}  // namespace vorn

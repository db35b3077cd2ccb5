#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "commands/CommandFiles.h"

#include <QSet>
#include <QSize>

class TablePage;
class TextDocument;

#include <optional>
#include <span>

namespace vorn {

// A command word a menu entry may carry and the program's own command it runs.
// Words are compared exactly, with case. A word with no command here is one of
// the few that need more than a command (Options, Help, openfile).
struct MenuWord {
    const char* word;
    const char* command;   // a cmd:: id, nullptr for the words handled by CommandMenus itself
    const char* shortcut;  // the label written beside the caption, "" for none
};

std::span<const MenuWord> menuWords();
const MenuWord* findMenuWord(const QString& word);
// The shortcut label shown beside an entry with this command word.
QString shortcutLabel(const QString& word);

}  // namespace vorn

// The menus and the toolbar as the command files describe them: reads a menu file
// each time its menu opens, the toolbar file once, and runs an entry's command word.
// A command file is data: its words only ever name the program's own commands, and
// its arguments only ever name files inside the program directory.
class CommandMenus {
public:
    static inline const QString kOverlay = QStringLiteral("menu1");

    CommandMenus(AppContext& app, CommandRegistry& commands, TextDocument& text, TablePage& table);
    AppContext& app() { return app_; }

    // Options and About, which the built-in menus offer too.
    void registerCommands(CommandRegistry& commands);

    // Reads the menu's file for showing: nothing when the built-in menu stands
    // (plain layout, a missing or unreadable file; that is said once per file).
    // Lines that did not fit are said once per file and line.
    std::optional<vorn::CommandTable> readMenu(vorn::MenuFile file);
    // The toolbar's buttons, read once at start: the file's, else the default ones.
    void readToolbar(int buttons = vorn::kToolbarButtons);
    const vorn::CommandTable& toolbar() const { return toolbar_; }

    // The panel shows the menu (`overlay` "menu1"), and goes away.
    void menuShown();
    void menuClosed();
    bool menuUp() const;

    // `RunMenuCommand`: the command word of an entry. An unknown word runs nothing
    // and says so; a command this build does not offer says so too.
    void RunMenuCommand(const vorn::CommandTable& table, int entry);
    // `written` is the argument as the file has it (empty: as `argument`): messages
    // quote it so, and it is refused where it leads out of the program directory.
    void runWord(const QString& word, const QString& argument, const QString& file,
                 const QString& written = {});
    // What a command file's word that runs nothing says: not one of the program's
    // words, or a command this build does not have.
    void refuseWord(const QString& word, const QString& file);
    void sayUnavailable(const QString& word);
    // True when the word names a command this build can run (the panel greys the rest).
    bool available(const QString& word) const;

    // The options program beside the settings, when one is installed.
    QString optionsProgram() const;
    QString helpDocument() const;

    // "INIEditor" (the title strip's name and the toolbar's button): an INI or INF
    // file as its INI table, made from the text editor's text in the file's own
    // encoding when the file is shown as text. Any other document, or a text the
    // INI table cannot hold, is refused with the reason and stays as it was.
    Status showIniEditor();
    // The geometry of the drawn menu panel: 300 pixels wide, 25 a row.
    static QSize panelSize(int entries) { return QSize(300, entries * 25 + 20); }
    // The entry a press at y runs, -1 below the last.
    static int entryAt(int y, int entries) {
        const int i = (y - 10) / 25;
        return y >= 0 && i < entries ? i : -1;
    }

private:
    void sayOnce(const QString& text);
    void openOptions();
    void openInProgramDir(const QString& relative, const QString& file, const QString& written);

    AppContext& app_;
    CommandRegistry& commands_;
    TextDocument& text_;
    TablePage& table_;
    vorn::CommandTable toolbar_;
    QSet<QString> said_;
};

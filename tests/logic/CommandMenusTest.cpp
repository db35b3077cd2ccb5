// The menu and toolbar command files: what the reader keeps and says, which command
// each word runs, and that a file never runs anything but the program's commands.
#include "app/CommandIds.h"
#include "commands/CommandFiles.h"
#include "commands/MenuCommands.h"
#include "commands/Toolbars.h"
#include "core/CommandFile.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using vorn::MenuFile;

namespace {

// The fixtures macro has to be a string literal, since it is joined to the rest of the path at
// compile time; the data directory lies two levels above it.
QString sourceData(const QString& name) {
    return QStringLiteral(QUILLBOX_FIXTURES "/../../data/") + name;
}

// The program's own command files and templates in a sandbox's data directory.
void copyCommandData(const Sandbox& box) {
    // Names keep their subdirectory, so the template lands under Stencils/mosa, where the openfile
    // test looks for it.
    for (const char* name : {"menu.vorn", "menu_texteditor.vorn", "menu_mosaeditor.vorn", "toolbar.vorn",
                             "inieditor.vorn", "Stencils/mosa/Task list.mosa"}) {
        const QString to = box.dataDir() + u'/' + QLatin1String(name);
        writeBytes(to, readBytes(sourceData(QLatin1String(name))));
    }
}

// A shell started on the program's command files, its commands only recording
// that they ran.
struct MenuShell {
    Sandbox box;
    FakeTextEditor editor;
    // Declared after box and editor, and so destroyed before them: setEditor is given the editor's
    // address, and the shell works on the sandbox's files.
    Shell shell;
    QStringList ran, messages;
    QList<QStringList> started;

    // The order matters. The command files and the editor are in place before start; the recorders
    // go in after it, so that ids() lists what the shell has registered by then. The lambdas
    // capture this, so a MenuShell has to stay where it was built and must not be copied or moved.
    MenuShell() {
        box.writeDefaultData();
        copyCommandData(box);
        shell.text.setEditor(&editor);
        shell.start({}, box.environment());
        CommandRegistry recorders;
        // id is captured by value, because the loop's reference is gone by the time a command
        // runs.
        for (const QString& id : shell.commands.ids()) recorders.add(id, [this, id] { ran << id; });
        shell.commands = recorders;
        // Connected after start, so messages holds what the test itself causes and nothing said
        // while starting.
        QObject::connect(&shell, &Shell::message, [this](const QString& m) { messages << m; });
        shell.setProcessStarter([this](const QString& program, const QStringList& args, const QString& dir) {
            // One record is the program, its working directory, then the arguments. A record of
            // two strings therefore means a start without arguments.
            started.append(QStringList{program, dir} + args);
        });
    }
    // programDir is joined as it stands, so it has to end with a separator.
    QString programFile(const QString& name) const { return shell.state().programDir + name; }
    // Changes the file on disk and nothing else; a test sees the new lines through its next
    // readMenu.
    void writeMenu(MenuFile file, const QStringList& lines) const {
        writeBytes(programFile(vorn::menuFileName(file)),
                   (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    }
};

QStringList numberedEntries(int n) {
    QStringList lines{QStringLiteral("Menu")};
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("Item:=Entry %1,New file").arg(i);
    return lines;
}

}  // namespace

TEST(CommandMenus, DefaultFilesReadCleanlyAndNameOnlyKnownWords) {
    MenuShell s;
    for (MenuFile f : {MenuFile::Main, MenuFile::TextEditor, MenuFile::MosaEditor}) {
        const std::optional<vorn::CommandTable> t = s.shell.commandMenus.readMenu(f);
        ASSERT_TRUE(t) << vorn::menuFileName(f).toStdString();
        EXPECT_GE(t->count(), 5);
        for (int i = 0; i < t->count(); ++i) {
            // A separator runs nothing, so its word is not looked up.
            if (t->caption(i) == u"Separator") continue;
            EXPECT_TRUE(vorn::findMenuWord(t->word(i))) << t->word(i).toStdString();
        }
    }
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(u'\n').toStdString();
    // readToolbar is not called here: the shell must already hold the ten buttons once it has
    // started.
    const vorn::CommandTable& bar = s.shell.commandMenus.toolbar();
    EXPECT_EQ(bar.file, u"toolbar.vorn");
    ASSERT_EQ(bar.count(), 10);
    for (int k = 0; k < bar.count(); ++k)
        EXPECT_TRUE(toolbars::tileFor(bar.word(k))) << bar.word(k).toStdString();
}

TEST(CommandMenus, FieldsQuotesAndTheValueSet) {
    MenuShell s;
    // The title loses its spaces, digit and "!". In the first entry the quotes go, the backslashes
    // stay and "a-b" becomes "ab", since "-" is not among the characters kept.
    s.writeMenu(MenuFile::MosaEditor,
                {"Menu title 2!", "Item:=\"Open file\",\"openfile\",\"Stencils\\mosa\\a-b.mosa\"",
                 "Item:=x/y,z", "Separator:=Separator,"});
    const std::optional<vorn::CommandTable> t = s.shell.commandMenus.readMenu(MenuFile::MosaEditor);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->title, u"Menutitle");
    // The keyword before ":=" is kept as the entry's first string, so the caption is at index 1,
    // the word at 2 and the argument at 3.
    EXPECT_EQ(t->entries[0], (QStringList{"Item", "Open file", "openfile", "Stencils\\mosa\\ab.mosa"}));
    EXPECT_EQ(t->caption(1), u"x/y");  // "/" is kept in the table editor's menu ...
    s.writeMenu(MenuFile::Main, {"Menu", "Item:=x/y,z"});
    // The same line is read with another set of characters: the MenuFile passed to readMenu
    // decides which set applies.
    EXPECT_EQ(s.shell.commandMenus.readMenu(MenuFile::Main)->caption(0), u"xy");  // ... not in the main menu
    // t is a table of its own, so reading the main menu in between has not changed it.
    EXPECT_EQ(t->caption(2), u"Separator");
}

// Lines past a store's room are left out with a note naming the file and the line.
TEST(CommandMenus, LinesPastTheStoresAreClippedWithANote) {
    MenuShell s;
    s.writeMenu(MenuFile::Main, numberedEntries(102));
    std::optional<vorn::CommandTable> t = s.shell.commandMenus.readMenu(MenuFile::Main);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count(), 99);
    EXPECT_EQ(t->caption(98), u"Entry 99");
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].startsWith(u"menu.vorn, line 101: a menu holds 99 entries; 3 further lines"))
        << s.messages[0].toStdString();

    s.messages.clear();
    s.writeMenu(MenuFile::TextEditor, {"Menu", "Item:=a,New file", "Item:=1,2,3,4,5,6,7,8,9,10,11,12"});
    t = s.shell.commandMenus.readMenu(MenuFile::TextEditor);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->entries[1].size(), vorn::kFields);
    // field() counts from 1 and the keyword is field 1, so value n is field n + 1 and field 10 is
    // "9".
    EXPECT_EQ(t->field(1, 10), u"9");
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].startsWith(u"menu_texteditor.vorn, line 3: an entry holds 10 fields"));
    // Read again as the menu opens again: the note is not repeated.
    (void)s.shell.commandMenus.readMenu(MenuFile::TextEditor);
    EXPECT_EQ(s.messages.size(), 1);

    s.messages.clear();
    QStringList bar{"Toolbar"};
    for (int i = 0; i < 20; ++i) bar << "Button:=Copy,Copy";
    writeBytes(s.programFile("toolbar.vorn"), bar.join("\r\n").toUtf8());
    s.shell.commandMenus.readToolbar();
    EXPECT_EQ(s.shell.commandMenus.toolbar().count(), vorn::kToolbarButtons);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].startsWith(u"toolbar.vorn, line 20: the toolbar shows 18 entries"));
}

// A missing menu file leaves the built-in menu and says so once; the toolbar
// keeps its default buttons.
TEST(CommandMenus, AMissingFileLeavesTheBuiltInMenuAndSaysSoOnce) {
    MenuShell s;
    ASSERT_TRUE(QFile::remove(s.programFile("menu_texteditor.vorn")));
    // An empty optional tells the caller to show the built-in menu. Asking twice gives the same
    // answer, but the message comes with the first call alone.
    EXPECT_FALSE(s.shell.commandMenus.readMenu(MenuFile::TextEditor));
    EXPECT_FALSE(s.shell.commandMenus.readMenu(MenuFile::TextEditor));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].contains(u"menu_texteditor.vorn was not found"));
    EXPECT_TRUE(s.messages[0].contains(u"built-in menu"));
    EXPECT_TRUE(s.shell.commandMenus.readMenu(MenuFile::Main));  // the others still read

    ASSERT_TRUE(QFile::remove(s.programFile("toolbar.vorn")));
    s.shell.commandMenus.readToolbar();
    EXPECT_EQ(s.shell.commandMenus.toolbar().count(), 10);  // the buttons the program ships
    // Still the one message about the text editor's menu: falling back to the default buttons adds
    // none.
    EXPECT_EQ(s.messages.size(), 1);
}

TEST(CommandMenus, PlainLayoutReadsNoFile) {
    MenuShell s;
    // The menu file is there and readable, so the empty result comes from this setting, and unlike
    // a missing file it is not reported.
    s.shell.state().plainLayout = words::kOn;
    EXPECT_FALSE(s.shell.commandMenus.readMenu(MenuFile::Main));
    EXPECT_TRUE(s.messages.isEmpty());
}

// Every command word runs the program's own command of that name.
TEST(CommandMenus, EachCommandWordRunsItsCommand) {
    const struct {
        const char* word;
        const char* command;
    } cases[] = {
        {"Tweaking", cmd::Options},
        {"Help", cmd::About},
        {"About", cmd::AboutPanel},
        {"New file", cmd::NewFile},
        {"Print", cmd::Print},
        {"Additional functions", cmd::AdditionalFunctions},
        {"Find and Replace", cmd::FindReplace},
        {"Information about file", cmd::FileInformation},
        {"Back to Past", cmd::BackToPast},
        {"Convert XLS to Mosa", cmd::ConvertXlsToMosa},
        {"Minimize to tray", cmd::MinimizeToTray},
        {"Minimize to line", cmd::MinimizeInLine},
        {"Open new window Quillbox", cmd::OpenNewWindow},
        {"Duplicate in new window", cmd::DuplicateInNewWindow},
        {"Exit", cmd::Exit},
        {"TextEditor", cmd::ShowTextMode},
        {"MosaEditor", cmd::ShowTableMode},
        {"HexEditor", cmd::ShowHexMode},
        {"Explorer", cmd::ShowExplorerMode},
    };
    MenuShell s;
    // Every id a word names is recorded, built in this version or not.
    for (const vorn::MenuWord& w : vorn::menuWords()) {
        // Some words have no command id, hence the test for null. The recorder takes its own
        // QString copy of the id and refers to s, which outlives the registry's use here.
        if (w.command && !s.shell.commands.has(QLatin1String(w.command)))
            s.shell.commands.add(QLatin1String(w.command),
                                 [&s, id = QString(QLatin1String(w.command))] { s.ran << id; });
    }
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below shows that the word ran exactly one
        // command and not a leftover of the case before.
        s.ran.clear();
        // Put back each time as if the menu panel were open, because runWord clears it.
        s.shell.state().overlay = CommandMenus::kOverlay;
        s.shell.commandMenus.runWord(QLatin1String(c.word), QString(), QStringLiteral("menu.vorn"));
        EXPECT_EQ(s.ran, QStringList{QLatin1String(c.command)}) << c.word;
        EXPECT_TRUE(s.shell.state().overlay.isEmpty()) << c.word << ": the panel is put away first";
    }
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(u'\n').toStdString();
    // Nineteen rows and two words make 21. A word added to menuWords() fails here until it gets a
    // row above or a test of its own.
    EXPECT_EQ(std::size(cases) + 2, vorn::menuWords().size());  // and Options, openfile below
    EXPECT_EQ(vorn::shortcutLabel(QStringLiteral("Minimize to line")), u"F12");
    // A word without a shortcut gives an empty label.
    EXPECT_EQ(vorn::shortcutLabel(QStringLiteral("Exit")), u"");
}

// A word of a file is data: anything but one of the program's words runs nothing,
// starts nothing and says so.
TEST(CommandMenus, UnknownWordsAreRefusedWithAMessage) {
    MenuShell s;
    // Words are matched exactly: "exit" differs in case and "Exit " by a trailing space, and both
    // are refused although "Exit" is a command. The empty word is refused with a message too.
    for (const char* word : {"rm -rf ~", "sh", "xterm", "exit", "Exit ", "Options.exe", "",
                             "options\\options.exe", "TextEditor;reboot"}) {
        s.ran.clear();
        s.messages.clear();
        // The argument names a real program, to show that it is not started in the word's place.
        s.shell.commandMenus.runWord(QLatin1String(word), QStringLiteral("/bin/sh"),
                                     QStringLiteral("menu.vorn"));
        EXPECT_TRUE(s.ran.isEmpty()) << word;
        EXPECT_TRUE(s.started.isEmpty()) << word;
        ASSERT_EQ(s.messages.size(), 1) << word;
        EXPECT_TRUE(s.messages[0].startsWith(u"menu.vorn: \"")) << s.messages[0].toStdString();
        EXPECT_TRUE(s.messages[0].endsWith(u"is not a command of Quillbox; nothing was run"));
    }
    // A word whose command no view offers (none here) says so and runs nothing.
    s.messages.clear();
    // With an empty registry the word is still a known one but nothing is registered to run it,
    // which gives a different message from that for an unknown word.
    s.shell.commands = CommandRegistry();
    s.shell.commandMenus.runWord(QStringLiteral("Explorer"), QString(), QStringLiteral("menu.vorn"));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].contains(u"not available"));
}

// Options: the settings file in the program itself, or the options program when
// one is installed in its fixed place.
TEST(CommandMenus, OptionsOpensTheSettingsFileUnlessAnOptionsProgramIsInstalled) {
    MenuShell s;
    s.shell.commands = CommandRegistry();  // only the real Options and About
    // Replaces the recorders with the handlers CommandMenus registers itself, so that Options
    // really acts on the shell here.
    s.shell.commandMenus.registerCommands(s.shell.commands);
    QStringList& messages = s.messages;
    QList<QStringList>& started = s.started;
    const QString programDir = s.shell.state().programDir;
    // No options program exists yet: the settings file becomes the current file, no process is
    // started, and the argument has no effect.
    s.shell.commandMenus.runWord(QStringLiteral("Options"), QStringLiteral("ignored"),
                                 QStringLiteral("menu.vorn"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(s.shell.state().currentFile, programDir + "options.ini");
    EXPECT_EQ(s.shell.state().statusWord, u"viewfile - options user");
    EXPECT_EQ(s.shell.view().fileBrowserDir, programDir);

    const QString program = programDir + "options/options";
    writeBytes(program, "#!/bin/sh\n");
    // setPermissions replaces the whole set, so reading and writing are named along with the right
    // to execute.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    s.shell.commandMenus.runWord(QStringLiteral("Options"), QStringLiteral("--evil"),
                                 QStringLiteral("menu.vorn"));
    ASSERT_EQ(started.size(), 1);
    // The record holds the program and its directory and ends there, so "--evil" was dropped.
    EXPECT_EQ(started[0], (QStringList{program, programDir}));  // no arguments from the file
}

// "openfile" opens a file of the program directory under the template pseudo-name;
// anything outside it is refused.
TEST(CommandMenus, OpenfileOpensOnlyFilesOfTheProgramDirectory) {
    Sandbox box;
    box.writeDefaultData();
    copyCommandData(box);
    // MenuShell is not used, since it swaps the commands for recorders and this test needs files
    // really opened. The struct only gives the parts the same names, and box is a reference to the
    // sandbox above.
    struct {
        Sandbox& box;
        FakeTextEditor editor{};
        Shell shell{};
    } s{box};
    s.shell.text.setEditor(&s.editor);
    // Set before start, so no process is launched at any point of the test.
    s.shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    s.shell.start({}, box.environment());
    QStringList messages;
    QObject::connect(&s.shell, &Shell::message, [&messages](const QString& m) { messages << m; });
    const QString before = s.shell.state().currentFile;
    // The argument uses backslashes as command files do; they are taken as directory separators.
    s.shell.commandMenus.runWord(QStringLiteral("openfile"), QStringLiteral("Stencils\\mosa\\Task list.mosa"),
                                 QStringLiteral("menu_mosaeditor.vorn"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // The current file becomes the pseudo-name and not the template's path, while docKind still
    // follows the template's type.
    EXPECT_EQ(s.shell.state().currentFile, words::kStencils);
    EXPECT_EQ(s.shell.state().docKind, words::kMosa);

    const QString outside = s.box.path("secret.txt");
    // The file exists, so for the paths that lead to it a refusal cannot be put down to a missing
    // file.
    writeBytes(outside, "secret");
    // Climbing out with either kind of slash, an absolute path, a drive letter, and a path that
    // enters Stencils and then climbs two levels, ending one above the program directory.
    for (const QString& arg :
         {QStringLiteral("..\\..\\..\\secret.txt"), QStringLiteral("../../../secret.txt"), outside,
          QStringLiteral("C:\\secret.txt"), QStringLiteral("Stencils\\..\\..\\x")}) {
        messages.clear();
        // Put back before each argument, so one that did open something would not carry over into
        // the next check.
        s.shell.state().currentFile = before;
        s.shell.commandMenus.runWord(QStringLiteral("openfile"), arg, QStringLiteral("menu.vorn"));
        EXPECT_EQ(s.shell.state().currentFile, before) << arg.toStdString();
        ASSERT_EQ(messages.size(), 1) << arg.toStdString();
        EXPECT_TRUE(messages[0].contains(u"is not a file of the program directory"));
    }
    // A missing template opens nothing, and the status line says so.
    messages.clear();
    s.shell.commandMenus.runWord(QStringLiteral("openfile"), QStringLiteral("Stencils\\none.mosa"),
                                 QStringLiteral("menu.vorn"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(s.shell.state().currentFile, before);
    // A path inside the directory that leads to no file is reported in the status line, with its
    // backslashes as given, and not as a message.
    EXPECT_EQ(s.shell.status().status, u"menu.vorn: \"Stencils\\none.mosa\" is not in the program directory");
}

TEST(CommandMenus, MenuPanelGeometry) {
    // The numbers fit rows 25 pixels high with a margin of 10 above and below: 10 + 4 * 25 + 10 =
    // 120. Entry 0 covers y 10 to 34, entry 1 y 35 to 59 and entry 3 y 85 to 109.
    EXPECT_EQ(CommandMenus::panelSize(4), QSize(300, 120));
    EXPECT_EQ(CommandMenus::entryAt(60, 4), 2);
    EXPECT_EQ(CommandMenus::entryAt(34, 4), 0);
    EXPECT_EQ(CommandMenus::entryAt(35, 4), 1);
    EXPECT_EQ(CommandMenus::entryAt(109, 4), 3);
    EXPECT_EQ(CommandMenus::entryAt(110, 4), -1);  // the margin under the last entry
}

TEST(Toolbars, ButtonPlacesAndTheCommandBarsEdge) {
    // Buttons are 30 pixels wide and the index is x / 30 rounded down: 29 gives 0, 30 gives 1 and
    // 89 gives 2.
    EXPECT_EQ(toolbars::buttonAt({0, 1}, 3), 0);
    EXPECT_EQ(toolbars::buttonAt({29, 24}, 3), 0);
    EXPECT_EQ(toolbars::buttonAt({30, 12}, 3), 1);
    EXPECT_EQ(toolbars::buttonAt({89, 12}, 3), 2);
    EXPECT_EQ(toolbars::buttonAt({90, 12}, 3), -1);  // past the last button
    EXPECT_EQ(toolbars::buttonAt({10, 0}, 3), -1);   // y from 1 to 24 only
    EXPECT_EQ(toolbars::buttonAt({10, 25}, 3), -1);
    // 545 / 30 is 18, which is below the count of 49, so it is the end of the strip that rules the
    // point out: 18 buttons of 30 pixels end at 540.
    EXPECT_EQ(toolbars::buttonAt({545, 12}, 49), -1);  // off the strip
    EXPECT_EQ(toolbars::commandBarLeft(20, 3), 140);
    EXPECT_EQ(toolbars::sheetSize(), QSize(200, 130));
    // A tile is found by the whole word: "Save" is not taken as short for "Save file".
    EXPECT_FALSE(toolbars::tileFor(QStringLiteral("Save")));
    EXPECT_EQ(toolbars::tileFor(QStringLiteral("Save file"))->hover, QPoint(126, 53));
}

// pressAction only returns what a press should do, the commands in order and perhaps a menu to
// open, so the table needs no shell. With the right button, Copy and Paste first select everything
// in a text; Copy does nothing in a table.
TEST(Toolbars, ButtonActions) {
    AppState text;
    text.docKind = words::kText;
    AppState mosa;
    mosa.docKind = words::kMosa;
    StatusBarModel plain;
    const struct {
        const char* word;
        bool right;
        // A reference: the rows point at text and mosa above, which have to outlive the table.
        const AppState& state;
        QStringList commands;
        toolbars::ButtonAction::Menu menu;
    } cases[] = {
        {"Open file", false, text, {cmd::OpenFile}, toolbars::ButtonAction::NoMenu},
        {"Open file", true, text, {cmd::ListMode}, toolbars::ButtonAction::NoMenu},
        {"New file", true, text, {cmd::NewFile}, toolbars::ButtonAction::NoMenu},
        {"Save file", false, text, {cmd::Save}, toolbars::ButtonAction::NoMenu},
        {"Save file", true, text, {cmd::SaveAs}, toolbars::ButtonAction::NoMenu},
        {"Copy", false, mosa, {cmd::Copy}, toolbars::ButtonAction::NoMenu},
        {"Copy", true, text, {cmd::SelectAll, cmd::Copy}, toolbars::ButtonAction::NoMenu},
        {"Copy", true, mosa, {}, toolbars::ButtonAction::NoMenu},
        {"Paste", true, text, {cmd::SelectAll, cmd::Paste}, toolbars::ButtonAction::NoMenu},
        {"Print", true, text, {cmd::Print}, toolbars::ButtonAction::NoMenu},
        {"TextEditor", false, mosa, {cmd::ShowTextMode}, toolbars::ButtonAction::NoMenu},
        {"TextEditor", true, mosa, {}, toolbars::ButtonAction::TextEditorMenu},
        {"MosaEditor", false, text, {cmd::ShowTableMode}, toolbars::ButtonAction::NoMenu},
        {"MosaEditor", true, text, {}, toolbars::ButtonAction::MosaEditorMenu},
        {"HexEditor", false, text, {cmd::ShowHexMode}, toolbars::ButtonAction::NoMenu},
        {"HexEditor", true, text, {}, toolbars::ButtonAction::NoMenu},
        {"rm -rf", false, text, {}, toolbars::ButtonAction::NoMenu},
    };
    for (const auto& c : cases) {
        const toolbars::ButtonAction a =
            toolbars::pressAction(QLatin1String(c.word), c.right, c.state, plain);
        // Lists compare in order, so SelectAll has to come before Copy or Paste.
        EXPECT_EQ(a.commands, c.commands) << c.word << (c.right ? " right" : " left");
        EXPECT_EQ(a.menu, c.menu) << c.word;
    }
    // The INI editor is asked for by a flag of its own and not through a command id.
    EXPECT_TRUE(toolbars::pressAction(QStringLiteral("INIEditor"), false, text, plain).iniEditor);
    // An INI table made from another file's text is not saved over that file.
    StatusBarModel ini;
    ini.fileType = QStringLiteral("INI");
    AppState iniAsTable = mosa;
    iniAsTable.currentExt = QStringLiteral(".ini");
    // The refused case: the label says "INI", the document is a table and the extension is .txt.
    // iniAsTable differs from it in the extension alone, and is saved.
    AppState txtAsIni = mosa;
    txtAsIni.currentExt = QStringLiteral(".txt");
    EXPECT_EQ(toolbars::pressAction(QStringLiteral("Save file"), false, iniAsTable, ini).commands,
              QStringList{cmd::Save});
    EXPECT_TRUE(toolbars::pressAction(QStringLiteral("Save file"), false, txtAsIni, ini).commands.isEmpty());
    // The label stays "INI" after an INI file for files of types it does not name; an
    // INI file may also be open as text. Those documents are saved.
    AppState logAsText = text;
    logAsText.currentExt = QStringLiteral(".log");
    AppState binAsHex;
    binAsHex.docKind = words::kHex;
    binAsHex.currentExt = QStringLiteral(".dat");
    AppState iniAsText = text;
    iniAsText.currentExt = QStringLiteral(".ini");
    for (const AppState& state : {logAsText, binAsHex, iniAsText})
        EXPECT_EQ(toolbars::pressAction(QStringLiteral("Save file"), false, state, ini).commands,
                  QStringList{cmd::Save})
            << state.docKind.toStdString() << " " << state.currentExt.toStdString();
}

TEST(Toolbars, ZoomSteps) {
    int size = 8;
    QList<int> out;
    // Each result is the next input: 8 goes to 6, 4 and 2, then stays at 2, the smallest size.
    for (int i = 0; i < 5; ++i) out << (size = toolbars::zoomedSize(size, false, false));
    EXPECT_EQ(out, (QList<int>{6, 4, 2, 2, 2}));
    EXPECT_EQ(toolbars::zoomedSize(8, true, false), 10);
    // The last argument resets the size to 8 and wins over the direction, from 20 as well as from
    // 2.
    EXPECT_EQ(toolbars::zoomedSize(20, true, true), 8);
    EXPECT_EQ(toolbars::zoomedSize(2, false, true), 8);
    EXPECT_EQ(toolbars::zoomButtonAt({5, 10}), 0);
    EXPECT_EQ(toolbars::zoomButtonAt({5, 45}), 1);
    EXPECT_EQ(toolbars::zoomButtonAt({5, 65}), -1);
    EXPECT_TRUE(toolbars::zoomStripWanted({3, 150}, 4, false));
    EXPECT_FALSE(toolbars::zoomStripWanted({3, 90}, 4, false));
    // A strip already shown is kept while the pointer is further out, at x 40, and goes away at x
    // 60.
    EXPECT_TRUE(toolbars::zoomStripWanted({40, 300}, 4, true));
    EXPECT_FALSE(toolbars::zoomStripWanted({60, 300}, 4, true));
    EXPECT_EQ(toolbars::navButtonAt(45), 1);
    EXPECT_EQ(toolbars::navButtonAt(170), -1);
    // command is a plain C string; the wrappers make this compare the text and not two addresses.
    EXPECT_EQ(QLatin1String(toolbars::navButtons()[3].command), QLatin1String(cmd::HistoryForward));
}

// A menu file keeps only some characters of a value ("/" and "-" are dropped from
// menu.vorn's): an "openfile" entry is judged and named as the file has it.
TEST(CommandMenus, OpenfileEntriesAreNamedAsWritten) {
    MenuShell s;
    struct Case {
        const char* argument;
        const char* said;      // the message or status line
        bool message;          // refused with a message (else the status line)
    } cases[] = {
        {"/etc/passwd", "menu.vorn: \"/etc/passwd\" is not a file of the program directory; nothing was opened", true},
        {"../../secret.txt", "menu.vorn: \"../../secret.txt\" is not a file of the program directory; nothing was opened",
         true},
        {"Stencils/no-such.mosa", "menu.vorn: \"Stencils/no-such.mosa\" is not in the program directory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // The main menu's characters leave out "/" and "-", so the stored field would read
        // "Stencilsno-such.mosa" without its slash and hyphen. The expected texts hold only if the
        // line as written is used.
        s.writeMenu(MenuFile::Main, {"Menu", QStringLiteral("Item:=Open it,openfile,") + QLatin1String(c.argument)});
        const std::optional<vorn::CommandTable> table = s.shell.commandMenus.readMenu(MenuFile::Main);
        ASSERT_TRUE(table.has_value());
        ASSERT_EQ(table->count(), 1);
        EXPECT_EQ(table->writtenArgument(0), QLatin1String(c.argument));
        // Cleared after the file has been read, so what is checked below comes from running the
        // entry.
        s.messages.clear();
        s.shell.status().status.clear();
        const QString before = s.shell.state().currentFile;
        s.shell.commandMenus.RunMenuCommand(*table, 0);
        EXPECT_EQ(s.shell.state().currentFile, before);
        if (c.message) {
            EXPECT_EQ(s.messages, QStringList{QLatin1String(c.said)});
        } else {
            EXPECT_TRUE(s.messages.isEmpty());
            EXPECT_EQ(s.shell.status().status, QLatin1String(c.said));
        }
    }
}

// Fields count from 1 with the keyword first: in the first line "Open it" is field 2, "openfile" 3
// and the path 4, its "/" and "-" kept. A field the line does not have, or a line without ":=",
// gives an empty string.
TEST(CommandFileLines, WrittenFieldsAreTheLinesOwn) {
    struct Case {
        const char* line;
        int field;
        const char* written;
    } cases[] = {
        {"Item:=Open it,openfile,/etc/pass-wd", 4, "/etc/pass-wd"},
        {"Item:=Open it,openfile,/etc/pass-wd", 1, "Item"},
        {"Item:=Open it,openfile,a,b", 5, "b"},
        {"Item:=Open it,openfile", 4, ""},
        {"no assignment", 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandfile::writtenField(QLatin1String(c.line), c.field), QLatin1String(c.written)) << c.line;
    }
}

/*
 * Checks how the shell moves between its views of a document and how key strokes become commands.
 * The mode tests switch by nextMode, by the show methods or by a registered command, then read
 * state() for the mode words and view() for what is on screen. The key tests start with the two
 * lookups, windowKeyCommands for the window and menuShortcutCommand for one menu, go on to
 * Shell::handleKeyPress, which uses both, and end with the menu table itself. An empty string from
 * menuShortcutCommand means that the menu leaves the key alone.
 */
#include "app/CommandIds.h"
#include "app/KeyTable.h"
#include "app/MenuTable.h"
#include "support/TestSupport.h"

#include <QKeySequence>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

// A shell with a fake editor and no document opened. The editor is declared first so that it is
// destroyed last, since the shell is given a pointer to it.
struct ModesTest : ::testing::Test {
    FakeTextEditor editor;
    Shell shell;
    void SetUp() override { shell.text.setEditor(&editor); }
};

}  // namespace

// Follows the full circle of a table document, mosa to hex to text and back to mosa. At each stop
// the parts of the previous view must be gone as well as the new ones shown.
TEST(Modes, ThreeNextModesComeBackThroughTableAndHex) {
    StartedShell s;
    const QByteArray table = "2\r\n2\r\nongrid\r\nText\r\n\r\n64\r\n24\r\n";
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(s.file(QStringLiteral("t.mosa"), table)));
    Shell& shell = s.shell;
    ASSERT_EQ(shell.state().docKind, "mosa");
    shell.nextMode();
    EXPECT_EQ(shell.state().docKind, "hex");
    EXPECT_TRUE(shell.view().hexEditor);
    EXPECT_FALSE(shell.view().pageArea);
    EXPECT_EQ(shell.view().focus, "hex");
    shell.nextMode();
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_TRUE(shell.view().textEditor);
    EXPECT_FALSE(shell.view().hexEditor);
    EXPECT_TRUE(shell.view().linesLabel);
    shell.nextMode();
    EXPECT_EQ(shell.state().docKind, "mosa");
    EXPECT_FALSE(shell.view().textEditor);
    EXPECT_FALSE(shell.view().linesLabel);
    EXPECT_TRUE(shell.view().pageArea);
    EXPECT_EQ(shell.state().mosaOpen, "1");
}

// The page shows only a table that is the open document: over a text it would
// show a table left from before under the text's name, for Save to write.
TEST(Modes, MosaEditorOverADocumentThatIsNoTableSaysWhyAndNextModeGoesToItsBytes) {
    StartedShell s;
    Shell& shell = s.shell;
    QStringList said;
    // Collects the shell's messages from the start, so the counts below also prove that opening
    // the two documents and returning to a table say nothing.
    QObject::connect(&shell, &Shell::message, [&](const QString& m) { said << m; });
    const QByteArray table = "2\r\n2\r\nongrid\r\nOld\r\n\r\n64\r\n24\r\n";
    ASSERT_TRUE(shell.files.OpenSelectedFile(s.file(QStringLiteral("old.mosa"), table)));
    const QString notes = s.file(QStringLiteral("notes.txt"), "my notes\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    ASSERT_EQ(shell.state().docKind, "text");
    // A true result from run does not mean that the mode changed: here the command runs, but the
    // document stays text and a message gives the reason.
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTableMode)));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_FALSE(shell.view().pageArea);
    EXPECT_TRUE(shell.view().textEditor);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(u"MosaEditor shows table documents; \"notes.txt\" is not one"))
        << said[0].toStdString();
    // Save after it writes the text, not the old table.
    s.editor.contents = QStringLiteral("new notes\n");
    // The test sets the editor's contents directly, so it reports the edit itself before saving.
    shell.text.textEdited();
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(notes), "new notes\n");
    // Ctrl+Alt+Q goes on to the text's bytes.
    shell.nextMode();
    // From text, a table document would go on to its page; this one has no page, so the next stop
    // is hex.
    EXPECT_EQ(shell.state().docKind, "hex");
    // A table shown as text goes back to its page.
    const QString other = s.file(QStringLiteral("other.mosa"), table);
    ASSERT_TRUE(shell.files.OpenSelectedFile(other));
    shell.goToTextEditor();
    // The same command that was refused above works here because the open document is a table,
    // even while it is shown as text. The message count therefore stays at 1.
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTableMode)));
    EXPECT_EQ(shell.state().docKind, "mosa");
    EXPECT_TRUE(shell.view().pageArea);
    EXPECT_EQ(said.size(), 1);
}

TEST_F(ModesTest, NextModeFromZebOrTemplateDoesNothing) {
    for (const char* kind : {"zeb", "txt"}) {
        // Setting the word directly puts the shell in a mode without opening a document of that
        // kind. Unlike these two kinds, "graphic" below does have a next mode, which is text.
        shell.state().docKind = QString::fromLatin1(kind);
        shell.nextMode();
        EXPECT_EQ(shell.state().docKind, kind);
    }
    shell.state().docKind = QStringLiteral("graphic");
    shell.nextMode();
    EXPECT_EQ(shell.state().docKind, "text");
}

TEST_F(ModesTest, ZebViewerNeedsAZebFile) {
    setCurrentFile(shell.state(), QStringLiteral("/d/a.txt"));
    shell.showZebMode();
    EXPECT_EQ(shell.state().docKind, "text");
    // The page is drawn again from its file.
    Sandbox box;
    // The extension is in upper case on purpose: the viewer must accept it too.
    const QString page = box.path(QStringLiteral("page.ZEB"));
    writeBytes(page, "Zeb,1.0\nLine,10,20,300,2\n");
    setCurrentFile(shell.state(), page);
    // The spy has to be connected before the mode changes, or the one signal it counts would be
    // missed.
    QSignalSpy drawn(&shell.pictureScreen, &PictureScreen::zebPageShown);
    shell.showZebMode();
    EXPECT_EQ(shell.state().docKind, "zeb");
    EXPECT_FALSE(shell.view().textEditor);
    EXPECT_EQ(drawn.count(), 1);
}

TEST_F(ModesTest, TableModeOverTheVersionListOrExplorerDoesNotRedrawThePage) {
    for (const char* word : {"BackToPast", "explorer"}) {
        // The round before ends in mosa mode, so each round first returns to text to make the
        // switch a real one.
        shell.showTextMode();
        shell.state().mosaOpen = QStringLiteral("0");
        shell.state().statusWord = QString::fromLatin1(word);
        shell.showTableMode();
        // The mode word changes although the page stays hidden and mosaOpen keeps its "0", so
        // docKind alone does not tell whether a table is on screen.
        EXPECT_EQ(shell.state().docKind, "mosa");
        EXPECT_FALSE(shell.view().pageArea) << word;
        EXPECT_EQ(shell.state().mosaOpen, "0");
    }
}

TEST_F(ModesTest, PlainLayoutToggleTwiceLeavesItOnScreenWithTheWordOff) {
    shell.togglePlainLayout();
    EXPECT_EQ(shell.state().plainLayout, "on");
    EXPECT_TRUE(shell.view().plainLayoutApplied);
    shell.togglePlainLayout();
    // The word and the layout on screen are separate: the second toggle sets plainLayout to "off",
    // while plainLayoutApplied stays true.
    EXPECT_EQ(shell.state().plainLayout, "off");
    EXPECT_TRUE(shell.view().plainLayoutApplied);
}

// More than one row can apply to a key, and the result lists them in order. Ctrl+Alt+F gives
// FindReplace and then AdditionalFunctions, so the Ctrl+F row also matches while Alt is held.
TEST(WindowKeyTable, RowsThatApply) {
    AppState st;
    struct Case { int key; Qt::KeyboardModifiers mods; const char* docKind; QStringList expected; };
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Case cases[] = {
        {Qt::Key_F, Qt::ControlModifier, "text", {cmd::FindReplace}},
        {Qt::Key_F, ctrlAlt, "text", {cmd::FindReplace, cmd::AdditionalFunctions}},
        {Qt::Key_Backspace, Qt::AltModifier, "text", {cmd::Back}},
        {Qt::Key_F2, {}, "text", {cmd::FocusCommandBar}},
        {Qt::Key_F2, {}, "mosa", {}},
        {Qt::Key_F3, {}, "mosa", {cmd::GridInspector}},
        {Qt::Key_F3, {}, "text", {cmd::QuickSearchNext}},
        {Qt::Key_F3, {}, "hex", {}},
        {Qt::Key_Escape, {}, "text", {cmd::Exit}},
        {Qt::Key_W, ctrlAlt, "text", {cmd::OpenNewWindow}},
        {Qt::Key_N, ctrlAlt, "hex", {cmd::DuplicateInNewWindow}},
        {Qt::Key_A, ctrlAlt, "hex", {cmd::AlwaysOnTop}},
        {Qt::Key_M, ctrlAlt, "text", {cmd::PopupMenu}},
        {Qt::Key_E, ctrlAlt, "text", {cmd::TogglePlainLayout}},
        {Qt::Key_Down, {}, "text", {}},
        {Qt::Key_X, {}, "text", {}},
    };
    for (const Case& c : cases) {
        // The state is shared by all the checks in this test. The last case leaves docKind at
        // "text", which the checks after the loop build on: Esc gave Exit there until a cell was
        // being edited.
        st.docKind = QString::fromLatin1(c.docKind);
        EXPECT_EQ(windowKeyCommands({c.key, c.mods, false}, {st, false}), c.expected)
            << QKeySequence(QKeyCombination(c.mods, Qt::Key(c.key))).toString().toStdString();
    }
    // Esc while a cell is edited belongs to the cell editor.
    EXPECT_TRUE(windowKeyCommands({Qt::Key_Escape, {}, false}, {st, true}).isEmpty());
    // Read mode scrolls with Up and Down.
    st.pageView = QStringLiteral("txtpicview");
    EXPECT_EQ(windowKeyCommands({Qt::Key_Down, {}, false}, {st, false}), QStringList{cmd::ReadModeDown});
    EXPECT_EQ(windowKeyCommands({Qt::Key_Up, {}, false}, {st, false}), QStringList{cmd::ReadModeUp});
    // Alt+P only with M held.
    EXPECT_TRUE(windowKeyCommands({Qt::Key_P, Qt::AltModifier, false}, {st, false}).isEmpty());
    // The third member of the key stroke says whether M is held, and it is the only difference
    // from the check before.
    EXPECT_EQ(windowKeyCommands({Qt::Key_P, Qt::AltModifier, true}, {st, false}), QStringList{cmd::PopupMenu});
}

TEST(MenuShortcuts, TheFocusedContextsMenuWinsOverTheWindowTable) {
    // The lookup returns only commands found in this registry, so the test registers just the ones
    // it expects to see.
    CommandRegistry commands;
    QStringList ran;
    for (const char* id : {cmd::BackFile, cmd::AlwaysOnTop, cmd::CopyCell, cmd::SaveAndViewWithPageglass}) {
        commands.add(QLatin1String(id), [&ran, id] { ran << QLatin1String(id); });
    }
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    EXPECT_EQ(menuShortcutCommand(MenuId::TextEditor, {Qt::Key_A, ctrlAlt, false}, commands), cmd::BackFile);
    // AlwaysOnTop is registered, yet the answer is empty: in hex Ctrl+Alt+A belongs to the window
    // table, which this lookup does not search.
    EXPECT_EQ(menuShortcutCommand(MenuId::Hex, {Qt::Key_A, ctrlAlt, false}, commands), "");
    EXPECT_EQ(menuShortcutCommand(MenuId::Table, {Qt::Key_Z, ctrlAlt, false}, commands), cmd::CopyCell);
    EXPECT_EQ(menuShortcutCommand(MenuId::TextEditor, {Qt::Key_Z, ctrlAlt, false}, commands),
              cmd::SaveAndViewWithPageglass);
    // A command that is not built yet leaves the key to the window table.
    EXPECT_EQ(menuShortcutCommand(MenuId::TextEditor, {Qt::Key_D, ctrlAlt, false}, commands), "");
}

TEST(MenuShortcuts, ShellRunsOneCommandPerKey) {
    FakeTextEditor editor;
    Shell shell;
    shell.text.setEditor(&editor);
    QStringList ran;
    CommandRegistry recorders;
    recorders.add(cmd::SaveAndViewWithPageglass, [&] { ran << cmd::SaveAndViewWithPageglass; });
    recorders.add(cmd::CopyCell, [&] { ran << cmd::CopyCell; });
    // Replaces the shell's whole registry, so the key strokes below reach the recorders instead of
    // the real commands.
    shell.commands = recorders;
    const KeyStroke ctrlAltZ{Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, false};
    EXPECT_TRUE(shell.handleKeyPress(ctrlAltZ, false));
    // Changing only docKind changes which menu is asked, so the same stroke runs CopyCell here and
    // SaveAndViewWithPageglass before.
    shell.state().docKind = QStringLiteral("mosa");
    EXPECT_TRUE(shell.handleKeyPress(ctrlAltZ, false));
    shell.state().docKind = QStringLiteral("hex");
    EXPECT_FALSE(shell.handleKeyPress(ctrlAltZ, false));  // neither the hex menu nor the window takes it
    EXPECT_EQ(ran, QStringList({cmd::SaveAndViewWithPageglass, cmd::CopyCell}));
    // Unbound keys go on to the focused control.
    EXPECT_FALSE(shell.handleKeyPress({Qt::Key_X, {}, false}, false));
}

TEST(MenuShortcuts, CtrlAndAltAreTracked) {
    Shell shell;
    // Pressing Ctrl starts the multiple selection with the current cell, so a cell has to be set
    // first.
    shell.table.mosa.currentCell = {3, 4};
    shell.handleKeyPress({Qt::Key_Control, Qt::ControlModifier, false}, false);
    EXPECT_TRUE(shell.ctrlHeld());
    EXPECT_EQ(shell.table.tableEdit.ctrlState, "down");
    ASSERT_EQ(shell.table.tableEdit.multiSelection.size(), 1);
    EXPECT_EQ(shell.table.tableEdit.multiSelection[0], (CellRef{3, 4}));
    // A held key sends its press again and again; a repeat must not add the current cell a second
    // time.
    shell.handleKeyPress({Qt::Key_Control, Qt::ControlModifier, false}, false);  // auto-repeat
    EXPECT_EQ(shell.table.tableEdit.multiSelection.size(), 1);
    shell.handleKeyRelease(Qt::Key_Control);
    EXPECT_FALSE(shell.ctrlHeld());
    EXPECT_EQ(shell.table.tableEdit.ctrlState, "up");
    shell.handleKeyPress({Qt::Key_Alt, Qt::AltModifier, false}, false);
    EXPECT_TRUE(shell.altHeld());
    shell.handleKeyRelease(Qt::Key_Alt);
    EXPECT_FALSE(shell.altHeld());
}

// The map is keyed by menu and key together, so different menus may share a key, as Ctrl+Alt+Z
// does for the table and the text editor. Within one menu a repeated key is allowed only for the
// same command.
TEST(MenuTable, EachContextBindsAKeyToOneCommand) {
    std::map<std::pair<int, QKeySequence>, QString> seen;
    for (const MenuEntry& e : menuTable()) {
        // An empty string stands for an entry without a shortcut; the pointer is read here, so it
        // must not be null.
        if (!*e.shortcut) continue;
        // Comparing parsed sequences instead of strings finds a clash even when two entries spell
        // the same key differently.
        const QKeySequence key(QString::fromLatin1(e.shortcut), QKeySequence::PortableText);
        ASSERT_FALSE(key.isEmpty()) << e.shortcut;
        // emplace keeps the first entry and returns it when the key is taken, which gives the
        // command to compare with.
        const auto [it, inserted] = seen.emplace(std::pair{int(e.menu), key}, QLatin1String(e.command));
        if (!inserted) {
            EXPECT_EQ(it->second, QLatin1String(e.command))
                << menuName(e.menu) << " binds " << e.shortcut << " twice";
        }
    }
}

TEST(MenuTable, AllSevenMenusWithTheirFirstItems) {
    std::map<MenuId, QString> first;
    // emplace ignores a menu it already holds, so the caption that stays is the first one in table
    // order.
    for (const MenuEntry& e : menuTable()) first.emplace(e.menu, QString::fromLatin1(e.caption));
    // The size is checked before the lookups because operator[] would add a menu that is absent,
    // with an empty caption, and change the count.
    EXPECT_EQ(first.size(), 7u);
    EXPECT_EQ(first[MenuId::TextEditor], "Open file");
    EXPECT_EQ(first[MenuId::Tray], "Open new window Quillbox");
    EXPECT_EQ(first[MenuId::Browser], "Open Quillbox's directory");
    EXPECT_EQ(first[MenuId::Gutter], "1");
}

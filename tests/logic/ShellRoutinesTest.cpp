/*
 * Runs a real Shell on files in a sandbox, with a fake text editor in place of the widget, and
 * checks what the user would see and what reaches the disk. A test starts the shell, changes its
 * state or reports an edit, then compares the status line, title, overlay and file bytes. An edit
 * takes two steps, new editor contents and then textEdited(), which marks the document modified.
 * Saving and closing go through shell.files, which may raise a question and hold the action until
 * the test answers it.
 */
#include "app/CommandIds.h"
#include "core/CodePage.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The shell keeps a pointer to the editor, so it is declared last: members are destroyed in
// reverse order and the editor outlives it. SetUp() does not start the shell; each test does so
// through open() or start().
struct ShellRoutinesTest : ::testing::Test {
    Sandbox box;
    FakeTextEditor editor;
    Shell shell;

    void SetUp() override {
        box.writeDefaultData();
        shell.text.setEditor(&editor);
        // An empty starter keeps the tests from launching programs through this hook.
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    }
    // Writes the file before starting the shell, because its path is handed over as a start
    // argument. Returns the full path, which the tests compare with titles and status texts.
    QString open(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        shell.start(parseStartArgs({p}), box.environment());
        return p;
    }
};

}  // namespace

// The star marks a saved document, not a changed one: the title begins "a.txt" after the edit and
// "*a.txt" once the save is done.
TEST_F(ShellRoutinesTest, FirstChangeDropsTheStarAndSaveBringsItBack) {
    const QString file = open(QStringLiteral("a.txt"), "abc");
    EXPECT_FALSE(shell.view().saveEnabled);
    editor.contents = QStringLiteral("abcd");
    shell.text.textEdited();
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(shell.status().saved, "Modified");
    EXPECT_EQ(shell.title, "a.txt ( " + file + " ) ");
    EXPECT_EQ(shell.trayText, "Quillbox - a.txt ( " + file + " ) ");
    EXPECT_TRUE(shell.view().saveEnabled);

    ASSERT_TRUE(shell.commands.run(cmd::Save));
    EXPECT_EQ(readBytes(file), "abcd");
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.status().saved, "Saved");
    EXPECT_EQ(shell.status().status, "Save the file: " + file);
    EXPECT_EQ(shell.title, "*a.txt ( " + file + " ) ");
    EXPECT_FALSE(shell.view().saveEnabled);
    // The save message is temporary: a single-shot timer is left running to replace it after two
    // seconds.
    EXPECT_TRUE(shell.statusTimer().isActive());
    EXPECT_EQ(shell.statusTimer().interval(), 2000);
    EXPECT_TRUE(shell.statusTimer().isSingleShot());
}

TEST_F(ShellRoutinesTest, StatusTimerRestoresTheStatusLine) {
    const QString file = open(QStringLiteral("a.txt"), "abc");
    // With 10 ms in place of 2000 the wait below can be short. This works only while markSaved()
    // starts the timer without setting the interval again.
    shell.statusTimer().setInterval(10);
    shell.markSaved();
    EXPECT_EQ(shell.status().status, "Save the file: " + file);
    // qWait() keeps the event loop running, which the timer needs in order to fire; a plain sleep
    // would leave the save message standing.
    QTest::qWait(60);
    EXPECT_EQ(shell.status().status, "Status: Editing file " + file);
    EXPECT_FALSE(shell.statusTimer().isActive());
}

TEST_F(ShellRoutinesTest, RestoreStatusLineDependsOnTheStatusWord) {
    open(QStringLiteral("a.txt"), "abc");
    struct Case { const char* word; const char* expected; };
    const Case cases[] = {{"waiting", "Status: Waiting"},
                          {"explorer", "Help: Format file"},
                          {"BackToPast", "Help: Format file"}};
    for (const Case& c : cases) {
        shell.state().statusWord = QString::fromLatin1(c.word);
        // Puts a known text on the line first, so the cases show which status words replace it:
        // "waiting" does, while the other two leave the help text as it is.
        shell.showStatusHelp(StatusLabel::FileType);
        shell.restoreStatusLine();
        EXPECT_EQ(shell.status().status, c.expected) << c.word;
    }
}

TEST_F(ShellRoutinesTest, HoverHelpTexts) {
    open(QStringLiteral("a.txt"), "abc");
    // The cases share one shell and run in order, so each starts with the text of the one before.
    // The Status row expects the same words as the Lines row above it.
    const std::pair<StatusLabel, const char*> cases[] = {
        {StatusLabel::Lines, "Help: Lines"},
        {StatusLabel::Status, "Help: Lines"},
        {StatusLabel::Saved, "Help: Text change/not change"},
        {StatusLabel::FileType, "Help: Format file"},
        {StatusLabel::AutoFunctions, "Help: \tAutomatic functions"},
    };
    for (const auto& [label, text] : cases) {
        shell.showStatusHelp(label);
        EXPECT_EQ(shell.status().status, text);
    }
    // The Lines label has a different help text for a table. Setting the kind directly is enough;
    // no table has to be opened.
    shell.state().docKind = QStringLiteral("mosa");
    shell.showStatusHelp(StatusLabel::Lines);
    EXPECT_EQ(shell.status().status, "Help: Coordinates");
}

TEST_F(ShellRoutinesTest, AttributeLabelTogglesReadOnly) {
    const QString file = open(QStringLiteral(".hidden.txt"), "x");
    ASSERT_EQ(shell.state().fileReadOnly, 0);
    shell.toggleReadOnlyAttribute();
    EXPECT_EQ(shell.state().fileReadOnly, 1);
    EXPECT_EQ(shell.status().attribute, "Only Read");
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther), 0);
    // Reads the attribute back from the disk, so the flag is shown to match the file and not just
    // the toggle's own bookkeeping.
    shell.readFileAttributes();
    EXPECT_EQ(shell.state().fileReadOnly, 1);
    shell.toggleReadOnlyAttribute();
    EXPECT_EQ(shell.state().fileReadOnly, 0);
    EXPECT_EQ(shell.status().attribute, "Read/Write");
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);
}

// When the attributes can't be read, the document is treated as read-only. The two cases are a
// bare name that is no path in the sandbox and a path where no file exists.
TEST_F(ShellRoutinesTest, UnreadableAttributesCountAsReadOnly) {
    open(QStringLiteral("a.txt"), "x");
    for (const QString& f : {QStringLiteral("Stencils"), box.path(QStringLiteral("gone.txt"))}) {
        shell.state().currentFile = f;
        shell.readFileAttributes();
        EXPECT_EQ(shell.state().fileReadOnly, 1);
        EXPECT_EQ(shell.status().attribute, "Only Read");
    }
}

TEST_F(ShellRoutinesTest, ResetSettingsRewritesTheListsEvenWhenSomeAreMissing) {
    shell.start({}, box.environment());
    writeBytes(box.programDir() + "lastdir.txt", "/a\r\n/b\r\n");
    // Height must go from 900 to 500, while the leading comment and the Editor section, which the
    // reset does not own, must survive it.
    writeBytes(box.programDir() + "options.ini", "; mine\r\n[Window]\r\nHeight=900\r\n[Editor]\r\nGutter=3\r\n");
    ASSERT_TRUE(shell.resetSettings());

    const QStringList history = readLines(box.programDir() + "lastfiles_full.vorn");
    ASSERT_EQ(history.size(), 998);
    EXPECT_EQ(history[0], "History");
    EXPECT_EQ(history[1], "String:=");
    EXPECT_EQ(history[997], "File:=");
    const QStringList dirs = readLines(box.programDir() + "lastdir.txt");
    ASSERT_EQ(dirs.size(), 8);
    EXPECT_EQ(dirs[5], "");
    EXPECT_EQ(dirs[0], "/");
    EXPECT_EQ(readLines(box.programDir() + "lastfiles.txt"), QStringList(5, QStringLiteral("/")));
    EXPECT_EQ(readLines(box.programDir() + "favorites.vorn"), QStringList({"Favorites", "Bookmark:="}));

    ProfileFile options(box.programDir() + "options.ini");
    const std::pair<const char*, const char*> expected[] = {
        {"Height", "500"}, {"Width", "600"}, {"Max", "off"}, {"TransparencyOS", "win2kxp"},
        {"TransparencyWin2kxp", "140"}, {"TransparencyWin9xme", "55"}, {"TransparencyOnOff", "on"},
        {"Display modes on the title bar", "on"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(options.readString("Window", key), value) << key;
    EXPECT_EQ(options.readString("Other", "BackToPastDir"), box.environment().defaultVersionStoreDir);
    EXPECT_EQ(options.readString("Other", "LastDir"), box.environment().homeDir);
    // The fallback is 0, so a 3 can only have come from the file.
    EXPECT_EQ(options.readInteger("Editor", "Gutter", 0), 3);
    EXPECT_TRUE(readBytes(box.programDir() + "options.ini").startsWith("; mine\r\n"));
}

TEST_F(ShellRoutinesTest, CloseWithUnsavedChangesAsksFirst) {
    open(QStringLiteral("a.txt"), "x");
    EXPECT_TRUE(shell.files.requestClose());
    // The contents stay the same here; the report of an edit alone makes the close ask.
    shell.text.textEdited();
    QSignalSpy asked(&shell.files, &DocumentFiles::saveQuestionRequested);
    QSignalSpy approved(&shell.files, &DocumentFiles::closeApproved);
    EXPECT_FALSE(shell.files.requestClose());
    EXPECT_EQ(shell.state().overlay, "wantsave");
    ASSERT_EQ(asked.count(), 1);
    shell.files.answerSaveQuestion(false, false);  // cancel
    EXPECT_EQ(approved.count(), 0);
    EXPECT_EQ(shell.state().modified, 1);

    // The document is still modified after the cancel, so the second close asks again, this time
    // with the read-only form of the question.
    shell.toggleReadOnlyAttribute();
    EXPECT_FALSE(shell.files.requestClose());
    EXPECT_EQ(shell.state().overlay, "wantsaveRO");
}

TEST_F(ShellRoutinesTest, SaveAnswerThatFailsKeepsTheWindowOpen) {
    const QString file = open(QStringLiteral("a.txt"), "x");
    editor.contents = QStringLiteral("y");
    shell.text.textEdited();
    // The document's directory vanished: the save fails and nothing is discarded.
    shell.state().currentFile = box.path(QStringLiteral("gone/a.txt"));
    QSignalSpy approved(&shell.files, &DocumentFiles::closeApproved);
    QSignalSpy messages(&shell, &Shell::message);
    ASSERT_FALSE(shell.files.requestClose());
    // Yes tries the save first, and the close is approved only if it succeeds. Here one message
    // appears and the edit stays marked as unsaved.
    shell.files.answerSaveQuestion(true, false);
    EXPECT_EQ(approved.count(), 0);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(readBytes(file), "x");
}

TEST_F(ShellRoutinesTest, SaveKeepsTheEncodingOrSwitchesToUtf8AndSaysSo) {
    const QString file = open(QStringLiteral("ru.txt"), cp1251::encode(u"Привет\r\n"));
    ASSERT_EQ(shell.text.textFormat.encoding, "windows-1251");
    // These letters all exist in windows-1251, so the save keeps that encoding and asks nothing.
    editor.contents = QStringLiteral("Привет, мир\r\n");
    shell.text.textEdited();
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(file), cp1251::encode(u"Привет, мир\r\n"));
    editor.contents = QStringLiteral("Привет 世界\r\n");
    shell.text.textEdited();
    // The two Chinese characters have no place in windows-1251. SaveDocument() still reports
    // success, although it has only raised the question: success here does not mean the bytes are
    // written.
    ASSERT_TRUE(shell.files.SaveDocument());
    // The switch is asked about first: nothing is written before the answer.
    EXPECT_EQ(shell.state().overlay, DocumentFiles::kEncodingQuestion);
    EXPECT_EQ(readBytes(file), cp1251::encode(u"Привет, мир\r\n"));
    shell.files.answerEncodingQuestion(true);
    EXPECT_EQ(readBytes(file), QStringLiteral("Привет 世界\r\n").toUtf8());
    EXPECT_TRUE(shell.status().status.contains("UTF-8"));
}

TEST_F(ShellRoutinesTest, DroppingThreeFilesOpensOnlyTheFirst) {
    open(QStringLiteral("start.txt"), "start");
    // The upper-case extension is deliberate: the path keeps its spelling, while currentExt is
    // expected in lower case.
    const QString a = box.path(QStringLiteral("docs/one.TXT"));
    const QString b = box.path(QStringLiteral("docs/two.txt"));
    const QString c = box.path(QStringLiteral("docs/three.txt"));
    writeBytes(a, "one");
    writeBytes(b, "two");
    writeBytes(c, "three");
    const QString titleBefore = shell.title;
    shell.files.dropFiles({a, b, c});
    EXPECT_EQ(editor.contents, "one");
    EXPECT_EQ(shell.state().currentFile, a);
    EXPECT_EQ(shell.state().currentExt, ".txt");
    EXPECT_EQ(shell.title, titleBefore);  // a drop leaves the title alone
}

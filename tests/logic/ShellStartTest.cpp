/*
 * Runs a Shell through start-up on a Sandbox's directories and checks what it leaves in its state,
 * view, status, settings and files. The fixture gives the shell a fake editor and a process
 * starter that records into a list, and each test sets up its files before it calls start. What
 * one shell leaves for the next lies on disk, in the program directory and the hand-off file, so
 * several tests start further Shell objects on the same environment. The argument parser and the
 * skin choice are also checked directly, from tables of cases.
 */
#include "app/HandOffFile.h"
#include "core/LineFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The editor is declared before the shell, so it outlives the shell that was given its address;
// the box, declared first, goes last.
struct ShellStartTest : ::testing::Test {
    Sandbox box;
    FakeTextEditor editor;
    Shell shell;
    QStringList started;  // "program|dir" of every process the shell started

    // Prepares the default data, the editor and the starter but does not start the shell, so a
    // test can still put an options.ini or a document in place first.
    void SetUp() override {
        box.writeDefaultData();
        shell.text.setEditor(&editor);
        // Only the program and the directory are recorded. The argument list is dropped, so the
        // checks on started say nothing about arguments.
        shell.setProcessStarter([this](const QString& p, const QStringList&, const QString& d) {
            started << p + u'|' + d;
        });
    }
    // Writes the bytes under docs/ in the sandbox and returns the full path, the form that titles,
    // command bar and hand-off file are compared with.
    QString doc(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        return p;
    }
    // Goes through parseStartArgs, so the tests cover the parsing as well. Tests that need a
    // second start make a new Shell for it.
    void start(const QStringList& args) { shell.start(parseStartArgs(args), box.environment()); }
};

}  // namespace

// The switch /onlyread counts in either of the first two places, but a file is taken from the
// first place alone: "/onlyread" followed by a path gives an empty filePath. In {"/x", "/y",
// "/onlyread"} the switch comes third and is ignored, and "/x", being no known switch, becomes the
// file. Matching is case-sensitive, so "/OnlyRead" is a file name too.
TEST(StartArgs, OnlyTheFirstTwoArgumentsCount) {
    struct Case { QStringList args; bool ro; bool plain; const char* file; };
    const Case cases[] = {
        {{}, false, false, ""},
        {{"/tmp/a.txt"}, false, false, "/tmp/a.txt"},
        {{"/onlyread", "/tmp/a.txt"}, true, false, ""},
        {{"/tmp/a.txt", "/onlyread"}, true, false, "/tmp/a.txt"},
        {{"/ess"}, false, true, ""},
        {{"/tmp/a.txt", "/tmp/b.txt"}, false, false, "/tmp/a.txt"},
        {{"/x", "/y", "/onlyread"}, false, false, "/x"},
        {{"/OnlyRead"}, false, false, "/OnlyRead"},
    };
    for (const Case& c : cases) {
        const StartArgs a = parseStartArgs(c.args);
        EXPECT_EQ(a.readOnlyView, c.ro) << c.args.join(' ').toStdString();
        EXPECT_EQ(a.plainLayout, c.plain) << c.args.join(' ').toStdString();
        EXPECT_EQ(a.filePath, c.file) << c.args.join(' ').toStdString();
    }
}

TEST_F(ShellStartTest, FirstStartSeedsTheProgramDirectoryAndCreatesTheHandOffFile) {
    start({});
    EXPECT_EQ(shell.state().programDir, box.programDir());
    EXPECT_EQ(shell.state().skinName, "Standard");
    EXPECT_EQ(shell.state().skinDir, box.programDir() + "skins/Standard/");
    // The fallback 15 differs from the expected 17, so this passes only if the value was really
    // read from the settings.
    EXPECT_EQ(shell.settings().size.readInteger("Form", "HeightLine", 15), 17);
    EXPECT_EQ(shell.state().statusWord, "waiting");
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(shell.status().status, "Status: Waiting");
    const QStringList handOff = readLines(handoff::path(box.systemDir()));
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(handOff.size(), 6);
    // The hand-off file keeps the directory without its closing slash, while programDir() ends
    // with one.
    EXPECT_EQ(handOff[2] + u'/', box.programDir());
    // The words "filename" and "parametr" are placeholders for nothing handed over. A duplicate
    // puts its path at index 4.
    EXPECT_EQ(handOff[4], "filename");
    EXPECT_EQ(handOff[5], "parametr");
    // The version store falls back to the default and the setting is written back.
    EXPECT_EQ(shell.state().versionStoreDir, box.environment().defaultVersionStoreDir);
    EXPECT_TRUE(QDir(shell.state().versionStoreDir).exists());
    EXPECT_EQ(shell.settings().options.readString("Other", "BackToPastDir"), shell.state().versionStoreDir);
}

// The options file exists before the first start and the skin does not. The first must survive and
// the second must still appear, so seeding has to decide file by file and not for the directory as
// a whole.
TEST_F(ShellStartTest, SeedingNeverOverwritesTheUsersFiles) {
    writeBytes(box.programDir() + "options.ini", "[Window]\r\nWidth=123\r\n");
    start({});
    EXPECT_EQ(shell.settings().options.readInteger("Window", "Width", 0), 123);
    EXPECT_TRUE(QFile::exists(box.programDir() + "skins/Standard/color.ini"));
}

TEST_F(ShellStartTest, ExistingVersionStoreSettingIsKept) {
    const QString store = box.path(QStringLiteral("mystore"));
    // The folder is made first, so the setting names a store that exists when start-up looks at
    // it.
    QDir().mkpath(store);
    writeBytes(box.programDir() + "options.ini", ("[Other]\r\nBackToPastDir=" + store + "\r\n").toUtf8());
    start({});
    EXPECT_EQ(shell.state().versionStoreDir, store);
}

TEST_F(ShellStartTest, FileOnTheCommandLineOpensWithTheSavedStar) {
    const QString file = doc(QStringLiteral("Notes.Old.TXT"), "line one\nline two\n");
    start({file});
    EXPECT_EQ(editor.contents, "line one\nline two\n");
    EXPECT_EQ(shell.state().statusWord, "editfile");
    // The extension is lower-cased here and the base name ends at the first dot, so
    // "Notes.Old.TXT" gives ".txt" and "Notes", while the title keeps the name as written.
    EXPECT_EQ(shell.state().currentExt, ".txt");
    EXPECT_EQ(shell.state().currentBaseName, "Notes");
    EXPECT_EQ(shell.title, "*Notes.Old.TXT ( " + file + " ) ");
    EXPECT_EQ(shell.trayText, "Quillbox - *Notes.Old.TXT ( " + file + " ) ");
    EXPECT_EQ(shell.state().fileReadOnly, 0);
    EXPECT_EQ(shell.status().attribute, "Read/Write");
    EXPECT_EQ(shell.view().commandBarText, file);
    EXPECT_TRUE(shell.statusTimer().isActive());
    EXPECT_EQ(shell.settings().options.readString("Other", "LastDir"), box.path(QStringLiteral("docs/")));
    EXPECT_EQ(shell.view().fileBrowserDir, box.path(QStringLiteral("docs/")));
}

// The file stands in second place, where the parser takes no path, so the shell stays in the
// waiting state with nothing open.
TEST_F(ShellStartTest, OnlyReadWithAFileDoesNotOpenItButLaysOutTheReadOnlyView) {
    const QString file = doc(QStringLiteral("a.txt"), "content");
    start({"/onlyread", file});
    EXPECT_EQ(shell.state().readOnlyView, "on");
    EXPECT_TRUE(shell.state().currentFile.isEmpty());
    EXPECT_TRUE(editor.contents.isEmpty());
    EXPECT_FALSE(shell.view().commandBar);
    EXPECT_EQ(shell.state().statusWord, "waiting");
}

TEST_F(ShellStartTest, PlainLayoutTouchesNoSharedFiles) {
    start({"/ess"});
    EXPECT_EQ(shell.state().plainLayout, "on");
    EXPECT_TRUE(shell.view().plainLayoutApplied);
    // The first-start test shows that a start without the switch does create this file, so its
    // absence here comes from the plain layout.
    EXPECT_FALSE(QFile::exists(handoff::path(box.systemDir())));
    EXPECT_TRUE(shell.settings().options.isDetached());
    EXPECT_EQ(shell.view().fileBrowserDir, box.environment().homeDir);
}

// One shell writes its current file into the hand-off file, the next one opens it and puts the
// placeholder back, and a third finds nothing to open.
TEST_F(ShellStartTest, HandedOffFileOpensAsTextWithoutTheStarAndOnlyOnce) {
    const QString file = doc(QStringLiteral("Report.MOSA"), "Mosa\r\n1\r\n1\r\nTable\r\n");
    // Another copy asked for a duplicate.
    {
        // The block ends this shell before the next one starts. It needs a starter of its own,
        // since the fixture's is set on the fixture's shell alone.
        Shell other;
        other.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
        other.start({}, box.environment());
        // The path goes straight into the state, so this shell needs no editor and opens no file.
        setCurrentFile(other.state(), file);
        other.files.duplicateInNewWindow();
    }
    start({});
    EXPECT_EQ(editor.contents, "Mosa\r\n1\r\n1\r\nTable\r\n");
    EXPECT_EQ(shell.state().currentFile, file);
    EXPECT_EQ(shell.state().currentExt, ".MOSA");  // as written
    EXPECT_EQ(shell.state().docKind, "text");
    // There is no star before the name, unlike the title of a file opened from the command line.
    EXPECT_EQ(shell.title, "Report.MOSA ( " + file + " ) ");
    EXPECT_EQ(shell.status().status, "Status: Editing file " + file);
    EXPECT_EQ(readLines(handoff::path(box.systemDir()))[4], "filename");

    Shell third;
    FakeTextEditor thirdEditor;
    third.text.setEditor(&thirdEditor);
    third.start({}, box.environment());
    EXPECT_TRUE(third.state().currentFile.isEmpty());
}

TEST_F(ShellStartTest, MissingFileOnTheCommandLineIsReportedAndNothingOpens) {
    // The spy must exist before start, because the message is sent during start-up.
    QSignalSpy messages(&shell, &Shell::message);
    start({box.path(QStringLiteral("nope.txt"))});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains("nope.txt"));
    EXPECT_EQ(shell.state().statusWord, "waiting");
    EXPECT_TRUE(shell.state().currentFile.isEmpty());
}

TEST_F(ShellStartTest, HtmlFileShowsThePageglassItemsOnlyWhenTheSiblingIsInstalled) {
    const QString page = doc(QStringLiteral("index.html"), "<p>x</p>");
    // An empty file is enough to stand for the installed sibling. It is written before start,
    // which sets up the items.
    writeBytes(box.systemDir() + "/Pageglass.txt", "");
    start({page});
    EXPECT_TRUE(shell.view().htmlTagListItem);
    EXPECT_TRUE(shell.view().pageglassItems);
    EXPECT_FALSE(shell.view().tagsmithItem);  // hidden again at the end of start-up
}

TEST_F(ShellStartTest, NewWindowsStartThisProgramAndDuplicateHandsTheFileOver) {
    start({});
    shell.files.openNewWindow();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], box.environment().executable + u'|' + box.programDir());

    shell.files.duplicateInNewWindow();  // nothing open: nothing happens
    EXPECT_EQ(started.size(), 1);

    const QString file = doc(QStringLiteral("b.txt"), "b");
    setCurrentFile(shell.state(), file);
    // A tampered hand-off file must not choose the program that runs.
    QStringList lines = readLines(handoff::path(box.systemDir()));
    lines[3] = QStringLiteral("/bin/evil");
    writeBytes(handoff::path(box.systemDir()), (lines.join("\r\n") + "\r\n").toUtf8());
    // Runs the duplicate by its command name this time, which also checks that the name leads to
    // the same action.
    shell.commands.run(QStringLiteral("DuplicateInNewWindow"));
    ASSERT_EQ(started.size(), 2);
    // Still the executable from the environment, although index 3 of the hand-off file now names
    // another program.
    EXPECT_EQ(started[1], box.environment().executable + u'|' + box.programDir());
    EXPECT_EQ(readLines(handoff::path(box.systemDir()))[4], file);
}

TEST_F(ShellStartTest, MissingSkinFolderFallsBackToTheDefaultSkinAndSaysSo) {
    start({});  // seeds the program directory
    // The selector is changed after the first start has seeded the default skin, and a new shell
    // is needed to read it.
    writeBytes(box.programDir() + "skins/skin_select.txt", "Gone\r\n");
    Shell again;
    FakeTextEditor againEditor;
    again.text.setEditor(&againEditor);
    again.start({}, box.environment());
    EXPECT_EQ(again.state().skinName, "Standard");
    EXPECT_EQ(again.state().skinDir, box.programDir() + "skins/Standard/");
    // The colours come from the default skin, not the grey-on-grey defaults.
    EXPECT_EQ(again.settings().color.readColor("Form", "Colorfon", 0xBCBCBC), 0x102030u);
    EXPECT_EQ(again.status().status, "The skin \"Gone\" was not found; the default skin \"Standard\" is used");
}

// A selected skin is used if its folder exists under skins/. Otherwise the choice falls back to
// Standard, or to an empty name if that is missing too, with a note whenever a selector could not
// be followed. Having no selector is normal and gives no note.
TEST(SkinChoice, SelectedDefaultAndMissingSkins) {
    Sandbox box;
    const QString skins = box.programDir() + "skins/";
    QDir().mkpath(skins + "Dark");
    struct Case { const char* selector; bool standard; const char* name; bool note; };
    const Case cases[] = {
        {"Dark\r\n", true, "Dark", false},
        {"Gone\r\n", true, "Standard", true},
        {"../Dark\r\n", true, "Standard", true},  // never a folder outside skins/
        {nullptr, true, "Standard", false},      // no selector at all
        {"Gone\r\n", false, "", true},           // nothing to fall back to
    };
    for (const Case& c : cases) {
        // The cases share one sandbox, so each one first sets the selector and the Standard folder
        // anew; Dark stays throughout.
        QFile::remove(skins + "skin_select.txt");
        if (c.selector) writeBytes(skins + "skin_select.txt", c.selector);
        if (c.standard) QDir().mkpath(skins + "Standard");
        else QDir(skins + "Standard").removeRecursively();
        const SkinChoice choice = chooseSkin(box.programDir());
        const QString shown = QString::fromLatin1(c.selector ? c.selector : "(none)").trimmed();
        EXPECT_EQ(choice.name, c.name) << shown.toStdString();
        // An empty name must come with an empty directory, not with the bare skins/ path.
        EXPECT_EQ(choice.dir, choice.name.isEmpty() ? QString() : skins + choice.name + u'/') << shown.toStdString();
        EXPECT_EQ(!choice.note.isEmpty(), c.note) << shown.toStdString();
    }
}

TEST_F(ShellStartTest, UnreadableSettingsAreReportedOnceAndNeverOverwritten) {
    start({});  // seeds the program directory
    const QString options = box.programDir() + "options.ini";
    // The padding alone is kMaxBytes long, so the whole file is certain to exceed that size, while
    // its first lines still look like ordinary settings.
    const QByteArray huge = "[Other]\r\nLastDir=/x\r\n;" + QByteArray(LineFile::kMaxBytes, 'x') + "\r\n";
    writeBytes(options, huge);
    Shell again;
    FakeTextEditor againEditor;
    again.text.setEditor(&againEditor);
    QSignalSpy messages(&again, &Shell::message);
    const QString file = doc(QStringLiteral("a.txt"), "text");
    again.start(parseStartArgs({file}), box.environment());  // writes BackToPastDir and LastDir
    // Start-up both reads this file and has two settings to store in it, yet the user gets a
    // single message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains("options.ini")) << messages[0][0].toString().toStdString();
    EXPECT_EQ(readBytes(options), huge);
}

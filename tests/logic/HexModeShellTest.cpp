// Hex mode in the shell: the mode switch, which files open in it, Save and Save as.
#include "app/CommandIds.h"
#include "files/DocumentRead.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(HexMode, FilesTheTextEditorCannotHoldGoToHexMode) {
    Sandbox box;
    const QString large = box.path(QStringLiteral("large.log"));
    writeBytes(large, "text");
    ASSERT_TRUE(QFile(large).resize(kMaxTextFileBytes + 1));  // sparse: costs no disk
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;  // a word of the reason, or nullptr for a text
    } cases[] = {
        {"plain.txt", "just words\n", nullptr},
        {"nul.dat", QByteArray("ab\0cd", 5), "NUL"},
        {"late-nul.dat", QByteArray(70000, 'a') + QByteArray(1, '\0'), nullptr},  // past the look
        {"wide.txt", QByteArray("\xFF\xFEh\0i\0", 6), nullptr},
        {"odd-wide.txt", QByteArray("\xFF\xFEh\0i", 5), "NUL"},
        {"empty.txt", QByteArray(), nullptr},
    };
    for (const auto& c : cases) {
        const QString path = box.path(QString::fromLatin1(c.name));
        writeBytes(path, c.bytes);
        const QString why = hexReasonFor(path);
        if (c.reason)
            EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.name << ": " << why.toStdString();
        else
            EXPECT_TRUE(why.isEmpty()) << c.name << ": " << why.toStdString();
    }
    EXPECT_TRUE(hexReasonFor(large).contains("larger")) << hexReasonFor(large).toStdString();
    EXPECT_TRUE(hexReasonFor(box.path(QStringLiteral("missing"))).isEmpty());
}

// Switching to hex mode shows the file as it is on disk; moving about in it is
// no change; Save writes the bytes and Save as without an extension names a program.
TEST(HexMode, TheModeSwitchShowsTheFileAndSaveWritesIt) {
    StartedShell s;
    const QString path = s.file(QStringLiteral("notes.txt"), "hello");
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(path));
    s.shell.commands.run(QLatin1String(cmd::ShowHexMode));
    EXPECT_EQ(s.shell.state().docKind, "hex");
    EXPECT_EQ(s.shell.hex.store.read(0, 10), "hello");
    s.shell.hex.moveTo(3);
    s.shell.hex.moveTo(1, true);
    EXPECT_EQ(s.shell.state().modified, 0);

    ASSERT_TRUE(s.shell.hex.paste(u"4A"));
    EXPECT_EQ(s.shell.state().modified, 1);
    EXPECT_TRUE(s.shell.view().saveEnabled);
    ASSERT_TRUE(s.shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), "hJlo");
    EXPECT_EQ(s.shell.state().modified, 0);
    EXPECT_EQ(s.shell.status().saved, "Saved");

    const QString dump = s.box.path(QStringLiteral("docs/dump"));
    ASSERT_TRUE(s.shell.files.CommitSaveAs(dump, false).value());
    EXPECT_EQ(readBytes(dump + QStringLiteral(".exe")), "hJlo");
    EXPECT_EQ(s.shell.state().currentFile, dump + QStringLiteral(".exe"));
}

TEST(HexMode, UnsavedChangesAreAskedAboutBeforeTheSwitch) {
    StartedShell s;
    const QString path = s.file(QStringLiteral("notes.txt"), "hello");
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(path));
    s.editor.contents = QStringLiteral("hello, changed");
    s.shell.markModified();
    s.shell.showHexMode();
    EXPECT_EQ(s.shell.state().docKind, "text");     // the question waits for its answer
    s.shell.files.answerSaveQuestion(true, false);  // "Yes": saved, then shown in hex
    EXPECT_EQ(s.shell.state().docKind, "hex");
    EXPECT_EQ(readBytes(path), "hello, changed");
    EXPECT_EQ(s.shell.hex.store.read(0, 14), "hello, changed");
}

TEST(HexMode, ASwitchToAFileThatIsGoneKeepsTheView) {
    StartedShell s;
    const QString path = s.file(QStringLiteral("notes.txt"), "hello");
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(path));
    QFile::remove(path);
    s.shell.showHexMode();
    EXPECT_EQ(s.shell.state().docKind, "text");
    EXPECT_TRUE(s.shell.view().textEditor);
}

// A binary file shown in hex mode and then in the text editor is never written
// back from the text: the editor never held its bytes.
TEST(HexMode, TheTextEditorDoesNotWriteBackABinaryFile) {
    StartedShell s;
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(s.file(QStringLiteral("notes.txt"), "my notes")));
    const QByteArray binary("\x01\x00\x02\xFF", 4);
    const QString path = s.file(QStringLiteral("blob.dat"), binary);
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(path));
    EXPECT_EQ(s.shell.state().docKind, "hex");
    EXPECT_EQ(s.editor.contents, "");  // not the notes under the blob's name
    s.shell.nextMode();
    ASSERT_EQ(s.shell.state().docKind, "text");
    s.editor.contents = QStringLiteral("typed");
    s.shell.text.textEdited();
    const Status saved = s.shell.files.SaveDocument();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains("Save as")) << saved.message().toStdString();
    EXPECT_EQ(readBytes(path), binary);
}

/*
 * Checks how a save reaches the disk: in place or refused, with a copy kept first, and with a
 * question when the file changed since it was opened. The fixture runs a started shell;
 * editAndSave opens a file, changes it in the way its kind needs and saves it. The tests then
 * compare bytes, inode, the modified flag, the status text and the list of stored copies. Hard
 * links and a read-only folder force the in-place path, since replacing the file would break the
 * links or could not create a new file at all.
 */
#include "files/KeepCopy.h"
#include "files/VersionStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds no "Coffee", so finding that word in the saved bytes proves that the edit was written.
const QByteArray kTable =
    "3\r\n3\r\nongrid\r\nName\r\nTea\r\nPrice\r\n12\r\n    AA\r\n\r\nAF\r\n\r\n64\r\n120\r\n24\r\n24\r\n";

struct DocumentWriteTest : ::testing::Test, StartedShell {
    // Opens `path`, changes the document and saves it.
    Status editAndSave(const QString& path) {
        // Opening comes first because it sets docKind, which picks the way to edit below. A failed
        // open is returned at once, before anything is changed.
        if (Status s = shell.files.OpenSelectedFile(path); !s) return s;
        if (shell.state().docKind == u"hex") {
            // Put in front: every byte of the file moves, so none of them may be
            // read back from where the new content is being written.
            shell.hex.moveTo(0);
            // paste() is given hex digits, so the text is turned into them first; "new text" goes
            // in as eight bytes.
            if (!shell.hex.paste(QString::fromLatin1(QByteArray("new text").toHex()))) return Status::failure("paste");
        } else if (shell.state().docKind == u"mosa") {
            // The cell is set in the table's model directly, so the document has to be marked as
            // modified by a call of its own.
            shell.table.mosa.setCellText({1, 2}, u"Coffee");
            shell.markModified();
        } else {
            // The text is put into the editor first and then reported as edited, so that the edit
            // handler meets the new contents.
            editor.contents = QStringLiteral("new text");
            shell.text.textEdited();
        }
        return shell.files.SaveDocument();
    }
    QStringList storedCopies() const { return versionstore::listCopies(shell.state().versionStoreDir); }
};

// The inode tells the two ways of saving apart: writing in place keeps it, while putting a new
// file under the old name changes it. The struct starts zeroed, so a failed stat gives 0.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    (void)::stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

}  // namespace

TEST_F(DocumentWriteTest, AFileWithOtherNamesIsWrittenInPlaceAfterACopyIsStored) {
    // The lengths are given for the binary bytes because they hold a zero byte, at which a plain
    // string would end.
    const QByteArray kinds[][2] = {
        {"notes.txt", "old text"}, {"prices.mosa", kTable}, {"h1.bin", QByteArray("\x01\x00\x02\xFF old", 8)}};
    for (const auto& kind : kinds) {
        const QString path = file(QString::fromLatin1(kind[0]), kind[1]);
        const QString other = path + QStringLiteral(".other-name");
        // A second hard link to the same file. If the save replaced the file by a new one, this
        // name would go on showing the old bytes.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const ino_t inode = inodeOf(path);
        // Listed before the save. The copies of the earlier rounds stay in the store, so the new
        // one is found as the name missing from this list.
        const QStringList before = storedCopies();

        ASSERT_TRUE(editAndSave(path)) << kind[0].constData();
        const QByteArray saved = readBytes(path);
        EXPECT_TRUE(saved.contains("new text") || saved.contains("Coffee")) << kind[0].constData();
        if (shell.state().docKind == u"hex") {
            // The text was inserted at offset 0, so the whole old content must follow it. Bytes
            // read back from places already overwritten would show up here.
            EXPECT_EQ(saved, "new text" + kind[1]);
        }
        EXPECT_EQ(readBytes(other), saved) << kind[0].constData();
        EXPECT_EQ(inodeOf(path), inode) << kind[0].constData();
        EXPECT_EQ(shell.state().modified, 0);
        EXPECT_TRUE(shell.status().status.startsWith(QLatin1String("Saved in place (it has 2 hard links)")))
            << qPrintable(shell.status().status);
        EXPECT_FALSE(shell.statusTimer().isActive());

        const QStringList copies = storedCopies();
        ASSERT_EQ(copies.size(), before.size() + 1) << kind[0].constData();
        QString added;
        for (const QString& c : copies) {
            if (!before.contains(c)) added = c;
        }
        EXPECT_TRUE(added.endsWith(QLatin1String(kind[0]))) << qPrintable(added);
        // The copy must hold the content from before the save, under a name that ends with the
        // file's own.
        EXPECT_EQ(readBytes(QDir(shell.state().versionStoreDir).filePath(added)), kind[1])
            << kind[0].constData();
    }
}

TEST_F(DocumentWriteTest, AFileChangedByAnotherProgramIsNotWrittenOverUnasked) {
    const QByteArray kinds[][2] = {{"notes.txt", "old text"}, {"prices.mosa", kTable}};
    QStringList asked;
    QObject::connect(&shell.files, &DocumentFiles::diskChangeQuestionRequested,
                     [&](const QString& path) { asked << path; });
    // Changes the open document without opening or saving it, because the test has to write to the
    // file between those steps. The kind is looked up at each call, so one helper serves both
    // files.
    auto edit = [&](const QString& text) {
        if (shell.state().docKind == u"mosa") {
            shell.table.mosa.setCellText({1, 2}, text);
            shell.markModified();
        } else {
            editor.contents = text;
            shell.text.textEdited();
        }
    };
    for (const auto& kind : kinds) {
        const char* name = kind[0];
        const QString path = file(QString::fromLatin1(name), kind[1]);
        ASSERT_TRUE(shell.files.OpenSelectedFile(path)) << name;
        const QByteArray theirs = QByteArray(kind[1]) + "their line\r\n";
        // Written after the open and before the save: that order makes it another program's
        // change. The content is also longer than what was opened, so the size differs and not
        // just the time.
        writeBytes(path, theirs);
        edit(QStringLiteral("Coffee"));
        asked.clear();

        // Save asks, and writes nothing until it is told to.
        ASSERT_TRUE(shell.files.SaveDocument()) << name;
        // Asking counts as success: the call returned a good status although nothing was written.
        // A caller that needs to know whether the document was saved has to look at the modified
        // flag.
        EXPECT_EQ(asked, QStringList{path}) << name;
        EXPECT_EQ(shell.state().overlay, words::kDiskChanged) << name;
        EXPECT_EQ(readBytes(path), theirs) << name;
        EXPECT_EQ(shell.state().modified, 1) << name;
        // No panel answers the question in this test, so its word is taken off by hand before the
        // next save.
        shell.state().overlay.clear();

        // With true the save goes over the other program's content without asking again.
        ASSERT_TRUE(shell.files.SaveDocument(true)) << name;
        EXPECT_TRUE(readBytes(path).contains("Coffee")) << name;
        EXPECT_EQ(shell.state().modified, 0) << name;

        // The program's own write is not another program's change.
        edit(QStringLiteral("Milk"));
        asked.clear();
        ASSERT_TRUE(shell.files.SaveDocument()) << name;
        // Would fail if the save before it had not taken note of the file as that save left it.
        EXPECT_TRUE(asked.isEmpty()) << name;
        EXPECT_TRUE(readBytes(path).contains("Milk")) << name;
    }

    // The hex view reads the bytes it did not change from the file: over a changed
    // file Save refuses, and says why.
    const QString blob = file(QStringLiteral("blob.dat"), QByteArray("\x01\x00\x02\xFF", 4));
    // The zero byte makes this a hex document, although the name says nothing about its kind.
    ASSERT_TRUE(shell.files.OpenSelectedFile(blob));
    ASSERT_EQ(shell.state().docKind, "hex");
    writeBytes(blob, QByteArray("\x09\x00\x09\x09\x09", 5));
    ASSERT_TRUE(shell.hex.paste(u"4A"));
    const Status refused = shell.files.SaveDocument();
    // A failed status, where text and tables give a good one and a question. Mixing the edit with
    // bytes of a file that has since changed would produce content that nobody had on screen.
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message().contains("changed by another program")) << refused.message().toStdString();
    EXPECT_EQ(readBytes(blob), QByteArray("\x09\x00\x09\x09\x09", 5));
}

TEST_F(DocumentWriteTest, WithoutAStoredCopyNothingIsWrittenInPlace) {
    const QString path = file(QStringLiteral("notes.txt"), "old text");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(path + QStringLiteral("2")).constData()),
              0);
    // The second name calls for writing in place, and without a store there is nowhere to keep the
    // old content first. The save must then fail, with the file untouched and the edit still
    // marked as unsaved.
    shell.state().versionStoreDir.clear();
    const Status s = editAndSave(path);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains(QLatin1String("no version store"))) << qPrintable(s.message());
    EXPECT_EQ(readBytes(path), "old text");
    EXPECT_EQ(shell.state().modified, 1);
}

TEST_F(DocumentWriteTest, AFileInAReadOnlyFolderIsSavedInPlace) {
    // Permission bits do not hold root back, so the folder would not be read-only for it.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const QString path = file(QStringLiteral("notes.txt"), "old text");
    const QString folder = box.path(QStringLiteral("docs"));
    // Without write permission on the folder no file can be created or renamed in it, yet the
    // existing file can still be written.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // The result is kept and checked further down, because a failing ASSERT leaves the test at
    // once and the folder's permissions have to be put back before that.
    const Status s = editAndSave(path);
    (void)::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_TRUE(s) << qPrintable(s.message());
    EXPECT_EQ(readBytes(path), "new text");
    EXPECT_TRUE(shell.status().status.contains(QLatin1String("Saved in place")))
        << qPrintable(shell.status().status);
}

TEST(KeepCopy, ACopyIsPrivateAndNeverReplacesAnother) {
    Sandbox box;
    const QString store = box.path(QStringLiteral("store"));
    QDir().mkpath(store);
    const QString file = box.path(QStringLiteral("notes.txt"));
    // A fixed time, since the copy's name is made from it: 2026-03-04 05:06:07 gives
    // "260304_050607_".
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    writeBytes(file, "first");
    // The original is readable by others, so the 0600 checked at the end cannot have come from it.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    ASSERT_TRUE(versionstore::keepFileCopy(store, file, when));
    ASSERT_TRUE(versionstore::keepFileCopy(store, file, when));  // the same content: no second copy
    writeBytes(file, "second");
    ASSERT_TRUE(versionstore::keepFileCopy(store, file, when));  // other content: a second later
    // Three calls leave two copies. The third finds its name taken by other content and moves on
    // by one second, from 050607 to 050608, so the first copy stays as it was.
    EXPECT_EQ(versionstore::listCopies(store),
              QStringList({"260304_050607_notes.txt", "260304_050608_notes.txt"}));
    EXPECT_EQ(readBytes(store + QStringLiteral("/260304_050607_notes.txt")), "first");
    EXPECT_EQ(readBytes(store + QStringLiteral("/260304_050608_notes.txt")), "second");
    struct stat info {};
    ASSERT_EQ(
        ::stat(QFile::encodeName(store + QStringLiteral("/260304_050607_notes.txt")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The hex view reads the bytes it did not change from the file it overwrites in
// place; its edits stay undoable after such a save, and "Save as" over a file with
// other names keeps them too.
TEST_F(DocumentWriteTest, AHexSaveInPlaceKeepsEveryNameAndTheUndo) {
    const QByteArray old("\x01\x00\x02\xFF old", 8);
    const QString path = file(QStringLiteral("h1.bin"), old);
    const QString other = file(QStringLiteral("h2.bin"), "");
    // file() was called for its path; the empty file it wrote must go, because link() fails when
    // the new name exists.
    QFile::remove(other);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(editAndSave(path));
    ASSERT_EQ(readBytes(other), "new text" + old);

    shell.hex.undo();
    // The save has overwritten the places these bytes were read from, so undo must find them
    // elsewhere. The read asks for up to 100 bytes and gets the 8 there are.
    EXPECT_EQ(shell.hex.store.read(0, 100), old);
    // Undoing past a save makes the document differ from the file again, so it counts as modified.
    EXPECT_EQ(shell.state().modified, 1);
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(readBytes(other), old);
    shell.hex.redo();
    EXPECT_EQ(shell.state().modified, 1);

    const QString target = file(QStringLiteral("t1.bin"), "theirs");
    const QString targetOther = target + QStringLiteral(".other-name");
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(targetOther).constData()), 0);
    ASSERT_TRUE(shell.files.CommitSaveAs(target, true).value());
    EXPECT_EQ(readBytes(target), "new text" + old);
    EXPECT_EQ(readBytes(targetOther), "new text" + old);
    // The redone text went to the target alone; the file it was opened from keeps the content of
    // its last save.
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(shell.state().currentFile, target);
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_TRUE(shell.status().status.startsWith(QLatin1String("Saved in place (it has 2 hard links)")))
        << qPrintable(shell.status().status);
}

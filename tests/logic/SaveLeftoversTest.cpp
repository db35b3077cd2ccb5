// What a save cut off half way leaves beside its file, and how the next open of
// that file clears it away.
#include "core/AtomicWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended (and been reaped): no one runs under it.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

QStringList hiddenFiles(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

// A process killed in the middle of a save leaves its temporary file; the next
// look at that file removes it and leaves the file as it was before the save.
TEST(SaveLeftovers, ASaveKilledHalfWayLeavesATemporaryThatIsRemovedLater) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("big.bin"));
    writeBytes(path, "the old content");
    const pid_t writer = ::fork();
    if (writer == 0) {
        WriteSystemCalls calls;
        qint64 written = 0;
        calls.write = [&written](int fd, const void* data, size_t size) -> ssize_t {
            if (written > 0) ::kill(::getpid(), SIGKILL);
            const ssize_t n = ::write(fd, data, std::min<size_t>(size, 4096));
            written += n;
            return n;
        };
        WriteOptions options;
        options.calls = &calls;
        (void)writeFile(path, QByteArray(1 << 20, 'n'), options);
        ::_exit(0);  // not reached: the write kills its process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = hiddenFiles(box.root.path());
    ASSERT_EQ(left.size(), 2) << qPrintable(left.join(u' '));
    const QString temporary = left.first();
    EXPECT_TRUE(temporary.startsWith(QStringLiteral(".big.bin."))) << qPrintable(temporary);
    EXPECT_TRUE(temporary.contains(QString::number(writer))) << qPrintable(temporary);

    EXPECT_EQ(removeAbandonedTemporaries(path), QStringList{box.path(temporary)});
    EXPECT_EQ(hiddenFiles(box.root.path()), QStringList{"big.bin"});
    EXPECT_EQ(readBytes(path), "the old content");
}

// Only temporaries of this very file whose writer has ended are removed: a save
// running in another window, another file's, and anything merely named alike stay.
TEST(SaveLeftovers, OnlyTemporariesOfThisFileWithTheirWriterGoneAreRemoved) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("data.bin"));
    writeBytes(path, "mine");
    const QString ended = QString::number(endedProcess());
    const QString running = QString::number(::getpid());
    const struct {
        QString name;
        bool removed;
    } cases[] = {
        {".data.bin.quillbox-save-" + ended + "-k3j2h", true},
        {".data.bin.quillbox-save-" + ended + "-0", true},
        {".data.bin.quillbox-save-" + running + "-k3j2h", false},   // a save still running
        {".other.bin.quillbox-save-" + ended + "-k3j2h", false},    // another file's
        {".data.bin.quillbox-save-" + ended + "-K3J2H", false},     // not a name we make
        {".data.bin.quillbox-save-" + ended + "-k3-j2h", false},
        {".data.bin.quillbox-save-0" + ended + "-k3j2h", false},
        {".data.bin.quillbox-save-+" + ended + "-k3j2h", false},
        {".data.bin.quillbox-save-" + ended, false},
        {".data.bin.quillbox-save-" + ended + "-", false},
        {".data.bin.quillbox-save--" + ended + "-k3j2h", false},
        {"data.bin.quillbox-save-" + ended + "-k3j2h", false},
        {".data.bin.quillbox-save-x-k3j2h", false},
        {".data.bin.k3j2h", false},
        {".data.bin.old", false},
    };
    for (const auto& c : cases) writeBytes(box.path(c.name), "user's bytes");
    // Named like a leftover, but a folder and a link, which a save never leaves.
    const QString folder = ".data.bin.quillbox-save-" + ended + "-dir";
    const QString link = ".data.bin.quillbox-save-" + ended + "-link";
    ASSERT_TRUE(QDir(box.root.path()).mkdir(folder));
    ASSERT_TRUE(QFile::link(path, box.path(link)));

    QStringList expected;
    for (const auto& c : cases) {
        if (c.removed) expected << box.path(c.name);
    }
    QStringList removed = removeAbandonedTemporaries(path);
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(box.path(c.name)), !c.removed) << qPrintable(c.name);
    EXPECT_TRUE(QFileInfo(box.path(folder)).isDir());
    EXPECT_TRUE(QFileInfo(box.path(link)).isSymLink());
    EXPECT_EQ(readBytes(path), "mine");
    // Through a link to the file, the file's own folder is looked at.
    writeBytes(box.path(cases[0].name), "again");
    const QString elsewhere = box.path(QStringLiteral("sub/alias.bin"));
    QDir().mkpath(box.path(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(path, elsewhere));
    EXPECT_EQ(removeAbandonedTemporaries(elsewhere), QStringList{box.path(cases[0].name)});
}

// Opening the file clears what its cut-off save left, and says so.
TEST(SaveLeftovers, OpeningTheFileRemovesWhatItsCutOffSaveLeft) {
    StartedShell s;
    const QString path = s.file(QStringLiteral("data.bin"), QByteArray("\x01\x00\x02", 3));
    const QString leftover =
        s.box.path(QStringLiteral("docs/.data.bin.quillbox-save-%1-abc").arg(endedProcess()));
    writeBytes(leftover, QByteArray(4096, 'x'));
    QStringList messages;
    QObject::connect(&s.shell, &Shell::message, [&](const QString& m) { messages << m; });
    ASSERT_TRUE(s.shell.files.OpenSelectedFile(path));
    EXPECT_FALSE(QFile::exists(leftover));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("cut off"))) << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains(QFileInfo(leftover).fileName())) << qPrintable(messages[0]);
    EXPECT_EQ(s.shell.state().docKind, "hex");
    EXPECT_EQ(s.shell.hex.store.read(0, 10), QByteArray("\x01\x00\x02", 3));
}

/*
 * Checks the six-line hand-off file in the system directory, which passes a file name from one
 * copy of the program to another, and the launcher entries whose titles carry the version. The
 * function ensure creates or renews the file and reports in registerWithLauncher whether the
 * entries need updating; the caller then does that with a separate call. A name stored by
 * putFileSlot is handed out once by consumeFileSlot.
 */
#include "app/HandOffFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(HandOffFile, CreatedWithSixLinesReadableByTheOwnerOnly) {
    Sandbox box;
    QDir().mkpath(box.systemDir());
    auto r = handoff::ensure(box.systemDir(), QStringLiteral("/p/quillbox/"), QStringLiteral("/bin/qb"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->registerWithLauncher);
    const QString file = handoff::path(box.systemDir());
    EXPECT_EQ(readLines(file),
              QStringList({"Quillbox", "3.01", "/p/quillbox", "/bin/qb", "filename", "paramstr"}));
    // The mask clears the User bits, which Qt reports for whoever runs the test. Of the owner,
    // group and other bits only the owner's read and write may remain.
    EXPECT_EQ(QFile::permissions(file) & 0xF0FF, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(HandOffFile, OlderVersionIsRenewedAndTheLauncherEntriesFollow) {
    Sandbox box;
    const QString entryA = box.path(QStringLiteral("a.ini"));
    const QString entryB = box.path(QStringLiteral("b.ini"));
    writeBytes(entryA, "name=x\r\ntitle=Quillbox 2.10\r\n");
    writeBytes(entryB, "title=Quillbox\r\n");
    // The third entry stands behind the line "end", so its file is listed but must not be reached.
    writeBytes(box.systemDir() + QStringLiteral("/kickoff.ini"),
               ("[sets]\r\n1=" + entryA + "\r\n2=" + entryB + "\r\nend\r\n3=" +
                box.path(QStringLiteral("c.ini")) + "\r\n").toUtf8());
    writeBytes(box.path(QStringLiteral("c.ini")), "title=Quillbox 1\r\n");
    writeBytes(handoff::path(box.systemDir()), "Quillbox\r\n2.50\r\n/old\r\n/old/qb\r\nfilename\r\nparametr\r\n");

    auto r = handoff::ensure(box.systemDir(), QStringLiteral("/p/"), QStringLiteral("/bin/qb"));
    ASSERT_TRUE(r);
    // At this point the entries are still untouched; ensure only reports that they are due, and
    // the call below rewrites them.
    ASSERT_TRUE(r->registerWithLauncher);
    handoff::registerWithLauncher(box.systemDir());

    EXPECT_EQ(readLines(handoff::path(box.systemDir()))[1], "3.01");
    EXPECT_EQ(readLines(entryA), QStringList({"name=x", "title=Quillbox 3.01"}));
    EXPECT_EQ(readLines(entryB), QStringList({"title=Quillbox 3.01"}));
    // The list ends at the first line that is not "k=path".
    EXPECT_EQ(readLines(box.path(QStringLiteral("c.ini"))), QStringList({"title=Quillbox 1"}));
}

TEST(HandOffFile, LauncherTitleLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"title=Quillbox", "title=Quillbox 3.01"},
        {"title=Quillbox 3.01", "title=Quillbox 3.01"},
        {"title=Quillbox 2", "title=Quillbox 3.01"},
        {"title=Quillbox Pro 2", "title=Quillbox 3.01"},
    };
    // Whatever follows the name is replaced rather than added to, so a title that is already
    // current comes out unchanged and a repeated run does not make it grow.
    for (const auto& [in, out] : cases) EXPECT_EQ(handoff::launcherTitleLine(in), out) << in;
}

TEST(HandOffFile, FileSlotIsTakenByTheFirstCopyOnly) {
    Sandbox box;
    QDir().mkpath(box.systemDir());
    ASSERT_TRUE(handoff::ensure(box.systemDir(), QStringLiteral("/p/"), QStringLiteral("/bin/qb")));
    ASSERT_TRUE(handoff::putFileSlot(box.systemDir(), QStringLiteral("/docs/a.txt")));
    auto first = handoff::consumeFileSlot(box.systemDir());
    ASSERT_TRUE(first);
    EXPECT_EQ(first.value(), "/docs/a.txt");
    // Taking the name also resets the sixth line on disk, which is what keeps the next copy from
    // opening the same file.
    EXPECT_EQ(readLines(handoff::path(box.systemDir()))[5], "parametr");
    auto second = handoff::consumeFileSlot(box.systemDir());
    ASSERT_TRUE(second);
    // An empty slot is a success with an empty name, not a failure.
    EXPECT_TRUE(second->isEmpty());
}

TEST(HandOffFile, ShortFileIsPaddedNotCrashedOn) {
    Sandbox box;
    // Only one of the six lines exists, so the slot line is missing. Reading must treat it as
    // empty, and the file on disk ends up with all six lines.
    writeBytes(handoff::path(box.systemDir()), "Quillbox\r\n");
    auto r = handoff::consumeFileSlot(box.systemDir());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isEmpty());
    EXPECT_EQ(readLines(handoff::path(box.systemDir())).size(), 6);
}

TEST(HandOffFile, LauncherEntryKeepsItsMarkAndLineEnds) {
    Sandbox box;
    const QString entry = box.path(QStringLiteral("entry.ini"));
    // A byte order mark, bare LF line ends, non-ASCII text and no line end after the last line:
    // all of it must survive when the title alone is rewritten.
    writeBytes(entry, "\xEF\xBB\xBFname=\xD0\x9C\xD0\xB8\xD1\x80\ntitle=Quillbox 2.10\nicon=x.png");
    writeBytes(box.systemDir() + QStringLiteral("/kickoff.ini"), ("[sets]\n1=" + entry + "\n").toUtf8());
    handoff::registerWithLauncher(box.systemDir());
    EXPECT_EQ(readBytes(entry), "\xEF\xBB\xBFname=\xD0\x9C\xD0\xB8\xD1\x80\ntitle=Quillbox 3.01\nicon=x.png");
}

TEST(HandOffFile, NamesWithLineBreaksAreRefusedAndTheFileStaysWellFormed) {
    Sandbox box;
    QDir().mkpath(box.systemDir());
    ASSERT_TRUE(handoff::ensure(box.systemDir(), QStringLiteral("/p/"), QStringLiteral("/bin/qb")));
    const QByteArray before = readBytes(handoff::path(box.systemDir()));
    // A line feed inside, a carriage return inside, and a pair at the very end. Each would add a
    // line to a file whose fields are found by line number.
    for (const char* name : {"/docs/a\nb.txt", "/docs/a\rb.txt", "/docs/a\r\n"}) {
        const Status put = handoff::putFileSlot(box.systemDir(), QString::fromLatin1(name));
        ASSERT_FALSE(put) << name;
        EXPECT_TRUE(put.message().contains("line break")) << put.message().toStdString();
        EXPECT_EQ(readBytes(handoff::path(box.systemDir())), before) << name;
    }
    // The program directory is a line of the same file, so ensure has to refuse a break in it too,
    // before anything is written.
    EXPECT_FALSE(handoff::ensure(box.systemDir(), QStringLiteral("/p\nq/"), QStringLiteral("/bin/qb")));
    EXPECT_EQ(readBytes(handoff::path(box.systemDir())), before);
}

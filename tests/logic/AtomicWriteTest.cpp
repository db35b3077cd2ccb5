#include "core/AtomicWrite.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("doc.txt"));
    writeBytes(file, "old");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(file, perms);
    ASSERT_TRUE(writeFileAtomically(file, "new content"));
    EXPECT_EQ(readBytes(file), "new content");
    EXPECT_EQ(QFile::permissions(file) & 0xF0FF, perms & 0xF0FF);
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNamesThePath) {
    Sandbox box;
    // A name so long that no temporary file can sit beside it: the write must fail
    // before the old file is touched.
    const QString file = box.path(QString(250, u'a'));
    writeBytes(file, "old");
    const Status s = writeFileAtomically(file, "new");
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains(file));
    EXPECT_EQ(readBytes(file), "old");
}

TEST(AtomicWrite, MissingDirectoryIsReported) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("no/such/dir/file.txt"));
    const Status s = writeFileAtomically(file, "x");
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.message().contains(file));
    EXPECT_FALSE(QFile::exists(file));
}

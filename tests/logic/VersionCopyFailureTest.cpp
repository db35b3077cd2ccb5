/*
 * Makes real writes fail part-way by lowering the process's file size limit, then checks what the
 * version store reports and leaves behind. Both ways of storing a copy, from bytes in memory and
 * from a file, go through the same checks. The limit is lifted before the results are examined.
 */
#include "files/VersionStore.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace versionstore;

namespace {
// Files of this process cannot grow past `limit` bytes while it lives: a write
// across the limit stops part-way, as one on a disk that fills up does.
struct FileSizeLimit {
    rlimit before{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t limit) {
        // Going past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write fail with EFBIG instead.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit lowered = before;
        // Only the soft limit drops; the hard one stays, so the destructor may raise it again
        // without privileges.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so the default action never meets the lowered
        // limit.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }
};
}  // namespace

TEST(VersionCopyFailure, ACopyCutShortGivesTheSystemsReasonAndLeavesNothing) {
    Sandbox box;
    const QString store = box.path("store");
    ASSERT_TRUE(prepareStore(store).value());
    const QString source = box.path("big.txt");
    const QByteArray bytes(3 * 1024 * 1024, 'a');
    writeBytes(source, bytes);
    const QDateTime when(QDate(2026, 5, 6), QTime(7, 8, 9));
    const QString expected = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Case {
        const char* name;
        std::function<Result<QString>()> write;
    } cases[] = {
        {"bytes", [&] { return writeCopy(store, when, "big.txt", bytes, source); }},
        {"a file", [&] { return writeCopyOfFile(store, when, "big.txt", source, bytes.size() * 2, source); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<QString> written = Result<QString>::failure(QString());
        {
            // About a third of the 3 MiB source fits, and the extra 100 bytes put the cut off a
            // whole mebibyte.
            FileSizeLimit limit(1024 * 1024 + 100);
            written = c.write();
        }
        ASSERT_FALSE(written);
        EXPECT_NE(written.message().indexOf(expected), -1) << written.message().toStdString();
        EXPECT_EQ(written.message().indexOf("Unknown error"), -1) << written.message().toStdString();
        EXPECT_TRUE(listCopies(store).isEmpty());
        EXPECT_TRUE(recordedCopies(store).isEmpty());
    }
    // With room again the same copy is written whole.
    ASSERT_TRUE(writeCopy(store, when, "big.txt", bytes, source));
    // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of content.
    EXPECT_TRUE(readBytes(store + u'/' + listCopies(store).value(0)) == bytes);
}

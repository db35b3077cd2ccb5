/*
 * Checks on a real file system what a file keeps when its content is replaced, and what is left
 * when the replacement fails. The tests work in a Sandbox and go through writeFileAtomically, or
 * through writeFile where they need options. WriteOptions can point to a WriteSystemCalls whose
 * entries stand in for single system calls; tests use it to bring on a full disk or a refused
 * temporary file, or to watch the order of steps. The options hold a plain pointer, so the calls
 * object must live until the write has returned.
 */
#include "core/AtomicWrite.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

TEST(AtomicWrite, ReplacesTheFileAndKeepsItsPermissions) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("doc.txt"));
    writeBytes(file, "old");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(file, perms);
    ASSERT_TRUE(writeFileAtomically(file, "new content"));
    EXPECT_EQ(readBytes(file), "new content");
    // QFile also reports what the current user may do, in the bits of 0x0F00. Those were not part
    // of perms, so the mask leaves them out and compares owner, group and others.
    EXPECT_EQ(QFile::permissions(file) & 0xF0FF, perms & 0xF0FF);
}

TEST(AtomicWrite, FailureLeavesTheOldFileAndNamesThePath) {
    Sandbox box;
    // A name so long that no temporary file can sit beside it: the write must fail
    // before the old file is touched.
    const QString file = box.path(QString(250, u'a'));
    // 250 bytes still fit the 255 that common Linux file systems allow for a name, so this file
    // itself can be made.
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

namespace {

mode_t typeOf(const QString& path) {
    struct stat info {};
    // lstat describes a link itself and does not follow it, which lets the tests see that a link
    // is still a link. A missing path gives 0, which is no file type.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & S_IFMT;
}

struct stat statOf(const QString& path) {
    // Zeroed first, so a failed stat gives a struct of zeros. Unlike typeOf this follows links.
    struct stat info {};
    (void)::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

QStringList entries(const QString& dir) {
    // Hidden entries are included so that a leftover temporary file with a leading dot shows up.
    // The names come sorted, so they can be compared with a fixed list.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path must be strictly shorter than sun_path, so that a zero of the cleared address still
    // ends it.
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind makes the node in the file system, and closing the descriptor does not remove it, so
    // the test finds a socket at the path.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

TEST(AtomicWrite, OnlyRegularFilesAreWritten) {
    Sandbox box;
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
        {"socket", makeSocket},
        // A device node can only be made by root: the same node as /dev/null.
        {"device",
         [](const QString& p) {
             return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
         }},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
    };
    for (const Case& c : cases) {
        const QString path = box.path(QString::fromLatin1(c.name));
        if (!c.make(path)) {
            // The device is the one case that may be passed over, and then only without root. A
            // pipe, socket or folder that cannot be made fails the test.
            EXPECT_TRUE(std::string(c.name) == "device" && ::geteuid() != 0) << c.name;
            continue;
        }
        const mode_t before = typeOf(path);
        const QString link = path + QStringLiteral("-link");
        ASSERT_TRUE(QFile::link(path, link));
        // The same refusal is due when the node is reached through a link, since a check of the
        // link alone would miss the type behind it.
        for (const QString& target : {path, link}) {
            const Status s = writeFileAtomically(target, "text");
            ASSERT_FALSE(s) << c.name;
            // The message must name the path as it was asked for: the link's own name when the
            // link was given.
            EXPECT_TRUE(s.message().contains(target) && s.message().contains("not a regular file"))
                << qPrintable(s.message());
        }
        // Neither the node nor the link to it may have been replaced by a regular file.
        EXPECT_EQ(typeOf(path), before) << c.name;
        EXPECT_EQ(typeOf(link), mode_t(S_IFLNK)) << c.name;
    }
}

TEST(AtomicWrite, ALinkStaysALinkAndItsTargetIsWritten) {
    Sandbox box;
    QDir().mkpath(box.path(QStringLiteral("real")));
    writeBytes(box.path(QStringLiteral("real/doc.txt")), "old");
    // A relative link, a link to that link, and a link to a file not made yet.
    ASSERT_TRUE(QFile::link(QStringLiteral("real/doc.txt"), box.path(QStringLiteral("doc.txt"))));
    ASSERT_TRUE(QFile::link(box.path(QStringLiteral("doc.txt")), box.path(QStringLiteral("again.txt"))));
    // symlink stores the relative text as it stands, and it is resolved from the link's folder.
    // The target does not have to exist yet.
    ASSERT_EQ(::symlink("real/new.txt", QFile::encodeName(box.path(QStringLiteral("new.txt"))).constData()),
              0);
    const struct {
        const char* link;
        const char* target;
    } cases[] = {{"doc.txt", "real/doc.txt"}, {"again.txt", "real/doc.txt"}, {"new.txt", "real/new.txt"}};
    for (const auto& c : cases) {
        // The content names the link, so the second write to real/doc.txt, which passes through
        // two links, cannot be mistaken for the first.
        const QByteArray content = QByteArray("through ") + c.link;
        ASSERT_TRUE(writeFileAtomically(box.path(QString::fromLatin1(c.link)), content)) << c.link;
        EXPECT_EQ(typeOf(box.path(QString::fromLatin1(c.link))), mode_t(S_IFLNK)) << c.link;
        EXPECT_EQ(readBytes(box.path(QString::fromLatin1(c.target))), content) << c.link;
    }
    // The exact list shows that new.txt was made in the target's folder and that no temporary file
    // stayed beside it.
    EXPECT_EQ(entries(box.path(QStringLiteral("real"))), QStringList({"doc.txt", "new.txt"}));
}

TEST(AtomicWrite, OwnerGroupAndExtendedAttributesAreKept) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("shared.txt"));
    writeBytes(file, "old");
    const QByteArray name = QFile::encodeName(file);
    // Under a umask of 022 a file newly created with 0664 comes out as 0644, so the group's write
    // bit shows whether the mode was carried over.
    ASSERT_EQ(::chmod(name.constData(), 0664), 0);
    // Only root can give a file away; any user has extended attributes where the
    // file system has them.
    const bool owner = ::geteuid() == 0 && ::chown(name.constData(), 65534, 65534) == 0;
    const bool attributes = ::setxattr(name.constData(), "user.quillbox.test", "kept", 4, 0) == 0;
    // Either property is enough to go on; the checks below leave out the one that could not be
    // set.
    if (!owner && !attributes) GTEST_SKIP() << "neither an owner can be set nor an extended attribute";

    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readBytes(file), "new");
    const struct stat after = statOf(file);
    // The mask drops the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    if (owner) {
        EXPECT_EQ(after.st_uid, 65534u);
        EXPECT_EQ(after.st_gid, 65534u);
    }
    if (attributes) {
        char value[16] = {};
        // getxattr returns the length, 4, and adds no zero; the cleared buffer ends the string for
        // the next check.
        EXPECT_EQ(::getxattr(name.constData(), "user.quillbox.test", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
}

TEST(AtomicWrite, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("doc.txt"));
    const QByteArray longer(5000, 'x');
    // A real limit first: the process may write no file past 1000 bytes.
    writeBytes(file, "old content");
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG, the "File too large" expected
    // below, instead of ending the process.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit goes down. The hard one stays, so the process may raise the soft limit
    // again without privileges.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status limited = writeFileAtomically(file, longer);
    // Put back before the result is looked at: a failing ASSERT leaves the test at once and would
    // leave the limit on the tests that follow.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_FALSE(limited);
    EXPECT_TRUE(limited.message().contains(file + QStringLiteral("\": File too large")))
        << qPrintable(limited.message());
    EXPECT_EQ(readBytes(file), "old content");
    // The unfinished temporary file must be gone as well.
    EXPECT_EQ(entries(box.path(QString())), QStringList{"doc.txt"});

    // Then a disk that fills after half of the bytes, with and without a write in place.
    WriteSystemCalls calls;
    calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
        // Each call takes half of what it is offered, so a writer that offers the rest again goes
        // 5000, 2500, 1250 and so on down to 3 bytes, where the disk is full. A short write must
        // therefore not pass for a finished one.
        if (size < 4) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size / 2);
    };
    for (const bool inPlace : {false, true}) {
        WriteOptions options;
        options.calls = &calls;
        if (inPlace) {
            // A write in place needs both: a way to keep the current content, set here, and a
            // reason not to use a new file, given by the refused temporary below.
            options.keepCurrentContent = [](const QString&) { return Status::success(); };
            calls.createTemporary = [](const char*, int, mode_t) {
                errno = EACCES;
                return -1;
            };
        }
        const Result<WriteOutcome> r = writeFile(file, longer, options);
        ASSERT_FALSE(r) << inPlace;
        EXPECT_TRUE(r.message().contains(file)) << qPrintable(r.message());
        EXPECT_TRUE(r.message().contains(QStringLiteral("No space left on device")))
            << qPrintable(r.message());
        // The old bytes are checked only where a new file was to replace the old one. In place,
        // the file itself is already being written when the disk fills.
        if (!inPlace) {
            EXPECT_EQ(readBytes(file), "old content");
        }
        EXPECT_EQ(entries(box.path(QString())), QStringList{"doc.txt"});
    }
}

TEST(AtomicWrite, TheFolderIsSyncedAfterTheRename) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("doc.txt"));
    writeBytes(file, "old");
    QByteArray contentWhenFolderSynced;
    WriteSystemCalls calls;
    calls.fsync = [&](int fd) {
        struct stat info {};
        // The file is read by its name at the moment a folder is synced. "new" shows that the
        // rename came first; a sync before it would read "old", and no sync of a folder would
        // leave this empty.
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) contentWhenFolderSynced = readBytes(file);
        return ::fsync(fd);
    };
    WriteOptions options;
    options.calls = &calls;
    ASSERT_TRUE(writeFile(file, "new", options));
    EXPECT_EQ(contentWhenFolderSynced, "new");
}

TEST(AtomicWrite, WritesInPlaceOnlyAfterTheContentIsKept) {
    struct Case {
        const char* name;
        const char* why;  // in the outcome, for the status line
        bool needsRoot;   // the file must belong to someone else
    };
    const Case cases[] = {
        {"folder takes no new file", "Permission denied", false},
        {"owner cannot be given", "owner and group", true},
        {"second name", "hard links", false},
    };
    for (const Case& c : cases) {
        Sandbox box;
        const QString file = box.path(QStringLiteral("doc.txt"));
        const QString other = box.path(QStringLiteral("other-name.txt"));
        writeBytes(file, "old content");
        const std::string name = c.name;
        WriteSystemCalls calls;
        if (name == "folder takes no new file") {
            calls.createTemporary = [](const char*, int, mode_t) {
                errno = EACCES;
                return -1;
            };
        } else if (name == "owner cannot be given") {
            // Without root this leaves out the one case; the others still run.
            if (::geteuid() != 0) continue;
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
            // Root could give the file away, so the refusal has to be played. The temporary file
            // is really made here, and the entry count below shows that it is removed again.
            calls.fchown = [](int, uid_t, gid_t) {
                errno = EPERM;
                return -1;
            };
        } else {
            // Two names share one inode. Renaming a new file over doc.txt would leave
            // other-name.txt with the old content, which is why this file is written in place.
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        }
        // A rename would bring in the inode of the new file, so the same number afterwards proves
        // a write in place.
        const ino_t inode = statOf(file).st_ino;
        QByteArray contentWhenKept;
        WriteOptions options;
        options.calls = &calls;
        options.keepCurrentContent = [&](const QString& f) {
            // Reading the file inside the callback shows that it runs before the old bytes are
            // touched.
            contentWhenKept = readBytes(f);
            return Status::success();
        };
        const Result<WriteOutcome> r = writeFile(file, "new", options);
        ASSERT_TRUE(r) << c.name << ": " << qPrintable(r.message());
        EXPECT_TRUE(r->inPlace) << c.name;
        EXPECT_TRUE(r->whyInPlace.contains(QLatin1String(c.why))) << qPrintable(r->whyInPlace);
        EXPECT_EQ(contentWhenKept, "old content") << c.name;
        EXPECT_EQ(readBytes(file), "new") << c.name;
        EXPECT_EQ(statOf(file).st_ino, inode) << c.name;
        if (name == "second name") {
            EXPECT_EQ(readBytes(other), "new");
        }
        // The second name accounts for the 2; a temporary file left behind would raise either
        // count.
        EXPECT_EQ(entries(box.path(QString())).size(), name == "second name" ? 2 : 1) << c.name;
    }
}

TEST(AtomicWrite, NothingIsWrittenWhenNoNewFileCanBeMadeAndTheContentCannotBeKept) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("doc.txt"));
    writeBytes(file, "old");
    WriteSystemCalls calls;
    calls.createTemporary = [](const char*, int, mode_t) {
        errno = EACCES;
        return -1;
    };
    WriteOptions options;
    options.calls = &calls;
    // Without a way to keep the content, no write in place at all.
    Result<WriteOutcome> r = writeFile(file, "new", options);
    ASSERT_FALSE(r);
    // The sandbox path with its last character cut and a quote added matches only if the message
    // names the folder itself and not a file in it.
    EXPECT_TRUE(r.message().contains(box.path(QString()).chopped(1) + u'"')) << qPrintable(r.message());
    EXPECT_TRUE(r.message().contains(QLatin1String("Permission denied"))) << qPrintable(r.message());
    options.keepCurrentContent = [](const QString&) {
        // The reason given here has to reach the caller in the message of the failed write.
        return Status::failure(QStringLiteral("the store is full"));
    };
    r = writeFile(file, "new", options);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.message().contains(QLatin1String("the store is full"))) << qPrintable(r.message());
    // Holds for both attempts, with no callback and with a failing one.
    EXPECT_EQ(readBytes(file), "old");
}

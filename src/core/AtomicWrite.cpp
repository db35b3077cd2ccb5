#include "core/AtomicWrite.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString reason() {
    return systemErrorText(errno);
}

// The test's calls where given, the system's otherwise.
struct Calls {
    const WriteSystemCalls* custom = nullptr;

    int createTemporary(const char* path, int flags, mode_t mode) const {
        return custom && custom->createTemporary ? custom->createTemporary(path, flags, mode)
                                                 : ::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) const {
        return custom && custom->write ? custom->write(fd, data, size) : ::write(fd, data, size);
    }
    int fchown(int fd, uid_t owner, gid_t group) const {
        return custom && custom->fchown ? custom->fchown(fd, owner, group) : ::fchown(fd, owner, group);
    }
    int fsync(int fd) const { return custom && custom->fsync ? custom->fsync(fd) : ::fsync(fd); }
};

struct Job {
    Calls calls;
    QByteArray file;  // the path with symbolic links followed
    const ContentStream& content;
    const WriteOptions& options;
    bool existed = false;
    struct stat old {};
};

QByteArray directoryOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

// The file a path names once symbolic links are followed. A link to a missing file
// names that file: the save creates it, and the link then leads to it.
Result<QByteArray> followLinks(QByteArray path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0) return Result<QByteArray>::failure(reason());
        target.truncate(n);
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    return Result<QByteArray>::failure(systemErrorText(ELOOP));
}

// Writes all of `bytes` from the file's current offset; false with errno set.
bool writeAll(const Calls& calls, int fd, QByteArrayView bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Copies the extended attributes of `from` onto the open file. A file system
// without them has none to copy; SELinux labels new files by its own rules.
Status copyExtendedAttributes(const QByteArray& from, int fd) {
    const ssize_t listSize = ::listxattr(from.constData(), nullptr, 0);
    if (listSize < 0) return errno == ENOTSUP ? Status::success() : Status::failure(reason());
    QByteArray names(listSize, '\0');
    const ssize_t listed = ::listxattr(from.constData(), names.data(), size_t(names.size()));
    if (listed < 0) return Status::failure(reason());
    names.truncate(listed);
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty() || name == "security.selinux") continue;
        const ssize_t size = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        QByteArray value(std::max<ssize_t>(size, 0), '\0');
        if (size < 0 ||
            ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size())) < 0 ||
            ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0) {
            return Status::failure(QStringLiteral("%1: %2").arg(QString::fromUtf8(name), reason()));
        }
    }
    return Status::success();
}

QByteArray fileNameOf(const QByteArray& file) {
    return file.mid(file.lastIndexOf('/') + 1);
}

// Every temporary file of a save is named after its target and the process writing
// it (".data.bin.quillbox-save-4242-k3j2h"): a save that never finished (the
// program was killed, the power went) can then be told from anything else in the
// folder and from a save still running in another window.
constexpr char kTemporaryMark[] = ".quillbox-save-";

QByteArray temporaryPrefix(const QByteArray& fileName) {
    return '.' + fileName + kTemporaryMark;
}

// A new file beside `file` with an unused name, or -1 with errno set.
int createBeside(const Job& job, mode_t mode, QByteArray* name) {
    const QByteArray base = directoryOf(job.file) + '/' + temporaryPrefix(fileNameOf(job.file)) +
                            QByteArray::number(qint64(::getpid())) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = base + QByteArray::number(QRandomGenerator::global()->bounded(1 << 30), 36);
        const int fd =
            job.calls.createTemporary(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

Status syncDirectory(const Job& job) {
    // A folder that cannot be opened (write and search rights without read) cannot
    // be synced by us at all; the rename itself has still happened.
    const int dir = ::open(directoryOf(job.file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Status::success();
    const int synced = job.calls.fsync(dir);
    const int error = errno;
    ::close(dir);
    // Some file systems have no directory sync and answer EINVAL.
    if (synced != 0 && error != EINVAL) {
        return Status::failure(
            QStringLiteral("the new content is in place, but its folder could not be synced to disk: %1")
                .arg(systemErrorText(error)));
    }
    return Status::success();
}

// The whole content, in order; false with errno set.
bool writeContent(const Job& job, int fd) {
    errno = 0;
    const bool written =
        job.content.produce([&](QByteArrayView piece) { return writeAll(job.calls, fd, piece); });
    if (!written && errno == 0) errno = EIO;
    return written;
}

struct Attempt {
    Status status = Status::success();
    bool inPlaceMayHelp = false;  // failed before writing, for a reason a write in place avoids
};

// A new file that takes the old one's place by rename. Whatever it cannot carry
// over from the old file is a failure when a write in place could keep it.
Attempt replace(const Job& job) {
    const bool strict = bool(job.options.keepCurrentContent);
    QByteArray temp;
    int fd = createBeside(job, job.existed ? 0600 : job.options.newFileMode, &temp);
    if (fd < 0) {
        return {Status::failure(QStringLiteral("no new file can be made in its folder \"%1\": %2")
                                    .arg(QFile::decodeName(directoryOf(job.file)), reason())),
                true};
    }
    auto abandon = [&](const QString& why, bool inPlaceMayHelp) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.constData());
        return Attempt{Status::failure(why), inPlaceMayHelp};
    };
    if (job.existed) {
        struct stat made {};
        if (::fstat(fd, &made) != 0) return abandon(reason(), false);
        if ((made.st_uid != job.old.st_uid || made.st_gid != job.old.st_gid) &&
            job.calls.fchown(fd, job.old.st_uid, job.old.st_gid) != 0 && strict) {
            return abandon(
                QStringLiteral("its owner and group cannot be given to a new file: %1").arg(reason()), true);
        }
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(fd, job.old.st_mode & 07777) != 0) {
            return abandon(QStringLiteral("its permissions cannot be given to a new file: %1").arg(reason()),
                           true);
        }
        if (Status s = copyExtendedAttributes(job.file, fd); !s && strict) {
            return abandon(QStringLiteral("its extended attributes cannot be copied (%1)").arg(s.message()),
                           true);
        }
    }
    if (!writeContent(job, fd) || job.calls.fsync(fd) != 0) return abandon(reason(), false);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 || ::rename(temp.constData(), job.file.constData()) != 0) return abandon(reason(), false);
    // The rename is an entry in the folder: until the folder is synced a power loss
    // can bring back the old file, or leave none.
    return {syncDirectory(job), false};
}

// Overwrites the file itself, after its current content has been kept elsewhere.
Status writeInPlace(const Job& job, const QString& whyNotReplaced) {
    const int fd = ::open(job.file.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return Status::failure(QStringLiteral("%1; and the file itself cannot be opened for writing: %2")
                                   .arg(whyNotReplaced, reason()));
    }
    auto fail = [fd](const QString& why) {
        ::close(fd);
        return Status::failure(why);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(reason());
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("it is %1, not a regular file").arg(fileKindText(info.st_mode)));
    if (Status kept = job.options.keepCurrentContent(QFile::decodeName(job.file)); !kept) {
        return fail(
            QStringLiteral(
                "%1; it would be written in place, but its current content could not be kept first: %2")
                .arg(whyNotReplaced, kept.message()));
    }
    // Room for all of the new content first, so a full disk stops the write before
    // a byte of the file has changed.
    const qint64 size = job.content.size;
    if (size > info.st_size && ::fallocate(fd, 0, 0, off_t(size)) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINVAL) {
        return fail(reason());
    }
    if (!writeContent(job, fd) || ::ftruncate(fd, off_t(size)) != 0 || job.calls.fsync(fd) != 0) {
        return fail(QStringLiteral("%1; the file is only partly written (its earlier content was kept first)")
                        .arg(reason()));
    }
    if (::close(fd) != 0) return Status::failure(reason());
    return Status::success();
}

}  // namespace

Result<WriteOutcome> writeFile(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    const ContentStream content{
        bytes.size(), [&bytes](const std::function<bool(QByteArrayView)>& put) { return put(bytes); }};
    return writeFile(path, content, options);
}

Result<WriteOutcome> writeFile(const QString& path, const ContentStream& content,
                               const WriteOptions& options) {
    auto failure = [&](const QString& why) {
        return Result<WriteOutcome>::failure(QStringLiteral("Cannot save \"%1\": %2").arg(path, why));
    };
    Result<QByteArray> file = followLinks(QFile::encodeName(path));
    if (!file) return failure(file.message());
    Job job{Calls{options.calls}, file.value(), content, options};
    if (::stat(job.file.constData(), &job.old) == 0)
        job.existed = true;
    else if (errno != ENOENT)
        return failure(reason());
    if (job.existed && !S_ISREG(job.old.st_mode)) {
        return failure(QStringLiteral("it is %1, not a regular file").arg(fileKindText(job.old.st_mode)));
    }

    const bool mayWriteInPlace = job.existed && options.keepCurrentContent;
    QString whyInPlace;
    // A new file would take only this name; the other names would keep the old content.
    if (mayWriteInPlace && job.old.st_nlink > 1) {
        whyInPlace = QStringLiteral("it has %1 hard links").arg(job.old.st_nlink);
    } else {
        const Attempt replaced = replace(job);
        if (replaced.status) return WriteOutcome{};
        if (!mayWriteInPlace || !replaced.inPlaceMayHelp) return failure(replaced.status.message());
        whyInPlace = replaced.status.message();
    }
    if (Status s = writeInPlace(job, whyInPlace); !s) return failure(s.message());
    return WriteOutcome{true, whyInPlace};
}

Status writeFileAtomically(const QString& path, const QByteArray& bytes) {
    return writeFile(path, bytes, WriteOptions()).status();
}

namespace {

// The process id in a temporary name made for `fileName`, or 0 when the name is
// not one of ours for that file.
pid_t writerOfTemporary(const QByteArray& entry, const QByteArray& fileName) {
    const QByteArray prefix = temporaryPrefix(fileName);
    if (!entry.startsWith(prefix)) return 0;
    const QList<QByteArray> parts = entry.mid(prefix.size()).split('-');
    if (parts.size() != 2 || parts[1].isEmpty()) return 0;
    for (char c : parts[1]) {
        if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z')) return 0;
    }
    bool ok = false;
    const qint64 pid = parts[0].toLongLong(&ok);
    // Written back, the number must give the name's digits: no sign, blank or leading zero.
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || QByteArray::number(pid) != parts[0])
        return 0;
    return pid_t(pid);
}

bool processIsRunning(pid_t pid) {
    // EPERM: it runs, under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

QStringList removeAbandonedTemporaries(const QString& path) {
    QStringList removed;
    Result<QByteArray> file = followLinks(QFile::encodeName(path));
    if (!file) return removed;
    const QByteArray dirPath = directoryOf(file.value());
    const QByteArray fileName = fileNameOf(file.value());
    if (fileName.isEmpty()) return removed;
    DIR* dir = ::opendir(dirPath.constData());
    if (!dir) return removed;
    QList<QByteArray> abandoned;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const pid_t writer = writerOfTemporary(name, fileName);
        if (writer > 0 && !processIsRunning(writer)) abandoned << name;
    }
    ::closedir(dir);
    for (const QByteArray& name : abandoned) {
        const QByteArray full = dirPath + '/' + name;
        struct stat info {};
        // Only a plain file of this user's, as a save of ours leaves it.
        if (::lstat(full.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::unlink(full.constData()) == 0) removed << QFile::decodeName(full);
    }
    return removed;
}

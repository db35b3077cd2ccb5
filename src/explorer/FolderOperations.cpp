/*
 * Does the file system work behind the explorer's commands and returns failures as text with the
 * system's reason. New folders, files, links and trash records are made with calls that refuse an
 * existing name, because a name found free a moment ago may be taken by now. An operation that
 * fails halfway takes back what it made: copyFolderInto() removes its partial copy, and
 * moveToTrash() its record. The copy runs under a JobControl, which gets the progress and is asked
 * for a stop between steps.
 */
#include "explorer/FolderOperations.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace folderops {

namespace {

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The path is relative to the copied folder, so the same entry can be put under the source and
// under the target. A link has dir false even when it points to a folder, and size 0.
struct Entry {
    QString relative;
    bool dir = false;
    bool link = false;
    qint64 size = 0;
};

// Everything under `source`, parents before their contents; links are not followed.
QList<Entry> entriesUnder(const QString& source, qint64* bytes) {
    QList<Entry> out;
    *bytes = 0;
    // Hidden and System bring in dot files and dangling links, which the default listing would
    // leave out of the copy.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir root(source);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isDir() follows links, so a link to a folder has to be ruled out; otherwise it would be
        // copied as an empty folder, as the iterator does not go into it.
        Entry e{root.relativeFilePath(info.filePath()), info.isDir() && !info.isSymLink(), info.isSymLink(),
                info.isSymLink() ? 0 : info.size()};
        if (!e.dir) *bytes += e.size;
        out.append(e);
    }
    return out;
}

// `done` is shared by all files of one copy, so the progress runs on from file to file.
// Permissions are set at the end, and failing to set them does not fail the copy.
Status copyOneFile(const QString& from, const QString& to, JobControl& job, qint64& done, qint64 total) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot read \"%1\": %2").arg(from, in.errorString()));
    QFile out(to);
    // NewOnly: an entry that appeared meanwhile is never written over.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Status::failure(QStringLiteral("Cannot write \"%1\": %2").arg(to, out.errorString()));
    // 1 MiB at a time: a stop request is seen before each piece, so even a very large file does
    // not hold up a stop for long.
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    while (!in.atEnd()) {
        if (job.stopRequested()) return Status::failure(QStringLiteral("The copy was stopped"));
        buffer = in.read(kChunk);
        // read() gives an empty buffer at the end of the file and on an error alike; the file's
        // error state tells them apart.
        if (buffer.isEmpty() && in.error() != QFile::NoError)
            return Status::failure(QStringLiteral("Cannot read \"%1\": %2").arg(from, in.errorString()));
        if (out.write(buffer) != buffer.size())
            return Status::failure(QStringLiteral("Cannot write \"%1\": %2").arg(to, out.errorString()));
        done += buffer.size();
        job.setDone(done, total);
    }
    // Closing writes out what is still buffered, so a full disk may show only here. The error is
    // therefore tested after close().
    out.close();
    if (out.error() != QFile::NoError)
        return Status::failure(QStringLiteral("Cannot write \"%1\": %2").arg(to, out.errorString()));
    (void)out.setPermissions(in.permissions());
    return Status::success();
}

}  // namespace

// For "x" it tries "x", "x (2)", "x (3)" and so on. The answer holds only for the moment of the
// test; the mkdir() of the caller decides, and fails if the name was taken since.
QString freeName(const QString& dir, const QString& name) {
    const QDir d(dir);
    // A dangling link takes its name too.
    const auto taken = [&d](const QString& n) {
        // exists() follows a link and is false for a dangling one, hence the second test.
        const QFileInfo info(d.filePath(n));
        return info.exists() || info.isSymLink();
    };
    if (!taken(name)) return name;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!taken(candidate)) return candidate;
    }
}

Result<QString> createFolder(const QString& dir) {
    const QString path = QDir(dir).filePath(freeName(dir, QStringLiteral("New directory")));
    // The mode 0777 is cut down by the user's umask, as usual for new folders.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return Result<QString>::failure(
            QStringLiteral("Cannot create the folder \"%1\": %2").arg(path, reason(errno)));
    return path;
}

Status deleteEmptyFolder(const QString& dir) {
    // rmdir() itself refuses a folder with contents, so there is no separate test that could be
    // out of date by the time of the deletion.
    if (::rmdir(QFile::encodeName(dir).constData()) != 0) {
        // Kept at once, since later calls may change errno. POSIX lets a system report a folder
        // with contents as either of the two codes tested next.
        const int error = errno;
        if (error == ENOTEMPTY || error == EEXIST)
            return Status::failure(
                QStringLiteral("The folder \"%1\" is not empty: only an empty folder is deleted").arg(dir));
        return Status::failure(QStringLiteral("Cannot delete the folder \"%1\": %2").arg(dir, reason(error)));
    }
    return Status::success();
}

Result<QString> copyFolderInto(const QString& source, const QString& targetDir, JobControl& job) {
    const QString from = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString into = QDir::cleanPath(QFileInfo(targetDir).absoluteFilePath());
    if (!QFileInfo(from).isDir())
        return Result<QString>::failure(QStringLiteral("The folder \"%1\" is not there any more").arg(from));
    // The "/" added to the source keeps neighbours apart: "/a/bc" does not count as lying in
    // "/a/b", while "/a/b/c" does.
    if (into == from || into.startsWith(from + u'/'))
        return Result<QString>::failure(
            QStringLiteral("\"%1\" cannot be copied into itself or into one of its own folders").arg(from));
    // The root folder has an empty file name, so its copy needs a name of its own.
    const QString name =
        QFileInfo(from).fileName().isEmpty() ? QStringLiteral("root") : QFileInfo(from).fileName();
    const QString made = QDir(into).filePath(freeName(into, name));
    qint64 total = 0;
    // The whole tree is listed before anything is copied, so the total is known at the first
    // progress report.
    const QList<Entry> entries = entriesUnder(from, &total);
    // For use after the mkdir() below has succeeded. Before that, a folder with this name would
    // not be the copy's own, and removing it would destroy someone else's files.
    auto fail = [&](const Status& s) {
        // Only what this copy made goes: the target's name was free before it.
        (void)QDir(made).removeRecursively();
        return Result<QString>::failure(s.message());
    };
    // Returns directly and not through fail(): if the name was taken in the meantime, that folder
    // must stay.
    if (::mkdir(QFile::encodeName(made).constData(), 0777) != 0)
        return Result<QString>::failure(
            QStringLiteral("Cannot create the folder \"%1\": %2").arg(made, reason(errno)));
    qint64 done = 0;
    job.setDone(0, total);
    // The order of the list matters: a folder comes before its contents, so each parent exists
    // when an entry is made in it.
    for (const Entry& e : entries) {
        if (job.stopRequested()) return fail(Status::failure(QStringLiteral("The copy was stopped")));
        const QString to = QDir(made).filePath(e.relative);
        const QString fromPath = QDir(from).filePath(e.relative);
        // Folders get the default mode and not that of the source, so the contents of a folder
        // without write permission can still be written into its copy.
        if (e.dir) {
            if (::mkdir(QFile::encodeName(to).constData(), 0777) != 0)
                return fail(Status::failure(
                    QStringLiteral("Cannot create the folder \"%1\": %2").arg(to, reason(errno))));
        } else if (e.link) {
            // The link as it is written, relative or not.
            char target[4096];
            // readlink() adds no terminating zero. The length n bounds the text, and the
            // QByteArray made from it supplies the zero that symlink() needs.
            const ssize_t n = ::readlink(QFile::encodeName(fromPath).constData(), target, sizeof target - 1);
            if (n < 0 || ::symlink(QByteArray(target, n).constData(), QFile::encodeName(to).constData()) != 0)
                return fail(Status::failure(
                    QStringLiteral("Cannot copy the link \"%1\": %2").arg(fromPath, reason(errno))));
        } else if (Status s = copyOneFile(fromPath, to, job, done, total); !s) {
            return fail(s);
        }
    }
    return made;
}

namespace {

dev_t deviceOf(const QString& path) {
    struct stat st {};
    // lstat() looks at a link itself, as rename() would move the link and not what it points to. A
    // path that cannot be examined gives dev_t(-1).
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// The desktop's trash in the user's data folder, as every file manager finds it.
QString homeTrash() {
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and the default in
    // the home folder is used.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/Trash");
}

// The trash of the file system `path` lives on: the home trash when it is on the
// same one, else "$topdir/.Trash-$uid" at the top of that file system.
QString trashFor(const QString& path) {
    const dev_t device = deviceOf(path);
    const QString home = homeTrash();
    // The home trash may not exist yet, so the nearest existing folder above it tells which file
    // system it would be made on.
    QString existing = home;
    while (!QFileInfo::exists(existing) && existing.contains(u'/')) existing = QFileInfo(existing).path();
    if (deviceOf(existing) == device) return home;
    QString top = QFileInfo(path).absolutePath();
    // Climbs while the parent is on the same device. For "/mnt/usb/a/b.txt" on a mounted disk it
    // goes from "/mnt/usb/a" to "/mnt/usb" and stops, as "/mnt" is on another device; user 1000
    // gets "/mnt/usb/.Trash-1000". At "/" the parent equals the folder itself, which ends the
    // loop.
    for (QString up = QFileInfo(top).path(); up != top && deviceOf(up) == device; up = QFileInfo(top).path())
        top = up;
    return QDir(top).filePath(QStringLiteral(".Trash-%1").arg(::getuid()));
}

}  // namespace

Status moveToTrash(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto failure = [&](const QString& why) {
        return Status::failure(QStringLiteral("\"%1\" cannot be moved to the trash: %2").arg(absolute, why));
    };
    // isFile() follows links, so the second test lets in dangling links and links to folders,
    // which can be moved like files.
    if (!QFileInfo(absolute).isFile() && !QFileInfo(absolute).isSymLink())
        return failure(QStringLiteral("it is not a file"));
    const QString trash = trashFor(absolute);
    const QString files = trash + QStringLiteral("/files"), info = trash + QStringLiteral("/info");
    if (!QDir().mkpath(files) || !QDir().mkpath(info))
        return failure(QStringLiteral("the trash folder %1 cannot be made").arg(trash));
    // rename() cannot move a file from one file system to another, so this is refused before a
    // record is made.
    if (deviceOf(files) != deviceOf(absolute))
        return failure(QStringLiteral("the trash is on another file system"));
    // The record first, made exclusively: its name reserves the name in files/.
    const QString base = QFileInfo(absolute).fileName();
    QString name = base;
    QFile record;
    // Tries "a.txt", then "a.txt.2", "a.txt.3" and so on. The name in files/ is tested before the
    // record is opened, so no record is made for a name that is taken there.
    for (int n = 2;; ++n) {
        record.setFileName(QDir(info).filePath(name + QStringLiteral(".trashinfo")));
        if (!QFileInfo::exists(QDir(files).filePath(name)) &&
            record.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // Also ends the loop when no record can be opened at all, for example in a folder without
        // write permission.
        if (n > 10000) return failure(QStringLiteral("no free name in the trash"));
        name = QStringLiteral("%1.%2").arg(base).arg(n);
    }
    // The path is percent-encoded except for "/", so a line break in a file name cannot split the
    // record: "/a/b c" is written as "/a/b%20c".
    const QByteArray text = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") +
                            "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() +
                            "\n";
    const bool written = record.write(text) == text.size();
    record.close();
    const QString target = QDir(files).filePath(name);
    // The file is moved only after its record was written, since a file manager needs the record
    // to know where to restore it.
    if (!written ||
        ::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) != 0) {
        // The reason is taken before the record is removed, as the removal may change errno.
        const QString why = written ? reason(errno) : record.errorString();
        (void)QFile::remove(record.fileName());
        return failure(why);
    }
    return Status::success();
}

Status deleteFile(const QString& path) {
    // unlink() removes a link itself and leaves what it points to; it deletes no folders.
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return Status::failure(QStringLiteral("Cannot delete \"%1\": %2").arg(path, reason(errno)));
    return Status::success();
}

}  // namespace folderops

/*
 * Splits a directory's entries into sorted subdirectory and file names, either directly in the
 * caller's thread or through a worker thread. Each background read fills its own shared result,
 * which is touched again only after the thread has finished. Generation and pending counts change
 * only in the reader's slots and calls, not in the worker.
 */
#include "openpanel/DirectoryListing.h"

#include <QFile>
#include <QThread>

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>

namespace {

bool lessWithoutCase(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case still need a fixed order: "A.txt" comes before "a.txt".
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

DirectoryListing listDirectory(const QString& dir, const ListingFilter& filter) {
    DirectoryListing out;
    out.dir = dir;
    const QByteArray encoded = QFile::encodeName(dir);
    DIR* d = ::opendir(encoded.constData());
    if (!d) {
        out.error = QStringLiteral("The directory %1 cannot be read: %2").arg(dir, qt_error_string(errno));
        return out;
    }
    const int fd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        // "." and ".." are dropped even when hidden names are wanted.
        if (name[0] == '.' && (!filter.hidden || name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        bool isDir = e->d_type == DT_DIR;
        struct stat st {};
        bool statted = false;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // Only then a stat: a link to a directory is listed as one.
            statted = ::fstatat(fd, name, &st, 0) == 0;
            isDir = statted && S_ISDIR(st.st_mode);
        }
        if (!isDir && !filter.readOnly) {
            if (!statted) statted = ::fstatat(fd, name, &st, 0) == 0;
            // One write bit of any class keeps the file: mode 0464 stays, 0444 goes. A failed stat
            // keeps it too.
            if (statted && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) continue;
        }
        (isDir ? out.dirs : out.files).append(QFile::decodeName(name));
    }
    ::closedir(d);
    std::sort(out.dirs.begin(), out.dirs.end(), lessWithoutCase);
    std::sort(out.files.begin(), out.files.end(), lessWithoutCase);
    return out;
}

void DirectoryReader::read(const QString& dir) {
    const int generation = ++generation_;
    ++pending_;
    auto result = std::make_shared<DirectoryListing>();
    // The thread owns nothing of this object: when the reader goes first, the
    // listing is dropped and the thread cleans up after itself.
    QThread* worker = QThread::create([result, dir] { *result = listDirectory(dir); });
    connect(worker, &QThread::finished, this, [this, result, generation] {
        // Superseded reads count down as well, so busy() holds until every worker ends.
        --pending_;
        if (generation == generation_) emit listed(*result);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

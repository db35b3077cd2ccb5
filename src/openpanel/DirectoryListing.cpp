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
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

DirectoryListing listDirectory(const QString& dir) {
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
        if (e->d_name[0] == '.') continue;  // ".", ".." and hidden entries
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // Only then a stat: a link to a directory is listed as one.
            struct stat st {};
            isDir = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        (isDir ? out.dirs : out.files).append(QFile::decodeName(e->d_name));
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
        --pending_;
        if (generation == generation_) emit listed(*result);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

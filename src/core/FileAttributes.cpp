/*
 * Derives the attribute set from permission bits and the file name, writes the read-only part
 * back, and takes a stamp for comparing states. The functions share nothing; each asks the file
 * system afresh.
 */
#include "core/FileAttributes.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
// The mode bits only: "WriteUser" says whether this process may write, which is
// always true for root and so tells nothing about the file.
constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
}

std::optional<FileAttributes> readFileAttributes(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return std::nullopt;
    FileAttributes a;
    a.readOnly = (info.permissions() & kWriteBits) == 0;
    a.hidden = info.fileName().startsWith(u'.');
    return a;
}

bool applyFileAttributes(const QString& path, const FileAttributes& attributes) {
    if (!QFileInfo::exists(path)) return false;
    QFileDevice::Permissions p = QFile::permissions(path);
    if (attributes.readOnly) {
        // On Unix, Qt turns either WriteOwner or WriteUser into the owner's write bit, so
        // WriteUser must go too: mode 0644 becomes 0444.
        p &= ~(kWriteBits | QFileDevice::WriteUser);
    } else {
        // Group and others stay without write permission: 0444 becomes 0644, even if it was 0664
        // before.
        p |= QFileDevice::WriteOwner;
    }
    return QFile::setPermissions(path, p);
}

std::optional<FileStamp> readFileStamp(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, qint64(st.st_size),
                     quint64(st.st_ino)};
}

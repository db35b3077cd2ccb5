#include "core/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Status writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    const bool existed = target.exists();
    const QFileDevice::Permissions oldPermissions =
        existed ? QFile::permissions(path) : QFileDevice::Permissions();

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure(QStringLiteral("Cannot save \"%1\": %2").arg(path, file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot save \"%1\": %2").arg(path, reason));
    }
    if (existed) file.setPermissions(oldPermissions);
    if (!file.commit()) {
        return Status::failure(QStringLiteral("Cannot save \"%1\": %2").arg(path, file.errorString()));
    }
    return Status::success();
}

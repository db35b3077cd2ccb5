/*
 * Resolves the directories the program works in and fills the user's directory from the installed
 * defaults. Each location comes from an environment variable when one is set and from a default
 * otherwise; the XDG variables share one helper that falls back to a place under the home
 * directory. Nothing is cached, so a changed variable takes effect on the next call.
 */
#include "core/ProgramDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace programdirs {
namespace {

// Adds a slash only when there is none, so "/a" and "/a/" both give "/a/". An empty string becomes
// "/", which callers must rule out first.
QString withSlash(QString dir) {
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

QString envDir(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QDir::cleanPath(value);
}

// A relative value in the variable is ignored like a missing one, so the result does not depend on
// the current directory as long as the home path is absolute.
QString xdgDir(const char* name, const QString& homeRelative) {
    const QString value = envDir(name);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return QDir::cleanPath(QDir::homePath() + u'/' + homeRelative);
}

}  // namespace

QString programDir() {
    const QString home = envDir("QUILLBOX_HOME");
    // The override names the program directory itself, so no "quillbox" is appended here, unlike
    // below.
    if (!home.isEmpty()) return withSlash(QDir(home).absolutePath());
    return withSlash(xdgDir("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/quillbox"));
}

QString systemDir() {
    const QString dir = envDir("QUILLBOX_SYSTEM_DIR");
    if (!dir.isEmpty()) return QDir(dir).absolutePath();
    return xdgDir("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString defaultVersionStoreDir() {
    return xdgDir("XDG_STATE_HOME", QStringLiteral(".local/state")) +
           QStringLiteral("/quillbox/BackToPast");
}

QString defaultDataDir() {
    const QString fromEnv = envDir("QUILLBOX_DATA_DIR");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillbox"));
}

Status seedProgramDir(const QString& dataDir, const QString& target) {
    const QDir source(dataDir);
    if (!source.exists()) {
        return Status::failure(QStringLiteral("The default data \"%1\" is missing").arg(dataDir));
    }
    if (!QDir().mkpath(target)) {
        return Status::failure(QStringLiteral("Cannot create the directory \"%1\"").arg(target));
    }
    // Stops at the first copy that fails and leaves the files already copied. A later call passes
    // over those, because existing files are skipped, and goes on with the rest.
    QDirIterator it(dataDir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The path below the source is kept: "skins/a.ini" under `dataDir` lands in "skins/a.ini"
        // under `target`, with the subdirectory made just before the copy.
        const QString relative = source.relativeFilePath(from);
        const QString to = QDir(target).filePath(relative);
        if (QFileInfo::exists(to)) continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (!QFile::copy(from, to)) {
            return Status::failure(QStringLiteral("Cannot copy \"%1\" to \"%2\"").arg(from, to));
        }
        // Installed data is often read-only; the user's copy must be editable.
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    }
    return Status::success();
}

QString joinPath(const QString& dir, const QString& relative) {
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(rel)) return rel;
    // Without this test withSlash would turn the empty directory into "/" and make a relative name
    // absolute.
    if (dir.isEmpty()) return rel;
    return withSlash(dir) + rel;
}

void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace programdirs

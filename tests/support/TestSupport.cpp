/*
 * Gives tests a disposable file tree: files are written and read back as raw bytes, so CR LF
 * survives, and the start paths all point below one temporary root.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeBytes(const QString& path, const QByteArray& bytes) {
    // QFile creates no folders, so missing parents are made first; an existing file is then
    // truncated.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QStringList readLines(const QString& path) {
    QString text = QString::fromUtf8(readBytes(path));
    // Dropping one final CR LF makes "a\r\nb\r\n" two lines, not three; empty input still gives
    // one empty line.
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

void Sandbox::writeDefaultData() const {
    writeBytes(dataDir() + QStringLiteral("/skins/skin_select.txt"), "Standard\r\n");
    writeBytes(dataDir() + QStringLiteral("/skins/Standard/size.ini"), "[Form]\r\nHeightLine=17\r\n");
    writeBytes(dataDir() + QStringLiteral("/skins/Standard/color.ini"), "[Form]\r\nColorfon=$00102030\r\n");
    writeBytes(dataDir() + QStringLiteral("/skins/Standard/coordinats.ini"), "[Other]\r\nEditorTop=7\r\n");
    writeBytes(dataDir() + QStringLiteral("/options.ini"), "[Window]\r\nWidth=800\r\n");
}

StartEnvironment Sandbox::environment() const {
    StartEnvironment env;
    env.programDir = programDir();
    env.systemDir = systemDir();
    env.dataDir = dataDir();
    env.executable = root.path() + QStringLiteral("/bin/quillbox");
    env.defaultVersionStoreDir = root.path() + QStringLiteral("/state/BackToPast");
    env.homeDir = root.path() + QStringLiteral("/home");
    // Only the home folder is created here.
    QDir().mkpath(env.homeDir);
    return env;
}

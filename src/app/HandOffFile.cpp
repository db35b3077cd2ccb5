#include "app/HandOffFile.h"

#include "core/OwnFileText.h"
#include "core/ProgramDirs.h"

#include <QFileInfo>

namespace handoff {
namespace {

constexpr int kLines = 6;

QStringList freshLines(const QString& programDir, const QString& executable) {
    QString dir = programDir;
    if (dir.endsWith(u'/') && dir.size() > 1) dir.chop(1);
    return {QStringLiteral("Quillbox"), kVersion, dir, executable, kEmptyFileSlot,
            QStringLiteral("paramstr")};
}

Result<OwnLines> readPadded(const QString& file) {
    Result<OwnLines> read = readOwnLines(file);
    if (!read) return read;
    while (read->lines.size() < kLines) {
        const qsizetype i = read->lines.size();
        read->lines.append(i == 4 ? kEmptyFileSlot : QString());
    }
    return read;
}

}  // namespace

QString path(const QString& windowsDir) { return windowsDir + QStringLiteral("/Quillbox.txt"); }

Result<EnsureResult> ensure(const QString& windowsDir, const QString& programDir,
                            const QString& executable) {
    const QString file = path(windowsDir);
    EnsureResult result;
    if (!QFileInfo::exists(file)) {
        if (Status s = writeOwnLines(file, freshLines(programDir, executable)); !s) return s;
        programdirs::restrictToOwner(file);
        result.registerWithLauncher = true;
        return result;
    }
    Result<OwnLines> read = readPadded(file);
    if (!read) return read.status();
    QStringList lines = read->lines;
    const QStringList fresh = freshLines(programDir, executable);
    if (lines[1] != kVersion) {
        lines[1] = kVersion;
        result.registerWithLauncher = true;
    }
    lines[0] = fresh[0];
    lines[2] = fresh[2];
    lines[3] = fresh[3];
    if (lines != read->lines) {
        if (Status s = writeOwnLines(file, lines, read->encoding); !s) return s;
    }
    return result;
}

Result<QString> consumeFileSlot(const QString& windowsDir) {
    const QString file = path(windowsDir);
    Result<OwnLines> read = readPadded(file);
    if (!read) return read.status();
    QStringList lines = read->lines;
    const QString slot = lines[4] == kEmptyFileSlot ? QString() : lines[4];
    lines[4] = kEmptyFileSlot;
    lines[5] = QStringLiteral("parametr");
    if (Status s = writeOwnLines(file, lines, read->encoding); !s) return s;
    return slot;
}

Status putFileSlot(const QString& windowsDir, const QString& fileToShow) {
    const QString file = path(windowsDir);
    Result<OwnLines> read = readPadded(file);
    if (!read) return read.status();
    QStringList lines = read->lines;
    lines[4] = fileToShow;
    return writeOwnLines(file, lines, read->encoding);
}

QString launcherTitleLine(const QString& line) {
    static const QString kTitle = QStringLiteral("title=Quillbox");
    if (line == kTitle) return line + u' ' + kVersion;
    const qsizetype blank = line.indexOf(u' ', kTitle.size());
    if (blank < 0) return line;
    if (line.mid(blank + 1) == kVersion) return line;
    return line.left(blank + 1) + kVersion;
}

void registerWithLauncher(const QString& windowsDir) {
    Result<OwnLines> kickoff = readOwnLines(windowsDir + QStringLiteral("/kickoff.ini"));
    if (!kickoff) return;
    const QStringList& lines = kickoff->lines;
    const qsizetype sets = lines.indexOf(QStringLiteral("[sets]"));
    if (sets < 0) return;
    for (qsizetype i = sets + 1; i < lines.size(); ++i) {
        const QString& entry = lines[i];
        if (entry.size() < 2 || entry[1] != u'=') break;
        const QString entryFile = entry.mid(2);
        Result<OwnLines> content = readOwnLines(entryFile);
        if (!content) continue;
        QStringList updated = content->lines;
        for (QString& l : updated) {
            if (!l.startsWith(QLatin1String("title=Quillbox"))) continue;
            l = launcherTitleLine(l);
            break;
        }
        if (updated != content->lines) (void)writeOwnLines(entryFile, updated, content->encoding);
    }
}

}  // namespace handoff

#include "app/HandOffFile.h"

#include "core/LineFile.h"
#include "core/MessageText.h"
#include "core/ProgramDirs.h"

#include <QFileInfo>

namespace handoff {
namespace {

constexpr int kLines = 6;

QStringList freshLines(const QString& programDir, const QString& executable) {
    QString dir = programDir;
    // "/opt/q/" becomes "/opt/q", but a lone "/" is kept, as chopping it would leave nothing.
    if (dir.endsWith(u'/') && dir.size() > 1) dir.chop(1);
    return {QStringLiteral("Quillbox"), kVersion, dir, executable, kEmptyFileSlot,
            QStringLiteral("paramstr")};
}

Result<LineFile> readPadded(const QString& file) {
    Result<LineFile> read = LineFile::read(file);
    if (!read) return read;
    while (read->size() < kLines) {
        const qsizetype i = read->size();
        (void)read->appendLine(i == 4 ? kEmptyFileSlot : QString());
    }
    return read;
}

}  // namespace

Status refuseBreaks(const QString& what, const QString& value) {
    if (fitsOnOneLine(value)) return Status::success();
    return Status::failure(QStringLiteral("%1 \"%2\" holds a line break and cannot be handed to another window")
                               .arg(what, escapedForMessage(value)));
}

QString path(const QString& windowsDir) { return windowsDir + QStringLiteral("/Quillbox.txt"); }

Result<EnsureResult> ensure(const QString& windowsDir, const QString& programDir,
                            const QString& executable) {
    const QString file = path(windowsDir);
    if (Status s = refuseBreaks(QStringLiteral("The program directory"), programDir); !s) return s;
    if (Status s = refuseBreaks(QStringLiteral("The program"), executable); !s) return s;
    EnsureResult result;
    const QStringList fresh = freshLines(programDir, executable);
    if (!QFileInfo::exists(file)) {
        LineFile created;
        for (const QString& line : fresh) (void)created.appendLine(line);
        if (Status s = created.write(file); !s) return s;
        programdirs::restrictToOwner(file);
        result.registerWithLauncher = true;
        return result;
    }
    Result<LineFile> read = readPadded(file);
    if (!read) return read.status();
    LineFile& lines = read.value();
    // This copy tells below whether a write is needed. The padding is already in it, so padding
    // alone causes none.
    const QStringList before = lines.lines();
    if (before[1] != kVersion) {
        (void)lines.setLine(1, kVersion);
        result.registerWithLauncher = true;
    }
    (void)lines.setLine(0, fresh[0]);
    (void)lines.setLine(2, fresh[2]);
    (void)lines.setLine(3, fresh[3]);
    if (lines.lines() != before) {
        if (Status s = lines.write(file); !s) return s;
    }
    return result;
}

Result<QString> consumeFileSlot(const QString& windowsDir) {
    const QString file = path(windowsDir);
    Result<LineFile> read = readPadded(file);
    if (!read) return read.status();
    LineFile& lines = read.value();
    const QStringList before = lines.lines();
    // The name is taken before the slot is reset, so a second call gets an empty string. If the
    // write fails, the caller gets the failure and not the name.
    const QString slot = before[4] == kEmptyFileSlot ? QString() : before[4];
    (void)lines.setLine(4, kEmptyFileSlot);
    (void)lines.setLine(5, QStringLiteral("parametr"));
    // An empty slot is left as it is: every start comes here.
    if (lines.lines() != before) {
        if (Status s = lines.write(file); !s) return s;
    }
    return slot;
}

Status putFileSlot(const QString& windowsDir, const QString& fileToShow) {
    if (Status s = refuseBreaks(QStringLiteral("The file name"), fileToShow); !s) return s;
    const QString file = path(windowsDir);
    Result<LineFile> read = readPadded(file);
    if (!read) return read.status();
    (void)read->setLine(4, fileToShow);
    return read->write(file);
}

QString launcherTitleLine(const QString& line) {
    static const QString kTitle = QStringLiteral("title=Quillbox");
    if (line == kTitle) return line + u' ' + kVersion;
    // Everything after the first blank is replaced: "title=Quillbox Pro 1" becomes "title=Quillbox
    // " and the version. "title=QuillboxPro" has no blank and stays as it is.
    const qsizetype blank = line.indexOf(u' ', kTitle.size());
    if (blank < 0) return line;
    if (line.mid(blank + 1) == kVersion) return line;
    return line.left(blank + 1) + kVersion;
}

void registerWithLauncher(const QString& windowsDir) {
    Result<LineFile> kickoff = LineFile::read(windowsDir + QStringLiteral("/kickoff.ini"));
    if (!kickoff) return;
    const QStringList& lines = kickoff->lines();
    const qsizetype sets = lines.indexOf(QStringLiteral("[sets]"));
    if (sets < 0) return;
    for (qsizetype i = sets + 1; i < lines.size(); ++i) {
        const QString& entry = lines[i];
        // An entry is one character, "=" and a path, as in "1=/a/b.ini". The list ends at the
        // first line of another shape, such as an empty line, the next section or "10=/a/c.ini".
        if (entry.size() < 2 || entry[1] != u'=') break;
        const QString entryFile = entry.mid(2);
        // The entry file is the launcher's: only its title line changes, the rest
        // keeps its bytes, its line ends and its byte-order mark.
        Result<LineFile> content = LineFile::read(entryFile);
        if (!content) continue;
        const QStringList& entryLines = content->lines();
        for (qsizetype j = 0; j < entryLines.size(); ++j) {
            if (!entryLines[j].startsWith(QLatin1String("title=Quillbox"))) continue;
            const QString updated = launcherTitleLine(entryLines[j]);
            if (updated != entryLines[j]) {
                (void)content->setLine(j, updated);
                (void)content->write(entryFile);
            }
            // The first title line ends the search, changed or not.
            break;
        }
    }
}

}  // namespace handoff

#include "files/VersionStore.h"

#include "core/FileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace versionstore {
namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kReadWriteBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ReadOther | QFileDevice::WriteOther;

QString markPath(const QString& dir) {
    return QDir(dir).filePath(QLatin1String(kStoreMark));
}

Status writeMark(const QString& dir) {
    QFile mark(markPath(dir));
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnlyFile) ||
        mark.write("Quillbox keeps its version copies here and removes the oldest of them.\r\n"
                   "Files of other names are never touched.\r\n") < 0) {
        return Status::failure(
            QStringLiteral("Cannot mark the version store \"%1\": %2").arg(dir, mark.errorString()));
    }
    return Status::success();
}

}  // namespace

QString copyName(const QDateTime& when, const QString& fileName) {
    return when.toString(QStringLiteral("yyMMdd_HHmmss_")) + fileName;
}

bool isCopyName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{6}_[0-9]{6}_."),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(name).hasMatch();
}

bool isCopyInStore(const QString& dir, const QString& path) {
    const QFileInfo info(path);
    return !dir.isEmpty() && isCopyName(info.fileName()) && QFileInfo(info.absolutePath()) == QFileInfo(dir);
}

bool isMarkedStore(const QString& dir) {
    return QFileInfo(markPath(dir)).isFile();
}

Result<bool> prepareStore(const QString& dir) {
    if (dir.isEmpty()) return Result<bool>::failure(QStringLiteral("No version store directory is set"));
    const QFileInfo info(dir);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent) || !QDir().mkdir(info.absoluteFilePath(), kOwnerOnlyDir)) {
            return Result<bool>::failure(QStringLiteral("Cannot create the version store \"%1\"").arg(dir));
        }
        if (Status s = writeMark(dir); !s) return s;
        return true;
    }
    if (!info.isDir()) {
        return Result<bool>::failure(QStringLiteral("The version store \"%1\" is not a directory").arg(dir));
    }
    if (isMarkedStore(dir)) return true;
    // A store of an earlier version has no mark: it is ours when it holds nothing
    // but copies. Anything else may be the user's and is never taken over.
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (!e.isFile() || e.isSymLink() || !isCopyName(e.fileName())) return false;
    }
    if (Status s = writeMark(dir); !s) return s;
    QFile::setPermissions(dir, kOwnerOnlyDir);
    return true;
}

namespace {

// Writes the copy's content into `file`; the reason on failure, empty on success.
using ContentWriter = std::function<QString(QFile& file)>;

Result<QString> writeCopyWith(const QString& dir, const QDateTime& when, const QString& fileName,
                              const ContentWriter& writeContent, const QString& original) {
    if (!QFileInfo(dir).isDir()) {
        if (Result<bool> prepared = prepareStore(dir); !prepared) return prepared.status();
    }
    // Two copies in the same second (a restore right after a tick) take the next
    // free second rather than one replacing the other.
    for (int step = 0; step < 60; ++step) {
        const QString name = copyName(when.addSecs(step), fileName);
        const QString path = QDir(dir).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) {
            if (QFileInfo::exists(path)) continue;
            return Result<QString>::failure(
                QStringLiteral("Cannot write the copy \"%1\": %2").arg(path, file.errorString()));
        }
        if (const QString reason = writeContent(file); !reason.isEmpty()) {
            file.close();
            file.remove();
            return Result<QString>::failure(
                QStringLiteral("Cannot write the copy \"%1\": %2").arg(path, reason));
        }
        file.close();
        // Never more open than the document it keeps.
        if (!original.isEmpty() && QFileInfo::exists(original)) {
            file.setPermissions(QFile::permissions(original) & kReadWriteBits);
        }
        return name;
    }
    return Result<QString>::failure(
        QStringLiteral("Cannot find a free name for a copy of \"%1\" in \"%2\"").arg(fileName, dir));
}

}  // namespace

Result<QString> writeCopy(const QString& dir, const QDateTime& when, const QString& fileName,
                          const QByteArray& bytes, const QString& original) {
    return writeCopyWith(
        dir, when, fileName,
        [&bytes](QFile& file) {
            return file.write(bytes) == bytes.size() && file.flush() ? QString() : file.errorString();
        },
        original);
}

Result<QString> writeCopyOfFile(const QString& dir, const QDateTime& when, const QString& fileName,
                                const QString& source, qint64 maxBytes, const QString& original) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return Result<QString>::failure(QStringLiteral("Cannot read \"%1\": %2").arg(source, from.errorString()));
    if (from.size() > maxBytes) {
        return Result<QString>::failure(
            QStringLiteral("Cannot copy \"%1\": it is larger than %2").arg(source, byteCountText(maxBytes)));
    }
    return writeCopyWith(
        dir, when, fileName,
        [&](QFile& file) -> QString {
            QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
            qint64 copied = 0;
            for (;;) {
                const qint64 n = from.read(piece.data(), piece.size());
                if (n < 0) return from.errorString();
                if (n == 0) break;
                copied += n;
                if (copied > maxBytes) return QStringLiteral("\"%1\" grew past %2").arg(source, byteCountText(maxBytes));
                if (file.write(piece.constData(), n) != n) return file.errorString();
            }
            return file.flush() ? QString() : file.errorString();
        },
        original);
}

Entry parseCopyName(const QString& copy) {
    // The month names as the list has always written them.
    static const QStringList kMonths = {"January", "February", "March",    "April",   "May",      "June",
                                        "July",    "August",   "Septmber", "October", "November", "December"};
    Entry e;
    const QString yy = copy.left(2);
    bool ok = false;
    yy.toInt(&ok);
    // Any two-digit year is this century's: copies are never older than the program.
    if (ok && yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit()) e.year = QStringLiteral("20") + yy;
    const int month = copy.mid(2, 2).toInt(&ok);
    if (ok && month >= 1 && month <= 12) e.month = kMonths[month - 1];
    e.day = copy.mid(4, 2);
    if (isCopyName(copy)) e.time = copy.mid(7, 2) + u':' + copy.mid(9, 2) + u':' + copy.mid(11, 2);
    const qsizetype first = copy.indexOf(u'_');
    const qsizetype second = first < 0 ? -1 : copy.indexOf(u'_', first + 1);
    e.fileName = second < 0 ? QString() : copy.mid(second + 1);
    return e;
}

QStringList listCopies(const QString& dir) {
    QStringList copies;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (isCopyName(name)) copies << name;
    }
    return copies;
}

int cutBack(const QString& dir) {
    // Only a store this program made or adopted: a directory that also holds the
    // user's own files is never thinned out.
    if (!isMarkedStore(dir)) return 0;
    const QStringList copies = listCopies(dir);
    if (copies.size() <= kCutBackAbove) return 0;
    int deleted = 0;
    for (qsizetype i = 0; i < copies.size() - kCutBackTo; ++i) {
        const QFileInfo copy(QDir(dir).filePath(copies[i]));
        if (!copy.isFile() || copy.isSymLink()) continue;
        if (QFile::remove(copy.filePath())) ++deleted;
    }
    return deleted;
}

QString openCopyFunction(const QString& path) {
    // The function's argument ends at the first "," or ")": the path goes in as a
    // file address with every such character escaped, so any path opens.
    return QStringLiteral("openfile(file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
           u')';
}

MosaDocument buildVersionList(const QString& dir, const QStringList& copies) {
    MosaDocument doc;
    // Eight columns; rows for the header, a blank row and every copy.
    const int rows = std::min(MosaDocument::kMaxDataRows, 3 + int(copies.size())) + 1;
    (void)doc.resize(kListColumns, rows);
    const int widths[] = {0, 25, 25, 40, 60, 40, 60, 300};
    for (int c = 1; c < kListColumns; ++c) doc.setColumnWidth(c, widths[c]);
    const char* headers[] = {"#", "Year", "Month", "Day", "Time", "File name"};
    for (int i = 0; i < 6; ++i) {
        const CellRef cell{2 + i, 2};
        doc.setComputedText(cell, QString::fromLatin1(headers[i]));
        doc.setStyleSlot(cell, 1, u"AD");
        doc.setStyleSlot(cell, 7, u"AB");
    }
    for (int i = 0; i < copies.size() && 4 + i < rows; ++i) {
        const int row = 4 + i;
        const Entry e = parseCopyName(copies[i]);
        doc.setComputedText({2, row}, QString::number(i + 1));
        doc.setComputedText({3, row}, e.year);
        doc.setComputedText({4, row}, e.month);
        doc.setComputedText({5, row}, e.day);
        doc.setComputedText({6, row}, e.time);
        doc.setComputedText({kNameColumn, row}, e.fileName);
        doc.setStyleSlot({kNameColumn, row}, 1, u"AF");
        doc.setStyleSlot({kNameColumn, row}, 3, u"AD");
        doc.setFunctionText({kNameColumn, row}, openCopyFunction(QDir(dir).filePath(copies[i])));
    }
    return doc;
}

}  // namespace versionstore

#include "files/VersionStore.h"

#include "core/AtomicWrite.h"
#include "core/FileRead.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <functional>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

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
    // An empty folder loses nothing by becoming the store. One that holds anything
    // may be the user's, whatever its files are called: it is never taken over
    // unasked.
    if (!QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) return false;
    if (Status s = writeMark(dir); !s) return s;
    QFile::setPermissions(dir, kOwnerOnlyDir);
    return true;
}

Status adoptStore(const QString& dir) {
    if (!QFileInfo(dir).isDir())
        return Status::failure(QStringLiteral("The version store \"%1\" is not a directory").arg(dir));
    if (isMarkedStore(dir)) return Status::success();
    return writeMark(dir);
}

QString foreignStoreMessage(const QString& dir) {
    return QStringLiteral("the folder \"%1\" holds files Quillbox did not put there; no copies are "
                          "written into it until you agree to use it")
        .arg(dir);
}

Status ensureStoreForCopies(const QString& dir) {
    if (isMarkedStore(dir)) return Status::success();
    Result<bool> prepared = prepareStore(dir);
    if (!prepared) return prepared.status();
    if (!prepared.value()) return Status::failure(foreignStoreMessage(dir));
    return Status::success();
}

namespace {

// Copies are written by the background writer and by saves on the window thread,
// and the cut-back rewrites the record: one at a time.
QMutex& recordLock() {
    static QMutex lock;
    return lock;
}

QString indexPath(const QString& dir) {
    return QDir(dir).filePath(QLatin1String(kStoreIndex));
}

struct Record {
    QString name;
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    QByteArray hash;      // hex SHA-256 of the content; empty in records of older versions
    QString original;     // the document's file; empty for a document without one
};

// Which document a copy keeps: its file, or for a document without one (and in
// records of older versions) the name it is kept under.
QString documentKey(const QString& fileName, const QString& original) {
    return original.isEmpty() ? QStringLiteral("name:") + fileName : original;
}
QString documentOf(const Record& r) {
    return documentKey(parseCopyName(r.name).fileName, r.original);
}

// A copy is never changed after it is written: size and time tell whether the file
// of that name is still the one recorded.
bool stillAsRecorded(const QString& dir, const Record& r) {
    const QFileInfo copy(QDir(dir).filePath(r.name));
    return copy.isFile() && !copy.isSymLink() && copy.size() == r.size &&
           copy.lastModified().toMSecsSinceEpoch() == r.modified;
}

QByteArray recordLine(const Record& r) {
    // Names may hold any character but "/"; escaped, one always fits on one line.
    QByteArray line = QUrl::toPercentEncoding(r.name) + '\t' + QByteArray::number(r.size) + '\t' +
                      QByteArray::number(r.modified);
    if (!r.hash.isEmpty()) line += '\t' + r.hash + '\t' + QUrl::toPercentEncoding(r.original);
    return line + '\n';
}

QList<Record> readRecords(const QString& dir) {
    QList<Record> records;
    QFile index(indexPath(dir));
    if (!index.open(QIODevice::ReadOnly)) return records;
    while (!index.atEnd()) {
        QByteArray line = index.readLine();
        // Only the line end goes: an empty last field (a document without a file) stays.
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> fields = line.split('\t');
        // Three fields from older versions; five with the content's hash and the document.
        if (fields.size() != 3 && fields.size() != 5) continue;
        Record r;
        r.name = QUrl::fromPercentEncoding(fields[0]);
        bool sizeOk = false, timeOk = false;
        r.size = fields[1].toLongLong(&sizeOk);
        r.modified = fields[2].toLongLong(&timeOk);
        // Only a plain name of this store: the record never leads outside it.
        if (!sizeOk || !timeOk || r.name.isEmpty() || r.name.contains(u'/') || r.name == u"." || r.name == u"..")
            continue;
        if (fields.size() == 5) {
            r.hash = fields[3];
            r.original = QUrl::fromPercentEncoding(fields[4]);
        }
        records << r;
    }
    return records;
}

// The recorded copies still as written, oldest first, each name once.
QList<Record> liveRecords(const QString& dir) {
    QList<Record> live;
    for (const Record& r : readRecords(dir)) {
        if (stillAsRecorded(dir, r)) live << r;
    }
    std::stable_sort(live.begin(), live.end(), [](const Record& a, const Record& b) { return a.name < b.name; });
    // A name recorded twice (a copy removed by hand and written again) counts once,
    // as its last record.
    QList<Record> unique;
    for (const Record& r : live) {
        if (!unique.isEmpty() && unique.last().name == r.name) unique.last() = r;
        else unique << r;
    }
    return unique;
}

}  // namespace

void recordCopy(const QString& dir, const QString& name) {
    recordCopy(dir, name, QByteArray(), QString());
}

void recordCopy(const QString& dir, const QString& name, const QByteArray& hash, const QString& original) {
    const QFileInfo copy(QDir(dir).filePath(name));
    if (!copy.isFile()) return;
    const QByteArray line =
        recordLine({name, copy.size(), copy.lastModified().toMSecsSinceEpoch(), hash, original});
    QMutexLocker locker(&recordLock());
    QFile index(indexPath(dir));
    // A copy left out of the record is only never removed: nothing is lost by it.
    if (index.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnlyFile)) index.write(line);
}

QString newestIdenticalCopy(const QString& dir, const QString& fileName, const QString& original, qint64 size,
                            const std::function<QByteArray()>& contentHash) {
    QList<Record> live;
    {
        QMutexLocker locker(&recordLock());
        live = liveRecords(dir);
    }
    const QString document = documentKey(fileName, original);
    for (auto it = live.crbegin(); it != live.crend(); ++it) {
        if (documentOf(*it) != document) continue;
        if (it->hash.isEmpty() || it->size != size) return {};
        return contentHash() == it->hash ? it->name : QString();
    }
    return {};
}

QStringList recordedCopies(const QString& dir) {
    QMutexLocker locker(&recordLock());
    QStringList names;
    for (const Record& r : liveRecords(dir)) names << r.name;
    return names;
}

namespace {

// The hex SHA-256 of the whole file, read from its start, which it is left at;
// empty when it could not be read.
QByteArray fileHash(QFile& file) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const bool read = file.seek(0) && hash.addData(&file);
    file.seek(0);
    return read ? hash.result().toHex() : QByteArray();
}

// Makes `to` share the blocks of `from` where the file system can (a reflink, as
// `cp --reflink` makes): nothing of the content is written again.
bool shareBlocks(QFile& from, QFile& to) {
#ifdef FICLONE
    return ::ioctl(to.handle(), FICLONE, from.handle()) == 0;
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
    return false;
#endif
}

// Writes the copy's content into `file`; the reason on failure, empty on success.
using ContentWriter = std::function<QString(QFile& file)>;

// A write that stops part-way (a full disk, a file-size limit) returns the bytes it
// got out and leaves no error behind; only writing the rest meets the system's
// reason, which is what the user is told.
QString writeAll(QFile& file, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 n = file.write(data, size);
        if (n <= 0) {
            return file.error() == QFileDevice::NoError ? QStringLiteral("the disk took no more of it")
                                                        : file.errorString();
        }
        data += n;
        size -= n;
    }
    return {};
}

Result<QString> writeCopyWith(const QString& dir, const QDateTime& when, const QString& fileName,
                              const ContentWriter& writeContent, const QString& original,
                              const std::function<QByteArray()>& writtenHash) {
    if (Status ready = ensureStoreForCopies(dir); !ready) return ready;
    // Two copies in the same second (a restore right after a tick) take the next
    // free second rather than one replacing the other.
    for (int step = 0; step < 60; ++step) {
        const QString name = copyName(when.addSecs(step), fileName);
        const QString path = QDir(dir).filePath(name);
        QFile file(path);
        // Unbuffered: every write meets the disk where its failure can be told.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, kOwnerOnlyFile)) {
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
        recordCopy(dir, name, writtenHash(), original);
        return name;
    }
    return Result<QString>::failure(
        QStringLiteral("Cannot find a free name for a copy of \"%1\" in \"%2\"").arg(fileName, dir));
}

}  // namespace

Result<QString> writeCopy(const QString& dir, const QDateTime& when, const QString& fileName,
                          const QByteArray& bytes, const QString& original) {
    QByteArray hash;
    auto contentHash = [&] {
        if (hash.isEmpty()) hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        return hash;
    };
    // The same content as the document's newest copy is not kept twice.
    if (isMarkedStore(dir))
        if (QString same = newestIdenticalCopy(dir, fileName, original, bytes.size(), contentHash);
            !same.isEmpty())
            return same;
    return writeCopyWith(
        dir, when, fileName,
        [&bytes](QFile& file) { return writeAll(file, bytes.constData(), bytes.size()); }, original,
        contentHash);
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
    // An unchanged document whose newest copy holds the same bytes is not copied
    // again: the file is read to be compared, nothing is written.
    if (isMarkedStore(dir)) {
        if (QString same =
                newestIdenticalCopy(dir, fileName, original, from.size(), [&] { return fileHash(from); });
            !same.isEmpty())
            return same;
    }
    QCryptographicHash written(QCryptographicHash::Sha256);
    QByteArray sharedHash;
    bool shared = false;
    return writeCopyWith(
        dir, when, fileName,
        [&](QFile& file) -> QString {
            // Where the file system shares blocks between files, the copy takes none
            // of its own.
            if ((shared = shareBlocks(from, file))) {
                // Without the hash the copy is only never taken for an identical one.
                sharedHash = fileHash(from);
                return QString();
            }
            QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
            qint64 copied = 0;
            for (;;) {
                const qint64 n = from.read(piece.data(), piece.size());
                if (n < 0) return from.errorString();
                if (n == 0) break;
                copied += n;
                if (copied > maxBytes)
                    return QStringLiteral("\"%1\" grew past %2").arg(source, byteCountText(maxBytes));
                written.addData(QByteArrayView(piece.constData(), n));
                if (QString reason = writeAll(file, piece.constData(), n); !reason.isEmpty()) return reason;
            }
            return QString();
        },
        original, [&] { return shared ? sharedHash : written.result().toHex(); });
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

qint64 defaultStoreLimit(const QString& dir) {
    const QStorageInfo volume(QFileInfo(dir).absoluteFilePath());
    const qint64 share =
        volume.isValid() && volume.bytesTotal() > 0 ? volume.bytesTotal() / 20 : kDefaultStoreLimit;
    return std::min(kDefaultStoreLimit, share);
}

qint64 storeBytes(const QString& dir, const QStringList& copies) {
    qint64 total = 0;
    for (const QString& name : copies) total += QFileInfo(QDir(dir).filePath(name)).size();
    return total;
}

int cutBack(const QString& dir, qint64 maxBytes) {
    // Only a store this program made or was given, and only copies it wrote there.
    if (!isMarkedStore(dir)) return 0;
    QMutexLocker locker(&recordLock());
    const QList<Record> recorded = readRecords(dir);
    QList<Record> live = liveRecords(dir);
    int deleted = 0;
    if (live.size() > kCutBackAbove) {
        QList<Record> kept;
        const qsizetype excess = live.size() - kCutBackTo;
        for (qsizetype i = 0; i < live.size(); ++i) {
            if (i < excess && QFile::remove(QDir(dir).filePath(live[i].name))) {
                ++deleted;
                continue;
            }
            kept << live[i];
        }
        live = kept;
    }
    // Over its size, the store gives up its oldest copies, but never the only copy
    // of a document.
    qint64 total = 0;
    QHash<QString, int> perDocument;
    for (const Record& r : live) {
        total += r.size;
        ++perDocument[documentOf(r)];
    }
    if (maxBytes >= 0 && total > maxBytes) {
        QList<Record> kept;
        for (const Record& r : live) {
            int& left = perDocument[documentOf(r)];
            if (total > maxBytes && left > 1 && QFile::remove(QDir(dir).filePath(r.name))) {
                total -= r.size;
                --left;
                ++deleted;
                continue;
            }
            kept << r;
        }
        live = kept;
    }
    // The record keeps only what is still there as written.
    if (live.size() != recorded.size()) {
        QByteArray lines;
        for (const Record& r : live) lines += recordLine(r);
        (void)writeFileAtomically(indexPath(dir), lines);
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
    // Above the header: how much the store holds.
    doc.setComputedText({kNameColumn, 1}, QStringLiteral("The store holds %1 in %2 copies")
                                              .arg(byteCountText(storeBytes(dir, copies)))
                                              .arg(copies.size()));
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

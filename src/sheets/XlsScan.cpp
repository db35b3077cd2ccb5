/*
 * Estimates what an .xls file would cost the library before the library sees it. CompoundFile
 * follows the sector chains of the container and joins the workbook stream into one byte array;
 * WorkbookRecords then walks the records of that stream and adds up declared cells and date
 * values. The file is refused when its structure does not hold together, when a total passes its
 * limit, or when a date lies past the year 9999. Numbers are read through helpers that give 0
 * beyond the end of the data, so short records need no tests of their own.
 */
#include "sheets/XlsScan.h"

#include "sheets/SheetNumbers.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstring>
#include <optional>

using sheetnumbers::NumberLook;

namespace {

// As many cells as one full sheet of the format (65536 rows, 256 columns): some 270 MB there.
constexpr qint64 kMaxDeclaredCells = qint64(65536) * 256;
// Days counted for all date cells together: some seconds of the library's time.
constexpr double kMaxDateDays = 3e9;
constexpr double kFirstDayPastYear9999 = 2958466;

constexpr QByteArrayView kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// Both values mark the end of a sector list. Inside a chain the free mark is an error, as no
// sector has that number.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr int kHeaderDifatEntries = 109;
constexpr int kDirectoryEntryBytes = 128;
constexpr int kStreamObject = 2;
constexpr int kMiniSectorBytes = 64;

// Record types of the workbook stream.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kBiff8Version = 0x0600;

const QString kDamaged = QStringLiteral("the file is damaged or cut short");

quint16 u16(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    // The casts to quint8 keep a byte of 0x80 or more from being sign-extended over the other
    // half.
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 u32(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

double f64(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + 8 > b.size()) return 0;
    // The bits are put together by value, low half first, so the result does not depend on the
    // byte order of the machine.
    const quint64 bits = quint64(u32(b, at)) | quint64(u32(b, at + 4)) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// `count` UTF-16LE characters from `at`, as far as there are bytes.
QString utf16Text(QByteArrayView b, qsizetype at, qsizetype count) {
    QString text;
    for (qsizetype i = 0; i < count && at + 2 * i + 2 <= b.size(); ++i)
        text.append(QChar(u16(b, at + 2 * i)));
    return text;
}

// An RK number: 30 bits of a double or an integer, perhaps hundredths.
double rkValue(quint32 rk) {
    double value = 0;
    // Bit 1 marks an integer and bit 0 hundredths: 4939 is 1234 * 4 + 3, so the shift gives 1234
    // and the result is 12.34. The shift is done on a signed value to keep negative numbers
    // negative.
    if (rk & 2) {
        value = double(qint32(rk) >> 2);
    } else {
        // The 30 bits are the top of a double whose lower 34 bits are zero; the mask clears the
        // two flags.
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

// The streams of a compound document, read through its sector chains.
class CompoundFile {
public:
    // Keeps a view, so the bytes must outlive the object. One object serves one call of
    // workbookStream, because a second would append the sector table to fat_ again.
    explicit CompoundFile(QByteArrayView file) : file_(file) {}

    std::optional<QByteArray> workbookStream() {
        if (file_.size() < 512 || !file_.startsWith(kCompoundMagic)) return std::nullopt;
        const int shift = u16(file_, 0x1E);
        // Sectors have 512 or 4096 bytes; another shift is refused before it is used to compute
        // sizes.
        if (shift != 9 && shift != 12) return std::nullopt;
        sectorBytes_ = qsizetype(1) << shift;
        // The header takes the place of one sector, and a partial last sector is counted: 10000
        // bytes in sectors of 512 give 20 - 1 = 19. sector() still refuses that last one, as it is
        // not complete.
        sectorCount_ = (file_.size() + sectorBytes_ - 1) / sectorBytes_ - 1;
        // The table must be loaded before any chain is followed, the directory's included.
        if (!readFat()) return std::nullopt;
        const std::optional<QByteArray> directory = chain(fat_, u32(file_, 0x30), -1);
        if (!directory || directory->size() < kDirectoryEntryBytes) return std::nullopt;
        const quint32 miniCutoff = u32(file_, 0x38);
        for (qsizetype at = 0; at + kDirectoryEntryBytes <= directory->size(); at += kDirectoryEntryBytes) {
            const QByteArrayView entry = QByteArrayView(*directory).sliced(at, kDirectoryEntryBytes);
            // The stored length counts bytes and includes the closing null: "Workbook" has 18,
            // which leaves 16 bytes or 8 characters. The clamp keeps the result between 0 and 62,
            // inside the name field.
            const int nameBytes = std::clamp<int>(u16(entry, 0x40), 2, 64) - 2;
            const QString name = utf16Text(entry, 0, nameBytes / 2);
            if (entry[0x42] != kStreamObject || (name.compare(u"Workbook", Qt::CaseInsensitive) != 0 &&
                                                 name.compare(u"Book", Qt::CaseInsensitive) != 0)) {
                continue;
            }
            const qint64 size = u32(entry, 0x78);
            const quint32 start = u32(entry, 0x74);
            // Streams below the cutoff are not kept in sectors of their own but in 64-byte pieces
            // of a shared stream, which have their own table.
            if (size >= miniCutoff) return chain(fat_, start, size);
            return miniStream(*directory, start, size);
        }
        return std::nullopt;
    }

private:
    std::optional<QByteArrayView> sector(quint32 index) const {
        // Sector 0 follows the header, hence the added one: with 512-byte sectors it starts at
        // byte 512.
        const qsizetype at = (qsizetype(index) + 1) * sectorBytes_;
        if (qsizetype(index) >= sectorCount_ || at + sectorBytes_ > file_.size()) return std::nullopt;
        return file_.sliced(at, sectorBytes_);
    }

    // Collects the numbers of the sectors that hold the table, first from the header and then from
    // a chain of further lists, and joins their contents. The order matters: the position of an
    // entry in fat_ is the number of the sector it describes.
    bool readFat() {
        QList<quint32> fatSectors;
        for (int i = 0; i < kHeaderDifatEntries; ++i) {
            const quint32 s = u32(file_, 0x4C + 4 * i);
            if (s == kFreeSector || s == kEndOfChain) break;
            fatSectors.append(s);
        }
        quint32 difat = u32(file_, 0x44);
        // The last four bytes of a list sector name the next one, so 512 bytes hold 127 entries
        // and a link.
        const qsizetype perSector = sectorBytes_ / 4 - 1;
        for (qsizetype steps = 0; difat != kEndOfChain && difat != kFreeSector; ++steps) {
            const std::optional<QByteArrayView> s = sector(difat);
            // A chain with more steps than there are sectors must be going in circles.
            if (!s || steps > sectorCount_) return false;
            for (qsizetype i = 0; i < perSector; ++i) {
                const quint32 fatSector = u32(*s, 4 * i);
                if (fatSector != kFreeSector) fatSectors.append(fatSector);
            }
            difat = u32(*s, 4 * perSector);
        }
        // More table sectors than the file has sectors means repeated entries; stopping here keeps
        // the table from growing beyond the file's own size.
        if (fatSectors.size() > sectorCount_) return false;
        for (const quint32 f : std::as_const(fatSectors)) {
            const std::optional<QByteArrayView> s = sector(f);
            if (!s) return false;
            for (qsizetype i = 0; i < sectorBytes_ / 4; ++i) fat_.append(u32(*s, 4 * i));
        }
        return true;
    }

    // The sectors of a chain from `start`; with a size, only that many bytes.
    std::optional<QByteArray> chain(const QList<quint32>& table, quint32 start, qint64 size) const {
        QByteArray bytes;
        for (quint32 s = start; s != kEndOfChain && (size < 0 || bytes.size() < size);
             s = table.value(s, kFreeSector)) {
            const std::optional<QByteArrayView> data = sector(s);
            // A chain that has gathered more sectors than the table has entries must have come
            // back to one of them. A link marked free fails in sector(), as its number is out of
            // range.
            if (!data || qsizetype(s) >= table.size() || bytes.size() / sectorBytes_ > table.size())
                return std::nullopt;
            bytes.append(*data);
        }
        if (size >= 0) {
            // A chain that ends early is a failure, not a shorter stream. One that runs over is
            // cut: 5000 bytes take ten sectors of 512, and the last 120 bytes are dropped.
            if (bytes.size() < size) return std::nullopt;
            bytes.truncate(size);
        }
        return bytes;
    }

    std::optional<QByteArray> miniStream(QByteArrayView directory, quint32 start, qint64 size) const {
        // The first directory entry is the root, and its start sector leads to the shared stream
        // that holds the small ones.
        const std::optional<QByteArray> mini = chain(fat_, u32(directory, 0x74), -1);
        const std::optional<QByteArray> miniFatBytes = chain(fat_, u32(file_, 0x3C), -1);
        if (!mini || !miniFatBytes) return std::nullopt;
        QList<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes->size(); i += 4) miniFat.append(u32(*miniFatBytes, i));
        QByteArray bytes;
        for (quint32 s = start; s != kEndOfChain && bytes.size() < size; s = miniFat.value(s, kFreeSector)) {
            // Positions count from the start of the shared stream, with no header to skip: piece 3
            // starts at byte 192.
            const qsizetype at = qsizetype(s) * kMiniSectorBytes;
            if (qsizetype(s) >= miniFat.size() || at + kMiniSectorBytes > mini->size()) return std::nullopt;
            bytes.append(QByteArrayView(*mini).sliced(at, kMiniSectorBytes));
        }
        if (bytes.size() < size) return std::nullopt;
        bytes.truncate(size);
        return bytes;
    }

    QByteArrayView file_;
    qsizetype sectorBytes_ = 512;
    qsizetype sectorCount_ = 0;
    // Entry n holds the number of the sector that follows sector n in its chain.
    QList<quint32> fat_;
};

// The records of the workbook stream, with what they claim added up.
class WorkbookRecords {
public:
    Status scan(QByteArrayView stream) {
        for (qsizetype at = 0; at + 4 <= stream.size();) {
            const quint16 type = u16(stream, at);
            // A last record that claims more than is left is cut to the remaining bytes; the loop
            // condition has made sure of the four header bytes.
            const qsizetype size = std::min<qsizetype>(u16(stream, at + 2), stream.size() - at - 4);
            const QByteArrayView data = stream.sliced(at + 4, size);
            // Every turn moves on by at least four bytes, so records without data cannot hold up
            // the loop.
            at += 4 + size;
            switch (type) {
                case kBof:
                    biff8_ = u16(data, 0) == kBiff8Version;
                    break;
                case kDimensions: {
                    // Records of 14 bytes or more hold the row bounds in 32 bits, shorter ones in
                    // 16, which also moves the column bound from offset 10 to 6.
                    const qint64 rows = data.size() >= 14 ? u32(data, 4) : u16(data, 2);
                    const qint64 columns = data.size() >= 14 ? u16(data, 10) : u16(data, 6);
                    // The claims of the sheets are added together: one full sheet of 65536 * 256 =
                    // 16777216 cells just meets the limit, and one cell more passes it.
                    declaredCells_ += rows * columns;
                    break;
                }
                case kSst:
                    // A shared string takes at least three bytes, two for its length and one for
                    // its flags, so a stream of 3000 bytes cannot hold more than 1000.
                    if (u32(data, 4) > quint32(stream.size() / 3)) return Status::failure(kDamaged);
                    break;
                case kFormat:
                    readFormat(data);
                    break;
                case kXf:
                    // Cells refer to these records by their position, so each one is appended,
                    // whatever its format.
                    xfFormats_.append(u16(data, 2));
                    break;
                case kNumber:
                    addValue(u16(data, 4), f64(data, 6));
                    break;
                case kRk:
                    addValue(u16(data, 4), rkValue(u32(data, 6)));
                    break;
                case kMulRk:
                    // After four bytes of row and first column come six bytes per cell, and the
                    // last two bytes are the last column. A record of 24 bytes holds three cells,
                    // at 4, 10 and 16.
                    for (qsizetype i = 4; i + 6 <= data.size() - 2; i += 6)
                        addValue(u16(data, i), rkValue(u32(data, i + 2)));
                    break;
                case kFormula:
                    // 0xFFFF in the top two bytes of the result marks a text, a truth value or an
                    // error, which is no number to add.
                    if (u16(data, 12) != 0xFFFF) addValue(u16(data, 4), f64(data, 6));
                    break;
                default:
                    break;
            }
        }
        if (declaredCells_ > kMaxDeclaredCells) {
            return Status::failure(
                QStringLiteral("its sheets claim %1 cells, more than the %2 that can be read")
                    .arg(declaredCells_)
                    .arg(kMaxDeclaredCells));
        }
        if (pastYear9999_) return Status::failure(QStringLiteral("a date in it lies past the year 9999"));
        if (dateDays_ > kMaxDateDays) {
            return Status::failure(QStringLiteral("it holds more dates than can be read"));
        }
        return Status::success();
    }

private:
    void readFormat(QByteArrayView data) {
        const int id = u16(data, 0);
        QString code;
        // The newer layout has a two-byte length and a flag byte before the characters, the older
        // one a single length byte. The minimums below keep the slices inside a record that is too
        // short.
        if (biff8_) {
            const int length = u16(data, 2);
            const bool wide = data.size() > 4 && (data[4] & 1);
            const QByteArrayView chars = data.sliced(std::min<qsizetype>(5, data.size()));
            code = wide ? utf16Text(chars, 0, length)
                        : QString::fromLatin1(chars.first(std::min<qsizetype>(length, chars.size())));
        } else {
            const QByteArrayView chars = data.sliced(std::min<qsizetype>(3, data.size()));
            code = QString::fromLatin1(
                chars.first(std::min<qsizetype>(data.size() > 2 ? quint8(data[2]) : 0, chars.size())));
        }
        // An entry here takes precedence over the built-in look of the same id in addValue.
        customLooks_.insert(id, sheetnumbers::formatCodeLook(code));
    }

    void addValue(int xf, double value) {
        // The negated test drops NaN along with zero and negative values. A cell counts when its
        // format record came earlier in the stream.
        if (xf >= xfFormats_.size() || !(value > 0)) return;
        const int format = xfFormats_.at(xf);
        const NumberLook look = customLooks_.value(format, sheetnumbers::builtInNumberLook(format));
        if (look == NumberLook::General || look == NumberLook::Percent) return;
        // The cap keeps the sum finite even for an infinite value. A cell dated 2024-03-05 adds
        // 45356, so about 66000 such cells reach the limit.
        dateDays_ += std::min(value, 1e18);
        if (value >= kFirstDayPastYear9999) pastYear9999_ = true;
    }

    // Holds until the first version record is read, and each later one sets it anew.
    bool biff8_ = true;
    qint64 declaredCells_ = 0;
    double dateDays_ = 0;
    bool pastYear9999_ = false;
    QList<int> xfFormats_;
    QHash<int, NumberLook> customLooks_;
};

}  // namespace

Status checkXlsWorkload(QByteArrayView file) {
    // The stream is a copy with its own bytes, so it stays valid after the temporary CompoundFile
    // is gone.
    const std::optional<QByteArray> stream = CompoundFile(file).workbookStream();
    if (!stream) return Status::failure(kDamaged);
    return WorkbookRecords().scan(*stream);
}

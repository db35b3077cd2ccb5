#include "mosa/MosaFile.h"

#include "core/AtomicWrite.h"
#include "core/CodePage.h"
#include "core/FileRead.h"
#include "core/MessageText.h"
#include "core/ProfileFile.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

// Walks the file's lines without splitting it into a list first: a full document
// has a million lines.
class LineReader {
public:
    LineReader(const QByteArray& bytes, bool utf8) : bytes_(bytes), utf8_(utf8) {
        if (utf8 && bytes_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
    }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    int lineNumber() const { return line_; }
    // The number of a line over the limit, which ended the reading; 0 while none was.
    int overlongLine() const { return overlong_; }
    // The next line's bytes, valid as long as the file's bytes; past the end, none.
    QByteArrayView nextRaw() {
        ++line_;
        ascii_ = true;
        if (atEnd()) return {};
        const char* data = bytes_.constData();
        const qsizetype n = bytes_.size();
        // The line ends at the first CR or LF; memchr finds them far faster than a loop.
        const char* lf = static_cast<const char*>(std::memchr(data + pos_, '\n', size_t(n - pos_)));
        const qsizetype lfAt = lf ? lf - data : n;
        const char* cr = static_cast<const char*>(std::memchr(data + pos_, '\r', size_t(lfAt - pos_)));
        const qsizetype end = cr ? cr - data : lfAt;
        const QByteArrayView raw(data + pos_, end - pos_);
        if (raw.size() > mosafile::kMaxLineBytes) {
            // Nothing more is read: every line after it reads as past the end.
            overlong_ = line_;
            pos_ = n;
            return {};
        }
        pos_ = end;
        if (pos_ < n && data[pos_] == '\r') {
            ++pos_;
            if (pos_ < n && data[pos_] == '\n') ++pos_;
        } else if (pos_ < n) {
            ++pos_;  // a lone LF
        }
        unsigned char high = 0;
        for (char ch : raw) high |= static_cast<unsigned char>(ch);
        ascii_ = !(high & 0x80);
        return raw;
    }
    // Whether the last line read holds only ASCII (and so reads the same in every encoding).
    bool lastWasAscii() const { return ascii_; }

    // A line's text, valid until the next decode.
    QStringView decode(QByteArrayView raw) {
        if (ascii_) {
            buffer_.resize(raw.size());
            char16_t* out = reinterpret_cast<char16_t*>(buffer_.data());
            for (qsizetype i = 0; i < raw.size(); ++i) out[i] = char16_t(static_cast<unsigned char>(raw[i]));
        } else {
            buffer_ = utf8_ ? QString::fromUtf8(raw) : cp1251::decode(raw);
        }
        return buffer_;
    }

    QStringView next() { return decode(nextRaw()); }

private:
    const QByteArray& bytes_;
    bool utf8_;
    bool ascii_ = true;
    qsizetype pos_ = 0;
    int line_ = 0;
    int overlong_ = 0;
    QString buffer_;
};

// "Read an integer" of the counts: leading blanks, a sign, digits; the rest of the
// line is ignored.
std::optional<int> leadingInteger(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+')) ++i;
    const qsizetype digits = i;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9') ++i;
    if (i == digits || i - digits > 9) return std::nullopt;
    return line.mid(start, i - start).toInt();
}

QString quoted(QStringView s) { return QStringLiteral("'%1'").arg(escapedForMessage(s.left(40))); }

Status overlong(const QString& fileName, qint64 line) {
    return Status::failure(
        QStringLiteral("%1: line %2: the line is longer than %3, the most a table's line may hold")
            .arg(fileName)
            .arg(line)
            .arg(byteCountText(mosafile::kMaxLineBytes)));
}

}  // namespace

QString mosaSaveDate(const QDate& date) { return date.toString(QStringLiteral("ddMMyy")); }

Result<mosafile::Loaded> LoadMosa(const QByteArray& bytes, const QString& fileName) {
    using R = Result<mosafile::Loaded>;
    mosafile::Loaded out;
    const bool utf8 = isValidUtf8(bytes);
    out.encoding = utf8 ? OwnEncoding::Utf8 : OwnEncoding::Cp1251;
    LineReader in(bytes, utf8);
    auto fail = [&](const QString& what) -> R {
        // What went wrong after a line too long to read comes from that line.
        if (in.overlongLine()) return overlong(fileName, in.overlongLine());
        return R::failure(QStringLiteral("%1: line %2: %3").arg(fileName).arg(in.lineNumber()).arg(what));
    };

    const QString columnLine = in.next().toString();
    const std::optional<int> c = leadingInteger(columnLine);
    if (!c) return fail(QStringLiteral("%1 is not a column count").arg(quoted(columnLine)));
    const QString rowLine = in.next().toString();
    const std::optional<int> r = leadingInteger(rowLine);
    if (!r) return fail(QStringLiteral("%1 is not a row count").arg(quoted(rowLine)));
    MosaDocument& doc = out.document;
    if (Status s = doc.resize(*c, *r); !s) return fail(s.message());
    int lastSize = 0;

    doc.gridWord = in.next().toString();
    if (doc.gridWord == u"ongrid") doc.gridLabel = QStringLiteral("All");
    else if (doc.gridWord == u"offgrid") doc.gridLabel = QStringLiteral("None");
    else if (doc.gridWord == u"vertlines") doc.gridLabel = QStringLiteral("Vertlines");
    else if (doc.gridWord == u"horzlines") doc.gridLabel = QStringLiteral("Horzlines");

    for (int col = 1; col < *c; ++col) {
        for (int row = 1; row < *r; ++row) {
            const QByteArrayView raw = in.nextRaw();
            if (in.lastWasAscii()) {
                doc.setCellTextAscii({col, row}, raw);
            } else {
                doc.setCellText({col, row}, in.decode(raw));
            }
        }
    }
    for (int col = 1; col < *c; ++col) {
        for (int row = 1; row < *r; ++row) {
            StyleSlots styles;
            const QByteArrayView raw = in.nextRaw();
            if (in.lastWasAscii()) {
                // The codes are widened on their own; the function goes straight to the store.
                const qsizetype bang = raw.size() > 1 ? raw.indexOf('!') : -1;
                const QByteArrayView codes = bang < 0 ? raw : raw.first(bang);
                QVarLengthArray<char16_t, 32> wide(codes.size());
                for (qsizetype i = 0; i < codes.size(); ++i) wide[i] = char16_t(static_cast<unsigned char>(codes[i]));
                QStringView unusedFunction;
                bool unused = false;
                parseStyleString(QStringView(wide.data(), wide.size()), styles, &unusedFunction, &unused);
                doc.setStyleSlots({col, row}, styles);
                if (bang >= 0) doc.setFunctionTextAscii({col, row}, raw.sliced(bang + 1));
            } else {
                QStringView function;
                bool hasFunction = false;
                parseStyleString(in.decode(raw), styles, &function, &hasFunction);
                doc.setStyleSlots({col, row}, styles);
                if (hasFunction) doc.setFunctionText({col, row}, function);
            }
        }
    }
    // Sizes: an integer in pixels within range. Past the end of the file there is
    // none, which the message says plainly.
    auto readSize = [&](const QString& which) -> std::optional<QString> {
        const bool ended = in.atEnd();
        const QString line = in.next().toString();
        if (ended) return QStringLiteral("the file ends before the %1").arg(which);
        const std::optional<qint64> v = parseProfileInteger(line);
        if (!v || *v < 0 || *v > mosafile::kMaxTrackSize) {
            return QStringLiteral("the %1 is %2, not a size in pixels (0 to %3)")
                .arg(which, quoted(line))
                .arg(mosafile::kMaxTrackSize);
        }
        lastSize = int(*v);
        return std::nullopt;
    };
    for (int col = 1; col < *c; ++col) {
        if (auto error = readSize(QStringLiteral("width of column %1").arg(col))) return fail(*error);
        doc.setColumnWidth(col, lastSize);
    }
    for (int row = 1; row < *r; ++row) {
        if (auto error = readSize(QStringLiteral("height of row %1").arg(row))) return fail(*error);
        doc.setRowHeight(row, lastSize);
    }
    for (QString& property : doc.DocumentProperties) {
        if (in.atEnd()) break;
        property = in.next().toString();
    }
    if (in.overlongLine()) return overlong(fileName, in.overlongLine());
    return out;
}

Result<QByteArray> readMosaBytes(const QString& path) {
    return readWholeFile(path, mosafile::kMaxFileBytes, mosafile::kMaxLineBytes);
}

Result<mosafile::Loaded> LoadMosaFile(const QString& path) {
    Result<QByteArray> bytes = readMosaBytes(path);
    if (!bytes) return bytes.status();
    return LoadMosa(bytes.value(), path);
}

namespace {

// What a file of these bytes holds on its line `line`, for a message.
QString lineContent(const MosaDocument& doc, qint64 line) {
    const qint64 rows = doc.rowCount() - 1;
    const qint64 cells = qint64(doc.columnCount() - 1) * rows;
    const qint64 index = line - 4;  // counts and grid word come first
    if (index >= 0 && index < 2 * cells) {
        const qint64 cell = index % cells;
        return QStringLiteral("the %1 of cell %2,%3")
            .arg(index < cells ? QStringLiteral("text") : QStringLiteral("style and function"))
            .arg(cell / rows + 1)
            .arg(cell % rows + 1);
    }
    return QStringLiteral("a document property");
}

// A file that LoadMosa would refuse is not written: the document could not be opened again.
Status readableAgain(const MosaDocument& doc, const QByteArray& bytes) {
    if (bytes.size() > mosafile::kMaxFileBytes) {
        return Status::failure(
            QStringLiteral("the table would take %1, more than the %2 a table file may hold")
                .arg(byteCountText(bytes.size()), byteCountText(mosafile::kMaxFileBytes)));
    }
    if (const qint64 line = firstOverlongLine(bytes, mosafile::kMaxLineBytes)) {
        return Status::failure(QStringLiteral("%1 is longer than %2, the most a table's line may hold")
                                   .arg(lineContent(doc, line), byteCountText(mosafile::kMaxLineBytes)));
    }
    return Status::success();
}

// Functions, types of data and layout of a document just read.
Result<mosafile::Loaded> prepared(Result<mosafile::Loaded> loaded, const FunctionTexts& texts,
                                  QString* functionError) {
    if (!loaded) return loaded;
    MosaDocument& doc = loaded->document;
    Status read = ReadFunctions(doc, texts);
    if (!read && functionError) *functionError = read.message();
    ApplyDataTypes(doc);
    doc.layOut();
    return loaded;
}

}  // namespace

Result<mosafile::Loaded> OpenMosaFile(const QString& path, const FunctionTexts& texts, QString* functionError) {
    return prepared(LoadMosaFile(path), texts, functionError);
}

Result<mosafile::Loaded> OpenMosaBytes(const QByteArray& bytes, const QString& fileName, const FunctionTexts& texts,
                                       QString* functionError) {
    return prepared(LoadMosa(bytes, fileName), texts, functionError);
}

QByteArray SaveMosa(MosaDocument& doc, const QDate& saveDate, OwnEncoding preferred) {
    if (!doc.geometryValid) doc.layOut();
    doc.DocumentProperties[MosaDocument::DateChanged] = mosaSaveDate(saveDate);
    const int c = doc.columnCount();
    const int r = doc.rowCount();
    OwnLineWriter lines(preferred);
    lines << QString::number(c) << QString::number(r) << doc.gridWord;
    for (int col = 1; col < c; ++col) {
        for (int row = 1; row < r; ++row) lines << doc.cellTextView({col, row});
    }
    for (int col = 1; col < c; ++col) {
        for (int row = 1; row < r; ++row) doc.writeStyleString({col, row}, lines);
    }
    // The grid store's sizes are what the layout draws; unlike the laid-out boxes
    // they are never cut to 0 by a folded list, so a save while folded loses nothing.
    for (int col = 1; col < c; ++col) lines << QString::number(doc.columnWidth(col));
    for (int row = 1; row < r; ++row) lines << QString::number(doc.rowHeight(row));
    for (const QString& p : doc.DocumentProperties) lines << p;
    return lines.take();
}

Status SaveMosaFile(MosaDocument& doc, const QString& path, const QDate& saveDate, OwnEncoding preferred) {
    return SaveMosaFile(doc, path, saveDate, preferred, WriteOptions()).status();
}

Result<WriteOutcome> SaveMosaFile(MosaDocument& doc, const QString& path, const QDate& saveDate,
                                  OwnEncoding preferred, const WriteOptions& options) {
    MosaDocument::Property date = MosaDocument::DateChanged;
    const QString before = doc.DocumentProperties[date];
    const QByteArray bytes = SaveMosa(doc, saveDate, preferred);
    if (Status s = readableAgain(doc, bytes); !s) {
        doc.DocumentProperties[date] = before;
        return Result<WriteOutcome>::failure(
            QStringLiteral("\"%1\" is not saved: %2").arg(path, s.message()));
    }
    Result<WriteOutcome> written = writeFile(path, bytes, options);
    if (!written) doc.DocumentProperties[date] = before;
    return written;
}

QByteArray SaveMosaFromGrid(const MosaDocument& doc, OwnEncoding preferred) {
    const int c = doc.columnCount();
    const int r = doc.rowCount();
    OwnLineWriter lines(preferred);
    QString word = QStringLiteral("offgrid");
    if (doc.gridVertical && doc.gridHorizontal) word = QStringLiteral("ongrid");
    else if (doc.gridVertical) word = QStringLiteral("vertlines");
    else if (doc.gridHorizontal) word = QStringLiteral("horzlines");
    lines << QString::number(c) << QString::number(r) << word;
    for (int col = 1; col < c; ++col) {
        for (int row = 1; row < r; ++row) {
            // Values that functions produced are left out; a load computes them again.
            const bool produced = !doc.functionText({col, row}).isEmpty() &&
                                  doc.cellAction({col, row}).actionName.isEmpty();
            lines << (produced ? QString() : doc.gridText({col, row}));
        }
    }
    for (int col = 1; col < c; ++col) {
        for (int row = 1; row < r; ++row) lines << doc.styleString({col, row});
    }
    for (int col = 1; col < c; ++col) lines << QString::number(doc.columnWidth(col));
    for (int row = 1; row < r; ++row) lines << QString::number(doc.rowHeight(row));
    return lines.take();
}

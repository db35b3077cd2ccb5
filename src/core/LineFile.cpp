/*
 * Splits a small text file into lines and line ends, lets lines be replaced or inserted, and joins
 * them into bytes again. lines_ and ends_ run in parallel, one end for each line, so an insertion
 * must touch both. Reading ends in fromBytes, which also records the encoding, the byte-order mark
 * and the end for new lines; toBytes uses the first two on the way out, and insertLine the third.
 */
#include "core/LineFile.h"

#include "core/AtomicWrite.h"
#include "core/MessageText.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

QString shown(const QString& path) {
    return escapedForMessage(path);
}

}  // namespace

bool fitsOnOneLine(QStringView text) {
    return !text.contains(u'\n') && !text.contains(u'\r');
}

LineFile LineFile::fromBytes(QByteArrayView bytes) {
    LineFile f;
    const OwnText decoded = decodeOwnFile(bytes);
    f.encoding_ = decoded.encoding;
    // decodeOwnFile drops the mark only when the rest is UTF-8; otherwise its bytes
    // stay in the first line as characters and go back out as they came.
    f.bom_ = decoded.encoding == OwnEncoding::Utf8 && bytes.startsWith(QByteArrayView(kUtf8Bom, 3));
    const QString& text = decoded.text;
    bool endSeen = false;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        End end = c == u'\n' ? End::Lf : End::Cr;
        f.lines_.append(text.mid(start, i - start));
        // Stepping over the LF makes CR LF one end; otherwise it would add an empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            end = End::CrLf;
            ++i;
        }
        f.ends_.append(end);
        // The first end found serves for added lines; a text without one keeps the CR LF default.
        if (!endSeen) f.newEnd_ = end;
        endSeen = true;
        start = i + 1;
    }
    // "a\r\nb" gives "a" with CrLf and "b" with None. A text that finishes with a line end gets no
    // extra empty line, and an empty text has no lines.
    if (start < n) {
        f.lines_.append(text.mid(start));
        f.ends_.append(End::None);
    }
    return f;
}

Result<LineFile> LineFile::read(const QString& path) {
    QFile file(path);
    const QFileInfo info(path);
    // Checked before opening, because opening a named pipe for reading can wait for a writer. A
    // missing path passes, so that open() supplies the reason.
    if (info.exists() && !info.isFile()) {
        return Result<LineFile>::failure(QStringLiteral("\"%1\" is not a regular file").arg(shown(path)));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return Result<LineFile>::failure(
            QStringLiteral("Cannot open \"%1\": %2").arg(shown(path), file.errorString()));
    }
    const auto tooLarge = [&] {
        return Result<LineFile>::failure(
            QStringLiteral("\"%1\" is too large for a settings file (more than %2 MB)")
                .arg(shown(path))
                .arg(kMaxBytes / (1024 * 1024)));
    };
    if (file.size() > kMaxBytes) return tooLarge();
    // The size a file system reports is not trusted: the limit holds while reading.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Result<LineFile>::failure(
            QStringLiteral("Cannot read \"%1\": %2").arg(shown(path), file.errorString()));
    }
    // One byte more than the limit was asked for, so a file of exactly kMaxBytes passes and a
    // longer one shows here.
    if (bytes.size() > kMaxBytes) return tooLarge();
    LineFile f = fromBytes(bytes);
    for (qsizetype i = 0; i < f.lines_.size(); ++i) {
        if (f.lines_[i].size() > kMaxLineChars) {
            return Result<LineFile>::failure(
                QStringLiteral("\"%1\": line %2 is longer than a settings line can be (%3 characters)")
                    .arg(shown(path))
                    .arg(i + 1)
                    .arg(kMaxLineChars));
        }
    }
    return f;
}

// The index must be that of an existing line; the line keeps its own end.
Status LineFile::setLine(qsizetype index, const QString& text) {
    if (!fitsOnOneLine(text))
        return Status::failure(QStringLiteral("A line break cannot be written into a line"));
    lines_[index] = text;
    return Status::success();
}

Status LineFile::insertLine(qsizetype index, const QString& text) {
    if (!fitsOnOneLine(text))
        return Status::failure(QStringLiteral("A line break cannot be written into a line"));
    // The line before an added last line needs an end of its own.
    if (index == lines_.size() && !ends_.isEmpty() && ends_.last() == End::None) ends_.last() = newEnd_;
    // The index may equal the line count, which appends. Appending "b" to an unended "a" in a CR
    // LF file gives "a\r\nb\r\n".
    lines_.insert(index, text);
    ends_.insert(index, newEnd_);
    return Status::success();
}

QByteArray LineFile::toBytes() const {
    QString text;
    qsizetype total = 0;
    // Two is the length of the longest end, so the reserved room suffices for the joined text.
    for (const QString& l : lines_) total += l.size() + 2;
    text.reserve(total);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        text += lines_[i];
        switch (ends_[i]) {
            case End::None:
                break;
            case End::CrLf:
                text += QLatin1String("\r\n");
                break;
            // "a" ended by CR, then an empty line marked Lf, gives "a\r\r", which still reads back
            // as two lines.
            case End::Lf:
                // Straight after a CR, an empty line's LF would make one CR LF of the
                // two ends and one line of the two lines; it ends with a CR as well.
                text += lines_[i].isEmpty() && text.endsWith(u'\r') ? u'\r' : u'\n';
                break;
            case End::Cr:
                text += u'\r';
                break;
        }
    }
    OwnEncoding used = encoding_;
    QByteArray bytes = encodeOwnFile(text, encoding_, &used);
    // The mark depends on the encoding used for these bytes, which may differ from encoding_.
    if (bom_ && used == OwnEncoding::Utf8) bytes.prepend(kUtf8Bom, 3);
    return bytes;
}

Status LineFile::write(const QString& path) const {
    return writeFileAtomically(path, toBytes());
}

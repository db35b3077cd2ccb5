#include "core/OwnFileText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/AtomicWrite.h"
#include "core/CodePage.h"
#include "core/FileRead.h"


namespace {
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
}

bool isValidUtf8(QByteArrayView bytes) {
    // Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lowest = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        unsigned code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n) return false;
            const unsigned char d = p[i + k];
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

OwnText decodeOwnFile(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, 3))) {
        QByteArrayView body = bytes.sliced(3);
        if (isValidUtf8(body)) return {QString::fromUtf8(body), OwnEncoding::Utf8};
    } else if (isValidUtf8(bytes)) {
        return {QString::fromUtf8(bytes), OwnEncoding::Utf8};
    }
    return {cp1251::decode(bytes), OwnEncoding::Cp1251};
}

namespace {

// Windows-1251 bytes that happen to form valid UTF-8 (as "Ð°" does) would be read
// back as UTF-8 and come out as other letters; such a file is written as UTF-8.
bool misreadAsUtf8(const QByteArray& cp1251Bytes) {
    bool high = false;
    for (char c : cp1251Bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            high = true;
            break;
        }
    }
    return high && isValidUtf8(cp1251Bytes);
}

}  // namespace

QByteArray encodeOwnFile(const QString& text, OwnEncoding preferred, OwnEncoding* used) {
    if (preferred == OwnEncoding::Cp1251) {
        bool lossless = false;
        QByteArray bytes = cp1251::encode(text, &lossless);
        if (lossless && !misreadAsUtf8(bytes)) {
            if (used) *used = OwnEncoding::Cp1251;
            return bytes;
        }
    }
    if (used) *used = OwnEncoding::Utf8;
    return text.toUtf8();
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QString joinLinesCrLf(const QStringList& lines) {
    QString out;
    qsizetype total = 0;
    for (const QString& l : lines) total += l.size() + 2;
    out.reserve(total);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

OwnLines splitOwnFile(QByteArrayView bytes) {
    OwnLines out;
    QByteArrayView body = bytes;
    const bool marked = bytes.startsWith(QByteArrayView(kUtf8Bom, 3));
    if (marked && isValidUtf8(bytes.sliced(3))) {
        body = bytes.sliced(3);
        out.encoding = OwnEncoding::Utf8;
    } else if (!marked && isValidUtf8(bytes)) {
        out.encoding = OwnEncoding::Utf8;
    }
    // CR and LF never occur inside a UTF-8 sequence or a Windows-1251 character,
    // so each line decodes on its own as it would within the whole text.
    auto decode = [&](QByteArrayView line) {
        return out.encoding == OwnEncoding::Utf8 ? QString::fromUtf8(line) : cp1251::decode(line);
    };
    const qsizetype n = body.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = body[i];
        if (c != '\r' && c != '\n') continue;
        out.lines.append(decode(body.sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && body[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) out.lines.append(decode(body.sliced(start)));
    return out;
}

Result<OwnLines> readOwnLines(const QString& path) {
    Result<QByteArray> bytes = readWholeFile(path, kMaxOwnListBytes, kMaxOwnListLineBytes);
    if (!bytes) return bytes.status();
    return splitOwnFile(bytes.value());
}

Status writeOwnLines(const QString& path, const QStringList& lines, OwnEncoding preferred) {
    return writeFileAtomically(path, encodeOwnFile(joinLinesCrLf(lines), preferred));
}

void OwnLineWriter::reserveFor(qsizetype moreBytes) {
    // Grow by doubling: a file of a million lines must not be copied a million times.
    const qsizetype needed = bytes_.size() + moreBytes;
    if (needed > bytes_.capacity()) bytes_.reserve(std::max(needed, 2 * bytes_.capacity()));
}

void OwnLineWriter::append(QStringView text) {
    if (pendingHigh_ != 0) {
        // The other half of a pair that the previous piece ended with.
        QString pair{QChar(pendingHigh_)};
        pendingHigh_ = 0;
        if (!text.isEmpty() && text.front().isLowSurrogate()) {
            pair += text.front();
            text = text.sliced(1);
        }
        bytes_ += pair.toUtf8();
    }
    reserveFor(3 * text.size());
    const qsizetype start = bytes_.size();
    bytes_.resize(start + text.size());
    char* out = bytes_.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = char(c);
            continue;
        }
        const int b = encoding_ == OwnEncoding::Cp1251 ? cp1251::fromUnicode(c) : -1;
        if (b >= 0) {
            out[i] = char(b);
            continue;
        }
        // Not ASCII and not Windows-1251 (or already UTF-8): finish the text as UTF-8,
        // bringing what was written before over to UTF-8 first when needed.
        bytes_.truncate(start + i);
        if (encoding_ == OwnEncoding::Cp1251) {
            bytes_ = cp1251::decode(bytes_).toUtf8();
            encoding_ = OwnEncoding::Utf8;
        }
        QStringView rest = text.sliced(i);
        // A piece may end in the middle of a pair (a style code of two characters
        // holds half of one); the pair is written whole with the next piece.
        if (rest.back().isHighSurrogate()) {
            pendingHigh_ = rest.back().unicode();
            rest.chop(1);
        }
        bytes_ += rest.toUtf8();
        return;
    }
}

void OwnLineWriter::endLine() {
    if (pendingHigh_ != 0) append(QStringView());
    reserveFor(2);
    const qsizetype n = bytes_.size();
    bytes_.resize(n + 2);
    bytes_[n] = '\r';
    bytes_[n + 1] = '\n';
}

QByteArray OwnLineWriter::take() {
    if (pendingHigh_ != 0) append(QStringView());
    if (encoding_ == OwnEncoding::Cp1251 && misreadAsUtf8(bytes_)) {
        bytes_ = cp1251::decode(bytes_).toUtf8();
        encoding_ = OwnEncoding::Utf8;
    }
    return std::move(bytes_);
}

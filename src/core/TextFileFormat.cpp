/*
 * Turns the bytes of a text file into text plus a description of how it was stored, and turns text
 * back into bytes from that description. Reading tries a byte-order mark, then strict UTF-8, then
 * a guessed code page, with Windows-1251 as the fallback. Decoding and encoding depend on each
 * other: doubtful readings are encoded again and compared with the input, so a change to the
 * encoder also changes which readings are accepted. Line ends are detected but never converted.
 */
#include "core/TextFileFormat.h"

#include "core/CodePage.h"
#include "core/OwnFileText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr QByteArrayView kBomUtf8("\xEF\xBB\xBF", 3);
constexpr QByteArrayView kBomUtf16Le("\xFF\xFE", 2);
constexpr QByteArrayView kBomUtf16Be("\xFE\xFF", 2);
constexpr char kCp1251[] = "windows-1251";

bool isCp1251(const QByteArray& name) { return name.compare(kCp1251, Qt::CaseInsensitive) == 0; }

// The single-byte code pages a guess may settle on; anything else is too unsure.
QByteArray acceptedGuess(const char* detected) {
    static constexpr std::array<const char*, 10> kAccepted = {
        "WINDOWS-1251", "KOI8-R",      "IBM866",       "ISO-8859-5", "MAC-CYRILLIC",
        "WINDOWS-1252", "ISO-8859-1",  "ISO-8859-15",  "KOI8-U",     "IBM855"};
    if (!detected) return {};
    const QByteArray name(detected);
    for (const char* accepted : kAccepted) {
        if (name.compare(accepted, Qt::CaseInsensitive) == 0) {
            // The detector's spelling is replaced by the canonical lower-case name that TextFormat
            // documents.
            if (name.compare("WINDOWS-1251", Qt::CaseInsensitive) == 0) return kCp1251;
            // Qt may have no converter for a listed name; the guess is then dropped and the caller
            // falls back to Windows-1251.
            const QStringDecoder probe(name.constData());
            return probe.isValid() ? name : QByteArray();
        }
    }
    return {};
}

QByteArray guessSingleByte(const QByteArray& bytes) {
    // A sample is enough to tell the code page; the reading is checked whole anyway.
    constexpr qsizetype kSample = 256 * 1024;
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.constData(), size_t(std::min(bytes.size(), kSample)));
    uchardet_data_end(detector);
    QByteArray guess = acceptedGuess(uchardet_get_charset(detector));
    uchardet_delete(detector);
    // Empty covers both a detector without an answer and an answer outside the accepted list.
    return guess.isEmpty() ? QByteArray(kCp1251) : guess;
}

QString decodeWith(const QByteArray& encoding, QByteArrayView bytes) {
    if (isCp1251(encoding)) return cp1251::decode(bytes);
    QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace

// The first break decides, whatever follows: "a\r\nb\nc" gives CrLf, and a "\r" at the very end
// gives Cr.
LineEnd detectLineEnd(const QString& text, LineEnd fallback) {
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'\n') return LineEnd::Lf;
        if (text[k] == u'\r') {
            return k + 1 < text.size() && text[k + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
        }
    }
    return fallback;
}

// Searching bytes is enough because UTF-8 uses values below 0x80 only for ASCII characters, so a
// 0x0A or 0x0D is never part of a longer one.
LineEnd detectLineEnd(QByteArrayView utf8, LineEnd fallback) {
    for (qsizetype k = 0; k < utf8.size(); ++k) {
        if (utf8[k] == '\n') return LineEnd::Lf;
        if (utf8[k] == '\r') return k + 1 < utf8.size() && utf8[k + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return fallback;
}

namespace {

QString decodeUtf16(QByteArrayView body, QStringDecoder::Encoding encoding) {
    // A second mark after the first is a character of the text, not another mark.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(body);
}

bool hasNul(QByteArrayView bytes) { return bytes.indexOf('\0') >= 0; }

// The text editor holds its text as UTF-8: it drops a mark at the very start and
// writes "?" for half a surrogate pair, so such a reading would not save back.
bool editorKeeps(const QString& text) {
    if (text.startsWith(QChar(0xFEFF))) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high half followed by a low half is one character, so both are stepped over. Either
        // half on its own fails the test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A mark is only a hint. If the UTF-8 after it is invalid, the UTF-16 length is odd or the reading
// does not survive the checks, `decoded` stays false and the later branches replace both text and
// format.
DecodedText decodeTextDocument(const QByteArray& bytes) {
    DecodedText out;
    QByteArrayView body(bytes);
    bool decoded = false;
    if (body.startsWith(kBomUtf8) && isValidUtf8(body.sliced(3))) {
        out.format = {"UTF-8", true};
        // fromUtf8 would drop a second mark; it is a character of the text.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
        out.text = decoder.decode(body.sliced(3));
        // For EF BB BF EF BB BF 41 the text starts with a second mark, which the editor would
        // drop. The reading is given up, and as the plain UTF-8 branch excludes marked files, the
        // bytes are read in a code page.
        decoded = editorKeeps(out.text);
    } else if ((body.startsWith(kBomUtf16Le) || body.startsWith(kBomUtf16Be)) && body.size() % 2 == 0) {
        const bool le = body.startsWith(kBomUtf16Le);
        out.format = {le ? "UTF-16LE" : "UTF-16BE", true};
        out.text = decodeUtf16(body.sliced(2), le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // Unpaired surrogates come out as replacement characters: not this reading.
        decoded = editorKeeps(out.text) && encodeTextDocument(out.text, out.format).bytes == bytes;
        // In UTF-16 the letter "A" is the bytes 41 00, so zero bytes are normal and the decoded
        // characters are searched instead.
        if (decoded) out.binary = out.text.contains(QChar(u'\0'));
    }
    if (decoded) {
        // nothing more to find out
    } else if (!body.startsWith(kBomUtf8) && isValidUtf8(body)) {
        out.format = {"UTF-8", false};
        out.text = QString::fromUtf8(body);
    } else {
        out.format = {guessSingleByte(bytes), false};
        out.text = decodeWith(out.format.encoding, body);
        // When a character does not fit, the encoder answers with UTF-8 bytes, so the comparison
        // turns the guess down without a separate test.
        if (!isCp1251(out.format.encoding) && encodeTextDocument(out.text, out.format).bytes != bytes) {
            // Some code pages leave bytes undefined; Windows-1251 maps every one.
            out.format = {kCp1251, false};
            out.text = cp1251::decode(body);
        }
    }
    if (!decoded) out.binary = hasNul(body);
    // Taken from the decoded text, because a break in UTF-16 is two bytes wide.
    out.format.lineEnd = detectLineEnd(out.text);
    return out;
}

DecodedText decodeForEditor(const QByteArray& bytes) {
    // Marked files must go the long way: their mark belongs in `format` and not in the text handed
    // to the editor.
    if (bytes.startsWith(kBomUtf8) || !isValidUtf8(bytes)) return decodeTextDocument(bytes);
    DecodedText out;
    out.format = {"UTF-8", false};
    out.utf8 = bytes;
    out.binary = hasNul(bytes);
    out.format.lineEnd = detectLineEnd(QByteArrayView(bytes));
    return out;
}

// The bytes are moved out and leave a null array behind, so a second call returns at once and
// keeps the text.
void decodeKeptUtf8(DecodedText& text) {
    if (text.utf8.isNull()) return;
    text.text = QString::fromUtf8(std::exchange(text.utf8, QByteArray()));
}

// Tries the wanted format first and returns from inside its branch on success. Reaching the end
// means a character did not fit or Qt has no such converter.
EncodedText encodeTextDocument(const QString& text, const TextFormat& format) {
    EncodedText out;
    out.format = format;
    const QByteArray& enc = format.encoding;
    if (isCp1251(enc)) {
        bool lossless = false;
        out.bytes = cp1251::encode(text, &lossless);
        if (lossless) return out;
    } else if (enc.compare("UTF-8", Qt::CaseInsensitive) == 0) {
        out.bytes = (format.byteOrderMark ? kBomUtf8.toByteArray() : QByteArray()) + text.toUtf8();
        return out;
    } else {
        QStringEncoder encoder(enc.constData(), QStringEncoder::Flag::Stateless);
        if (encoder.isValid()) {
            QByteArray bytes = encoder.encode(text);
            // The encoder writes no mark itself, so it is put in front here. This path skips the
            // round-trip test below; decodeTextDocument makes its own comparison for UTF-16.
            if (format.byteOrderMark && enc.startsWith("UTF-16")) {
                bytes.prepend(enc.endsWith("LE") ? kBomUtf16Le.toByteArray() : kBomUtf16Be.toByteArray());
                out.bytes = bytes;
                return out;
            }
            // Only trust the code page when every character came back unchanged.
            if (!encoder.hasError() && decodeWith(enc, bytes) == text) {
                out.bytes = bytes;
                return out;
            }
        }
    }
    // The returned format must replace the caller's, or the next save would try the old code page
    // again. The line-end style is carried over unchanged.
    out.format.encoding = "UTF-8";
    out.format.byteOrderMark = false;
    out.switchedToUtf8 = true;
    out.bytes = text.toUtf8();
    return out;
}

/*
 * Turns text from outside the program into a form fit for a message, and builds counted phrases.
 * Text is walked one code point at a time, and a code point that could break, hide or reorder the
 * message becomes a hex escape. Raw bytes are first cut into valid UTF-8 runs that take the same
 * path, while a byte that fits no sequence is escaped by its value.
 */
#include "core/MessageText.h"

#include "core/OwnFileText.h"

namespace {

bool needsEscape(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    // Marks that reorder or hide the text around them.
    if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069))
        return true;
    if (c >= 0xD800 && c <= 0xDFFF) return true;  // only lone halves reach here
    // The mask drops the lowest bit, so it matches the last two code points of each plane, such as
    // U+FFFE and U+1FFFF.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

void appendEscaped(QString& out, char32_t c) {
    if (c <= 0xFF)
        out += QStringLiteral("\\x") + QString::number(uint(c), 16).toUpper().rightJustified(2, u'0');
    else
        out += QStringLiteral("\\u") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

}  // namespace

QString escapedForMessage(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            if (needsEscape(code))
                appendEscaped(out, code);
            else
                out.append(text.mid(i, 2));
            ++i;
            continue;
        }
        if (needsEscape(c.unicode()))
            appendEscaped(out, c.unicode());
        else
            out.append(c);
    }
    return out;
}

QString escapedBytesForMessage(QByteArrayView bytes) {
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The longest valid run from here, found by its lead byte's length.
        qsizetype run = i;
        while (run < bytes.size()) {
            const auto lead = static_cast<unsigned char>(bytes[run]);
            // A stray continuation byte gets length 2 here, and isValidUtf8 then refuses it, so
            // the guess need not be exact.
            const qsizetype len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (run + len > bytes.size() || !isValidUtf8(bytes.sliced(run, len))) break;
            run += len;
        }
        out += escapedForMessage(QString::fromUtf8(bytes.sliced(i, run - i)));
        if (run < bytes.size()) {
            appendEscaped(out, static_cast<unsigned char>(bytes[run]));
            // Stepping over the bad byte makes each pass advance, even when the valid run was
            // empty.
            ++run;
        }
        i = run;
    }
    return out;
}

QString countedNoun(qint64 count, QStringView singular, QStringView plural) {
    return QString::number(count) + u' ' + (count == 1 || count == -1 ? singular : plural).toString();
}

/*
 * Converts bytes to hex digits and typed text back to bytes or a position. Both readers share
 * digitValue(), but fromHexDigits() skips what is not a digit while parsePosition() refuses the
 * whole text.
 */
#include "hexmode/HexText.h"

namespace hextext {

namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

}  // namespace

QString toHexDigits(QByteArrayView bytes) {
    return QString::fromLatin1(QByteArray(bytes.data(), bytes.size()).toHex().toUpper());
}

QByteArray fromHexDigits(QStringView text) {
    QByteArray out;
    // Holds the first digit of a pair, or -1 when none is waiting: "4a" stores 4, then appends 4 *
    // 16 + 10 = 74.
    int high = -1;
    for (QChar c : text) {
        const int d = digitValue(c);
        if (d < 0) continue;
        if (high < 0) {
            high = d;
        } else {
            out.append(char(high * 16 + d));
            high = -1;
        }
    }
    return out;
}

std::optional<qint64> parsePosition(QStringView text) {
    text = text.trimmed();
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    } else if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    }
    // Only digits of the base: toLongLong would also take a sign or blanks inside.
    if (text.isEmpty()) return std::nullopt;
    for (QChar c : text) {
        const int d = digitValue(c);
        // "1A" without a prefix fails here, since 10 is not below base 10.
        if (d < 0 || d >= base) return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    // With the digits checked, what fails here is a number beyond qint64.
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace hextext

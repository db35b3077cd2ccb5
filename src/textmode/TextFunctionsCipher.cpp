/*
 * Holds two ciphers: one combines a repeating key with the Windows-1251 byte of each character in
 * place, the other draws characters as pixels coloured by their number in a fixed alphabet. addKey
 * and subtractKey share one loop and differ only in the arithmetic. The order in buildAlphabet
 * fixes the colours, so reordering it changes every picture drawn afterwards.
 */
#include "textmode/TextFunctionsCipher.h"

#include "core/CodePage.h"

#include <QStringList>

namespace textfn {
namespace {

template <class Combine>
void combineWithKey(QString& text, const QByteArray& key, Combine combine) {
    const qsizetype n = key.size();
    if (n == 0) return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = cp1251::fromUnicode(text[i].unicode());
        // A skipped character still uses up its key position, so both directions stay in step.
        if (byte < 0) continue;
        // Position i takes the key byte after the one at i mod n.
        const auto k = static_cast<unsigned char>(key[(i + 1) % n]);
        // The mask wraps the sum to a byte: 0xF0 + 0x6D = 0x15D becomes 0x5D, and 0x5D - 0x6D +
        // 256 gives 0xF0 again.
        text[i] = QChar(cp1251::toUnicode(static_cast<unsigned char>(combine(byte, int(k)) & 0xFF)));
    }
}

// 64 Cyrillic letters, 52 Latin ones, 10 digits, the space, 27 signs and № make 155.
QString buildAlphabet() {
    QString out;
    for (int b = 0xC0; b <= 0xFF; ++b) out += QChar(cp1251::toUnicode(static_cast<unsigned char>(b)));
    for (char16_t c = u'A'; c <= u'Z'; ++c) out += QChar(c);
    for (char16_t c = u'a'; c <= u'z'; ++c) out += QChar(c);
    for (char16_t c = u'0'; c <= u'9'; ++c) out += QChar(c);
    out += u' ';
    // The ASCII signs, less the apostrophe, the square brackets and the braces.
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        const QChar ch(c);
        if (ch.isLetterOrNumber() || QStringView(u"'[]{}").contains(ch)) continue;
        out += ch;
    }
    out += QChar(u'№');
    return out;
}

constexpr QRgb kWhite = 0xFFFFFFFF;

}  // namespace

void addKey(QString& text, const QByteArray& key) {
    combineWithKey(text, key, [](int t, int k) { return t + k; });
}

void subtractKey(QString& text, const QByteArray& key) {
    combineWithKey(text, key, [](int t, int k) { return t - k + 256; });
}

QString accsAlphabet() {
    static const QString alphabet = buildAlphabet();
    return alphabet;
}

int accsColour(QChar c) {
    const qsizetype at = accsAlphabet().indexOf(c);
    // Numbered from 1: black (0) would be taken for ink of no character.
    return at < 0 ? -1 : int(at) + 1;
}

QImage accsPicture(const QString& text, int columns) {
    const QStringList lines = text.split(QStringLiteral("\n"));
    // At least one pixel wide, so the image is valid even when `columns` is 0 or less; the loop
    // then draws nothing.
    QImage picture(std::max(columns, 1), int(lines.size()) + 2, QImage::Format_RGB32);
    picture.fill(kWhite);
    for (int y = 0; y < lines.size(); ++y) {
        QString line = lines[y];
        if (line.endsWith(u'\r')) line.chop(1);
        for (int x = 0; x < line.size() && x < columns; ++x) {
            const int colour = accsColour(line[x]);
            if (colour >= 0) picture.setPixel(x, y + 2, 0xFF000000u | QRgb(colour));
        }
    }
    return picture;
}

}  // namespace textfn

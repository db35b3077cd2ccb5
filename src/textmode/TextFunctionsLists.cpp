/*
 * Makes ready-made texts (letter rows, code page characters, a random password) and joins lines
 * onto an existing text. The functions only return strings; putting them in place is left to the
 * caller.
 */
#include "textmode/TextFunctionsLists.h"

#include "core/CodePage.h"

#include <QRandomGenerator>

namespace textfn {
namespace {

constexpr int kMaxPasswordLength = 19;

QString row(QChar first, int count, int step) {
    QString out;
    for (int i = 0; i < count; ++i) {
        out += QChar(first.unicode() + i * step);
        out += u' ';
    }
    return out;
}

}  // namespace

QString letterRows(const QString& lineBreak) {
    const QChar capitalA(cp1251::toUnicode(0xC0));
    const QChar capitalYa(cp1251::toUnicode(0xDF));
    // Both alphabets are unbroken runs of code points. U+0410 to U+042F is 32 letters, so Ё at
    // U+0401 is not among them.
    return row(u'A', 26, 1) + lineBreak + row(u'Z', 26, -1) + QStringLiteral("  Letters: 26") + lineBreak +
           row(capitalA, 32, 1) + lineBreak + row(capitalYa, 32, -1) + QStringLiteral("  Letters: 32");
}

QString ansiSymbols() {
    QString out;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 32; b <= 255; ++b) {
        out += QChar(cp1251::toUnicode(static_cast<unsigned char>(b)));
        out += u' ';
    }
    return out;
}

QString password(const RandomBelow& draw) {
    // A password wants a source nobody can predict, never one seeded from the clock.
    const RandomBelow below =
        draw ? draw : [](quint32 bound) { return QRandomGenerator::system()->bounded(bound); };
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // below(19) gives 0 to 18, so the length is 1 to 19.
    const int length = 1 + int(below(kMaxPasswordLength));
    QString out;
    for (int i = 0; i < length; ++i) out += letters.at(below(quint32(letters.size())));
    return out;
}

QString withLinesAdded(const QString& text, const QStringList& lines, const QString& lineBreak) {
    QString out = text;
    // An empty text gets no break first, or the result would open with a blank line.
    if (!out.isEmpty() && !out.endsWith(u'\n') && !out.endsWith(u'\r')) out += lineBreak;
    for (const QString& line : lines) out += line + lineBreak;
    return out;
}

}  // namespace textfn

/*
 * Finds the characters of a text that its document's encoding cannot store, and gives the encoding
 * a short label. Unicode encodings are taken to hold everything; Windows-1251 is asked through its
 * own table and other code pages through a trial conversion.
 */
#include "core/TextEncodingFit.h"

#include "core/CodePage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool isUnicode(const QByteArray& encoding) {
    return encoding.startsWith("UTF-") || encoding.startsWith("utf-");
}

}  // namespace

QString charactersNotHeld(const QString& text, const TextFormat& format, int max) {
    const QByteArray& enc = format.encoding;
    if (isUnicode(enc)) return {};
    const bool cp1251 = enc.compare("windows-1251", Qt::CaseInsensitive) == 0;
    QStringEncoder encoder(enc.constData(), QStringEncoder::Flag::Stateless);
    QStringDecoder decoder(enc.constData(), QStringDecoder::Flag::Stateless);
    auto holds = [&](const QString& ch) {
        // A surrogate pair has size 2 and so never fits; a negative code means the table has no
        // byte for the character.
        if (cp1251) return ch.size() == 1 && cp1251::fromUnicode(ch[0].unicode()) >= 0;
        // With no converter for the encoding, every character counts as not held, up to `max`.
        if (!encoder.isValid() || !decoder.isValid()) return false;
        const QByteArray bytes = encoder.encode(ch);
        // The way back is compared too, so a character replaced by a similar one is not taken as
        // held.
        return !encoder.hasError() && decoder.decode(bytes) == ch;
    };
    QString found;
    int count = 0;
    QHash<char32_t, bool> checked;  // a text repeats its characters: each is tried once
    for (qsizetype i = 0; i < text.size() && count < max; ++i) {
        // One character: a surrogate pair is taken whole.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString ch = text.mid(i, length);
        i += length - 1;
        const char32_t code = ch.toUcs4().value(0);
        if (checked.contains(code)) continue;
        const bool held = holds(ch);
        checked.insert(code, held);
        if (held) continue;
        found += ch;
        ++count;
    }
    return found;
}

// "windows-1252" loses its first 8 characters and becomes "cp1252"; a byte-order mark shows only
// for UTF-8.
QString encodingLabel(const TextFormat& format) {
    const QByteArray& enc = format.encoding;
    if (enc.compare("UTF-8", Qt::CaseInsensitive) == 0)
        return format.byteOrderMark ? QStringLiteral("UTF-8 BOM") : QStringLiteral("UTF-8");
    if (isUnicode(enc)) return QString::fromLatin1(enc.toUpper());
    // The Windows code pages by their short names, as editors show them.
    if (enc.startsWith("windows-") || enc.startsWith("WINDOWS-")) return QStringLiteral("cp") + QString::fromLatin1(enc.mid(8));
    return QString::fromLatin1(enc.toUpper());
}

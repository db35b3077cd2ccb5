/*
 * Splits clipboard text into lines and cuts it to the room a cell has.
 */
#include "tableeditor/PastedText.h"

#include <QLocale>

namespace pastedtext {

QStringList splitLines(const QString& text) {
    if (text.isEmpty()) return {};
    QString unified = text;
    // Pairs go first; replacing lone CRs before them would make two line ends of one.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(u'\r', u'\n');
    // Only one end is removed: "a\n\n" keeps an empty second line.
    if (unified.endsWith(u'\n')) unified.chop(1);
    return unified.split(u'\n');
}

QString clipped(const QString& text, int room) {
    if (room <= 0) return {};
    if (text.size() <= room) return text;
    qsizetype n = room;
    if (text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

QString clippedMessage(qsizetype length, qsizetype kept) {
    const QLocale c = QLocale::c();
    return QStringLiteral("The pasted text has %1 characters, more than a cell holds: only its first %2 were pasted")
        .arg(c.toString(length), c.toString(kept));
}

}  // namespace pastedtext

#include "viewers/ReadWrap.h"

#include <algorithm>

QList<int> wrapLine(QStringView line, int width, const CharWidth& charWidth) {
    QList<int> starts{0};
    // Even a page narrower than one character shows the text, a character a line.
    width = std::max(width, 1);
    int start = 0;
    double used = 0;
    int breakAfterBlank = -1;  // where the display line would end at the last blank
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const double w = charWidth(c);
        while (used + w > width && i > start && c != u' ') {
            // A blank that fits ends the line after it; otherwise the word is cut here.
            const int next = breakAfterBlank > start ? breakAfterBlank : i;
            starts.append(next);
            start = next;
            used = 0;
            for (int j = start; j < i; ++j) used += charWidth(line[j]);
            breakAfterBlank = -1;
        }
        used += w;
        // Blanks hang past the edge rather than starting the next line.
        if (c == u' ') breakAfterBlank = i + 1;
    }
    return starts;
}

QString pieceText(QStringView line, const QList<int>& starts, int piece) {
    if (piece < 0 || piece >= starts.size()) return {};
    const int from = starts[piece];
    const int to = piece + 1 < starts.size() ? starts[piece + 1] : int(line.size());
    return line.mid(from, to - from).toString();
}

QString readableLine(const QString& line) {
    if (!line.contains(u'\t')) return line;
    QString out = line;
    out.replace(u'\t', QString(kReadTabBlanks, u' '));
    return out;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// How wide a character is drawn, as QFontMetricsF::horizontalAdvance says: in
// fractions of a pixel, since whole pixels summed over a line of a small font fall
// short of the drawn line by a tenth and more.
using CharWidth = std::function<double(QChar)>;

// Where the display lines of one line of the text begin when it is broken to fit
// `width`: after the last blank that still fits, or inside a word too long for a
// line of its own. Always at least one display line, the first at 0.
QList<int> wrapLine(QStringView line, int width, const CharWidth& charWidth);

// The display line `piece` of `line`, as wrapLine broke it; empty past the last.
QString pieceText(QStringView line, const QList<int>& starts, int piece);

// Tabs are drawn as this many blanks: a font has no width for them.
inline constexpr int kReadTabBlanks = 4;
QString readableLine(const QString& line);

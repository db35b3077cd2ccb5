#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text editor lays out a whole line to draw any part of it or to move the
// caret along it, so its cost grows with the longest line: a keystroke in a line
// of a million characters takes seconds. Documents with such lines are shown in
// a lighter way so that the window keeps answering; the text itself is untouched.
enum class LongLines {
    None,      // ordinary text
    Plain,     // no highlighting and no scroll-width tracking: both measure the line again
    ViewOnly,  // also not editable: every edit would lay the whole line out again
};

inline constexpr qsizetype kPlainLineChars = 32 * 1024;
inline constexpr qsizetype kViewOnlyLineChars = 512 * 1024;

// Characters in the longest line; CR, LF and CR LF end a line.
qsizetype longestLineLength(QStringView text);

LongLines longLinesFor(QStringView text);
// The same for a text kept as UTF-8; a character is a code point here.
qsizetype longestLineLengthUtf8(QByteArrayView utf8);
LongLines longLinesForUtf8(QByteArrayView utf8);
// How a text whose longest line has `characters` characters is shown.
LongLines longLinesForLength(qsizetype characters);

// The longest line of a UTF-8 text that comes in pieces, as longestLineLengthUtf8
// counts it over the whole. A piece ends between two characters, never inside one.
class LongestLineScan {
public:
    void add(QByteArrayView piece);
    qsizetype longest() const { return longest_ > current_ ? longest_ : current_; }

private:
    qsizetype longest_ = 0;
    qsizetype current_ = 0;  // characters of the line still open at the end of the last piece
};

// The status line's note on why the document is shown as it is; empty for ordinary text.
QString longLinesNote(LongLines mode);

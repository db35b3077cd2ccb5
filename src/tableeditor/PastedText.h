#pragma once

#include "mosa/MosaFile.h"

#include <QString>
#include <QStringList>

// Text that comes from the clipboard, from this program or any other, on its way
// into cells.
namespace pastedtext {

// The most characters one cell's text may have: in either encoding a table is
// saved in (Windows-1251 or UTF-8, at most three bytes for a character of the
// text) it stays within one line of the file that the table's reader accepts.
inline constexpr int kMaxCellLength = int(mosafile::kMaxLineBytes / 3);

// The lines of a text: CR LF, a lone CR and LF all end a line, and a line end at the
// very end only ends the last line. An empty text has no lines.
QStringList splitLines(const QString& text);

// At most `room` characters of `text`, never half of a character that takes two.
QString clipped(const QString& text, int room);

// The message for text that did not fit whole: `kept` of `length` characters.
QString clippedMessage(qsizetype length, qsizetype kept);

}  // namespace pastedtext

#pragma once

#include "core/LongLines.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <vector>

// The editor control lays a line out whole before it draws any of it or moves the
// caret on it: for a line of ten megabytes that is seconds of a frozen window, and
// again after every scroll. A line too long to edit (see LongLines::ViewOnly) is
// therefore shown cut into rows of at most kLongLineRowChars characters, each of
// which is laid out in a moment. The cuts are breaks the editor shows but the text
// does not hold: RowBreaks says where they are, so that the text, its line numbers
// and what is copied out of it stay the file's own.
inline constexpr qsizetype kLongLineRowChars = 250;

// Where the shown text has breaks of its own.
struct RowBreaks {
    std::vector<qsizetype> bytes;  // offset of each inserted line feed in the shown text, ascending
    std::vector<qsizetype> rows;   // the shown line each inserted break begins, ascending

    bool empty() const { return bytes.empty(); }
    // The line of the text a shown line belongs to (both counted from 0).
    qsizetype textLine(qsizetype shownLine) const;
    // Whether a shown line goes on with the line above it rather than starting one.
    bool continues(qsizetype shownLine) const;
    // The first shown line of a line of the text.
    qsizetype shownLine(qsizetype textLine) const;
    // The text between two offsets of the shown text, without the inserted breaks.
    QByteArray textBetween(QByteArrayView shown, qsizetype from, qsizetype to) const;
    QByteArray text(QByteArrayView shown) const { return textBetween(shown, 0, shown.size()); }
};

// Cuts the lines longer than `longFrom` characters of a UTF-8 text that comes in
// pieces (each ending between two characters) into rows of at most `rowChars`
// characters, preferring to cut after a blank in the row's second half so that
// words stay whole. Shorter lines pass as they are. What is to be shown goes to
// the sink in order; a sink that returns false stops the cutting.
class LongLineCutter {
public:
    using Sink = std::function<bool(QByteArrayView)>;
    explicit LongLineCutter(Sink sink, qsizetype longFrom = kViewOnlyLineChars,
                            qsizetype rowChars = kLongLineRowChars);
    bool add(QByteArrayView piece);
    // Hands over the line still open at the end; call once, after the last piece.
    bool finish();
    const RowBreaks& breaks() const { return breaks_; }
    RowBreaks takeBreaks() { return std::move(breaks_); }

private:
    bool handOn(QByteArrayView bytes);
    bool cutRow();
    bool addToLongLine(QByteArrayView bytes);
    bool endLine(QByteArrayView lineEnd);

    Sink sink_;
    qsizetype longFrom_;
    qsizetype rowChars_;
    RowBreaks breaks_;
    qsizetype shownBytes_ = 0;  // bytes handed to the sink
    qsizetype shownLine_ = 0;   // the shown line being written
    QByteArray held_;           // the open line, while it may still be an ordinary one
    qsizetype heldChars_ = 0;
    bool cutting_ = false;      // the open line is a long one: it goes out row by row
    QByteArray row_;            // the row being filled in a long line
    qsizetype rowCount_ = 0;    // its characters
    bool afterCr_ = false;      // the last byte was a CR, whose LF would end no second line
};

// A whole text as shown: the same bytes, without a copy, when no line is long.
struct ShownText {
    QByteArray shown;
    RowBreaks breaks;
};
ShownText cutLongLines(const QByteArray& utf8, qsizetype longFrom = kViewOnlyLineChars,
                       qsizetype rowChars = kLongLineRowChars);

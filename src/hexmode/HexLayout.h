#pragma once

#include "hexmode/HexOptions.h"

#include <QPoint>
#include <QString>

// Where things are on the hex grid, in pixels, for a font of fixed width: the
// offsets, the hex columns (grouped by the column width) and the character
// column. Computed without painting, so that clicks and drawing agree.
class HexLayout {
public:
    static constexpr int kMargin = 4;  // left of the offsets, and between the areas

    HexLayout(const HexOptions& options, int charWidth, int lineHeight, qint64 dataSize);

    int lineSize() const { return lineSize_; }
    int lineHeight() const { return lineHeight_; }
    // Lines of the document: one more when the last is full, for the caret at the end.
    qint64 lineCount() const { return dataSize_ / lineSize_ + 1; }

    // The offset column's text for a line starting at `offset` (with its ":"), or
    // empty when offsets are hidden.
    QString offsetText(qint64 offset) const;
    int hexX(int column) const;   // left of the byte's two digits
    int charX(int column) const;  // left of the byte's letter
    int hexWidth() const { return 2 * charWidth_; }
    int charWidth() const { return charWidth_; }
    int hexAreaEnd() const { return hexX(lineSize_ - 1) + hexWidth(); }
    int charAreaStart() const { return charStart_; }
    int totalWidth() const { return charX(lineSize_ - 1) + charWidth_ + kMargin; }
    // The column's group (odd and even groups are drawn in different colours).
    int groupOf(int column) const { return column / columnWidth_; }

    struct Hit {
        int column = 0;  // byte within the line
        bool inCharColumn = false;
    };
    // The byte column under an x position.
    Hit hitColumn(int x) const;

private:
    HexOptions options_;
    int lineSize_;
    int columnWidth_;
    int charWidth_;
    int lineHeight_;
    qint64 dataSize_;
    int offsetDigits_ = 0;
    int hexStart_ = 0;
    int charStart_ = 0;
};

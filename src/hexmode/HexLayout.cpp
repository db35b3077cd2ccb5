/*
 * Works out the x positions of the grid once, in the constructor, from left to right: offsets, hex
 * digits, letters. Drawing positions and the hit test read the same stored starts, so a click
 * finds the byte painted there. Sizes below one are raised to one, which keeps the divisions
 * valid.
 */
#include "hexmode/HexLayout.h"

#include <algorithm>

namespace {

int baseOf(OffsetDisplay d) {
    switch (d) {
        case OffsetDisplay::Dec:
            return 10;
        case OffsetDisplay::Octal:
            return 8;
        default:
            return 16;
    }
}

}  // namespace

HexLayout::HexLayout(const HexOptions& options, int charWidth, int lineHeight, qint64 dataSize)
    : options_(options),
      lineSize_(std::max(1, options.lineSize)),
      columnWidth_(std::max(1, options.columnWidth)),
      charWidth_(std::max(1, charWidth)),
      lineHeight_(std::max(1, lineHeight)),
      dataSize_(std::max<qint64>(0, dataSize)) {
    int x = kMargin;
    if (options_.offsets != OffsetDisplay::None) {
        // Wide enough for the last offset, and never fewer than eight digits, so
        // that the columns stay put while a small file grows.
        const qint64 last = std::max<qint64>(0, dataSize_);
        offsetDigits_ = std::max(8, int(QString::number(last, baseOf(options_.offsets)).size()));
        x += (offsetDigits_ + 1) * charWidth_ + 2 * kMargin;
    }
    hexStart_ = x;
    // hexAreaEnd() reads hexStart_, so that has to be set first. With letters 9 wide, 8 offset
    // digits and 16 bytes in pairs, hexStart_ is 93, the hex area ends at 444 and the letters
    // start at 462.
    charStart_ = hexAreaEnd() + 2 * charWidth_;
}

QString HexLayout::offsetText(qint64 offset) const {
    if (options_.offsets == OffsetDisplay::None) return QString();
    const QString digits = QString::number(offset, baseOf(options_.offsets)).toUpper();
    return digits.rightJustified(offsetDigits_, u'0') + u':';
}

int HexLayout::hexX(int column) const {
    // A blank of one letter between groups of `columnWidth` bytes.
    return hexStart_ + column * 2 * charWidth_ + (column / columnWidth_) * charWidth_;
}

int HexLayout::charX(int column) const {
    return charStart_ + column * charWidth_;
}

HexLayout::Hit HexLayout::hitColumn(int x) const {
    if (x >= charStart_ - charWidth_) {
        const int column = std::clamp((x - charStart_) / charWidth_, 0, lineSize_ - 1);
        return {x < charStart_ ? 0 : column, true};
    }
    // Going from the right, the first column starting at or before x wins, so the blank after a
    // group counts for the byte before it.
    for (int c = lineSize_ - 1; c >= 0; --c) {
        if (x >= hexX(c)) return {c, false};
    }
    return {0, false};
}

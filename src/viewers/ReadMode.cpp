/*
 * Turns a text into pages of display lines and moves the reader's place through them. A place is a
 * line of the text plus a piece of that line, and lines are broken on demand and cached. setWrap()
 * must come before page() for the breaks to fit the drawing, and page() records whether the end
 * was shown, which scroll() relies on.
 */
#include "viewers/ReadMode.h"

#include "viewers/ReadPageLayout.h"

#include <algorithm>

namespace {
// Lines broken are kept for scrolling back and forth over them; this many at most.
constexpr int kKeptWraps = 1024;
constexpr int kSmallestZoom = 1;
}  // namespace

void ReadMode::enter() {
    state.readPosition = {};
    state.readZoom = readpage::kStartZoom;
    state.readLinesShown = 0;
    state.readLastLine = 0;
    endShown_ = false;
    wraps_.clear();
}

void ReadMode::setWrap(int width, CharWidth charWidth, int fontKey) {
    // The width function itself is not compared, so a different measure must come with a different
    // fontKey or the old breaks stay.
    if (width == width_ && fontKey == fontKey_) return;
    width_ = std::max(width, 1);
    charWidth_ = std::move(charWidth);
    fontKey_ = fontKey;
    wraps_.clear();
}

int ReadMode::lineCount() const {
    // A final line end ends the last line; it starts no empty one.
    const int n = text_.lineCount();
    if (n > 0 && text_.line(n - 1).isEmpty()) return n - 1;
    return n;
}

// The reference holds only until the next call, which may empty or regrow the cache.
const QList<int>& ReadMode::starts(int index) {
    auto it = wraps_.find(index);
    if (it != wraps_.end()) return *it;
    if (wraps_.size() >= kKeptWraps) wraps_.clear();
    return *wraps_.insert(index, wrapLine(readableLine(text_.line(index)), width_, charWidth_));
}

int ReadMode::pieces(int index) {
    return int(starts(index).size());
}

// Brings a place back into the text after an edit or a new wrap: past the end it becomes the last
// piece of the last line. It counts on each line having at least one piece.
DisplayLine ReadMode::clamped(DisplayLine at) {
    const int count = lineCount();
    if (count == 0 || at.line < 0) return {};
    if (at.line >= count) at = {count - 1, pieces(count - 1) - 1};
    at.piece = std::clamp(at.piece, 0, pieces(at.line) - 1);
    return at;
}

ReadPageLines ReadMode::page(int room) {
    ReadPageLines page;
    page.lineCount = lineCount();
    state.readPosition = clamped(state.readPosition);
    DisplayLine at = state.readPosition;
    endShown_ = page.lineCount == 0;
    for (int shown = 0; shown < room && at.line < page.lineCount; ++shown) {
        const QString line = readableLine(text_.line(at.line));
        const QList<int>& lineStarts = starts(at.line);
        page.lines.append(pieceText(line, lineStarts, at.piece));
        page.lastLine = at.line;
        if (at.piece + 1 < lineStarts.size()) {
            ++at.piece;
        } else {
            // Set only once the last piece of the last line is drawn, so a long last line cut off
            // by the page can still be scrolled.
            endShown_ = at.line + 1 == page.lineCount;
            at = {at.line + 1, 0};
        }
    }
    state.readLinesShown = int(page.lines.size());
    state.readLastLine = page.lastLine;
    return page;
}

ReadMode::Step ReadMode::scroll(int displayLines) {
    DisplayLine at = clamped(state.readPosition);
    const int count = lineCount();
    if (displayLines > 0) {
        if (endShown_ || count == 0) return Step::TheEnd;
        // Steps one piece at a time: from piece 1 of a three-piece line, 2 steps lead to piece 2,
        // then to piece 0 of the next line.
        for (int i = 0; i < displayLines; ++i) {
            if (at.piece + 1 < pieces(at.line))
                ++at.piece;
            else if (at.line + 1 < count)
                at = {at.line + 1, 0};
            else
                break;
        }
    } else {
        for (int i = 0; i < -displayLines; ++i) {
            if (at.piece > 0)
                --at.piece;
            else if (at.line > 0)
                at = {at.line - 1, pieces(at.line - 1) - 1};
            else
                break;
        }
    }
    if (at == state.readPosition) return Step::Nothing;
    state.readPosition = at;
    return Step::Moved;
}

void ReadMode::setZoom(int points) {
    // The breaks stay until setWrap() brings the new font's key.
    state.readZoom = std::max(points, kSmallestZoom);
}

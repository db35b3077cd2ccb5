#pragma once

#include "viewers/ReadText.h"
#include "viewers/ReadWrap.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The reader's place and zoom while the page area shows the text as a paper page.
struct ReadState {
    DisplayLine readPosition;  // the first display line drawn
    int readZoom = 8;          // the text's size in points
    int readLinesShown = 0;    // how many lines the last page drew
    int readLastLine = 0;      // the text's line the last page ended in; 0 when it drew none
    int readFullScreen = 0;
};

// What one page shows, from the reader's place on.
struct ReadPageLines {
    QStringList lines;
    int lastLine = 0;   // the text's line of the last display line drawn (from 0)
    int lineCount = 0;  // the text's lines, a last empty line (after the final line end) not counted
};

// Read mode's decisions: the text broken into display lines only where a page is
// drawn (a line at a time, at the width and in the font it is drawn in), and the
// reader's place moved by display lines, never before the text's start nor past
// its last line.
class ReadMode {
public:
    enum class Step { Moved, TheEnd, Nothing };

    explicit ReadMode(const ReadText& text) : text_(text) {}

    ReadState state;

    // The text from its start, at the starting zoom.
    void enter();
    // Lines are broken to `width` with `charWidth`; `fontKey` names the font, so a
    // new zoom breaks them again.
    void setWrap(int width, CharWidth charWidth, int fontKey);
    // The display lines of the page that has room for `room` lines.
    ReadPageLines page(int room);
    // Forward (positive) or back by display lines. Forward from a page that showed
    // the text's end is the end; back from the start does nothing.
    Step scroll(int displayLines);
    // The zoom strip: the text's size changes, the place in the text stays.
    void setZoom(int points);

    // The text was edited: its lines are broken again where they are drawn.
    void textChanged() { wraps_.clear(); }

    int lineCount() const;
    // How many display lines line `index` is broken into.
    int pieces(int index);

private:
    const QList<int>& starts(int index);
    DisplayLine clamped(DisplayLine at);

    const ReadText& text_;
    int width_ = 1;
    CharWidth charWidth_ = [](QChar) { return 1.0; };
    int fontKey_ = 0;
    QHash<int, QList<int>> wraps_;  // the lines broken lately, by index
    bool endShown_ = false;
};

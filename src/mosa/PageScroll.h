#pragma once

#include <QString>

// The page's scroll offsets and the steps that move them. Offsets are 0 at the
// top-left and negative when the page is scrolled right or down.
struct PageScroll {
    static constexpr int kArrowStep = 25;
    static constexpr int kWheelStep = 100;

    int scrollX = 0;
    int scrollY = 0;

    // Arrow steps (also the repeat timer's); each moves only while there is room.
    bool stepDown(int pageHeight, int surfaceHeight);
    bool stepUp();
    bool stepRight(int pageWidth, int surfaceWidth);
    bool stepLeft();
    // Runs the step that a repeat word names ("down", "up", "left", "right").
    bool step(const QString& direction, int pageWidth, int pageHeight, int surfaceWidth, int surfaceHeight);

    // The wheel moves 100 pixels; it stops exactly at the end and never above the top.
    bool wheelDown(int pageHeight, int surfaceHeight);
    bool wheelUp();

    // The farthest the page scrolls: its far edge meets the surface's far edge.
    static int endX(int pageWidth, int surfaceWidth);
    static int endY(int pageHeight, int surfaceHeight);
    // Moves to an offset, kept between the top (left) and the end; true when it moved.
    bool scrollXTo(int x, int pageWidth, int surfaceWidth);
    bool scrollYTo(int y, int pageHeight, int surfaceHeight);

    // Page Down and Page Up: a surface height less some overlap, stopping at the ends.
    static constexpr int kPageKeyOverlap = 100;
    bool pageDown(int pageHeight, int surfaceHeight);
    bool pageUp(int pageHeight, int surfaceHeight);

    // A press on a scroll-bar track beside the thumb: one screen of the page (what
    // the frame leaves visible) towards the press, stopping at the ends.
    static constexpr int kFrameSize = 45;  // the number band and the scroll bar
    bool trackVertical(bool forward, int pageHeight, int surfaceHeight);
    bool trackHorizontal(bool forward, int pageWidth, int surfaceWidth);
};

// Where dragging a scroll-bar thumb by `delta` pixels puts the page, when the
// drag began at offset `startScroll`: the thumb moves `trackLength` pixels over
// the `pageSize` of the page. Not yet kept between the ends.
int thumbDragOffset(int startScroll, int delta, int pageSize, int trackLength);

// What a right-button stroke on the page asks for, by how far it went.
enum class PageStroke { OpenPanel, Back, TableMenu, CloseWindow };
PageStroke classifyStroke(int dx, int dy);

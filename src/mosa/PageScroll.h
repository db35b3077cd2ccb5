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

    // A click on the vertical track at surface height y.
    void verticalTrack(int y, int pageHeight, int surfaceHeight, int headerHeight, int upHeight, int downHeight);
};

// What a right-button stroke on the page asks for, by how far it went.
enum class PageStroke { OpenPanel, Back, TableMenu, CloseWindow };
PageStroke classifyStroke(int dx, int dy);

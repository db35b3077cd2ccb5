/*
 * Moves the page's two offsets and reports with true or false whether a step was made. An offset
 * runs from 0 down to the negative end, so moving right or down subtracts. The arrow and wheel
 * steps test the room themselves, while the page keys and the scroll-bar track work out a distance
 * and leave the limits to scrollXTo() and scrollYTo(). Two free functions turn a thumb drag into
 * an offset and a mouse stroke into a command.
 */
#include "mosa/PageScroll.h"

#include <algorithm>
#include <climits>

bool PageScroll::stepDown(int pageHeight, int surfaceHeight) {
    if (-scrollY >= pageHeight - surfaceHeight) return false;
    scrollY -= kArrowStep;
    return true;
}

bool PageScroll::stepUp() {
    if (scrollY >= 0) return false;
    scrollY += kArrowStep;
    return true;
}

bool PageScroll::stepRight(int pageWidth, int surfaceWidth) {
    if (-scrollX >= pageWidth - surfaceWidth) return false;
    scrollX -= kArrowStep;
    return true;
}

bool PageScroll::stepLeft() {
    if (scrollX >= 0) return false;
    scrollX += kArrowStep;
    return true;
}

bool PageScroll::step(const QString& direction, int pageWidth, int pageHeight, int surfaceWidth,
                      int surfaceHeight) {
    if (direction == u"down") return stepDown(pageHeight, surfaceHeight);
    if (direction == u"up") return stepUp();
    if (direction == u"right") return stepRight(pageWidth, surfaceWidth);
    if (direction == u"left") return stepLeft();
    return false;
}

bool PageScroll::wheelDown(int pageHeight, int surfaceHeight) {
    if (pageHeight <= surfaceHeight) return false;
    // With a page of 1000 and a surface of 700 the end is -300: from -250 only 50 pixels remain,
    // so the page lands on -300, while from -150 it takes the full 100 to -250.
    const int end = -(pageHeight - surfaceHeight);
    if (scrollY == end) return false;
    scrollY = (scrollY - end < kWheelStep) ? end : scrollY - kWheelStep;
    return true;
}

bool PageScroll::wheelUp() {
    // Anything nearer than two wheel steps goes straight to the top: -199 becomes 0, but -200
    // becomes -100.
    if (scrollY > -2 * kWheelStep && scrollY < 0) {
        scrollY = 0;
        return true;
    }
    if (scrollY <= -2 * kWheelStep) {
        scrollY += kWheelStep;
        return true;
    }
    return false;
}

int PageScroll::endX(int pageWidth, int surfaceWidth) {
    // A page smaller than the surface ends at 0, which also keeps the lower bound of std::clamp
    // from exceeding its upper bound.
    return std::min(0, surfaceWidth - pageWidth);
}
int PageScroll::endY(int pageHeight, int surfaceHeight) {
    return std::min(0, surfaceHeight - pageHeight);
}

bool PageScroll::scrollXTo(int x, int pageWidth, int surfaceWidth) {
    const int before = scrollX;
    scrollX = std::clamp(x, endX(pageWidth, surfaceWidth), 0);
    return scrollX != before;
}

bool PageScroll::scrollYTo(int y, int pageHeight, int surfaceHeight) {
    const int before = scrollY;
    scrollY = std::clamp(y, endY(pageHeight, surfaceHeight), 0);
    return scrollY != before;
}

bool PageScroll::pageDown(int pageHeight, int surfaceHeight) {
    // The minimum of one arrow step keeps the distance positive on a very low surface: 600 gives
    // 500, 110 gives 25.
    return scrollYTo(scrollY - std::max(kArrowStep, surfaceHeight - kPageKeyOverlap), pageHeight,
                     surfaceHeight);
}

bool PageScroll::pageUp(int pageHeight, int surfaceHeight) {
    return scrollYTo(scrollY + std::max(kArrowStep, surfaceHeight - kPageKeyOverlap), pageHeight,
                     surfaceHeight);
}

bool PageScroll::trackVertical(bool forward, int pageHeight, int surfaceHeight) {
    const int screen = std::max(kArrowStep, surfaceHeight - kFrameSize);
    return scrollYTo(scrollY + (forward ? -screen : screen), pageHeight, surfaceHeight);
}

bool PageScroll::trackHorizontal(bool forward, int pageWidth, int surfaceWidth) {
    const int screen = std::max(kArrowStep, surfaceWidth - kFrameSize);
    return scrollXTo(scrollX + (forward ? -screen : screen), pageWidth, surfaceWidth);
}

int thumbDragOffset(int startScroll, int delta, int pageSize, int trackLength) {
    if (trackLength <= 0) return startScroll;
    // Multiplied in 64 bits, since delta times page size can overflow an int. A drag of 30 on a
    // track of 500 over a page of 2000 moves 120, so -100 becomes -220.
    const qint64 moved = qint64(delta) * pageSize / trackLength;
    return int(std::clamp<qint64>(startScroll - moved, INT_MIN / 2, 0));
}

PageStroke classifyStroke(int dx, int dy) {
    // The order decides diagonals: up wins over left, so (-150, -150) opens the panel. Closing
    // needs both right and down, so (150, 50) still gives the table menu.
    if (dy <= -101) return PageStroke::OpenPanel;
    if (dx <= -101) return PageStroke::Back;
    if (dx < 101 || dy < 101) return PageStroke::TableMenu;
    return PageStroke::CloseWindow;
}

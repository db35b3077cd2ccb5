#include "mosa/PageScroll.h"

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

bool PageScroll::step(const QString& direction, int pageWidth, int pageHeight, int surfaceWidth, int surfaceHeight) {
    if (direction == u"down") return stepDown(pageHeight, surfaceHeight);
    if (direction == u"up") return stepUp();
    if (direction == u"right") return stepRight(pageWidth, surfaceWidth);
    if (direction == u"left") return stepLeft();
    return false;
}

bool PageScroll::wheelDown(int pageHeight, int surfaceHeight) {
    if (pageHeight <= surfaceHeight) return false;
    const int end = -(pageHeight - surfaceHeight);
    if (scrollY == end) return false;
    scrollY = (scrollY - end < kWheelStep) ? end : scrollY - kWheelStep;
    return true;
}

bool PageScroll::wheelUp() {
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

void PageScroll::verticalTrack(int y, int pageHeight, int surfaceHeight, int headerHeight, int upHeight,
                               int downHeight) {
    const int track = surfaceHeight - headerHeight - upHeight - downHeight - 20;
    if (track <= 0) return;
    scrollY = -(pageHeight / track) * (y - headerHeight - upHeight);
    if (scrollY > 0) scrollY = 0;
}

PageStroke classifyStroke(int dx, int dy) {
    if (dy <= -101) return PageStroke::OpenPanel;
    if (dx <= -101) return PageStroke::Back;
    if (dx < 101 || dy < 101) return PageStroke::TableMenu;
    return PageStroke::CloseWindow;
}

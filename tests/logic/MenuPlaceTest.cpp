// Where a menu opened by a key stands: at its anchor, moved only as far as the
// window's edges require.
#include "app/MenuPlace.h"

#include <gtest/gtest.h>

TEST(MenuPlace, StaysAtItsAnchorUnlessAnEdgeOfTheWindowPushesItBack) {
    const QRect window(100, 50, 800, 600);  // right edge x 899, bottom y 649
    struct Case {
        QPoint anchor;
        QSize menu;
        QPoint placed;
    };
    const Case cases[] = {
        {{300, 200}, {150, 200}, {300, 200}},  // room enough
        {{850, 200}, {150, 200}, {750, 200}},  // past the right edge
        {{300, 600}, {150, 200}, {300, 450}},  // past the bottom
        {{880, 640}, {150, 200}, {750, 450}},  // both
        {{0, 0}, {150, 200}, {100, 50}},       // left of and above the window (the screen's corner)
        {{300, 200}, {150, 900}, {300, 50}},   // taller than the window: its top stays in sight
        {{300, 200}, {1000, 100}, {100, 200}}, // wider than the window: its left stays in sight
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuPlaceInside(c.anchor, c.menu, window), c.placed)
            << c.anchor.x() << "," << c.anchor.y() << " " << c.menu.width() << "x" << c.menu.height();
    }
    EXPECT_EQ(menuPlaceInside({7, 9}, {150, 200}, QRect()), QPoint(7, 9));  // no window to keep to
}

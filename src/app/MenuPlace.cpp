#include "app/MenuPlace.h"

#include <algorithm>

QPoint menuPlaceInside(QPoint anchor, QSize menu, const QRect& area) {
    if (area.isEmpty()) return anchor;
    // Pushed back from the right and bottom edges first, so that the left and top
    // edges win for a menu that cannot fit: its first entries stay in sight.
    const int x = std::max(area.left(), std::min(anchor.x(), area.right() + 1 - menu.width()));
    const int y = std::max(area.top(), std::min(anchor.y(), area.bottom() + 1 - menu.height()));
    return {x, y};
}

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// A menu opened by a key stands where the user is working: at `anchor` (global
// coordinates), moved as little as it must to lie whole inside `area`, the
// window. A menu larger than the window keeps its top-left corner inside it.
QPoint menuPlaceInside(QPoint anchor, QSize menu, const QRect& area);

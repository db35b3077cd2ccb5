#pragma once

#include <QPoint>

// What a right-button stroke in the text editor asks for, from the press to the release.
enum class EditorStroke { OpenPanel, Back, CloseWindow, Menu };

inline constexpr int kStrokeDistance = 100;  // pixels a stroke must go beyond

EditorStroke classifyStroke(QPoint pressed, QPoint released);

// A right press this close to the editor's left edge is in the gutter: it opens the
// editor settings menu.
inline constexpr int kGutterMenuReach = 25;
inline bool pressInGutter(int x) {
    return x < kGutterMenuReach;
}

// The gutter-width handle, dropped `distance` pixels right of the editor's left edge,
// snaps to one of three places, each a digit count of the gutter.
struct GutterHandleSnap {
    int offset;  // pixels right of the editor's left edge
    int digits;
};
GutterHandleSnap snapGutterHandle(int distance);
inline constexpr int kGutterHandleWidth = 6;
// Where the handle sits for a stored digit count; nullopt-like -1 leaves it where it is.
int gutterHandleOffset(int digits);

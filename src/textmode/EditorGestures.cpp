/*
 * Turns pointer distances in the text editor into decisions by plain comparisons, keeping no
 * state.
 */
#include "textmode/EditorGestures.h"

EditorStroke classifyStroke(QPoint pressed, QPoint released) {
    const int dx = released.x() - pressed.x();
    const int dy = released.y() - pressed.y();
    // The order decides: up is tested before left, so a stroke of (-150, -150) opens the panel.
    // Exactly 100 pixels is still Menu.
    if (-dy > kStrokeDistance) return EditorStroke::OpenPanel;
    if (-dx > kStrokeDistance) return EditorStroke::Back;
    if (dx > kStrokeDistance && dy > kStrokeDistance) return EditorStroke::CloseWindow;
    return EditorStroke::Menu;
}

GutterHandleSnap snapGutterHandle(int distance) {
    if (distance <= 15) return {15, 2};
    if (distance <= 30) return {30, 3};
    return {45, 4};
}

int gutterHandleOffset(int digits) {
    switch (digits) {
        case 2:
            return 15;
        case 3:
            return 30;
        case 4:
            return 45;
        default:
            return -1;
    }
}

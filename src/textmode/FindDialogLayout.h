#pragma once

#include <QRect>
#include <QSize>

// Where the parts of the find-and-replace dialog stand, in the panel's coordinates.
namespace finddialog {

inline constexpr int kPanelHeight = 220;
inline constexpr int kLeastWidth = 300;  // narrower, the fields would hold a few letters
inline constexpr int kFieldHeight = 20;
inline constexpr int kDragBand = 30;  // the panel is dragged by its top 30 pixels
inline constexpr int kButtonGap = 10;

// The panel is a third of the window's width and 220 pixels high.
QSize panelSize(QSize window);

struct Layout {
    QPoint whatLabel;  // "What :", its top-left corner
    QRect searchField;
    QPoint whereinLabel;  // "Wherein :"
    QRect replacementField;
    QPoint inSelection;  // the "In selection" choice, its top-left corner
    QRect find, replace, replaceAll, cancel;
};

// `textTop` and `left` are coordinats.ini [Message] TextTop and ButtonLeft;
// `textHeight` the height of a line of the labels' type; `button` the size of a
// button's picture (each button its own).
Layout layout(QSize panel, int textTop, int left, int textHeight, QSize findButton, QSize replaceButton,
              QSize replaceAllButton, QSize cancelButton);

}  // namespace finddialog

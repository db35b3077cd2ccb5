#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The picture view inside the overlay panel, as values: where the picture stands
// in the panel and how it is shown, where the panel stands in the window, and
// the two ticks of the picture menu. The view commands and presses change it.
struct PictureView {
    QSize imageSize;        // the picture's own size
    QRect picture;          // the picture control, in the panel's coordinates
    QRect panel;            // the overlay panel, in the window's coordinates
    bool autoSize = false;  // the control takes the picture's own size
    bool stretch = false;   // the picture is scaled to the control
    bool stretchedTicked = false;
    bool centeredTicked = false;
};

namespace pictureview {
// A newly opened picture sits at (1, 1) in its own size; with "Stretched" it
// fills the panel, with "Centered" it is centred, shrunk to the panel when larger.
// The ticks are kept from `before`.
PictureView placePicture(const PictureView& before, QSize imageSize, const QRect& panel);
// A Zeb page: 997 x 1408 at (1, 1), shown as it is.
PictureView placeZebPage(const PictureView& before, QSize pageSize, const QRect& panel);

// "Zoom -" makes no side smaller than this: a picture of no size could not be
// zoomed back or pressed on.
inline constexpr int kLeastZoomedSide = 10;
inline constexpr int kZoomStep = 100;
// Presses this close to the picture's right or left edge open the next or the
// previous file; a Zeb page moves up by this much a press.
inline constexpr int kFileZone = 100;
inline constexpr int kZebPressStep = 100;

PictureView down(PictureView v);
PictureView up(PictureView v);
PictureView zoomOut(PictureView v);
PictureView zoomIn(PictureView v);
PictureView toggleStretched(PictureView v);
// `editorArea` is where the panel goes back to when the tick is taken off.
PictureView toggleCentered(PictureView v, const QRect& editorArea);

// The commands (cmd:: ids) a press at `x` on a picture runs, in order: "Next
// file" near its right edge, then "Back file" near its left edge.
QList<const char*> pressOnPicture(const PictureView& v, int x);
// A press at `y` within a Zeb page moves it up, unless it is nearer the page's
// top than the editor's top + 100.
PictureView pressOnZebPage(PictureView v, int y, int editorTop);
}  // namespace pictureview

/*
 * Works out where a picture stands in its panel and how it is scaled, as functions that take a
 * PictureView value and return the changed one; no widget is touched. ownSize() and stretchedTo()
 * switch between the two display modes, and the other functions build on them. The ticks are kept
 * apart from the modes: zooming changes the mode but leaves both ticks alone.
 */
#include "pictures/PictureView.h"

#include "app/CommandIds.h"

#include <algorithm>

namespace pictureview {
namespace {

// Auto-size on: the control takes the picture's own size again.
PictureView ownSize(PictureView v) {
    v.autoSize = true;
    v.stretch = false;
    // setSize() keeps the top-left corner, so the picture grows or shrinks to the right and
    // downwards.
    v.picture.setSize(v.imageSize);
    return v;
}

PictureView stretchedTo(PictureView v, QSize size) {
    v.autoSize = false;
    v.stretch = true;
    v.picture.setSize(size);
    return v;
}

// The position is relative to the panel, so only the panel's size counts: 300 x 200 in 800 x 600
// goes to (250, 200).
void centreIn(PictureView& v, QSize panel) {
    v.picture.moveTo(panel.width() / 2 - v.picture.width() / 2, panel.height() / 2 - v.picture.height() / 2);
}

// "Centered" from unticked: a picture larger than the panel is shrunk to it first;
// a picture strictly smaller than the panel is centred.
PictureView centred(PictureView v) {
    const QSize panel = v.panel.size();
    // One side too large is enough, and the picture then takes the panel's whole size, not its own
    // proportions: 1000 x 300 in 800 x 600 becomes 800 x 600 at (0, 0).
    if (panel.width() < v.picture.width() || panel.height() < v.picture.height()) {
        v = stretchedTo(v, panel);
        centreIn(v, panel);
        v.centeredTicked = true;
    }
    // A picture with one side equal to the panel's and the other no larger passes neither test and
    // keeps its place and its tick.
    if (v.picture.width() < panel.width() && v.picture.height() < panel.height()) {
        centreIn(v, panel);
        v.centeredTicked = true;
    }
    return v;
}

}  // namespace

PictureView placePicture(const PictureView& before, QSize imageSize, const QRect& panel) {
    PictureView v;
    v.stretchedTicked = before.stretchedTicked;
    v.centeredTicked = before.centeredTicked;
    v.imageSize = imageSize;
    v.panel = panel;
    v.picture = QRect(QPoint(1, 1), imageSize);
    v = ownSize(v);
    // Stretching comes before centring. With both ticks on, the picture already has the panel's
    // size, so centred() leaves it at (1, 1).
    if (v.stretchedTicked) v = stretchedTo(v, panel.size());
    if (v.centeredTicked) {
        v = centred(v);
        v.centeredTicked = true;  // the tick says how pictures open, centred or not
    }
    return v;
}

// The ticks are carried over for the next picture but not applied to the page, and both display
// modes stay off.
PictureView placeZebPage(const PictureView& before, QSize pageSize, const QRect& panel) {
    PictureView v;
    v.stretchedTicked = before.stretchedTicked;
    v.centeredTicked = before.centeredTicked;
    v.imageSize = pageSize;
    v.panel = panel;
    v.picture = QRect(QPoint(1, 1), pageSize);
    return v;
}

// Going down the picture means moving it up, by half a panel: with a panel 600 high, a top of 1
// becomes -299.
PictureView down(PictureView v) {
    v.picture.moveTop(v.picture.top() - v.panel.height() / 2);
    return v;
}

PictureView up(PictureView v) {
    v.picture.moveTop(v.picture.top() + v.panel.height() / 2);
    return v;
}

// Takes a fixed step off each side, with the floor applied to each separately, so proportions
// change: 300 x 150 becomes 200 x 50, then 100 x 10.
PictureView zoomOut(PictureView v) {
    return stretchedTo(v, QSize(std::max(kLeastZoomedSide, v.picture.width() - kZoomStep),
                                std::max(kLeastZoomedSide, v.picture.height() - kZoomStep)));
}

PictureView zoomIn(PictureView v) {
    return stretchedTo(v, v.picture.size() + QSize(kZoomStep, kZoomStep));
}

PictureView toggleStretched(PictureView v) {
    // The tick decides, not the current mode: after zooming with the tick on, this returns to the
    // picture's own size.
    if (v.stretchedTicked) {
        v = ownSize(v);
        v.stretchedTicked = false;
    } else {
        v = stretchedTo(v, v.panel.size());
        v.stretchedTicked = true;
    }
    return v;
}

PictureView toggleCentered(PictureView v, const QRect& editorArea) {
    if (!v.centeredTicked) return centred(v);
    // Must come before the panel is replaced: the picture takes the size of the old panel, not of
    // the editor area.
    v = stretchedTo(v, v.panel.size());
    v.panel = QRect(editorArea.topLeft(), editorArea.size());
    v.centeredTicked = false;
    return v;
}

QList<const char*> pressOnPicture(const PictureView& v, int x) {
    QList<const char*> commands;
    // Both tests are strict and independent. At a width of 500, x = 401 gives the next file and x
    // = 99 the previous one; in a picture narrower than 200 the zones overlap, so at a width of
    // 150, x = 80 gives both commands.
    if (x > v.picture.width() - kFileZone) commands << cmd::NextFile;
    if (x < kFileZone) commands << cmd::BackFile;
    return commands;
}

PictureView pressOnZebPage(PictureView v, int y, int editorTop) {
    // With the editor's top at 40, a press at 140 moves the page up by 100 and one at 139 does
    // nothing.
    if (y >= editorTop + kZebPressStep) v.picture.moveTop(v.picture.top() - kZebPressStep);
    return v;
}

}  // namespace pictureview

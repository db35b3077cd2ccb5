#pragma once

#include "mosa/PageRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

// The colours of the page and its frame, from color.ini.
struct PageColors {
    QColor page{250, 250, 255};
    QColor fixedBand{188, 188, 188};         // [Message] FixedColor
    QColor scrollBackground{240, 240, 250};  // [Form] ScrollBarBackground
    QColor scrollBorder{80, 80, 255};        // [Form] ScrollBarBorderColor
    QColor scrollFill{188, 188, 188};        // [Form] ScrollBarFon
    QColor scrollText{0, 0, 0};              // [Form] ScrollBarTextColor
};

// The frame around the page: number bands, the two scroll bars, the current
// column and row, and the page itself shifted by the scroll offsets.
struct PageView {
    int width = 0;    // BW
    int height = 0;   // BH
    int scrollX = 0;  // 0 or negative
    int scrollY = 0;
};

struct ScrollArrows {
    QImage up, down, left, right;
};

// The scroll bars' moving parts, as the frame draws them.
// The fill runs from the track's start to the end of what is shown; the tick
// marks where the shown part begins. Between the two lies the thumb.
struct ScrollBarGeometry {
    QRect verticalFill;  // the filled part of the vertical track
    int verticalTickY = 0;
    int verticalPercent = 0;
    int verticalTrackLength = 0;  // the thumb's travel for the whole page height
    QRect horizontalFill;
    int horizontalTickX = 0;
    int horizontalPercent = 0;
    int horizontalTrackLength = 0;
};
ScrollBarGeometry scrollBarGeometry(const MosaDocument& doc, const PageView& view,
                                    const ScrollArrows& arrows);

enum class ScrollBarPart {
    None,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    VerticalTrackBefore,  // above the thumb
    VerticalThumb,
    VerticalTrackAfter,
    HorizontalTrackBefore,  // left of the thumb
    HorizontalThumb,
    HorizontalTrackAfter,
};
// What of the scroll bars lies under a point of the surface.
ScrollBarPart scrollBarPartAt(QPoint pos, const PageView& view, const ScrollBarGeometry& geometry);

// Draws the frame onto a surface of the view's size; `pageImage` paints the visible
// part of the page (page coordinates) where the frame leaves room for it.
void paintPageFrame(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const PageView& view,
                    const PageColors& colors, const ScrollArrows& arrows);
// The place of a row's number in the row band, on the surface: level with the row
// on the page and as high as it.
QRect rowNumberSlot(const MosaDocument& doc, int row, const PageView& view);
// The part of the page the frame shows, in page coordinates.
QRect visiblePageRect(const PageView& view);

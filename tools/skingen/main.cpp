// Draws the default skin's bitmaps at the sizes the program expects.
// Usage: quillbox_skingen OUTPUT_SKIN_DIR
//        quillbox_skingen --program-dir OUTPUT_PROGRAM_DIR (the read page's paper, the keyboard)
#include "keyboard/KeyboardPicture.h"

#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// One output file. The suffix of `name` decides the pixel format in writePictures, and `size` is
// both the image's size and the size handed to `draw`, so a drawing function can rely on the two
// being equal.
struct Picture {
    const char* name;
    QSize size;
    std::function<void(QPainter&, QSize)> draw;
};

// The program's icon: a page with a quill stroke.
void drawIcon(QPainter& p, QSize s) {
    // All measures are fractions of the size, because the same drawing serves the 64 x 64 picture
    // and whatever size writeIcon is given. At 64 the page starts at (10.24, 5.12) and is 39.68
    // wide.
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(s.width() * 0.16, s.height() * 0.08, s.width() * 0.62, s.height() * 0.84);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), s.width() / 32.0));
    p.setBrush(QColor(0xFA, 0xFA, 0xF5));
    p.drawRoundedRect(page, s.width() / 16.0, s.width() / 16.0);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), s.width() / 40.0));
    // The page is divided into sevenths and lines are put on the first five, which leaves the foot
    // of the page blank.
    for (int i = 1; i <= 5; ++i) {
        const double y = page.top() + page.height() * i / 7.0;
        p.drawLine(QPointF(page.left() + page.width() * 0.12, y), QPointF(page.right() - page.width() * 0.3, y));
    }
    // Two curves, from the top right down to the point and back to the start, so the outline
    // closes by itself and can be filled. Drawn last, it lies over the page's lines.
    QPainterPath quill;
    quill.moveTo(s.width() * 0.92, s.height() * 0.06);
    quill.cubicTo(s.width() * 0.70, s.height() * 0.20, s.width() * 0.55, s.height() * 0.50,
                  s.width() * 0.48, s.height() * 0.78);
    quill.cubicTo(s.width() * 0.62, s.height() * 0.55, s.width() * 0.80, s.height() * 0.35,
                  s.width() * 0.92, s.height() * 0.06);
    p.setPen(QPen(QColor(0x20, 0x50, 0x90), s.width() / 48.0));
    p.setBrush(QColor(0x40, 0x80, 0xC8));
    p.drawPath(quill);
}

// The page's scroll arrows: a grey button with a dark triangle pointing `direction`.
void drawArrow(QPainter& p, QSize s, int direction) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xE6, 0xE6, 0xF0));
    p.setPen(QColor(0x50, 0x50, 0xFF));
    // drawRect's outline reaches one pixel beyond the given width and height, hence the -1.
    // Antialiasing is switched on only after this, which keeps the frame sharp.
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    // A 20 x 17 button gives r = 17 / 3.5, about 4.86. The tip lies r from the centre and the base
    // r / 2 on the other side, so the up arrow spans y from about 3.64 to 10.93.
    const double r = std::min(s.width(), s.height()) / 3.5;
    QPolygonF tri;
    // 0 is up, 1 down, 2 left; any other value points right.
    switch (direction) {
    case 0: tri << QPointF(c.x(), c.y() - r) << QPointF(c.x() - r, c.y() + r / 2) << QPointF(c.x() + r, c.y() + r / 2); break;
    case 1: tri << QPointF(c.x(), c.y() + r) << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x() + r, c.y() - r / 2); break;
    case 2: tri << QPointF(c.x() - r, c.y()) << QPointF(c.x() + r / 2, c.y() - r) << QPointF(c.x() + r / 2, c.y() + r); break;
    default: tri << QPointF(c.x() + r, c.y()) << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() - r / 2, c.y() + r); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x60));
    p.drawPolygon(tri);
}

// The close button of the favorites and history pages, normal and under the pointer.
void drawCloseButton(QPainter& p, QSize s, bool hover) {
    p.fillRect(QRect(QPoint(0, 0), s), hover ? QColor(0xE0, 0x50, 0x50) : QColor(0xBC, 0xBC, 0xBC));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hover ? Qt::white : QColor(0x30, 0x30, 0x30), 2));
    // The cross keeps 5 pixels from the sides: in the 18 x 18 picture it runs from 5 to 13.
    p.drawLine(QPointF(5, 5), QPointF(s.width() - 5, s.height() - 5));
    p.drawLine(QPointF(s.width() - 5, 5), QPointF(5, s.height() - 5));
}


// The dialog frame: a title band on top, thin edges, a darker bottom band.
const QColor kFrameDark(0x5A, 0x6E, 0x8C);
const QColor kFrameLight(0x8C, 0xA0, 0xBE);
const QColor kFrameEdge(0xB4, 0xBE, 0xCD);

// The gradient is stretched over the picture's own size, so an 8-pixel band and a 30-pixel one
// both run from the light to the dark colour. With `vertical` false it changes from top to bottom
// and all columns are alike.
void drawBand(QPainter& p, QSize s, bool vertical) {
    QLinearGradient g(0, 0, vertical ? s.width() : 0, vertical ? 0 : s.height());
    g.setColorAt(0, kFrameLight);
    g.setColorAt(1, kFrameDark);
    p.fillRect(QRect(QPoint(0, 0), s), g);
}

void drawEdge(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), kFrameEdge);
    p.setPen(kFrameDark);
    // The shape decides where the dark line goes: a picture taller than wide, such as 6 x 32, gets
    // it in column 0, any other in the bottom row.
    if (s.width() < s.height()) p.drawLine(0, 0, 0, s.height() - 1);
    else p.drawLine(0, s.height() - 1, s.width() - 1, s.height() - 1);
}

// A rounded picture button with its caption; `state` 0 normal, 1 active, 2 pressed.
void drawButton(QPainter& p, QSize s, const char* caption, int state) {
    // The ground is filled first because the rounded corners do not cover it; in a .bmp the pixels
    // left over would come out black.
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xD8, 0xD8, 0xD8));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 2 ? QColor(0x9C, 0xB4, 0xD2) : state == 1 ? QColor(0xE4, 0xEE, 0xFA) : QColor(0xF4, 0xF4, 0xF4);
    p.setPen(QPen(state == 0 ? QColor(0x80, 0x80, 0x80) : QColor(0x40, 0x70, 0xB0), state == 0 ? 1 : 2));
    p.setBrush(face);
    // Inset by 1 so that the 2-pixel pen, centred on the outline, covers 0 to 2 and is not cut off
    // at the picture's border.
    p.drawRoundedRect(QRectF(1, 1, s.width() - 2, s.height() - 2), 5, 5);
    p.setPen(QColor(0x20, 0x20, 0x20));
    QFont f = p.font();
    // A pixel size, not a point size, keeps the caption's height independent of the screen
    // resolution.
    f.setPixelSize(12);
    f.setBold(state != 0);
    p.setFont(f);
    // When pressed, the text rectangle moves one pixel right and down at the same size, so the
    // centred caption shifts by exactly that much.
    p.drawText(QRect(QPoint(state == 2 ? 1 : 0, state == 2 ? 1 : 0), s), Qt::AlignCenter, QString::fromLatin1(caption));
}

void drawWarning(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xD8, 0xD8, 0xD8));
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF tri;
    // At 32 x 32 the corners are (16, 2), (30, 29) and (2, 29), which leaves room for the outline.
    tri << QPointF(s.width() / 2.0, 2) << QPointF(s.width() - 2, s.height() - 3) << QPointF(2, s.height() - 3);
    p.setPen(QPen(QColor(0x80, 0x50, 0x00), 1.5));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawPolygon(tri);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(s.width() / 2.0, s.height() * 0.35), QPointF(s.width() / 2.0, s.height() * 0.65));
    // A point is drawn as large as the pen is wide, so the 3-pixel pen of the stroke above also
    // makes the dot.
    p.drawPoint(QPointF(s.width() / 2.0, s.height() * 0.78));
}

// The handles of the open-file panel: a grip of three short lines.
void drawHandle(QPainter& p, QSize s, bool vertical) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xC8, 0xD0, 0xDC));
    p.setPen(kFrameDark);
    // The lines are 3 pixels apart around the middle. With `vertical` they are stacked one above
    // another: a 40 x 8 handle has them in rows 1, 4 and 7, from column 2 to 37.
    for (int i = -1; i <= 1; ++i) {
        if (vertical) p.drawLine(2, s.height() / 2 + 3 * i, s.width() - 3, s.height() / 2 + 3 * i);
        else p.drawLine(s.width() / 2 + 3 * i, 2, s.width() / 2 + 3 * i, s.height() - 3);
    }
}

// The main window's frame: a title strip, thin side borders and a status strip.
const QColor kTitleTop(0x6E, 0x82, 0xA0);
const QColor kTitleBottom(0x46, 0x5A, 0x78);

// Also the ground of drawPin, so a change here alters the pin picture too. The dark line goes on
// after the gradient and replaces its last row.
void drawTitleStrip(QPainter& p, QSize s) {
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, kTitleTop);
    g.setColorAt(1, kTitleBottom);
    p.fillRect(QRect(QPoint(0, 0), s), g);
    p.setPen(QColor(0x2E, 0x3C, 0x50));
    p.drawLine(0, s.height() - 1, s.width() - 1, s.height() - 1);
}

void drawStatusStrip(QPainter& p, QSize s) {
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(0xD4, 0xD8, 0xE0));
    g.setColorAt(1, QColor(0xB4, 0xBC, 0xC8));
    p.fillRect(QRect(QPoint(0, 0), s), g);
    p.setPen(QColor(0x8C, 0x96, 0xA8));
    // The dividing line is in the top row here, the opposite of the title strip, whose line is in
    // the bottom row.
    p.drawLine(0, 0, s.width() - 1, 0);
}

void drawBorder(QPainter& p, QSize s, bool left) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0x8C, 0x9C, 0xB4));
    p.setPen(kTitleBottom);
    // The dark column is the outer one: column 0 on the left border, column 3 on the 4-pixel right
    // border.
    const int x = left ? 0 : s.width() - 1;
    p.drawLine(x, 0, x, s.height() - 1);
}

// The title buttons: 0 close, 1 maximize, 2 minimize to tray.
void drawTitleButton(QPainter& p, QSize s, int kind, bool hover) {
    p.fillRect(QRect(QPoint(0, 0), s), hover ? (kind == 0 ? QColor(0xD0, 0x40, 0x40) : QColor(0x8C, 0xA8, 0xD0))
                                             : QColor(0x5A, 0x6E, 0x8C));
    p.setPen(QColor(0x2E, 0x3C, 0x50));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    // The sign's box has fixed margins, 7 at the sides and 6 above and below. The 24 x 20 close
    // button gets x from 7 to 17 and y from 6 to 14; a much smaller button would turn the box
    // inside out.
    const double l = 7, r = s.width() - 7.0, t = 6, b = s.height() - 6.0;
    if (kind == 0) {
        p.drawLine(QPointF(l, t), QPointF(r, b));
        p.drawLine(QPointF(r, t), QPointF(l, b));
    } else if (kind == 1) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(l, t, r - l, b - t));
    } else {
        p.drawLine(QPointF(l, b), QPointF(r, b));
    }
}

// The "Always on top" pin.
void drawPin(QPainter& p, QSize s) {
    // The strip is painted first and covers the whole picture, so the pin must come after it.
    drawTitleStrip(p, s);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xE0, 0x40, 0x40));
    p.drawEllipse(QRectF(s.width() / 2.0 - 4, 3, 8, 8));
    // The needle begins at 11, where the head ends (3 + 8), and stops 3 pixels above the bottom:
    // at 23 for the 26-pixel height.
    p.drawLine(QPointF(s.width() / 2.0, 11), QPointF(s.width() / 2.0, s.height() - 3));
}

// The keyboard-layout flag with its two letters.
void drawLayoutFlag(QPainter& p, QSize s, const char* letters, bool hover) {
    p.fillRect(QRect(QPoint(0, 0), s), hover ? QColor(0xFF, 0xF0, 0xB4) : QColor(0xF4, 0xF4, 0xF4));
    p.setPen(QColor(0x50, 0x50, 0x60));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    QFont f = p.font();
    // Small enough for the 14-pixel height of the flags, frame included.
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, QString::fromLatin1(letters));
}

// The tabs of the file-information window.
void drawTab(QPainter& p, QSize s, const char* caption) {
    // The band fills the whole tab, so the white caption has to be drawn after it. No font is set,
    // and the text takes the painter's default one.
    drawBand(p, s, false);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), s), Qt::AlignCenter, QString::fromLatin1(caption));
}


// The toolbar's sprite sheet: each button's face at its normal and its hover place,
// 24 x 25 pixels. The places are the program's (commands/Toolbars.cpp).
struct ToolbarFace {
    // Selects the drawing in drawToolbarFace; a name that has no drawing there is written on a
    // page as text.
    const char* glyph;
    // Top left corners of the two cells in the sheet.
    QPoint normal, hover;
};
// The corners lie on a grid of 25 x 26 pixels that starts at 1: x = 151 is 1 + 6 * 25 and y = 105
// is 1 + 4 * 26. That leaves one pixel between cells. The hover cell is not necessarily to the
// right of the normal one: "save" has it on the left, so both places are stored.
const ToolbarFace kToolbarFaces[] = {
    {"open", {151, 27}, {176, 27}},  {"new", {51, 1}, {76, 1}},      {"save", {151, 53}, {126, 53}},
    {"copy", {1, 79}, {26, 79}},     {"paste", {1, 53}, {26, 53}},   {"print", {51, 53}, {76, 53}},
    {"T", {51, 79}, {76, 79}},       {"M", {151, 79}, {176, 79}},    {"ini", {1, 105}, {26, 105}},
    {"hex", {101, 105}, {126, 105}},
};

// A page whose top right corner is cut off by 4 pixels. The pen and brush stay changed on return,
// so a caller that draws more must set its own afterwards.
void drawPageGlyph(QPainter& p, const QRectF& r, const QColor& fill) {
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - 4, r.top());
    page.lineTo(r.right(), r.top() + 4);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x48, 0x60), 1));
    p.setBrush(fill);
    p.drawPath(page);
}

void drawToolbarFace(QPainter& p, const QRect& cell, const char* glyph, bool hover) {
    // The faces share one painter. Without this save and the restore at the end the translations
    // would add up, and one face's pen, brush and font would carry over to the next.
    p.save();
    p.translate(cell.topLeft());
    // The half-pixel offset puts the 1-pixel pen on pixel centres: the outline covers 0 to 24
    // across and 0 to 25 down, exactly the 24 x 25 cell.
    const QRectF box(0.5, 0.5, 23, 24);
    p.setRenderHint(QPainter::Antialiasing);
    // The normal colours equal the sheet's ground, so the rounded face shows only under the
    // pointer.
    p.setPen(hover ? QColor(0x40, 0x70, 0xB0) : QColor(0xF0, 0xF0, 0xFA));
    p.setBrush(hover ? QColor(0xE4, 0xEE, 0xFA) : QColor(0xF0, 0xF0, 0xFA));
    p.drawRoundedRect(box, 3, 3);
    const QString g = QString::fromLatin1(glyph);
    const QColor ink = hover ? QColor(0x20, 0x40, 0x90) : QColor(0x45, 0x43, 0x97);
    if (g == u"open") {
        p.setPen(QPen(QColor(0x80, 0x60, 0x10), 1));
        p.setBrush(QColor(0xF0, 0xC8, 0x50));
        p.drawRect(QRectF(4, 8, 16, 11));
        p.setBrush(QColor(0xF8, 0xDC, 0x80));
        QPolygonF flap;
        flap << QPointF(6, 11) << QPointF(22, 11) << QPointF(19, 19) << QPointF(4, 19);
        p.drawPolygon(flap);
    } else if (g == u"new") {
        drawPageGlyph(p, QRectF(6, 4, 12, 16), Qt::white);
        p.setPen(QPen(QColor(0x30, 0xA0, 0x30), 2));
        p.drawLine(QPointF(16, 15), QPointF(22, 15));
        p.drawLine(QPointF(19, 12), QPointF(19, 18));
    } else if (g == u"save") {
        p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
        p.setBrush(QColor(0x50, 0x70, 0xB0));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 4, 10, 6));
        p.setBrush(QColor(0xC0, 0xC8, 0xD8));
        p.drawRect(QRectF(7, 13, 10, 7));
    } else if (g == u"copy") {
        drawPageGlyph(p, QRectF(4, 3, 10, 13), Qt::white);
        // The second page overlaps the first by some pixels and must be drawn after it to appear
        // in front.
        drawPageGlyph(p, QRectF(10, 8, 10, 13), QColor(0xE8, 0xF0, 0xFF));
    } else if (g == u"paste") {
        p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
        p.setBrush(QColor(0xC8, 0x90, 0x40));
        p.drawRect(QRectF(4, 5, 13, 16));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(8, 3, 5, 4));
        drawPageGlyph(p, QRectF(11, 10, 9, 12), Qt::white);
    } else if (g == u"print") {
        drawPageGlyph(p, QRectF(7, 3, 10, 8), Qt::white);
        p.setPen(QPen(QColor(0x30, 0x30, 0x40), 1));
        p.setBrush(QColor(0x90, 0x98, 0xA8));
        p.drawRoundedRect(QRectF(3, 10, 18, 8), 2, 2);
        // The sheet coming out is drawn over the printer's body, from y = 16, while the body
        // reaches down to 18.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 16, 10, 5));
    } else {
        // The editors: a page with the mode's letters.
        drawPageGlyph(p, QRectF(4, 3, 16, 19), Qt::white);
        QFont f = p.font();
        // One letter fits at 11 pixels; longer labels need 7 to stay within the page's width of
        // 16. Those are also put in capitals below, so "ini" is shown as INI.
        f.setPixelSize(g.size() > 1 ? 7 : 11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(4, 5, 16, 17), Qt::AlignCenter, g.size() > 1 ? g.toUpper() : g);
    }
    p.restore();
}

void drawToolbarSheet(QPainter& p, QSize s) {
    // Fills the sheet, including the one-pixel gaps that no face covers.
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xF0, 0xF0, 0xFA));
    for (const ToolbarFace& f : kToolbarFaces) {
        drawToolbarFace(p, QRect(f.normal, QSize(24, 25)), f.glyph, false);
        drawToolbarFace(p, QRect(f.hover, QSize(24, 25)), f.glyph, true);
    }
}

// The zoom strip's and the mini-navigation strip's buttons.
void drawStripButton(QPainter& p, QSize s, const char* glyph, bool hover) {
    p.fillRect(QRect(QPoint(0, 0), s), hover ? QColor(0xE4, 0xEE, 0xFA) : QColor(0xF0, 0xF0, 0xFA));
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setPen(QColor(0x40, 0x70, 0xB0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 3, 3);
    }
    const QColor ink = hover ? QColor(0x20, 0x40, 0x90) : QColor(0x45, 0x43, 0x97);
    const QString g = QString::fromLatin1(glyph);
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Two strokes that meet in a tip at x - 3 * dir: dir 1 points left, -1 right. On a 30 x 21
    // button with x = 15 and dir = 1 the line goes from (18, 5.5) to (12, 10.5) and back to (18,
    // 15.5).
    auto chevron = [&](double x, int dir) {
        p.drawLine(QPointF(x + 3 * dir, c.y() - 5), QPointF(x - 3 * dir, c.y()));
        p.drawLine(QPointF(x - 3 * dir, c.y()), QPointF(x + 3 * dir, c.y() + 5));
    };
    if (g == u"+" || g == u"-") {
        p.drawEllipse(c, 8, 8);
        p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
        if (g == u"+") p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
    } else if (g == u"<") {
        chevron(c.x(), 1);
    } else if (g == u">") {
        chevron(c.x(), -1);
    } else if (g == u"|<") {
        p.drawLine(QPointF(c.x() - 6, c.y() - 6), QPointF(c.x() - 6, c.y() + 6));
        // Moved 1 pixel away from the bar: the tip is at centre - 2 and the bar at centre - 6, so
        // the two do not touch. The ">|" sign mirrors this.
        chevron(c.x() + 1, 1);
    } else if (g == u">|") {
        p.drawLine(QPointF(c.x() + 6, c.y() - 6), QPointF(c.x() + 6, c.y() + 6));
        chevron(c.x() - 1, -1);
    } else if (g == u"reload") {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. The
        // arc starts at 30 degrees and spans 290, leaving a gap of 70 degrees on the right; the
        // two lines below put an arrowhead at its start.
        p.drawArc(QRectF(c.x() - 6, c.y() - 6, 12, 12), 30 * 16, 290 * 16);
        p.drawLine(QPointF(c.x() + 5, c.y() - 7), QPointF(c.x() + 6, c.y() - 3));
        p.drawLine(QPointF(c.x() + 6, c.y() - 3), QPointF(c.x() + 2, c.y() - 3));
    } else if (g == u"star") {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between the outer radius 7.5 and the inner 3.2.
        // The angle starts at -90 degrees, which is straight up because y grows downwards, so the
        // first corner is the top point.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.2 : 7.5;
            const double a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.setPen(QPen(QColor(0xA0, 0x70, 0x00), 1));
        p.setBrush(hover ? QColor(0xFF, 0xD0, 0x30) : QColor(0xF0, 0xC0, 0x30));
        p.drawPolygon(star);
    } else if (g == u"clock") {
        // The hands drawn next go up and to the right, as at three o'clock.
        p.drawEllipse(c, 7, 7);
        p.drawLine(c, QPointF(c.x(), c.y() - 5));
        p.drawLine(c, QPointF(c.x() + 4, c.y()));
    }
}

// Makes two table entries, normal and "_a" under the pointer: "tb_back" gives tb_back.bmp and
// tb_back_a.bmp. The stem must be a string literal, since the suffix is joined to it by literal
// concatenation, and the glyph must not be a local variable, since the lambdas capture nothing.
// The comma after the last entry comes from the place of use.
#define QB_STRIP_BUTTON(stem, glyph, w, h)                                                          \
    {stem ".bmp", {w, h}, [](QPainter& p, QSize s) { drawStripButton(p, s, glyph, false); }},      \
    {stem "_a.bmp", {w, h}, [](QPainter& p, QSize s) { drawStripButton(p, s, glyph, true); }}

// Makes three entries from one stem: the plain name for state 0, "_a" for 1 and "_p" for 2. The
// height is fixed at 25; only the width varies.
#define QB_SIZED_BUTTON(stem, caption, width)                                                     \
    {stem ".bmp", {width, 25}, [](QPainter& p, QSize s) { drawButton(p, s, caption, 0); }},          \
    {stem "_a.bmp", {width, 25}, [](QPainter& p, QSize s) { drawButton(p, s, caption, 1); }},        \
    {stem "_p.bmp", {width, 25}, [](QPainter& p, QSize s) { drawButton(p, s, caption, 2); }}
#define QB_BUTTON(stem, caption) QB_SIZED_BUTTON(stem, caption, 80)

const Picture kPictures[] = {
    {"z_ib_cw.bmp", {18, 18}, [](QPainter& p, QSize s) { drawCloseButton(p, s, false); }},
    {"z_ib_cw_a.bmp", {18, 18}, [](QPainter& p, QSize s) { drawCloseButton(p, s, true); }},
    {"quillbox.png", {64, 64}, drawIcon},
    {"sc_up.bmp", {20, 17}, [](QPainter& p, QSize s) { drawArrow(p, s, 0); }},
    {"sc_down.bmp", {20, 17}, [](QPainter& p, QSize s) { drawArrow(p, s, 1); }},
    {"sc_left.bmp", {17, 20}, [](QPainter& p, QSize s) { drawArrow(p, s, 2); }},
    {"sc_right.bmp", {17, 20}, [](QPainter& p, QSize s) { drawArrow(p, s, 3); }},
    {"w_fon.bmp", {32, 16}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"w_d.bmp", {32, 8}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"w_l.bmp", {6, 32}, [](QPainter& p, QSize s) { drawEdge(p, s); }},
    {"w_r.bmp", {6, 32}, [](QPainter& p, QSize s) { drawEdge(p, s); }},
    {"w_tl.bmp", {16, 16}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"w_tr.bmp", {16, 16}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"w_dr.bmp", {12, 12}, [](QPainter& p, QSize s) { drawHandle(p, s, true); }},
    {"warning.bmp", {32, 32}, drawWarning},
    {"z_fon.bmp", {32, 28}, drawTitleStrip},
    {"z_left.bmp", {4, 28}, drawTitleStrip},
    {"z_right.bmp", {4, 28}, drawTitleStrip},
    {"leftb_fon.bmp", {4, 32}, [](QPainter& p, QSize s) { drawBorder(p, s, true); }},
    {"rightb_fon.bmp", {4, 32}, [](QPainter& p, QSize s) { drawBorder(p, s, false); }},
    {"ss_fon.bmp", {32, 23}, drawStatusStrip},
    {"ss_left.bmp", {4, 23}, drawStatusStrip},
    {"ss_right.bmp",
     {12, 23},
     [](QPainter& p, QSize s) {
         drawStatusStrip(p, s);
         p.setPen(QColor(0x70, 0x7C, 0x90));
         // The window's size grip: three slanting lines, each 3 pixels longer than the one before.
         // At 12 x 23 they run from (9, 21) to (10, 20), from (6, 21) to (10, 17) and from (3, 21)
         // to (10, 14).
         for (int i = 0; i < 3; ++i)
             p.drawLine(s.width() - 3 - 3 * i, s.height() - 2, s.width() - 2, s.height() - 3 - 3 * i);
     }},
    {"pin.bmp", {16, 26}, drawPin},
    {"z_ib_close.bmp", {24, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 0, false); }},
    {"z_ib_close_a.bmp", {24, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 0, true); }},
    {"z_ib_max.bmp", {22, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 1, false); }},
    {"z_ib_max_a.bmp", {22, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 1, true); }},
    {"z_ib_min.bmp", {22, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 2, false); }},
    {"z_ib_min_a.bmp", {22, 20}, [](QPainter& p, QSize s) { drawTitleButton(p, s, 2, true); }},
    {"eng.bmp", {24, 14}, [](QPainter& p, QSize s) { drawLayoutFlag(p, s, "EN", false); }},
    {"eng_a.bmp", {24, 14}, [](QPainter& p, QSize s) { drawLayoutFlag(p, s, "EN", true); }},
    {"rus.bmp", {24, 14}, [](QPainter& p, QSize s) { drawLayoutFlag(p, s, "RU", false); }},
    {"rus_a.bmp", {24, 14}, [](QPainter& p, QSize s) { drawLayoutFlag(p, s, "RU", true); }},
    QB_BUTTON("b_yes", "Yes"),
    QB_BUTTON("b_no", "No"),
    QB_BUTTON("b_cansel", "Cancel"),
    QB_BUTTON("b_ok", "OK"),
    // The print panel's buttons.
    QB_BUTTON("b_print", "Print"),
    QB_BUTTON("b_preview", "Preview"),
    // The find-and-replace dialog's buttons, one width for the three.
    QB_SIZED_BUTTON("b_find", "Find", 90),
    QB_SIZED_BUTTON("b_replace", "Replace", 90),
    QB_SIZED_BUTTON("b_replacea", "Replace all", 90),
    {"bf_fon.bmp", {32, 30}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"bf_d.bmp", {32, 8}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"bf_l.bmp", {5, 32}, [](QPainter& p, QSize s) { drawEdge(p, s); }},
    {"bf_r.bmp", {5, 32}, [](QPainter& p, QSize s) { drawEdge(p, s); }},
    {"bf_tl.bmp", {30, 30}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"bf_tr.bmp", {30, 30}, [](QPainter& p, QSize s) { drawBand(p, s, false); }},
    {"bf_dr.bmp", {8, 8}, [](QPainter& p, QSize s) { drawHandle(p, s, true); }},
    {"resized_h.bmp", {8, 40}, [](QPainter& p, QSize s) { drawHandle(p, s, false); }},
    {"resized_v.bmp", {40, 8}, [](QPainter& p, QSize s) { drawHandle(p, s, true); }},
    {"b_panel_tags_na.bmp", {110, 24}, [](QPainter& p, QSize s) { drawTab(p, s, "Tags"); }},
    {"b_panel_other_na.bmp", {110, 24}, [](QPainter& p, QSize s) { drawTab(p, s, "Other"); }},
    // The gutter-width handle over the text editor, and its look under the pointer.
    {"pole_l.bmp", {6, 14}, [](QPainter& p, QSize s) { drawHandle(p, s, false); }},
    {"pole_l_a.bmp",
     {6, 14},
     [](QPainter& p, QSize s) {
         drawHandle(p, s, false);
         p.setPen(QColor(69, 67, 151));
         // One pixel less each way, so the outline falls on the last column and row and not
         // outside the picture.
         p.drawRect(QRect(QPoint(0, 0), s - QSize(1, 1)));
     }},
    {"toolbar.bmp", {201, 131}, drawToolbarSheet},
    QB_STRIP_BUTTON("tb_zoomp", "+", 27, 30),
    QB_STRIP_BUTTON("tb_zoomm", "-", 27, 30),
    QB_STRIP_BUTTON("tb_fback", "|<", 30, 21),
    QB_STRIP_BUTTON("tb_back", "<", 30, 21),
    QB_STRIP_BUTTON("tb_reload", "reload", 30, 21),
    QB_STRIP_BUTTON("tb_next", ">", 30, 21),
    QB_STRIP_BUTTON("tb_fnext", ">|", 30, 21),
    QB_STRIP_BUTTON("tbm_favor", "star", 30, 21),
    QB_STRIP_BUTTON("tbm_history", "clock", 30, 21),
};

// The read page's paper: a cream sheet with a soft shadow where it meets the desk
// behind it. `inside` is how far a pixel lies inside the sheet's outline (0 to 10).
constexpr int kPaperEdge = 10;
const QColor kPaperCream(250, 246, 234);
const QColor kDesk(112, 120, 134);

// Up to 1 pixel inside is desk, from 6 on plain cream, and between them the shade blends into the
// cream. For inside = 3.5, t is 0.5 and the colour is (214, 208, 195). Corners also pass negative
// values, which count as desk.
QColor paperEdgeColor(double inside) {
    if (inside <= 1.0) return kDesk;
    if (inside >= 6.0) return kPaperCream;
    // A shadow that darkens toward the outline, then the sheet's own edge.
    const double t = (inside - 1.0) / 5.0;
    const QColor shade(178, 170, 156);
    return QColor(int(shade.red() + (kPaperCream.red() - shade.red()) * t),
                  int(shade.green() + (kPaperCream.green() - shade.green()) * t),
                  int(shade.blue() + (kPaperCream.blue() - shade.blue()) * t));
}

void drawPaperTile(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), kPaperCream);
    // Faint fibres, the same in every tile, so the tiles join without a seam.
    unsigned seed = 12345;
    for (int i = 0; i < 90; ++i) {
        // Unsigned arithmetic wraps around on overflow without harm, and the fixed seed makes the
        // sequence, and so the picture, the same on each run.
        seed = seed * 1103515245u + 12345u;
        // The shifts leave at most 24 bits, so the values stay non-negative as int and the
        // remainder is a valid coordinate.
        const int x = int(seed >> 8) % s.width(), y = int(seed >> 16) % s.height();
        // Gives 2 to 6. A fibre near the right side is cut at the last column and does not
        // continue at the left: x = 48 with len 6 ends at 49.
        const int len = 2 + int(seed >> 24) % 5;
        p.setPen(QColor(238, 232, 216));
        p.drawLine(x, y, std::min(s.width() - 1, x + len), y);
    }
}

// A corner: `fx`, `fy` say which way the sheet lies (1: toward larger x or y).
void drawPaperCorner(QPainter& p, QSize s, int fx, int fy) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // The outline is a quarter circle of radius kPaperEdge around the picture corner that
            // touches the sheet. The halves measure from pixel centres. In the top left picture,
            // pixel (0, 0) is 9.5 away both ways, about 13.4 in all, so inside is -3.4: desk.
            // Pixel (9, 9) gives about 9.3: cream.
            const double dx = fx > 0 ? kPaperEdge - x - 0.5 : x + 0.5;
            const double dy = fy > 0 ? kPaperEdge - y - 0.5 : y + 0.5;
            const double inside = kPaperEdge - std::sqrt(dx * dx + dy * dy);
            p.setPen(paperEdgeColor(inside));
            p.drawPoint(x, y);
        }
}

// An edge one pixel long: `vertical` edges run down the left or right side.
void drawPaperEdge(QPainter& p, QSize s, bool vertical, bool fromStart) {
    const int n = vertical ? s.width() : s.height();
    for (int i = 0; i < n; ++i) {
        // Uses the same pixel centres as the corners, so the shading meets theirs. From the start,
        // pixel 0 is 0.5 inside (desk), pixel 1 is 1.5 (shadow) and pixel 6 is 6.5 (cream); with
        // `fromStart` false the order is reversed.
        p.setPen(paperEdgeColor(fromStart ? i + 0.5 : n - i - 0.5));
        if (vertical)
            p.drawLine(i, 0, i, s.height() - 1);
        else
            p.drawLine(0, i, s.width() - 1, i);
    }
}

// The paper pictures for --program-dir. The signs point from the corner to the sheet: at the top
// left it lies toward larger x and y, hence 1, 1, and at the bottom right -1, -1. The edges are 1
// pixel long because their colour changes only across the edge.
const Picture kProgramPictures[] = {
    {"paper.bmp", {50, 50}, drawPaperTile},
    {"paper_tlc.bmp", {kPaperEdge, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperCorner(p, s, 1, 1); }},
    {"paper_trc.bmp", {kPaperEdge, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperCorner(p, s, -1, 1); }},
    {"paper_dlc.bmp", {kPaperEdge, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperCorner(p, s, 1, -1); }},
    {"paper_drc.bmp", {kPaperEdge, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperCorner(p, s, -1, -1); }},
    {"paper_l.bmp", {kPaperEdge, 1}, [](QPainter& p, QSize s) { drawPaperEdge(p, s, true, true); }},
    {"paper_r.bmp", {kPaperEdge, 1}, [](QPainter& p, QSize s) { drawPaperEdge(p, s, true, false); }},
    {"paper_t.bmp", {1, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperEdge(p, s, false, true); }},
    {"paper_d.bmp", {1, kPaperEdge}, [](QPainter& p, QSize s) { drawPaperEdge(p, s, false, false); }},
};

// N is deduced from the array, so both tables can be passed without a count. The result serves as
// main's exit status: 0 when all files were written, 1 at the first failure. Files written before
// a failure stay in place.
template <std::size_t N>
int writePictures(const char* dir, const Picture (&pictures)[N]) {
    const QDir out(QString::fromLocal8Bit(dir));
    // Creates missing parent directories as well, and succeeds if the directory already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", dir);
        return 1;
    }
    for (const Picture& picture : pictures) {
        const bool bitmap = QString::fromLatin1(picture.name).endsWith(QLatin1String(".bmp"));
        // Bitmaps get no alpha channel; the other format keeps one, so the icon's surroundings
        // stay transparent.
        QImage image(picture.size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        // Clears the memory, which a new QImage leaves uninitialised. Without alpha, transparent
        // becomes opaque black.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.draw(painter, picture.size);
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString path = out.filePath(QString::fromLatin1(picture.name));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

}  // namespace

// The application icon at one size, for the desktop's icon theme.
int writeIcon(int size, const QString& path) {
    // The alpha channel keeps the area around the page transparent. Unlike writePictures, this
    // function creates no directory, so the one in `path` must exist.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, image.size());
    painter.end();
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

// Chooses between three modes by argument count and first argument. Exits with 0 on success, 1
// when something cannot be written and 2 for wrong arguments.
int main(int argc, char** argv) {
    // Captions are drawn with fonts, which need the GUI side of Qt; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable must be set before it; a value
    // the user has set is kept. The constructor also removes Qt's own options from argc and argv,
    // which is why the arguments are examined only afterwards.
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--icon") == 0) {
        // atoi gives 0 for text that is not a number, so the range check refuses that too.
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 1024) {
            std::fputs("quillbox_skingen: the icon size must be 16 to 1024\n", stderr);
            return 2;
        }
        return writeIcon(size, QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--program-dir") == 0) {
        // Must come before the keyboard picture, because this call creates the directory that
        // picture is saved to. A failure here ends the run with the same status.
        if (const int failed = writePictures(argv[2], kProgramPictures)) return failed;
        const QString keyboard =
            QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("keyboard.bmp"));
        // The local string has the same name as the namespace, but a name before :: is looked up
        // only among namespaces and types, so drawPicture is still found.
        if (!keyboard::drawPicture().save(keyboard)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(keyboard));
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fputs(
            "usage: quillbox_skingen OUTPUT_SKIN_DIR | --program-dir OUTPUT_DIR | --icon SIZE OUTPUT.png\n",
            stderr);
        return 2;
    }
    return writePictures(argv[1], kPictures);
}

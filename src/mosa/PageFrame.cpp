#include "mosa/PageFrame.h"

#include <algorithm>

namespace {

constexpr int kRowNumberX = 3;  // where row numbers start in their band
constexpr int kPageLeft = 25;   // the page starts here on the surface, over the band's right end
constexpr int kMinThumb = 6;    // a thumb stays large enough to take hold of

// Draws `text` from x on the baseline, squeezed sideways when it is wider than
// `width`: a long row number stays whole inside its narrow band.
void drawTextToFit(QPainter& p, int x, int baseline, const QString& text, int width) {
    const int natural = p.fontMetrics().horizontalAdvance(text);
    if (natural <= width || width <= 0) {
        p.drawText(QPoint(x, baseline), text);
        return;
    }
    p.save();
    p.translate(x, baseline);
    p.scale(double(width) / natural, 1.0);
    p.drawText(QPoint(0, 0), text);
    p.restore();
}

// Writes a row's number in its slot of the band: centred on the digits' height
// and kept inside the slot, so that it stands beside its own row however high
// the row is, and a row lower than the digits cuts them rather than letting them
// run into the next row's place.
void drawRowNumber(QPainter& p, const QRect& slot, const QString& text, int width) {
    if (slot.height() <= 0) return;
    const QFontMetrics fm = p.fontMetrics();
    p.save();
    p.setClipRect(slot, Qt::IntersectClip);
    drawTextToFit(p, kRowNumberX, slot.top() + (slot.height() + fm.capHeight()) / 2, text, width);
    p.restore();
}

}  // namespace

QRect rowNumberSlot(const MosaDocument& doc, int row, const PageView& view) {
    const CellGeometry r = doc.cellGeometry({0, row});
    return QRect(1, r.y + view.scrollY, std::max(0, std::min(doc.columnWidth(0), kPageLeft) - 2), r.height);
}

QRect visiblePageRect(const PageView& view) {
    return QRect(25 - view.scrollX, 25 - view.scrollY, std::max(0, view.width - 45),
                 std::max(0, view.height - 45));
}

ScrollBarGeometry scrollBarGeometry(const MosaDocument& doc, const PageView& v, const ScrollArrows& arrows) {
    ScrollBarGeometry g;
    const int bw = v.width, bh = v.height;
    const int h0 = doc.rowHeight(0), w0 = doc.columnWidth(0);
    const qint64 pw = std::max(1, doc.pageWidth()), ph = std::max(1, doc.pageHeight());
    // Each track runs between its two arrows and stands for the whole page: the
    // fill reaches the end of what the surface shows, the tick marks its start,
    // so the thumb between them is where the view is and as long as it is.
    // 64-bit so that huge pages cannot overflow.
    auto place = [](qint64 start, qint64 length, qint64 shownFrom, qint64 shown, qint64 page, int* tick,
                    int* end) {
        length = std::max<qint64>(1, length);
        const qint64 from = start + shownFrom * length / page;
        qint64 to = start + (shownFrom + shown) * length / page;
        to = std::clamp<qint64>(std::max(to, from + kMinThumb), start, start + length);
        *tick = int(std::min(from, to - 1));
        *end = int(to);
    };
    {
        const int start = h0 + arrows.up.height(), length = bh - 37 - start;
        int tick = 0, end = 0;
        place(start, length, -v.scrollY, bh, ph, &tick, &end);
        g.verticalFill = QRect(QPoint(bw - 20, start), QPoint(bw - 1, end - 1));
        g.verticalTickY = tick;
        g.verticalPercent = int(std::min<qint64>(100, (100 * qint64(bh - v.scrollY)) / ph));
        g.verticalTrackLength = std::max(1, length);
    }
    {
        const int start = w0 + arrows.left.width(), length = bw - 37 - start;
        int tick = 0, end = 0;
        place(start, length, -v.scrollX, bw, pw, &tick, &end);
        g.horizontalFill = QRect(QPoint(start, bh - 20), QPoint(end - 1, bh - 1));
        g.horizontalTickX = tick;
        g.horizontalPercent = int(std::min<qint64>(100, (100 * qint64(bw - v.scrollX)) / pw));
        g.horizontalTrackLength = std::max(1, length);
    }
    return g;
}

ScrollBarPart scrollBarPartAt(QPoint pos, const PageView& v, const ScrollBarGeometry& g) {
    const int x = pos.x(), y = pos.y(), bw = v.width, bh = v.height;
    if (x > bw - 20 && x < bw) {
        if (y > bh - 37 && y < bh - 20) return ScrollBarPart::DownArrow;
        if (y > 25 && y < 42) return ScrollBarPart::UpArrow;
        if (y >= 43 && y <= bh - 37) {
            if (y < g.verticalTickY) return ScrollBarPart::VerticalTrackBefore;
            if (y > g.verticalFill.bottom()) return ScrollBarPart::VerticalTrackAfter;
            return ScrollBarPart::VerticalThumb;
        }
    }
    if (y > bh - 20 && y < bh) {
        if (x > bw - 37 && x < bw - 20) return ScrollBarPart::RightArrow;
        if (x > 25 && x < 45) return ScrollBarPart::LeftArrow;
        if (x >= 45 && x <= bw - 37) {
            if (x < g.horizontalTickX) return ScrollBarPart::HorizontalTrackBefore;
            if (x > g.horizontalFill.right()) return ScrollBarPart::HorizontalTrackAfter;
            return ScrollBarPart::HorizontalThumb;
        }
    }
    return ScrollBarPart::None;
}

void paintPageFrame(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const PageView& v,
                    const PageColors& colors, const ScrollArrows& arrows) {
    const int bw = v.width, bh = v.height;
    const int h0 = doc.rowHeight(0), w0 = doc.columnWidth(0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // A rectangle from (l, t) to (r, b) covers l..r-1 and t..b-1, its outline inside.
    auto rectangle = [&](int l, int t, int r, int b, const QColor& pen, const QColor& brush) {
        if (r <= l || b <= t) return;
        p.fillRect(QRect(l, t, r - l, b - t), brush);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
    };
    rectangle(0, 0, bw - 20, h0, Qt::black, colors.fixedBand);
    rectangle(0, h0 - 1, w0, bh - 20, Qt::black, colors.fixedBand);
    p.setPen(Qt::black);
    p.drawLine(24, 0, 24, 25);

    const ScrollBarGeometry g = scrollBarGeometry(doc, v, arrows);
    QFont tahoma(QStringLiteral("Tahoma"));
    // Vertical bar.
    rectangle(bw - 20, h0 + 1, bw, bh - 20, colors.scrollBorder, colors.scrollBackground);
    if (g.verticalFill.height() > 0)
        rectangle(g.verticalFill.left(), g.verticalFill.top(), g.verticalFill.right() + 1,
                  g.verticalFill.bottom() + 1, colors.scrollBorder, colors.scrollFill);
    p.setPen(colors.scrollBorder);
    p.drawLine(bw - 20, g.verticalTickY, bw - 13, g.verticalTickY);
    p.drawLine(bw - 7, g.verticalTickY, bw, g.verticalTickY);
    p.drawImage(QPoint(bw - 20, h0), arrows.up);
    p.drawImage(QPoint(bw - 20, bh - 37), arrows.down);
    tahoma.setPixelSize(15);
    p.setFont(tahoma);
    p.setPen(colors.scrollText);
    {
        const QString percent = QString::number(g.verticalPercent) + QStringLiteral(" %");
        const int th = p.fontMetrics().height();
        p.save();
        p.translate(bw - th / 2 - 10, (bh - h0 - arrows.up.height() - 20) / 2);
        p.rotate(-90);
        p.drawText(QPoint(0, p.fontMetrics().ascent()), percent);
        p.restore();
    }
    // Horizontal bar.
    rectangle(25, bh - 20, bw - 20, bh, colors.scrollBorder, colors.scrollBackground);
    if (g.horizontalFill.width() > 0)
        rectangle(g.horizontalFill.left(), g.horizontalFill.top(), g.horizontalFill.right() + 1,
                  g.horizontalFill.bottom() + 1, colors.scrollBorder, colors.scrollFill);
    p.setPen(colors.scrollBorder);
    p.drawLine(g.horizontalTickX, bh - 20, g.horizontalTickX, bh - 13);
    p.drawLine(g.horizontalTickX, bh - 7, g.horizontalTickX, bh);
    p.drawImage(QPoint(bw - 37, bh - 20), arrows.right);
    p.drawImage(QPoint(25, bh - 20), arrows.left);
    tahoma.setPointSize(8);
    p.setFont(tahoma);
    p.setPen(colors.scrollText);
    {
        const QString percent = QString::number(g.horizontalPercent) + QStringLiteral(" %");
        const QFontMetrics fm = p.fontMetrics();
        p.drawText(QPoint(bw / 2 - fm.horizontalAdvance(QString::number(g.horizontalPercent)) / 2,
                          bh - fm.height() / 2 - 10 + fm.ascent()),
                   percent);
    }

    // Column and row numbers, then the current column and row.
    QFont numbers(QStringLiteral("MS Sans Serif"));
    numbers.setPointSize(10);
    p.setFont(numbers);
    const QFontMetrics fm = p.fontMetrics();
    // Up to the band's outline, which the page covers from its left edge on.
    const int rowNumberWidth = std::min(w0, kPageLeft) - 1 - kRowNumberX;
    auto columnNumberX = [&](int m) {
        const CellGeometry c = doc.cellGeometry({m, 0});
        return c.x + c.width / 2 - fm.horizontalAdvance(QString::number(m)) / 2 + v.scrollX;
    };
    // Every column and row is numbered, the first ones too: a number shown only
    // while its row or column holds the current cell vanished as the cell moved on.
    for (int m = 1; m <= doc.columnCount() - 1; ++m) {
        const int tx = columnNumberX(m);
        if (tx > 22 && tx < bw - 48) p.drawText(QPoint(tx, 5 + fm.ascent()), QString::number(m));
    }
    for (int m = 1; m <= doc.rowCount() - 1; ++m) {
        const CellGeometry r = doc.cellGeometry({0, m});
        if (r.folded) continue;  // a folded row has no place of its own to number
        const int ty = r.y + v.scrollY;
        if (ty > 22 && ty < bh - 48) drawRowNumber(p, rowNumberSlot(doc, m, v), QString::number(m), rowNumberWidth);
    }
    if (marks.currentCellMarker && doc.isDataCell(marks.currentCell)) {
        const CellGeometry c = doc.cellGeometry(marks.currentCell);
        p.fillRect(QRect(QPoint(c.x + 1 + v.scrollX, 1), QPoint(c.x + c.width + v.scrollX - 1, 23)),
                   kHeaderHighlightColor);
        p.drawText(QPoint(columnNumberX(marks.currentCell.column), 5 + fm.ascent()),
                   QString::number(marks.currentCell.column));
        if (!c.folded) {
            p.fillRect(QRect(QPoint(1, c.y + 1 + v.scrollY), QPoint(23, c.y + c.height + v.scrollY - 1)),
                       kHeaderHighlightColor);
            drawRowNumber(p, rowNumberSlot(doc, marks.currentCell.row, v), QString::number(marks.currentCell.row),
                          rowNumberWidth);
        }
    }
    p.restore();
}

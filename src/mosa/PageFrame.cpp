#include "mosa/PageFrame.h"

#include <algorithm>

namespace {

constexpr int kRowNumberX = 3;    // where row numbers start in their band
constexpr int kPageLeft = 25;     // the page starts here on the surface, over the band's right end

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

}  // namespace

QRect visiblePageRect(const PageView& view) {
    return QRect(25 - view.scrollX, 25 - view.scrollY, std::max(0, view.width - 45), std::max(0, view.height - 45));
}

ScrollBarGeometry scrollBarGeometry(const MosaDocument& doc, const PageView& v, const ScrollArrows& arrows) {
    ScrollBarGeometry g;
    const int bw = v.width, bh = v.height;
    const int h0 = doc.rowHeight(0), w0 = doc.columnWidth(0);
    const int pw = std::max(1, doc.pageWidth()), ph = std::max(1, doc.pageHeight());
    const int uh = arrows.up.height(), uw = arrows.up.width(), dh = arrows.down.height();
    const int rh = arrows.right.height(), rw = arrows.right.width(), lw = arrows.left.width();
    // Integer arithmetic as the bars were always drawn; 64-bit so huge pages cannot overflow.
    {
        const qint64 t = bh - (h0 + uh + 21);
        const qint64 f = t - v.scrollY;
        qint64 pos = (f * t) / ph;
        if (bh - h0 - uh - dh - 20 < uh + h0 + pos) pos = bh - h0 - uh - dh - 22;
        const qint64 j = bh - (h0 + uh + rh);
        const qint64 len = (j * j) / ph;
        g.verticalFill = QRect(QPoint(bw - 20, uh + h0), QPoint(bw - 1, int(uw + h0 + pos) - 1));
        g.verticalTickY = int(uh + h0 + pos - len);
        g.verticalPercent = int(std::min<qint64>(100, (100 * qint64(bh - v.scrollY)) / ph));
    }
    {
        const qint64 t = bw - (w0 + lw + 21);
        const qint64 f = t - v.scrollX;
        qint64 pos = (f * t) / pw;
        if (bw - w0 - lw - rw - 20 < lw + w0 + pos) pos = bw - w0 - lw - rw - 20;
        const qint64 j = bw - (w0 + lw + rw);
        const qint64 len = (j * j) / pw;
        g.horizontalFill = QRect(QPoint(lw + w0, bh - 20), QPoint(int(lw + w0 + pos) - 1, bh - 1));
        g.horizontalTickX = int(std::max<qint64>(lw + w0, lw + w0 + pos - len - 1));
        g.horizontalPercent = int(std::min<qint64>(100, (100 * qint64(bw - v.scrollX)) / pw));
    }
    return g;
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
    if (g.verticalFill.height() > 0) rectangle(g.verticalFill.left(), g.verticalFill.top(), g.verticalFill.right() + 1,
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
    if (g.horizontalFill.width() > 0) rectangle(g.horizontalFill.left(), g.horizontalFill.top(),
                                                g.horizontalFill.right() + 1, g.horizontalFill.bottom() + 1,
                                                colors.scrollBorder, colors.scrollFill);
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
    for (int m = 2; m <= doc.columnCount() - 1; ++m) {
        const int tx = columnNumberX(m);
        if (tx > 22 && tx < bw - 48) p.drawText(QPoint(tx, 5 + fm.ascent()), QString::number(m));
    }
    for (int m = 2; m <= doc.rowCount() - 1; ++m) {
        const CellGeometry r = doc.cellGeometry({0, m});
        if (r.folded) continue;  // a folded row has no place of its own to number
        const int ty = r.y + v.scrollY;
        if (ty > 22 && ty < bh - 48)
            drawTextToFit(p, kRowNumberX, r.y + r.height / 2 - 6 + v.scrollY + fm.ascent(), QString::number(m),
                          rowNumberWidth);
    }
    if (marks.currentCellMarker && doc.isDataCell(marks.currentCell)) {
        const CellGeometry c = doc.cellGeometry(marks.currentCell);
        p.fillRect(QRect(QPoint(c.x + 1 + v.scrollX, 1), QPoint(c.x + c.width + v.scrollX - 1, 23)), kHeaderHighlightColor);
        p.drawText(QPoint(columnNumberX(marks.currentCell.column), 5 + fm.ascent()),
                   QString::number(marks.currentCell.column));
        if (!c.folded) {
            p.fillRect(QRect(QPoint(1, c.y + 1 + v.scrollY), QPoint(23, c.y + c.height + v.scrollY - 1)),
                       kHeaderHighlightColor);
            drawTextToFit(p, kRowNumberX, c.y + c.height / 2 - 6 + v.scrollY + fm.ascent(),
                          QString::number(marks.currentCell.row), rowNumberWidth);
        }
    }
    p.restore();
}

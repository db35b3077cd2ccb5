#include "mosa/PageRenderer.h"

#include "mosa/StyleCodes.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

using namespace stylecodes;

constexpr int kUnknownPictureReach = 4096;  // a picture not loaded yet may reach this far

QFont cellFont(const QString& name, int pointSize, unsigned styles) {
    QFont font(name);
    font.setPointSize(std::max(1, pointSize));
    font.setBold(styles & kBold);
    font.setItalic(styles & kItalic);
    font.setUnderline(styles & kUnderline);
    font.setStrikeOut(styles & kStrikeOut);
    return font;
}

// Rounding to whole pixels with halves going to the even neighbour.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }

bool anyOfFirstFiveSet(const StyleSlots& s) {
    for (int n = 1; n <= 5; ++n) {
        if (s.isSet(n)) return true;
    }
    return false;
}

}  // namespace

QString FitText(const QString& text, const QFontMetrics& metrics, int width) {
    if (width < 0) return {};
    QString t = text;
    while (!t.isEmpty() && metrics.horizontalAdvance(t) > width) t.chop(1);
    return t;
}

QSize PageRenderer::scaledSize(QSize size, int longer) {
    if (size.isEmpty() || longer <= 0) return {};
    if (size.width() >= size.height()) {
        return {longer, std::max(1, roundHalfEven(double(longer) * size.height() / size.width()))};
    }
    return {std::max(1, roundHalfEven(double(longer) * size.width() / size.height())), longer};
}

void PageRenderer::loadCellPictures(MosaDocument& doc, const QString& folder) {
    if (doc.picturesLoaded) return;
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            const QString& name = doc.actionName({c, r});
            if (name != u"drawsrc" && name != u"drawimg") continue;
            const CellAction a = doc.cellAction({c, r});
            QImage picture;
            QString file = a.actionArg1;
            if (file.startsWith(u'\\')) file = file.mid(1);
            file.replace(u'\\', u'/');
            const QString path = QFileInfo(file).isAbsolute() ? file : folder + u'/' + file;
            const QString ext = QFileInfo(path).suffix().toLower();
            const bool known = ext == u"bmp" || (name == u"drawsrc" && (ext == u"jpg" || ext == u"jpeg"));
            // Only a regular file: a named pipe would hold the window until a writer comes.
            if (known && QFileInfo(path).isFile() && a.actionArg2 != u"0") {
                QImageReader reader(path);
                // Pictures are decoded once; a picture too large to be sensible is left out.
                if (reader.size().isValid() && qint64(reader.size().width()) * reader.size().height() <= 64'000'000)
                    picture = reader.read();
                bool ok = false;
                const int longer = a.actionArg2.toInt(&ok);
                if (!picture.isNull() && name == u"drawsrc" && ok && longer > 0) {
                    picture = picture.scaled(scaledSize(picture.size(), std::min(longer, 8192)),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                }
            }
            doc.setCellPicture({c, r}, picture);
        }
    }
    doc.picturesLoaded = true;
}

int PageRenderer::rowReach(const MosaDocument& doc, int row) const {
    const CellGeometry first = doc.cellGeometry({1, row});
    int reach = first.height + 2;
    for (int c = 1; c < doc.columnCount(); ++c) {
        const CellRef cell{c, row};
        const QString& name = doc.actionName(cell);
        if (name == u"drawsrc" || name == u"drawimg") {
            const QImage picture = doc.cellPicture(cell);
            reach = std::max(reach, picture.isNull() ? kUnknownPictureReach : picture.height());
        }
        if (!doc.cellTextView(cell).isEmpty() || !doc.computedText(cell).isEmpty()) {
            const int size = textSize(doc.styleSlot(cell, kTextSizeSlot)).value_or(kDefaultTextSize);
            reach = std::max(reach, 2 * size + 4);  // a line of text at that point size, generously
        }
    }
    return reach;
}

void PageRenderer::paintCell(QPainter& p, const MosaDocument& doc, CellRef cell, const QString& textStyle) const {
    const CellGeometry g = doc.cellGeometry(cell);
    const StyleSlots styles = doc.styleSlots(cell);

    // Every cell starts from the defaults; styles never leak from the cell before.
    QColor textColour(Qt::black);
    std::optional<QColor> fill;
    int size = kDefaultTextSize;
    QString fontFamily = kDefaultFontName;
    unsigned fontStyles = defaultFontStyle(textStyle);
    if (anyOfFirstFiveSet(styles)) {
        fill = fillColor(styles.styleSlot(kFillColorSlot));
        textColour = textColor(styles.styleSlot(kTextColorSlot)).value_or(textColour);
        size = textSize(styles.styleSlot(kTextSizeSlot)).value_or(size);
        fontFamily = fontName(styles.styleSlot(kFontNameSlot)).value_or(fontFamily);
        fontStyles = applyFontStyle(fontStyles, styles.styleSlot(kFontStyleSlot), textStyle);
    }
    if (fill && styles.isSet(kFillColorSlot)) p.fillRect(QRect(g.x, g.y, g.width, g.height), *fill);

    if (!g.folded) {
        const QString text = doc.cellText(cell);
        const QString computed = doc.computedText(cell);
        if (!text.isEmpty() || !computed.isEmpty()) {
            p.setFont(cellFont(fontFamily, size, fontStyles));
            const QFontMetrics fm = p.fontMetrics();
            QString shown;
            int x = g.x + 1;
            switch (alignment(styles.styleSlot(kAlignmentSlot))) {
            case Alignment::Center:
                shown = text;
                x = g.x + g.width / 2 - fm.horizontalAdvance(shown) / 2;
                break;
            case Alignment::Right:
                shown = text;
                x = g.x + g.width - fm.horizontalAdvance(shown);
                break;
            case Alignment::Left:
                shown = computed.isEmpty() ? FitText(text, fm, g.width) : text + computed;
                break;
            }
            if (doc.findMark(cell)) p.fillRect(QRect(x, g.y + 1, fm.horizontalAdvance(shown), fm.height()), Qt::yellow);
            p.setPen(textColour);
            p.drawText(QPoint(x, g.y + 1 + fm.ascent()), shown);
        }
    }

    const QImage picture = doc.cellPicture(cell);
    if (!picture.isNull()) p.drawImage(QPoint(g.x, g.y), picture);
}

void PageRenderer::paintCellBorders(QPainter& p, const MosaDocument& doc, CellRef cell) const {
    const std::optional<Borders> b = borders(doc.styleSlot(cell, kBorderSlot));
    if (!b || !b->edges) return;
    const CellGeometry g = doc.cellGeometry(cell);
    p.setPen(QPen(Qt::black, b->penWidth, Qt::SolidLine, Qt::SquareCap));
    const int x0 = g.x, y0 = g.y, x1 = g.x + g.width, y1 = g.y + g.height;
    if (b->edges & kTop) p.drawLine(x0, y0, x1, y0);
    if (b->edges & kBottom) p.drawLine(x0, y1, x1, y1);
    if (b->edges & kLeft) p.drawLine(x0, y0, x0, y1);
    if (b->edges & kRight) p.drawLine(x1, y0, x1, y1);
}

void PageRenderer::paintPage(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const QRect& region) const {
    p.save();
    p.setClipRect(region);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(region, QColor(250, 250, 255));
    const int columns = doc.columnCount();
    const int rows = doc.rowCount();

    // Rows whose drawing can reach into the region, in drawing order.
    const bool prepared = reach_.size() == size_t(rows);
    int firstRow = 1;
    if (prepared) {
        const auto it = std::lower_bound(maxBottom_.begin() + 1, maxBottom_.end(), region.top());
        firstRow = std::max(1, int(it - maxBottom_.begin()));
    }
    // Borders are drawn after the grid lines: a one-pixel border on a cell edge lies
    // exactly where a grid line runs and would vanish under it.
    std::vector<CellRef> bordered;
    for (int r = firstRow; r < rows; ++r) {
        const CellGeometry rowBox = doc.cellGeometry({1, r});
        if (rowBox.y > region.bottom()) break;
        const int reach = prepared ? reach_[size_t(r)] : rowReach(doc, r);
        if (rowBox.y + reach < region.top()) continue;
        for (int c = 1; c < columns; ++c) {
            const CellRef cell{c, r};
            const CellGeometry g = doc.cellGeometry(cell);
            const StyleSlots styles = doc.styleSlots(cell);
            const bool boxMisses = g.x + g.width + 2 < region.left() || g.x - 2 > region.right() ||
                                   g.y + g.height + 2 < region.top() || g.y - 2 > region.bottom();
            if (!boxMisses && styles.isSet(kBorderSlot)) bordered.push_back(cell);
            // A cell whose drawing stays in its box is skipped when the box misses the
            // region; centred, right-aligned and continued texts and pictures may spill.
            const bool spills = styles.isSet(kAlignmentSlot) || !doc.computedText(cell).isEmpty() ||
                                !doc.actionName(cell).isEmpty();
            if (!spills && boxMisses) continue;
            paintCell(p, doc, cell, marks.textStyleSetting);
        }
    }

    // The grid over the cells, the borders over the grid, then the marks on top.
    p.setPen(QPen(kGridLineColor, 1));
    if (doc.gridLabel == u"All" || doc.gridLabel == u"Vertlines") {
        for (int n = 1; n <= columns - 2; ++n) {
            const int x = doc.cellGeometry({n, 0}).x;
            if (x >= region.left() - 1 && x <= region.right() + 1) p.drawLine(x, 0, x, doc.pageHeight());
        }
    }
    if (doc.gridLabel == u"All" || doc.gridLabel == u"Horzlines") {
        for (int n = 1; n <= rows - 2; ++n) {
            const int y = doc.cellGeometry({0, n}).y;
            if (y >= region.top() - 1 && y <= region.bottom() + 1) p.drawLine(0, y, doc.pageWidth(), y);
        }
    }
    for (const CellRef cell : bordered) paintCellBorders(p, doc, cell);

    for (qsizetype i = 1; i < marks.multiSelection.size(); ++i) {
        const CellGeometry g = doc.cellGeometry(marks.multiSelection[i]);
        p.setPen(QPen(kSelectionColor, 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(g.x, g.y, g.width, g.height));
    }
    if (marks.currentCellMarker && doc.isDataCell(marks.currentCell)) {
        const CellGeometry g = doc.cellGeometry(marks.currentCell);
        p.setPen(QPen(kSelectionColor, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(g.x + 1, g.y + 1, g.width - 1, g.height - 1));
        p.fillRect(QRect(g.x + 1, g.y + 1, 6, 6), kCornerMarkColor);
    }
    if (marks.printGuides) {
        p.setPen(QPen(Qt::red, 1, Qt::DotLine));
        p.drawLine(kPrintGuideX, 0, kPrintGuideX, doc.pageHeight());
        for (int k = 1; k <= doc.pageHeight() / kPrintPageHeight; ++k)
            p.drawLine(0, k * kPrintPageHeight, kPrintGuideX, k * kPrintPageHeight);
    }
    p.restore();
}

void PageRenderer::prepare(const MosaDocument& doc) {
    const int rows = doc.rowCount();
    reach_.assign(size_t(rows), 0);
    maxBottom_.assign(size_t(rows), 0);
    int running = 0;
    for (int r = 1; r < rows; ++r) {
        reach_[size_t(r)] = rowReach(doc, r);
        running = std::max(running, doc.cellGeometry({1, r}).y + reach_[size_t(r)]);
        maxBottom_[size_t(r)] = running;
    }
}

QImage PageRenderer::renderWholePage(const MosaDocument& doc, const PageMarks& marks, qint64 maxPixels) const {
    if (qint64(doc.pageWidth()) * doc.pageHeight() > maxPixels || doc.pageWidth() <= 0 || doc.pageHeight() <= 0)
        return {};
    QImage image(doc.pageWidth(), doc.pageHeight(), QImage::Format_RGB32);
    QPainter p(&image);
    paintPage(p, doc, marks, image.rect());
    return image;
}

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
        const int ty = r.y + v.scrollY;
        if (ty > 22 && ty < bh - 48)
            p.drawText(QPoint(3, r.y + r.height / 2 - 6 + v.scrollY + fm.ascent()), QString::number(m));
    }
    if (marks.currentCellMarker && doc.isDataCell(marks.currentCell)) {
        const CellGeometry c = doc.cellGeometry(marks.currentCell);
        p.fillRect(QRect(QPoint(c.x + 1 + v.scrollX, 1), QPoint(c.x + c.width + v.scrollX - 1, 23)), kHeaderHighlightColor);
        p.fillRect(QRect(QPoint(1, c.y + 1 + v.scrollY), QPoint(23, c.y + c.height + v.scrollY - 1)), kHeaderHighlightColor);
        p.drawText(QPoint(columnNumberX(marks.currentCell.column), 5 + fm.ascent()),
                   QString::number(marks.currentCell.column));
        p.drawText(QPoint(3, c.y + c.height / 2 - 6 + v.scrollY + fm.ascent()), QString::number(marks.currentCell.row));
    }
    p.restore();
}

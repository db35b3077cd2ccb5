#include "mosa/PageRenderer.h"

#include "mosa/StyleCodes.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

using namespace stylecodes;

constexpr int kUnknownPictureReach = 4096;  // a picture not loaded yet may reach this far
constexpr int kOverhang = 2;  // italic and smoothed glyphs may reach this far past their advance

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
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

bool showsText(const MosaDocument& doc, CellRef cell) {
    return !doc.cellTextView(cell).isEmpty() || !doc.computedTextView(cell).isEmpty();
}

bool anyOfFirstFiveSet(const StyleSlots& s) {
    for (int n = 1; n <= 5; ++n) {
        if (s.isSet(n)) return true;
    }
    return false;
}

}  // namespace

QString FitText(const QString& text, const QFontMetrics& metrics, int width) {
    if (width < 0) return {};
    // A cell may hold a third of a megabyte pasted from elsewhere, and this runs at every
    // paint: only starts about as long as what can show are measured, a few times, never
    // the whole text once for every character cut from it.
    const auto fitsIn = [&](qsizetype length) {
        return metrics.horizontalAdvance(text.left(length)) <= width;
    };
    qsizetype fits = 0;                   // the longest start known to fit
    qsizetype tooLong = text.size() + 1;  // the shortest start known not to
    for (qsizetype probe = std::min(text.size(), qsizetype(width) + 1);;
         probe = std::min(text.size(), probe * 2)) {
        if (!fitsIn(probe)) {
            tooLong = probe;
            break;
        }
        if (probe == text.size()) return text;
        fits = probe;
    }
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        (fitsIn(middle) ? fits : tooLong) = middle;
    }
    // Never half of a character that takes two.
    if (fits > 0 && text[fits - 1].isHighSurrogate()) --fits;
    return text.left(fits);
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
                if (reader.size().isValid() &&
                    qint64(reader.size().width()) * reader.size().height() <= 64'000'000)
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

namespace {

// How far below its top a cell's drawing can reach; 0 for a cell that draws nothing.
int cellReach(const MosaDocument& doc, CellRef cell) {
    int reach = 0;
    const QString& name = doc.actionName(cell);
    if (name == u"drawsrc" || name == u"drawimg") {
        const QImage picture = doc.cellPicture(cell);
        reach = picture.isNull() ? kUnknownPictureReach : picture.height();
    } else if (const QImage picture = doc.cellPicture(cell); !picture.isNull()) {
        reach = picture.height();  // a picture put there by the program (a preview)
    }
    if (!doc.cellTextView(cell).isEmpty() || !doc.computedTextView(cell).isEmpty()) {
        const int size = textSize(doc.styleSlots(cell).slotView(kTextSizeSlot)).value_or(kDefaultTextSize);
        reach = std::max(reach, 2 * size + 4);  // a line of text at that point size, generously
    }
    return reach;
}

}  // namespace

int PageRenderer::rowReach(const MosaDocument& doc, int row) const {
    int reach = doc.cellGeometry({1, row}).height + 2;
    for (int c = 1; c < doc.columnCount(); ++c) reach = std::max(reach, cellReach(doc, {c, row}));
    return reach;
}

namespace {

// The colours of a cell: every cell starts from the defaults, so styles never
// leak from the cell drawn before.
struct CellColours {
    QColor text{Qt::black};
    std::optional<QColor> fill;
};

CellColours cellColours(const StyleSlots& styles) {
    CellColours c;
    if (anyOfFirstFiveSet(styles)) {
        c.fill = fillColor(styles.slotView(kFillColorSlot));
        c.text = textColor(styles.slotView(kTextColorSlot)).value_or(c.text);
    }
    return c;
}

// The text a cell shows and where it starts: centred and right-aligned texts are
// never cut and may reach over their neighbours, as may continued (computed) ones.
struct ShownText {
    QString text;
    int x = 0;
    int width = 0;
};

ShownText shownText(const MosaDocument& doc, CellRef cell, const CellGeometry& g, const StyleSlots& styles,
                    const QFontMetrics& fm) {
    const QString text = doc.cellText(cell);
    const QStringView computed = doc.computedTextView(cell);
    ShownText t{{}, g.x + 1, 0};
    switch (alignment(styles.slotView(kAlignmentSlot))) {
        case Alignment::Center:
            t.text = text;
            t.width = fm.horizontalAdvance(t.text);
            t.x = g.x + g.width / 2 - t.width / 2;
            break;
        case Alignment::Right:
            t.text = text;
            t.width = fm.horizontalAdvance(t.text);
            t.x = g.x + g.width - t.width;
            break;
        case Alignment::Left:
            t.text = computed.isEmpty() ? FitText(text, fm, g.width) : QString(text).append(computed);
            t.width = fm.horizontalAdvance(t.text);
            break;
    }
    return t;
}

}  // namespace

void PageRenderer::paintCell(QPainter& p, const MosaDocument& doc, CellRef cell,
                             const QString& textStyle) const {
    ++cellsPainted_;
    const CellGeometry g = doc.cellGeometry(cell);
    const StyleSlots styles = doc.styleSlots(cell);
    const CellColours colours = cellColours(styles);
    if (colours.fill && styles.isSet(kFillColorSlot))
        p.fillRect(QRect(g.x, g.y, g.width, g.height), *colours.fill);

    if (!g.folded && showsText(doc, cell)) paintCellText(p, doc, cell, textStyle, nullptr);

    const QImage picture = doc.cellPicture(cell);
    if (!picture.isNull()) p.drawImage(QPoint(g.x, g.y), picture);
}

void PageRenderer::paintCellText(QPainter& p, const MosaDocument& doc, CellRef cell, const QString& textStyle,
                                 const QRect* only) const {
    const CellGeometry g = doc.cellGeometry(cell);
    const StyleSlots styles = doc.styleSlots(cell);
    p.setFont(fontFor(styles, textStyle).font);
    const QFontMetrics fm = p.fontMetrics();
    const ShownText t = shownText(doc, cell, g, styles, fm);
    p.save();
    // A text that leaves its box keeps to its lane: two texts are never drawn over each other.
    if (t.x < g.x || t.x + t.width > g.x + g.width) {
        const TextLane lane = textLane(doc, cell, textStyle);
        p.setClipRect(QRect(QPoint(lane.left, g.y - 2 * fm.height()), QPoint(lane.right - 1, g.y + 4 * fm.height())),
                      Qt::IntersectClip);
    }
    if (only)
        p.setClipRect(*only, Qt::IntersectClip);
    else if (doc.findMark(cell))
        p.fillRect(QRect(t.x, g.y + 1, t.width, fm.height()), Qt::yellow);
    p.setPen(cellColours(styles).text);
    p.drawText(QPoint(t.x, g.y + 1 + fm.ascent()), t.text);
    p.restore();
}

PageRenderer::TextLane PageRenderer::textLane(const MosaDocument& doc, CellRef cell,
                                              const QString& textStyle) const {
    TextLane lane;
    const CellGeometry g = doc.cellGeometry(cell);
    // Rightwards the text may run over empty cells up to the next cell with a text.
    for (int c = cell.column + 1; c < doc.columnCount(); ++c) {
        if (showsText(doc, {c, cell.row})) {
            lane.right = doc.cellGeometry({c, cell.row}).x;
            break;
        }
    }
    // Leftwards it starts after the previous text, which has the empty cells
    // between first: it reads before this one.
    for (int c = cell.column - 1; c >= 1; --c) {
        const CellRef before{c, cell.row};
        if (!showsText(doc, before)) continue;
        const CellGeometry b = doc.cellGeometry(before);
        const StyleSlots styles = doc.styleSlots(before);
        const ShownText t = shownText(doc, before, b, styles, fontFor(styles, textStyle).metrics);
        lane.left = std::max(b.x + b.width, std::min(t.x + t.width, g.x));
        break;
    }
    return lane;
}

PageRenderer::CellFont& PageRenderer::fontFor(const StyleSlots& styles, const QString& textStyle) const {
    int size = kDefaultTextSize;
    unsigned fontStyles = defaultFontStyle(textStyle);
    quint64 family = 0;  // the slot's characters; 0 for the default
    const bool styled = anyOfFirstFiveSet(styles);
    if (styled) {
        size = textSize(styles.slotView(kTextSizeSlot)).value_or(size);
        fontStyles = applyFontStyle(fontStyles, styles.slotView(kFontStyleSlot), textStyle);
        for (const QChar ch : styles.slotView(kFontNameSlot)) family = family << 16 | ch.unicode();
    }
    const quint64 key = family << 32 | quint64(size) << 8 | fontStyles;
    std::unique_ptr<CellFont>& entry = fonts_[key];
    if (!entry) {
        const QString name =
            styled ? fontName(styles.slotView(kFontNameSlot)).value_or(kDefaultFontName) : kDefaultFontName;
        QFont font = cellFont(name, size, fontStyles);
        // The screen's 96 pixels per inch: the page's pixels are the screen's.
        if (pageSizedFonts_) font.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
        entry = std::make_unique<CellFont>(font);
    }
    return *entry;
}

int PageRenderer::widthBound(CellFont& font, QStringView text) {
    int bound = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 32 || u >= 128) return -1;
        short& advance = font.ascii[u];
        if (advance < 0) advance = short(font.metrics.horizontalAdvance(ch));
        // A pixel more for each character covers the rounding of each advance and
        // any kerning between them.
        bound += advance + 1;
    }
    return bound;
}

const std::vector<PageRenderer::Spill>& PageRenderer::rowSpills(const MosaDocument& doc, int row,
                                                                const QString& textStyle) const {
    std::vector<Spill>& spills = spills_[size_t(row)];
    if (spillsKnown_[size_t(row)]) return spills;
    spillsKnown_[size_t(row)] = 1;
    for (int c = 1; c < doc.columnCount(); ++c) {
        const CellRef cell{c, row};
        const CellGeometry g = doc.cellGeometry(cell);
        const QString& action = doc.actionName(cell);
        if (action == u"drawsrc" || action == u"drawimg") {
            const QImage picture = doc.cellPicture(cell);
            // A picture not loaded yet may turn out as wide as it likes.
            spills.push_back({c, g.x, picture.isNull() ? INT_MAX : g.x + picture.width()});
            continue;
        }
        const StyleSlots styles = doc.styleSlots(cell);
        const bool computed = !doc.computedTextView(cell).isEmpty();
        const bool mayLeave = styles.isSet(kAlignmentSlot) || computed;
        if (!mayLeave || (doc.cellTextView(cell).isEmpty() && !computed)) continue;
        CellFont& font = fontFor(styles, textStyle);
        // A text narrower than its cell stays inside it however it is aligned (a cut
        // one fills at most the cell): a short number is not measured, and a full
        // page has hundreds of thousands of them.
        if (!computed) {
            const int bound = widthBound(font, doc.cellTextView(cell));
            if (bound >= 0 && bound < g.width) continue;
        }
        // Only a text measured wider than its cell reaches over its neighbours.
        const ShownText t = shownText(doc, cell, g, styles, font.metrics);
        const int left = t.x - kOverhang, right = t.x + t.width + kOverhang;
        if (left < g.x - kOverhang || right > g.x + g.width + kOverhang) spills.push_back({c, left, right});
    }
    return spills;
}

void PageRenderer::paintCellBorders(QPainter& p, const MosaDocument& doc, CellRef cell) const {
    const std::optional<Borders> b = borders(doc.styleSlots(cell).slotView(kBorderSlot));
    if (!b || !b->edges) return;
    const CellGeometry g = doc.cellGeometry(cell);
    p.setPen(QPen(Qt::black, b->penWidth, Qt::SolidLine, Qt::SquareCap));
    const int x0 = g.x, y0 = g.y, x1 = g.x + g.width, y1 = g.y + g.height;
    if (b->edges & kTop) p.drawLine(x0, y0, x1, y0);
    if (b->edges & kBottom) p.drawLine(x0, y1, x1, y1);
    if (b->edges & kLeft) p.drawLine(x0, y0, x0, y1);
    if (b->edges & kRight) p.drawLine(x1, y0, x1, y1);
}

void PageRenderer::paintPage(QPainter& p, const MosaDocument& doc, const QString& textStyle,
                             const QRect& region) const {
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
        // Folded rows keep a place above the fold only in the bookkeeping: they draw nothing.
        if (rowBox.folded) continue;
        if (rowBox.y > region.bottom()) break;
        const int reach = prepared ? reach_[size_t(r)] : rowReach(doc, r);
        if (rowBox.y + reach < region.top()) continue;
        const std::vector<Spill>* spills = prepared ? &rowSpills(doc, r, textStyle) : nullptr;
        size_t nextSpill = 0;
        for (int c = 1; c < columns; ++c) {
            const CellRef cell{c, r};
            const CellGeometry g = doc.cellGeometry(cell);
            // The row's reach already meets the region; sideways the box decides.
            const bool boxMisses =
                g.x + g.width + kOverhang < region.left() || g.x - kOverhang > region.right();
            if (boxMisses) {
                // A cell whose box misses the region is drawn only when its text or
                // picture reaches into it.
                bool reaches = false;
                if (spills) {
                    while (nextSpill < spills->size() && (*spills)[nextSpill].column < c) ++nextSpill;
                    if (nextSpill < spills->size() && (*spills)[nextSpill].column == c) {
                        const Spill& s = (*spills)[nextSpill];
                        reaches = s.right >= region.left() && s.left <= region.right();
                    }
                } else {
                    reaches = doc.styleSlots(cell).isSet(kAlignmentSlot) ||
                              !doc.computedTextView(cell).isEmpty() || !doc.actionName(cell).isEmpty();
                }
                if (!reaches) continue;
            } else if (g.y + g.height + kOverhang >= region.top() && g.y - kOverhang <= region.bottom() &&
                       doc.styleSlots(cell).isSet(kBorderSlot)) {
                bordered.push_back(cell);
            }
            paintCell(p, doc, cell, textStyle);
        }
    }

    // The grid over the cells, then the borders over the grid.
    p.setPen(QPen(kGridLineColor, 1));
    if (doc.gridLabel == u"All" || doc.gridLabel == u"Vertlines") {
        for (int n = 1; n <= columns - 2; ++n) {
            const int x = doc.cellGeometry({n, 0}).x;
            if (x >= region.left() - 1 && x <= region.right() + 1) p.drawLine(x, 0, x, doc.pageHeight());
        }
    }
    if (doc.gridLabel == u"All" || doc.gridLabel == u"Horzlines") {
        for (int n = 1; n <= rows - 2; ++n) {
            const CellGeometry row = doc.cellGeometry({0, n});
            if (row.folded) continue;
            const int y = row.y;
            if (y >= region.top() - 1 && y <= region.bottom() + 1) p.drawLine(0, y, doc.pageWidth(), y);
        }
    }
    for (const CellRef cell : bordered) paintCellBorders(p, doc, cell);

    p.restore();
}

void PageRenderer::paintMarks(QPainter& p, const MosaDocument& doc, const PageMarks& marks,
                              const QRect& region) const {
    p.save();
    p.setClipRect(region);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype i = 1; i < marks.multiSelection.size(); ++i) {
        const CellGeometry g = doc.cellGeometry(marks.multiSelection[i]);
        if (g.folded) continue;
        p.setPen(QPen(kSelectionColor, 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(g.x, g.y, g.width, g.height));
    }
    if (marks.currentCellMarker && doc.isDataCell(marks.currentCell) &&
        !doc.cellGeometry(marks.currentCell).folded) {
        const CellGeometry g = doc.cellGeometry(marks.currentCell);
        p.setPen(QPen(kSelectionColor, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(g.x + 1, g.y + 1, g.width - 1, g.height - 1));
        const QRect square(g.x + 1, g.y + 1, 6, 6);
        p.fillRect(square, kCornerMarkColor);
        // The square lies where a text starts: the letters under it are drawn
        // again over it, so the mark never hides a cell's first letter.
        paintTextsOver(p, doc, marks.currentCell, square, marks.textStyleSetting);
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
    spills_.assign(size_t(rows), {});
    spillsKnown_.assign(size_t(rows), 0);
    // What rowReach gives, column by column: the document keeps its cells in that
    // order, and a row at a time would jump through memory for every cell.
    for (int r = 1; r < rows; ++r) reach_[size_t(r)] = doc.cellGeometry({1, r}).height + 2;
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < rows; ++r)
            reach_[size_t(r)] = std::max(reach_[size_t(r)], cellReach(doc, {c, r}));
    }
    int running = 0;
    for (int r = 1; r < rows; ++r) {
        running = std::max(running, doc.cellGeometry({1, r}).y + reach_[size_t(r)]);
        maxBottom_[size_t(r)] = running;
    }
}

QImage PageRenderer::renderWholePage(const MosaDocument& doc, const PageMarks& marks,
                                     qint64 maxPixels) const {
    if (qint64(doc.pageWidth()) * doc.pageHeight() > maxPixels || doc.pageWidth() <= 0 ||
        doc.pageHeight() <= 0)
        return {};
    QImage image(doc.pageWidth(), doc.pageHeight(), QImage::Format_RGB32);
    QPainter p(&image);
    paintPage(p, doc, marks.textStyleSetting, image.rect());
    paintMarks(p, doc, marks, image.rect());
    return image;
}

void PageRenderer::paintTextsOver(QPainter& p, const MosaDocument& doc, CellRef cell, const QRect& area,
                                  const QString& textStyle) const {
    // What can show in a cell's box: its own text, or, when it has none, the texts
    // of the nearest cells on either side that run into it.
    std::vector<CellRef> candidates;
    if (showsText(doc, cell)) {
        candidates.push_back(cell);
    } else {
        for (int c = cell.column - 1; c >= 1; --c) {
            if (showsText(doc, {c, cell.row})) {
                candidates.push_back({c, cell.row});
                break;
            }
        }
        for (int c = cell.column + 1; c < doc.columnCount(); ++c) {
            if (showsText(doc, {c, cell.row})) {
                candidates.push_back({c, cell.row});
                break;
            }
        }
    }
    for (const CellRef c : candidates) paintCellText(p, doc, c, textStyle, &area);
}

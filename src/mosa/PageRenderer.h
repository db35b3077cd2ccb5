#pragma once

#include "mosa/CellRef.h"
#include "mosa/MosaDocument.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

#include <array>
#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

inline const QColor kGridLineColor{238, 238, 255};
inline const QColor kSelectionColor{69, 67, 151};
inline const QColor kCornerMarkColor{226, 226, 255};
inline const QColor kHeaderHighlightColor{244, 244, 255};
inline constexpr int kPrintGuideX = 940;
inline constexpr int kPrintPageHeight = 1360;

// What the page shows besides the document.
struct PageMarks {
    CellRef currentCell{1, 1};
    bool currentCellMarker = false;
    QList<CellRef> multiSelection;  // the first entry is not outlined
    bool printGuides = false;
    QString textStyleSetting = QStringLiteral("Normal");  // options.ini [EditorMosa] TextStyle
};

// Shortens `text` from its end until it fits `width` pixels; empty for a negative width.
QString FitText(const QString& text, const QFontMetrics& metrics, int width);

// Paints table pages with a QPainter on any device: screen tiles, bitmap export
// and the printer share this path.
class PageRenderer {
public:
    // Notes how far each row's drawing reaches; run after the document changed and
    // before painting. Painting without it still works, only slower.
    void prepare(const MosaDocument& doc);

    // Draws the part of the page inside `region` (page coordinates) as a drawing of
    // the whole page would show it there: background, cells row by row, pictures,
    // the grid lines over the cells and the borders over the grid. The painter's
    // origin is the page's top-left corner. What it draws changes only with the
    // document, so it can be kept in tiles.
    void paintPage(QPainter& p, const MosaDocument& doc, const QString& textStyle, const QRect& region) const;
    // The marks over the page: selection, current cell and print guides. They change
    // with every click and are drawn over the kept tiles, never into them.
    void paintMarks(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const QRect& region) const;

    // Fonts sized in the page's pixels rather than in points: on a printer or a PDF,
    // whose resolution is not the screen's, the text then keeps its size within the
    // cells when the page is scaled onto the paper.
    void setPageSizedFonts(bool on) {
        pageSizedFonts_ = on;
        fonts_.clear();
    }

    // Cells painted so far, for tests and benchmarks.
    qint64 cellsPainted() const { return cellsPainted_; }

    // The whole page as one picture; refused (null) when larger than `maxPixels`.
    QImage renderWholePage(const MosaDocument& doc, const PageMarks& marks, qint64 maxPixels) const;

    // Loads the pictures of "drawsrc" and "drawimg" cells that have none yet, from
    // `folder` (names are relative to it). A missing or unreadable file gives none.
    static void loadCellPictures(MosaDocument& doc, const QString& folder);

    // Scales a picture so that its longer side is `longer` pixels, the other side
    // keeping the proportion with halves rounded to the even neighbour.
    static QSize scaledSize(QSize size, int longer);

private:
    // Fill, text and picture; the borders come later, over the grid lines.
    void paintCell(QPainter& p, const MosaDocument& doc, CellRef cell, const QString& textStyle) const;
    // The cell's text; with `only`, its letters alone, inside that rectangle.
    void paintCellText(QPainter& p, const MosaDocument& doc, CellRef cell, const QString& textStyle,
                       const QRect* only) const;
    // Where a text that leaves its cell may be drawn, x from `left` to before `right`:
    // over empty neighbours, up to the next text on the right and from the end of
    // the previous text on the left (which reads first and so keeps the empty cells
    // between them).
    struct TextLane {
        int left = INT_MIN / 4;
        int right = INT_MAX / 4;
    };
    TextLane textLane(const MosaDocument& doc, CellRef cell, const QString& textStyle) const;
    // The texts that show inside `area` of `cell`'s box, drawn again over what lies there.
    void paintTextsOver(QPainter& p, const MosaDocument& doc, CellRef cell, const QRect& area,
                        const QString& textStyle) const;
    void paintCellBorders(QPainter& p, const MosaDocument& doc, CellRef cell) const;
    // How far below its top a row's drawing can reach (text, pictures).
    int rowReach(const MosaDocument& doc, int row) const;
    // A cell whose drawing leaves its box sideways, and how far it reaches.
    struct Spill {
        int column;
        int left, right;
    };
    // The cells of a row that leave their boxes, measured when the row is first painted.
    const std::vector<Spill>& rowSpills(const MosaDocument& doc, int row, const QString& textStyle) const;

    // A font cells draw with, kept: building one and its metrics for every cell
    // cost more than drawing the cell.
    struct CellFont {
        explicit CellFont(const QFont& f) : font(f), metrics(f) { ascii.fill(-1); }
        QFont font;
        QFontMetrics metrics;
        std::array<short, 128> ascii;  // advances of the ASCII characters, -1 until measured
    };
    CellFont& fontFor(const StyleSlots& styles, const QString& textStyle) const;
    // At least the width of `text` in `font` (by the advances of its characters),
    // or -1 for a text with characters other than printable ASCII.
    static int widthBound(CellFont& font, QStringView text);

    std::vector<int> reach_;      // per row
    std::vector<int> maxBottom_;  // running maximum of y + reach, for finding the first row
    mutable std::vector<std::vector<Spill>> spills_;  // per row, once known
    mutable std::vector<char> spillsKnown_;
    mutable qint64 cellsPainted_ = 0;
    bool pageSizedFonts_ = false;
    mutable std::unordered_map<quint64, std::unique_ptr<CellFont>> fonts_;  // by family, size and styles
};

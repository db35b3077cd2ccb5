#pragma once

#include "mosa/MosaDocument.h"
#include "mosa/CellRef.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

// The colours of the page and its frame, from color.ini.
struct PageColors {
    QColor page{250, 250, 255};
    QColor fixedBand{188, 188, 188};        // [Message] FixedColor
    QColor scrollBackground{240, 240, 250};  // [Form] ScrollBarBackground
    QColor scrollBorder{80, 80, 255};        // [Form] ScrollBarBorderColor
    QColor scrollFill{188, 188, 188};        // [Form] ScrollBarFon
    QColor scrollText{0, 0, 0};              // [Form] ScrollBarTextColor
};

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
    // the grid lines over the cells, borders, selection, markers and print guides. The
    // painter's origin is the page's top-left corner.
    void paintPage(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const QRect& region) const;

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
    void paintCellBorders(QPainter& p, const MosaDocument& doc, CellRef cell) const;
    // How far below its top a row's drawing can reach (text, pictures).
    int rowReach(const MosaDocument& doc, int row) const;

    std::vector<int> reach_;      // per row
    std::vector<int> maxBottom_;  // running maximum of y + reach, for finding the first row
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
struct ScrollBarGeometry {
    QRect verticalFill;    // the filled part of the vertical track
    int verticalTickY = 0;
    int verticalPercent = 0;
    QRect horizontalFill;
    int horizontalTickX = 0;
    int horizontalPercent = 0;
};
ScrollBarGeometry scrollBarGeometry(const MosaDocument& doc, const PageView& view, const ScrollArrows& arrows);

// Draws the frame onto a surface of the view's size; `pageImage` paints the visible
// part of the page (page coordinates) where the frame leaves room for it.
void paintPageFrame(QPainter& p, const MosaDocument& doc, const PageMarks& marks, const PageView& view,
                    const PageColors& colors, const ScrollArrows& arrows);
// The part of the page the frame shows, in page coordinates.
QRect visiblePageRect(const PageView& view);

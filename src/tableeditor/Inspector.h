#pragma once

#include "mosa/MosaDocument.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The Grid Inspector's knowledge of cells and faces, apart from any drawing: what a
// cell's style codes read as on the strip, which code a combination of check boxes
// or a palette swatch writes, and which zone of a face a click lands in.
namespace inspector {

// What the cell face shows for one cell.
struct InspectorValues {
    unsigned styleFlags = 0;  // stylecodes::FontStyle bits decoded from slot 3
    QString fontNameLabel;
    QString sizeLabel;
    QString alignLabel;
    QString bordersLabel;
    std::optional<QColor> textColour;  // unset: nothing to show
    std::optional<QColor> fillColour;
    int width = 0;
    int height = 0;
    QString functionText;
};

// `DecodeInspectorValues`: the labels of slots 3 to 7 and the colours of slots 1 and
// 2; an unset slot shows its default, a code the tables do not list shows as it is.
InspectorValues DecodeInspectorValues(const MosaDocument& doc, CellRef cell);

// The slot-3 code for a combination of style flags ("AB" for none); nullopt for a
// combination no code stands for (strike-out with underline and italic or bold).
std::optional<QString> fontStyleCode(unsigned flags);
// The chooser label of a code in a category, nullopt when the tables do not list it.
std::optional<QString> labelForCode(const QString& category, const QString& code);

// The colour palette: where its swatches lie in the palette picture (one pixel per
// unit), and the code a press there picks: two blanks on the top strip (the default
// colour), nullopt between the swatches.
inline constexpr int kPaletteWidth = 64;
inline constexpr int kPaletteHeight = 52;
std::optional<QString> paletteCodeAt(QPoint picturePoint);
// The code of the swatch at (column, row), row 0 being the first row of colours.
QString paletteCode(int column, int row);

// Where the strip and the table page above it lie in the page's area (window
// coordinates): the strip along the area's bottom from `left`, at most `maxWidth`
// wide and never past the area's edges, where the window's frame is drawn.
struct StripPlace {
    QRect page;
    QRect strip;
};
StripPlace placeStrip(const QRect& pageArea, int left, int faceHeight, int maxWidth);

// The lists the inspector fills the value chooser with.
QStringList chooserLabelsFor(const QString& category);
inline const QString kTextReference = QStringLiteral("Make a text reference on file");

// The widths of the face's words in the strip's font, from which every place on the
// faces follows.
struct FaceMetrics {
    int fontName = 0, size = 0, fontColor = 0, fonColor = 0, rect = 0, lines = 0;
    int colWidth = 0, rowHeight = 0, function = 0;
    int bold = 0, italic = 0, underline = 0, checkBox = 0;
    int colCount = 0, rowCount = 0, grid = 0;
    int insertLine = 0, deleteLine = 0;  // the widths of the two button pictures

    int a() const { return fontName + size; }
    int b() const { return a() + fonColor; }
    int g() const { return colCount + grid; }
    int functionLeft() const { return b() + lines + rowHeight + function + 495; }
    int colWidthLeft() const { return b() + rect + colWidth + 405; }
    int rowHeightLeft() const { return b() + rect + rowHeight + 405; }
};

enum class Zone {
    None,
    FontName,
    TextSize,
    TextColour,
    Alignment,
    ColumnWidth,
    Function,
    FillColour,
    Bold,
    Italic,
    Underline,
    Borders,
    RowHeight,
    InsertLine,
    DeleteLine,
    InsertColumn,
    DeleteColumn,
    GridLines,
    ColumnCount,
    RowCount,
};

// Where a release at `p` (strip coordinates) lands on the cell face or the grid face.
Zone cellFaceZone(const FaceMetrics& m, QPoint p);
Zone gridFaceZone(const FaceMetrics& m, QPoint p);
// A release in the check-box area: the style code is written afterwards.
bool inCheckBoxArea(const FaceMetrics& m, QPoint p);

// Style flags after a check box was toggled.
unsigned toggled(unsigned flags, Zone box);

// The inspector's own state: shown or not, which face, and what a pick or a typed
// value is for.
struct InspectorState {
    bool visible = false;
    QString face;  // "cell" or "grid": the face painted last
    // The document's counts as the loader read them, and as typed on the grid face.
    QString columnCountText;
    QString rowCountText;
    QString chooserCategory;  // what the value chooser's list offers
    QString paletteTarget;    // "colortext" or "colorfon"
};

}  // namespace inspector

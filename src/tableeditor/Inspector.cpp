/*
 * Translates between a cell's stored style codes and what the inspector strip shows, and turns
 * clicks on the palette and the two faces into codes and zones. Reading goes from the style slots
 * through the label tables into InspectorValues; writing goes from toggled flags or a palette
 * point to a code that the caller stores. Nothing here keeps state or changes a document. The hit
 * tests rest wholly on the FaceMetrics passed in, so these must match the widths the faces are
 * painted with.
 */
#include "tableeditor/Inspector.h"

#include "mosa/StyleCodes.h"

#include <algorithm>

namespace inspector {
namespace {

using namespace stylecodes;

// A slot's label: the default when unset, the code itself when the tables do not list it.
QString slotLabel(const StyleSlots& styles, int slot, const char* category, const QString& unset) {
    if (!styles.isSet(slot)) return unset;
    const QString code = styles.styleSlot(slot);
    return labelForCode(QLatin1String(category), code).value_or(code);
}

// Both ends are excluded: 10 and 50 admit 11 to 49. Two zones that share a bound therefore leave
// that one pixel to neither.
bool between(int low, int value, int high) {
    return low < value && value < high;
}

// Left and top edges of the swatches. With kSwatch at 8, the first column covers 4 to 11 and the
// next starts at 16, so four pixels between them pick nothing.
constexpr int kPaletteColumns[] = {4, 16, 28, 40, 52};
constexpr int kPaletteRows[] = {16, 28, 40};
constexpr int kSwatch = 8;
constexpr const char* kPaletteCodes[3][5] = {
    {"AB", "AA", "AL", "AM", "AC"},
    {"AJ", "AO", "AG", "AD", "AK"},
    {"AH", "AE", "AF", "AI", "AN"},
};

}  // namespace

// Searches backwards by running each label through codeForLabel, so the first label in chooser
// order wins if two share a code.
std::optional<QString> labelForCode(const QString& category, const QString& code) {
    for (const QString& label : chooserLabels(category)) {
        if (codeForLabel(category, label) == code) return label;
    }
    return std::nullopt;
}

InspectorValues DecodeInspectorValues(const MosaDocument& doc, CellRef cell) {
    InspectorValues v;
    const StyleSlots styles = doc.styleSlots(cell);
    // A clear-all code reads as no flags, just like a slot without a style.
    if (const std::optional<FontStyleCode> style = fontStyle(styles.slotView(kFontStyleSlot)))
        v.styleFlags = style->clearAll ? 0u : style->add;
    v.fontNameLabel = slotLabel(styles, kFontNameSlot, "fontname", kDefaultFontName);
    v.sizeLabel = slotLabel(styles, kTextSizeSlot, "textsize", QString::number(kDefaultTextSize));
    v.alignLabel = slotLabel(styles, kAlignmentSlot, "rect", QStringLiteral("Left"));
    v.bordersLabel = slotLabel(styles, kBorderSlot, "line", QStringLiteral("None"));
    if (styles.isSet(kTextColorSlot)) v.textColour = textColor(styles.slotView(kTextColorSlot));
    if (styles.isSet(kFillColorSlot)) v.fillColour = fillColor(styles.slotView(kFillColorSlot));
    v.width = doc.columnWidth(cell.column);
    v.height = doc.rowHeight(cell.row);
    v.functionText = doc.functionText(cell);
    return v;
}

// Zero is answered first because the search passes over clear-all codes. The other combinations
// need a code whose added bits equal the flags exactly: bold with italic is not met by a code for
// bold alone.
std::optional<QString> fontStyleCode(unsigned flags) {
    if (flags == 0) return QStringLiteral("AB");
    const QString category = QStringLiteral("fontstyle");
    for (const QString& label : chooserLabels(category)) {
        const std::optional<QString> code = codeForLabel(category, label);
        const std::optional<FontStyleCode> style = code ? fontStyle(*code) : std::nullopt;
        if (style && !style->clearAll && style->add == flags) return code;
    }
    return std::nullopt;
}

// The table is indexed unchecked: column must be 0 to 4 and row 0 to 2. Column 1 of row 0 gives
// "AA".
QString paletteCode(int column, int row) {
    return QString::fromLatin1(kPaletteCodes[row][column]);
}

std::optional<QString> paletteCodeAt(QPoint p) {
    // The strip runs unbroken over all five columns; 59 is the last pixel of the swatch that
    // starts at 52.
    if (p.y() >= 4 && p.y() <= 11 && p.x() >= 4 && p.x() <= 59) return QStringLiteral("  ");
    for (int row = 0; row < 3; ++row) {
        if (p.y() < kPaletteRows[row] || p.y() > kPaletteRows[row] + kSwatch - 1) continue;
        for (int column = 0; column < 5; ++column) {
            // For example, (30, 29) lies in row 1 (28 to 35) and column 2 (28 to 35), which gives
            // "AG".
            if (p.x() >= kPaletteColumns[column] && p.x() <= kPaletteColumns[column] + kSwatch - 1)
                return paletteCode(column, row);
        }
    }
    return std::nullopt;
}

QStringList chooserLabelsFor(const QString& category) {
    // Of these entries pickValue acts on kTextReference alone; the leading "!" of the others is
    // what setFunctionText strips.
    if (category == u"function") {
        return {kTextReference,
                QStringLiteral("!openfile()"),
                QStringLiteral("!openurl()"),
                QStringLiteral("!gotoy()"),
                QStringLiteral("!gotox()"),
                QStringLiteral("!gotop()"),
                QStringLiteral("!drawimg()"),
                QStringLiteral("!drawsrc()"),
                QStringLiteral("!mail"),
                QStringLiteral("!webp"),
                QStringLiteral("!aut"),
                QStringLiteral("!set"),
                QStringLiteral("!()"),
                QStringLiteral("![,]+[,]="),
                QStringLiteral("![,]-[,]=")};
    }
    return chooserLabels(category);
}

// The tests run in order and the first match wins. Bounds grow with the word widths: with fontName
// at 60, the font name takes x 11 to 169 and the text size starts at 181.
Zone cellFaceZone(const FaceMetrics& m, QPoint p) {
    const int x = p.x(), y = p.y();
    const int a = m.a(), b = m.b();
    const bool top = y > 5 && y < 30, bottom = y >= 31 && y <= 44;
    if (top) {
        if (between(10, x, m.fontName + 110)) return Zone::FontName;
        if (between(m.fontName + 120, x, a + 165)) return Zone::TextSize;
        if (between(a + 215, x, a + m.fontColor + 285)) return Zone::TextColour;
        if (between(b + 285, x, b + m.rect + 335)) return Zone::Alignment;
    }
    // These rows, 1 to 14, reach above the top band, so the test stands outside that block; a
    // point in the band that met no zone there falls through to it.
    if (y >= 1 && y <= 14 && between(m.colWidthLeft(), x, m.colWidthLeft() + 30)) return Zone::ColumnWidth;
    if (!bottom) return Zone::None;
    if (between(b + m.lines + m.rowHeight + 485, x, m.functionLeft() + 200)) return Zone::Function;
    if (between(a + 215, x, b + 285)) return Zone::FillColour;
    const int cb = m.checkBox;
    // The check boxes lie side by side, each ending where the next begins. With checkBox 13 and
    // bold and italic 30 each, Bold takes 11 to 92 and Italic 94 to 175.
    if (between(10, x, cb + m.bold + 50)) return Zone::Bold;
    if (between(cb + m.bold + 50, x, 2 * cb + m.bold + m.italic + 90)) return Zone::Italic;
    if (between(2 * cb + m.bold + m.italic + 90, x, 3 * cb + m.bold + m.italic + m.underline + 100))
        return Zone::Underline;
    if (between(b + 285, x, b + m.lines + 335)) return Zone::Borders;
    if (between(m.colWidthLeft(), x, b + m.rect + m.rowHeight + 435)) return Zone::RowHeight;
    return Zone::None;
}

// Takes in x 1 to 10 and the seams between the boxes, where cellFaceZone answers None.
bool inCheckBoxArea(const FaceMetrics& m, QPoint p) {
    return p.y() >= 31 && p.y() <= 44 && between(0, p.x(), 3 * m.checkBox + m.bold + m.italic + 100);
}

Zone gridFaceZone(const FaceMetrics& m, QPoint p) {
    const int x = p.x(), y = p.y(), g = m.g();
    const bool upper = y >= 1 && y <= 24, lower = y >= 31 && y <= 54;
    if (upper || lower) {
        // Both button rows share their x bounds, and the band alone decides between line and
        // column. With g at 100 and insertLine at 24, inserting takes x 361 to 383 and deleting
        // starts at 391.
        if (between(g + 260, x, g + m.insertLine + 260)) return upper ? Zone::InsertLine : Zone::InsertColumn;
        if (between(g + m.insertLine + 266, x, g + m.insertLine + m.deleteLine + 266))
            return upper ? Zone::DeleteLine : Zone::DeleteColumn;
    }
    if (between(m.colCount + 140, x, g + 250)) return Zone::GridLines;
    if (y >= 1 && y <= 14 && between(m.colCount + 20, x, m.colCount + 50)) return Zone::ColumnCount;
    if (y >= 31 && y <= 44 && between(m.rowCount + 20, x, m.rowCount + 50)) return Zone::RowCount;
    return Zone::None;
}

// Flipping one bit keeps the others, so a strike-out already in the cell survives, though no box
// here stands for it.
unsigned toggled(unsigned flags, Zone box) {
    switch (box) {
        case Zone::Bold:
            return flags ^ kBold;
        case Zone::Italic:
            return flags ^ kItalic;
        case Zone::Underline:
            return flags ^ kUnderline;
        default:
            return flags;
    }
}

}  // namespace inspector

inspector::StripPlace inspector::placeStrip(const QRect& pageArea, int left, int faceHeight, int maxWidth) {
    StripPlace place;
    // The page gives up the strip's height and a gap of five pixels.
    place.page = pageArea.adjusted(0, 0, 0, -(faceHeight + 5));
    // A `left` outside the area is moved to its edge, and the width is then measured from there.
    // The 1 is added because QRect::right() is the last pixel inside.
    const int stripLeft = std::max(left, pageArea.left());
    const int width = std::clamp(std::min(maxWidth, pageArea.right() + 1 - stripLeft), 0, std::max(0, maxWidth));
    // For an area of 600 rows from 0 and a face of 60, the page ends at row 534 and the strip
    // takes 540 to 599.
    place.strip = QRect(stripLeft, place.page.bottom() + 6, width, faceHeight);
    return place;
}

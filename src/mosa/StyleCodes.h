#pragma once

#include <QAnyStringView>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// What each slot's two-character codes mean. A code the tables do not list
// decodes to nothing (the default for that property) and is kept as it is.
// Codes come in as views: the page looks them up for every cell it lays out or
// draws, and building a string for each would cost more than the lookup.
namespace stylecodes {

// Slot numbers.
inline constexpr int kTextColorSlot = 1;
inline constexpr int kFillColorSlot = 2;
inline constexpr int kFontStyleSlot = 3;
inline constexpr int kFontNameSlot = 4;
inline constexpr int kTextSizeSlot = 5;
inline constexpr int kAlignmentSlot = 6;
inline constexpr int kBorderSlot = 7;
inline constexpr int kDataTypeSlot = 8;

// Slots 1 and 2 share the palette, with "AA" and "AB" swapped (black text, white fill).
std::optional<QColor> textColor(QAnyStringView code);
std::optional<QColor> fillColor(QAnyStringView code);

enum FontStyle : unsigned { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
// The styles a slot-3 code adds to the starting style; "AB" clears all of them.
struct FontStyleCode {
    unsigned add = 0;
    bool clearAll = false;
};
std::optional<FontStyleCode> fontStyle(QAnyStringView code);
// The style a cell starts with, from options.ini [EditorMosa] TextStyle.
unsigned defaultFontStyle(QAnyStringView textStyleSetting);
// Applies slot 3 (or, unset, the default) to a style set.
unsigned applyFontStyle(unsigned start, QAnyStringView code, QAnyStringView textStyleSetting);

std::optional<QString> fontName(QAnyStringView code);
// Point size for a slot-5 code: label "2" ("AA") draws at 3 points.
std::optional<int> textSize(QAnyStringView code);

enum class Alignment { Left, Center, Right };
Alignment alignment(QAnyStringView code);

enum Edge : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };
struct Borders {
    unsigned edges = 0;
    int penWidth = 1;
};
std::optional<Borders> borders(QAnyStringView code);

// The grid-store text written for a type-of-data code, empty for none.
QString dataTypeWord(QAnyStringView code);

// The chooser's labels for a category word, in order, and the code a label writes.
QStringList chooserLabels(const QString& category);
// The slot a category sets (0 for "gridshow" and unknown categories).
int slotForCategory(const QString& category);
// The code for a label in a category; "Clear" gives two blanks; nullopt for an unknown label.
std::optional<QString> codeForLabel(const QString& category, const QString& label);

inline const QString kDefaultFontName = QStringLiteral("MS Sans Serief");
inline constexpr int kDefaultTextSize = 8;

}  // namespace stylecodes

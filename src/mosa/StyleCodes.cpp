/*
 * Translates between two-character style codes, their meanings and the labels of a chooser. Each
 * property has a constant table, and the decoders find an entry by comparing codes packed into
 * integers. chooserLabels() and codeForLabel() read the same tables in the other direction, after
 * slotForCategory() has turned the category word into a slot number. A label offered by one should
 * therefore be looked up with the same category in the other.
 */
#include "mosa/StyleCodes.h"

#include <array>

namespace stylecodes {
namespace {

struct Named {
    const char* code;
    const char* label;
};

// Text and fill have their own labels and colours because \"AA\" and \"AB\" mean opposite things
// in the two slots; the other entries agree.
struct PaletteEntry {
    const char* code;
    const char* textLabel;
    const char* fillLabel;
    QRgb textRgb;
    QRgb fillRgb;
};

constexpr PaletteEntry kPalette[] = {
    {"AA", "Black", "White", qRgb(0, 0, 0), qRgb(255, 255, 255)},
    {"AB", "White", "Black", qRgb(255, 255, 255), qRgb(0, 0, 0)},
    {"AC", "Red", "Red", qRgb(255, 0, 0), qRgb(255, 0, 0)},
    {"AD", "Green", "Green", qRgb(0, 128, 0), qRgb(0, 128, 0)},
    {"AE", "Lime", "Lime", qRgb(0, 255, 0), qRgb(0, 255, 0)},
    {"AF", "Blue", "Blue", qRgb(0, 0, 255), qRgb(0, 0, 255)},
    {"AG", "Maroon", "Maroon", qRgb(128, 0, 0), qRgb(128, 0, 0)},
    {"AH", "Olive", "Olive", qRgb(128, 128, 0), qRgb(128, 128, 0)},
    {"AI", "Navy", "Navy", qRgb(0, 0, 128), qRgb(0, 0, 128)},
    {"AJ", "Purple", "Purple", qRgb(128, 0, 128), qRgb(128, 0, 128)},
    {"AK", "Teal", "Teal", qRgb(0, 128, 128), qRgb(0, 128, 128)},
    {"AL", "Gray", "Gray", qRgb(128, 128, 128), qRgb(128, 128, 128)},
    {"AM", "Silver", "Silver", qRgb(192, 192, 192), qRgb(192, 192, 192)},
    {"AN", "Yellow", "Yellow", qRgb(255, 255, 0), qRgb(255, 255, 0)},
    {"AO", "Fuchsia", "Fuchsia", qRgb(255, 0, 255), qRgb(255, 0, 255)},
};

// The styles field is a mask of FontStyle bits. \"Normal\" has none, so fontStyle() has to flag it
// separately.
struct StyleEntry {
    const char* code;
    const char* label;
    unsigned styles;
};

constexpr StyleEntry kFontStyles[] = {
    {"AA", "Bold", kBold},
    {"AB", "Normal", 0},
    {"AC", "Italic", kItalic},
    {"AD", "Underline", kUnderline},
    {"AE", "Strikeout", kStrikeOut},
    {"AF", "Bold & Italic", kBold | kItalic},
    {"AG", "Bold & Underline", kBold | kUnderline},
    {"AH", "Bold & Strikeout", kBold | kStrikeOut},
    {"AI", "Italic & Underline", kItalic | kUnderline},
    {"AJ", "Italic & Strikeout", kItalic | kStrikeOut},
    {"AK", "Underline & Strikeout", kUnderline | kStrikeOut},
    {"AL", "Bold & Italic & Underline", kBold | kItalic | kUnderline},
    {"AM", "Bold & Italic & Strikeout", kBold | kItalic | kStrikeOut},
};

// The label is also the font name that fontName() returns, so changing its spelling changes both
// the chooser and the font asked for.
constexpr Named kFontNames[] = {
    {"AA", "Arial"}, {"AB", "MS Sans Serief"}, {"AC", "B52"}, {"AD", "Times New Roman"}, {"AE", "Courier"},
};

// Sizes 2, 4, ... 72 and their codes; "AI" is skipped, 38 is "AU" and 44 is "AT".
constexpr const char* kSizeCodes[36] = {
    "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AJ", "AK", "AL", "AM",
    "AN", "AO", "AP", "AQ", "AR", "AS", "AU", "AV", "AW", "AT", "AX", "AY",
    "AZ", "BA", "BB", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BK",
};

// Only the chooser reads this table; alignment() compares the codes itself, so a new entry needs a
// change in both places.
constexpr Named kAlignments[] = {{"AA", "Left"}, {"AB", "Center"}, {"AC", "Right"}};

// The edges field is a mask of Edge bits and pen becomes penWidth. \"None\" is a real entry with
// no edges, so borders() returns a value for it, unlike for an unknown code.
struct BorderEntry {
    const char* code;
    const char* label;
    unsigned edges;
    int pen;
};

constexpr BorderEntry kBorders[] = {
    {"AA", "None", 0, 1},
    {"AB", "Down", kBottom, 1},
    {"AC", "Top", kTop, 1},
    {"AD", "Left", kLeft, 1},
    {"AE", "Right", kRight, 1},
    {"AF", "Around", kTop | kBottom | kLeft | kRight, 1},
    {"AG", "Down x2", kBottom, 2},
    {"AH", "Top x2", kTop, 2},
    {"AI", "Left x2", kLeft, 2},
    {"AJ", "Right x2", kRight, 2},
    {"AK", "Around x2", kTop | kBottom | kLeft | kRight, 2},
    {"AL", "Left+Top+Down", kLeft | kBottom | kTop, 1},
    {"AM", "Right+Top+Down", kTop | kRight | kBottom, 1},
    {"AN", "Top+Down", kTop | kBottom, 1},
    {"AO", "(Left+Top+Down) x2", kLeft | kBottom | kTop, 2},
    {"AP", "(Right+Top+Down) x2", kTop | kRight | kBottom, 2},
    {"AQ", "(Top+Down) x2", kTop | kBottom, 2},
};

// The last label is stored as UTF-8 bytes, which is why dataTypeWord() decodes with fromUtf8()
// while the other tables use fromLatin1().
constexpr Named kDataTypes[] = {
    {"AA", "True"}, {"AB", "1"}, {"AC", "Yes"}, {"AD", "\xD0\x94\xD0\xB0"},  // "Да"
};

const std::array<const char*, 4> kGridLabels = {"All", "None", "Vertical", "Horizontal"};

unsigned unit(QChar c) { return c.unicode(); }
unsigned unit(QLatin1Char c) { return c.unicode(); }
// Going through unsigned char keeps a byte of 0x80 or more from becoming negative and setting the
// upper bits of the key.
unsigned unit(char c) { return static_cast<unsigned char>(c); }

// A code as one number, so that looking it up compares integers: its two
// characters, or 0 for anything that is not two characters long. (A UTF-8 view
// counts bytes; a code of two non-ASCII letters is no code of the tables anyway.)
unsigned codeKey(QAnyStringView code) {
    // The visitor runs on the view type the caller passed in, and the unit() overloads cover its
    // character types. \"AB\" gives 0x41 in the upper half and 0x42 in the lower, 0x00410042.
    return code.visit([](auto s) -> unsigned {
        if (s.size() != 2) return 0;
        return unit(s[0]) << 16 | unit(s[1]);
    });
}

// Must pack exactly as the overload above does. It reads two characters without checking the
// length, so every code in a table needs at least two.
constexpr unsigned codeKey(const char* code) {
    return unsigned(static_cast<unsigned char>(code[0])) << 16 | static_cast<unsigned char>(code[1]);
}

// Returns a pointer into the constant table, or null when the code is not listed. A key of 0, for
// a code of the wrong length, matches no entry.
template <class Table>
const auto* find(const Table& table, QAnyStringView code) {
    const unsigned key = codeKey(code);
    for (const auto& e : table) {
        if (key == codeKey(e.code)) return &e;
    }
    // The cast gives this return the same type as the one in the loop, which the deduced return
    // type requires.
    return static_cast<decltype(&table[0])>(nullptr);
}

}  // namespace

std::optional<QColor> textColor(QAnyStringView code) {
    if (const auto* e = find(kPalette, code)) return QColor(e->textRgb);
    return std::nullopt;
}

std::optional<QColor> fillColor(QAnyStringView code) {
    if (const auto* e = find(kPalette, code)) return QColor(e->fillRgb);
    return std::nullopt;
}

std::optional<FontStyleCode> fontStyle(QAnyStringView code) {
    const auto* e = find(kFontStyles, code);
    if (!e) return std::nullopt;
    // \"AB\" adds no bits, so clearAll is what tells \"remove every style\" from \"add nothing\".
    return FontStyleCode{e->styles, codeKey(e->code) == codeKey("AB")};
}

unsigned defaultFontStyle(QAnyStringView textStyleSetting) {
    // The comparison is exact and case-sensitive: \"bold\" counts as not bold.
    return QAnyStringView::equal(textStyleSetting, u"Bold") ? kBold : 0u;
}

// Starting from bold (1), \"AC\" adds italic (2) and gives 3, while \"AB\" gives 0. With an unset
// code the start value is ignored altogether.
unsigned applyFontStyle(unsigned start, QAnyStringView code, QAnyStringView textStyleSetting) {
    const std::optional<FontStyleCode> c = fontStyle(code);
    if (!c) {
        // Unset (or unknown): the setting decides bold, and the rest is cleared.
        return defaultFontStyle(textStyleSetting);
    }
    if (c->clearAll) return 0;
    return start | c->add;
}

std::optional<QString> fontName(QAnyStringView code) {
    if (const auto* e = find(kFontNames, code)) return QString::fromLatin1(e->label);
    return std::nullopt;
}

std::optional<int> textSize(QAnyStringView code) {
    const unsigned key = codeKey(code);
    for (int i = 0; i < 36; ++i) {
        // The position gives the size: \"AJ\" is at index 8, so 2 * 9 = 18 points. Index 0 is the
        // exception and draws at 3.
        if (key == codeKey(kSizeCodes[i])) return i == 0 ? 3 : 2 * (i + 1);
    }
    return std::nullopt;
}

// Has no \"unknown\" result: an unset, blank or unlisted code is aligned left, just like \"AA\".
Alignment alignment(QAnyStringView code) {
    const unsigned key = codeKey(code);
    if (key == codeKey("AB")) return Alignment::Center;
    if (key == codeKey("AC")) return Alignment::Right;
    return Alignment::Left;
}

std::optional<Borders> borders(QAnyStringView code) {
    if (const auto* e = find(kBorders, code)) return Borders{e->edges, e->pen};
    return std::nullopt;
}

QString dataTypeWord(QAnyStringView code) {
    if (const auto* e = find(kDataTypes, code)) return QString::fromUtf8(e->label);
    return {};
}

// Words are matched exactly, and the numbers must agree with the slot constants in the header. The
// data type slot has no word here, so 0 also covers anything asked for it.
int slotForCategory(const QString& category) {
    static const std::pair<const char*, int> kSlots[] = {
        {"colortext", 1}, {"colorfon", 2}, {"fontstyle", 3}, {"fontname", 4},
        {"textsize", 5},  {"rect", 6},     {"line", 7}};
    for (const auto& [word, slot] : kSlots) {
        if (category == QLatin1String(word)) return slot;
    }
    return 0;
}

// The labels come in table order, and an unknown category gives an empty list. \"gridshow\" sets
// no slot, so it is recognised by its word after the slots have been tried.
QStringList chooserLabels(const QString& category) {
    QStringList out;
    const int slot = slotForCategory(category);
    if (slot == 1 || slot == 2) {
        for (const auto& e : kPalette) out << QString::fromLatin1(slot == 1 ? e.textLabel : e.fillLabel);
        out << QStringLiteral("Clear");
    } else if (slot == 3) {
        for (const auto& e : kFontStyles) out << QString::fromLatin1(e.label);
    } else if (slot == 4) {
        for (const auto& e : kFontNames) out << QString::fromLatin1(e.label);
    } else if (slot == 5) {
        // The first label is \"2\", although textSize() returns 3 for its code.
        for (int i = 0; i < 36; ++i) out << QString::number(2 * (i + 1));
    } else if (slot == 6) {
        for (const auto& e : kAlignments) out << QString::fromLatin1(e.label);
    } else if (slot == 7) {
        for (const auto& e : kBorders) out << QString::fromLatin1(e.label);
    } else if (category == QLatin1String("gridshow")) {
        for (const char* l : kGridLabels) out << QString::fromLatin1(l);
    }
    return out;
}

// Labels are compared exactly. The slot matters for colours: \"Black\" is \"AA\" as text but
// \"AB\" as fill.
std::optional<QString> codeForLabel(const QString& category, const QString& label) {
    const int slot = slotForCategory(category);
    auto byLabel = [&label](const auto& table) -> std::optional<QString> {
        for (const auto& e : table) {
            if (label == QLatin1String(e.label)) return QString::fromLatin1(e.code);
        }
        return std::nullopt;
    };
    switch (slot) {
    case 1:
    case 2:
        // Two blanks are what StyleSlots::isSet() treats as not set, so the property returns to
        // its default.
        if (label == QLatin1String("Clear")) return QStringLiteral("  ");
        for (const auto& e : kPalette) {
            if (label == QLatin1String(slot == 1 ? e.textLabel : e.fillLabel)) return QString::fromLatin1(e.code);
        }
        return std::nullopt;
    case 3: return byLabel(kFontStyles);
    case 4: return byLabel(kFontNames);
    case 5: {
        bool ok = false;
        const int size = label.toInt(&ok);
        // These checks also guard the array index: even sizes from 2 to 72 map to 0 to 35, so 18
        // picks index 8, \"AJ\".
        if (!ok || size < 2 || size > 72 || size % 2) return std::nullopt;
        return QString::fromLatin1(kSizeCodes[size / 2 - 1]);
    }
    case 6: return byLabel(kAlignments);
    case 7: return byLabel(kBorders);
    // \"gridshow\" ends here as well: it has labels but no codes.
    default: return std::nullopt;
    }
}

}  // namespace stylecodes

/*
 * Ties the words used for hex settings to the typed fields of HexOptions. applyHexOption chooses a
 * word table by key and lets pick() write the field. Both reading the settings file and working
 * out a menu check mark go through it, so the two accept the same words and a new value needs its
 * table entry to work in either.
 */
#include "hexmode/HexOptions.h"

#include "app/CommandIds.h"

#include <array>

namespace {

// Key and value have to be words that applyHexOption() takes, spelled as there ("widthcolum"
// included); an item with another word would not show a check mark.
constexpr std::array<HexOptionItem, 22> kItems = {{
    {cmd::HexLineSize16, "linesize", "16"},
    {cmd::HexLineSize32, "linesize", "32"},
    {cmd::HexLineSize64, "linesize", "64"},
    {cmd::HexColumn1, "widthcolum", "1"},
    {cmd::HexColumn2, "widthcolum", "2"},
    {cmd::HexColumn4, "widthcolum", "4"},
    {cmd::HexCaretBlock, "caretstyle", "full"},
    {cmd::HexCaretLeftLine, "caretstyle", "leftline"},
    {cmd::HexCaretBottomLine, "caretstyle", "bottomline"},
    {cmd::HexOffsetNone, "OffsetDisplay", "none"},
    {cmd::HexOffsetHex, "OffsetDisplay", "hex"},
    {cmd::HexOffsetDec, "OffsetDisplay", "dec"},
    {cmd::HexOffsetOctal, "OffsetDisplay", "octal"},
    {cmd::HexTranslationAnsi, "translation", "ansi"},
    {cmd::HexTranslationAscii, "translation", "ascii"},
    {cmd::HexTranslationDos8, "translation", "dos8"},
    {cmd::HexTranslationEbcdic, "translation", "ebcdic"},
    {cmd::HexTranslationMac, "translation", "mac"},
    {cmd::HexGridNone, "grid", "0"},
    {cmd::HexGrid1, "grid", "1"},
    {cmd::HexGrid2, "grid", "2"},
    {cmd::HexGrid3, "grid", "3"},
}};

// Writes `out` on a match and otherwise leaves it alone, so a line size of "24" gives false and
// the old size stays.
template <class T, size_t N>
bool pick(const std::array<std::pair<const char*, T>, N>& table, const QString& value, T& out) {
    for (const auto& [word, v] : table) {
        if (value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            out = v;
            return true;
        }
    }
    return false;
}

constexpr std::array<std::pair<const char*, int>, 3> kLineSizes = {{{"16", 16}, {"32", 32}, {"64", 64}}};
constexpr std::array<std::pair<const char*, int>, 3> kColumnWidths = {{{"1", 1}, {"2", 2}, {"4", 4}}};
constexpr std::array<std::pair<const char*, CaretStyle>, 3> kCarets = {
    {{"full", CaretStyle::Full}, {"leftline", CaretStyle::LeftLine}, {"bottomline", CaretStyle::BottomLine}}};
constexpr std::array<std::pair<const char*, OffsetDisplay>, 4> kOffsets = {{{"hex", OffsetDisplay::Hex},
                                                                            {"dec", OffsetDisplay::Dec},
                                                                            {"octal", OffsetDisplay::Octal},
                                                                            {"none", OffsetDisplay::None}}};
constexpr std::array<std::pair<const char*, HexTranslation>, 5> kTranslations = {
    {{"ansi", HexTranslation::Ansi},
     {"ascii", HexTranslation::Ascii},
     {"dos8", HexTranslation::Dos8},
     {"mac", HexTranslation::Mac},
     {"ebcdic", HexTranslation::Ebcdic}}};
constexpr std::array<std::pair<const char*, int>, 4> kGrids = {{{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}}};

bool is(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::span<const HexOptionItem> hexOptionItems() {
    return kItems;
}

bool applyHexOption(HexOptions& options, const QString& key, const QString& value) {
    // Blanks around the value are dropped, so " 32 " counts as 32; the key is compared as it
    // comes.
    const QString v = value.trimmed();
    if (is(key, "linesize")) return pick(kLineSizes, v, options.lineSize);
    if (is(key, "widthcolum")) return pick(kColumnWidths, v, options.columnWidth);
    if (is(key, "caretstyle")) return pick(kCarets, v, options.caret);
    if (is(key, "OffsetDisplay")) return pick(kOffsets, v, options.offsets);
    if (is(key, "translation")) return pick(kTranslations, v, options.translation);
    if (is(key, "grid")) return pick(kGrids, v, options.grid);
    return false;
}

HexOptions readHexOptions(const ProfileFile& file, HexOptions start) {
    for (const char* key : {"linesize", "widthcolum", "caretstyle", "OffsetDisplay", "translation", "grid"}) {
        const QString k = QLatin1String(key);
        // The result is ignored on purpose of the loop: a missing key or an unknown word leaves
        // what `start` had, and the remaining keys are still read.
        if (file.hasKey(kHexSection, k)) applyHexOption(start, k, file.readString(kHexSection, k));
    }
    return start;
}

// Applies the item to a copy: if nothing changes, its value was already in force. With a line size
// of 32, the item "16" changes the copy and is unchecked. The success test comes first because a
// refused word leaves the copy equal too.
bool hexOptionChecked(const HexOptions& options, const HexOptionItem& item) {
    HexOptions probe = options;
    return applyHexOption(probe, QLatin1String(item.key), QLatin1String(item.value)) && probe == options;
}

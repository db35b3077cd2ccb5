#pragma once

#include "core/ProfileFile.h"
#include "hexmode/ByteTranslation.h"

#include <span>

enum class CaretStyle { Full, LeftLine, BottomLine };
enum class OffsetDisplay { Hex, Dec, Octal, None };

// How the hex grid is laid out and drawn; options.ini [Hexeditor].
struct HexOptions {
    int lineSize = 16;    // bytes on a line: 16, 32, 64
    int columnWidth = 2;  // bytes in a column: 1, 2, 4
    CaretStyle caret = CaretStyle::Full;
    OffsetDisplay offsets = OffsetDisplay::Hex;
    HexTranslation translation = HexTranslation::Ansi;
    int grid = 0;  // grid line width in pixels: 0 to 3

    bool operator==(const HexOptions&) const = default;
};

// One item of the hex menu's Options sub-menus: the command it runs, the key it
// writes and the value it writes there.
struct HexOptionItem {
    const char* command;
    const char* key;
    const char* value;
};

inline const QString kHexSection = QStringLiteral("Hexeditor");

// Every option item, sub-menu by sub-menu.
std::span<const HexOptionItem> hexOptionItems();

// Applies one key's value; a value the key does not take leaves the options as
// they were and gives false. Keys and values are compared without case.
bool applyHexOption(HexOptions& options, const QString& key, const QString& value);
// The options as `start` with every key of options.ini [Hexeditor] applied.
HexOptions readHexOptions(const ProfileFile& file, HexOptions start = {});
// Whether an item's value is the one in force (its check mark).
bool hexOptionChecked(const HexOptions& options, const HexOptionItem& item);

#pragma once

#include "kiva/KivaDocument.h"

#include <QString>
#include <QStringList>

// The fixed lines of a Kiva file: the page a browser shows (two collapsible
// blocks of property rows) and around it the lines the program reads back by
// their numbers. Lines are numbered from 0.
namespace kiva::layout {

inline constexpr int kMarkerLine = 11;   // "Kiva"
inline constexpr int kVersionLine = 13;  // "100"
inline constexpr char kMarker[] = "Kiva";
inline constexpr char kVersion[] = "100";

// P0-P14 stand in the author block, P15-P44 in the file block, three lines a row.
inline constexpr int kAuthorSlots = 15;
inline constexpr int kAuthorFirstValue = 34;
inline constexpr int kFileFirstValue = 93;
// The file line that holds property `slot`.
constexpr int propertyLine(int slot) {
    return slot < kAuthorSlots ? kAuthorFirstValue + 3 * slot : kFileFirstValue + 3 * (slot - kAuthorSlots);
}
// Enough lines for every property (the last one is line 180).
inline constexpr int kLeastLines = propertyLine(kSlots - 1) + 1;
// The text starts here.
inline constexpr int kTextStart = 186;

// Lines 0 to kTextStart - 1 with the properties in their places.
QStringList headLines(const KivaProperties& properties);
// The three lines after the text.
const QStringList& trailerLines();

}  // namespace kiva::layout

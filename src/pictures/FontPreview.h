#pragma once

#include "core/Result.h"

#include <QSize>
#include <QString>

class QPainter;
class RuntimeFonts;

namespace fontpreview {
// Every letter, digit and sign of the fonts' usual range, Latin and Cyrillic.
const QString& sample();
inline constexpr int kSamplePoints = 12;
inline constexpr int kFirstSize = 8;
inline constexpr int kSizeStep = 2;
inline constexpr int kRuleGap = 2;  // between the sample and the line under it
const QString& sizeWord();          // "Quillbox", written once in every size
}  // namespace fontpreview

// Adds `fontFile` for the preview, after removing the font an earlier preview
// added, and gives its family; a file that is no font, or a damaged one, is a
// failure with a message naming it.
Result<QString> loadPreviewFont(RuntimeFonts& fonts, const QString& fontFile);

// Fills `area` with the painter's brush, then (with a family) writes the sample
// in 12 points word-wrapped to the width, a line under it, and "Quillbox" in 8,
// 10, 12 ... points, one under the other, while there is room. Text is in the
// painter's pen.
void DrawFontPreview(QPainter& painter, QSize area, const QString& family);

/*
 * Mixes the palette picture with its background as a weighted average of each colour channel,
 * limiting the percentage to 0 to 100.
 */
#include "tableeditor/PaletteBlend.h"

#include <algorithm>

namespace paletteblend {

int keptPercent(int setting) {
    return std::clamp(setting, 0, 100);
}

QImage blend(const QImage& palette, const QImage& under, int percent) {
    const int a = std::clamp(percent, 0, 100);
    // Both images become 32-bit so that their scan lines can be read as QRgb.
    QImage out = palette.convertToFormat(QImage::Format_RGB32);
    const QImage back = under.convertToFormat(QImage::Format_RGB32);
    const int w = std::min(out.width(), back.width());
    const int h = std::min(out.height(), back.height());
    // Division rounds down: 50 percent of 200 over 101 gives 150.
    const auto mix = [a](int f, int s) { return (a * f + (100 - a) * s) / 100; };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* behind = reinterpret_cast<const QRgb*>(back.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb f = line[x], s = behind[x];
            line[x] = qRgb(mix(qRed(f), qRed(s)), mix(qGreen(f), qGreen(s)), mix(qBlue(f), qBlue(s)));
        }
    }
    return out;
}

}  // namespace paletteblend

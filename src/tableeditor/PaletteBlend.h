#pragma once

#include <QImage>

// The colour palette of the Grid Inspector is drawn over what lies behind it,
// blended channel by channel.
namespace paletteblend {

// The share of the palette's own picture kept, in percent, from the options.ini
// setting [EditorMosa] PanelAtribsTransp: 100 (and above) shows the palette alone,
// 0 (and below) only what lies behind it.
int keptPercent(int setting);

// `palette` over `under` (both from their top-left corners), `percent` of the
// palette kept; pixels beyond `under` keep the palette as it is.
QImage blend(const QImage& palette, const QImage& under, int percent);

}  // namespace paletteblend

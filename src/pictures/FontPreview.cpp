/*
 * Loads a font file for preview and paints a specimen of it: a wrapped sample text, a rule, then
 * one word repeated in growing sizes. The family name returned by loadPreviewFont is what
 * DrawFontPreview expects.
 */
#include "pictures/FontPreview.h"

#include "app/RuntimeFonts.h"

#include <QFileInfo>
#include <QPainter>

namespace fontpreview {
const QString& sample() {
    static const QString text = QStringLiteral(
        "!#$%()*+,-./0123456789:;<=>?@ ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_` abcdefghijklmnopqrstuvwxyz{|}~ "
        "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдежзийклмнопрстуфхцчшщъыьэюя");
    return text;
}
const QString& sizeWord() {
    static const QString word = QStringLiteral("Quillbox");
    return word;
}
}  // namespace fontpreview

Result<QString> loadPreviewFont(RuntimeFonts& fonts, const QString& fontFile) {
    // Runs before the checks, so the earlier fonts are released even when the new file fails.
    fonts.releaseAll();
    if (!QFileInfo(fontFile).isFile())
        return Result<QString>::failure(QStringLiteral("%1: the font file does not exist").arg(fontFile));
    const QString family = fonts.add(fontFile);
    if (family.isEmpty())
        return Result<QString>::failure(
            QStringLiteral("%1: the font could not be read (the file is damaged or holds no font)")
                .arg(fontFile));
    return family;
}

void DrawFontPreview(QPainter& p, QSize area, const QString& family) {
    // The background is the painter's current brush, and an empty family leaves just that.
    p.fillRect(QRect(QPoint(0, 0), area), p.brush());
    if (family.isEmpty()) return;
    QFont font(family);
    font.setPointSize(fontpreview::kSamplePoints);
    p.setFont(font);
    QRect took;
    // Reports the height the wrapped text really took, from which the rule and the words are
    // placed.
    p.drawText(QRect(0, 0, area.width(), area.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               fontpreview::sample(), &took);
    const int h = took.height();
    p.drawLine(0, h + fontpreview::kRuleGap, area.width(), h + fontpreview::kRuleGap);
    int y = h + 2 * fontpreview::kRuleGap;
    for (int size = fontpreview::kFirstSize; y < area.height(); size += fontpreview::kSizeStep) {
        font.setPointSize(size);
        p.setFont(font);
        // This overload takes a baseline, so the ascent is added to the row's top; the last word
        // may be cut at the lower edge.
        p.drawText(QPoint(0, y + p.fontMetrics().ascent()), fontpreview::sizeWord());
        y += p.fontMetrics().height() + 1;
    }
}

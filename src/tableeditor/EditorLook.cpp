/*
 * Builds the colours and font the cell editor wears over a cell by decoding the cell's style
 * slots. The document is only read, and the result is made anew on each call.
 */
#include "tableeditor/EditorLook.h"

#include "app/Appearance.h"
#include "mosa/StyleCodes.h"

using namespace stylecodes;

namespace {
constexpr quint32 kPlainEditorBackground = 16775930;
constexpr quint32 kPlainEditorText = 9913157;
}  // namespace

EditorLook editorLook(const MosaDocument& doc, CellRef cell, const QString& textStyleSetting,
                      bool ignoreStyle) {
    const StyleSlots styles = doc.styleSlots(cell);
    // Worked out even when the style is ignored, since the plain look still needs the bold bit.
    unsigned fontStyles =
        applyFontStyle(defaultFontStyle(textStyleSetting), styles.slotView(kFontStyleSlot), textStyleSetting);
    EditorLook look;
    QString name = kDefaultFontName;
    int size = kDefaultTextSize;
    if (ignoreStyle) {
        // Plain text to type into; a bold cell stays bold, so its width reads true.
        look.background = colorFromBgr(kPlainEditorBackground);
        look.text = colorFromBgr(kPlainEditorText);
        fontStyles &= kBold;
    } else {
        // A slot that gives no value falls back here to white or black, and below to the default
        // name and size.
        look.background = fillColor(styles.slotView(kFillColorSlot)).value_or(QColor(Qt::white));
        look.text = textColor(styles.slotView(kTextColorSlot)).value_or(QColor(Qt::black));
        name = fontName(styles.slotView(kFontNameSlot)).value_or(name);
        size = textSize(styles.slotView(kTextSizeSlot)).value_or(size);
    }
    look.font = QFont(name);
    // QFont takes only sizes above zero, so a decoded 0 becomes 1.
    look.font.setPointSize(std::max(1, size));
    look.font.setBold(fontStyles & kBold);
    look.font.setItalic(fontStyles & kItalic);
    look.font.setUnderline(fontStyles & kUnderline);
    look.font.setStrikeOut(fontStyles & kStrikeOut);
    return look;
}

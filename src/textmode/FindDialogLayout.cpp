/*
 * Computes the dialog's geometry from sizes alone: labels and fields run down the left, buttons
 * down the right edge, each placed from the one above.
 */
#include "textmode/FindDialogLayout.h"

#include <algorithm>

namespace finddialog {

QSize panelSize(QSize window) {
    // A 1200-pixel window gives 400; a 600-pixel one would give 200 and is raised to 300.
    return QSize(std::max(kLeastWidth, window.width() / 3), kPanelHeight);
}

Layout layout(QSize panel, int textTop, int left, int textHeight, QSize findButton, QSize replaceButton,
              QSize replaceAllButton, QSize cancelButton) {
    Layout l;
    l.whatLabel = QPoint(left, textTop);
    const int fieldWidth = std::max(40, panel.width() - 2 * left - 100);
    l.searchField = QRect(left, textTop + textHeight + 10, fieldWidth, kFieldHeight);
    // QRect::bottom() is top + height - 1, so the + 1 gives the first free row.
    l.whereinLabel = QPoint(left, l.searchField.bottom() + 1 + 10);
    l.replacementField = QRect(left, l.searchField.bottom() + 1 + 20 + textHeight, fieldWidth, kFieldHeight);
    l.inSelection = QPoint(left, l.replacementField.bottom() + 1 + kButtonGap);
    auto rightAligned = [&panel](QSize button, int top) {
        return QRect(QPoint(panel.width() - kButtonGap - button.width(), top), button);
    };
    l.find = rightAligned(findButton, textTop);
    l.replace = rightAligned(replaceButton, l.find.bottom() + 1 + kButtonGap);
    l.replaceAll = rightAligned(replaceAllButton, l.replace.bottom() + 1 + kButtonGap);
    // Cancel is placed from the panel's bottom, independent of the other buttons.
    l.cancel = rightAligned(cancelButton, panel.height() - 20 - cancelButton.height());
    return l;
}

}  // namespace finddialog

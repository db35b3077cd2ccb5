/*
 * Applies a value picked by its label to the document: grid lines change the whole table, other
 * properties go as a code into a style slot of the current cell and perhaps of the selection. Both
 * paths finish with ApplyDataTypes once the new values are stored.
 */
#include "tableeditor/PropertyChooser.h"

#include "mosa/CellFunctions.h"
#include "mosa/StyleCodes.h"

namespace {

bool pickGridLines(MosaDocument& doc, const QString& label) {
    struct Row { const char* label; bool vertical; bool horizontal; int width; const char* gridLabel; const char* word; };
    static constexpr Row kRows[] = {
        {"All", true, true, 1, "All", "ongrid"},
        {"None", false, false, 0, "", "offgrid"},
        {"Vertical", true, false, 1, "Vertlines", "vertlines"},
        {"Horizontal", false, true, 1, "Horzlines", "horzlines"},
    };
    // A label outside the table leaves every grid field as it was, since they are set together on
    // a match.
    for (const Row& row : kRows) {
        if (label != QLatin1String(row.label)) continue;
        doc.gridVertical = row.vertical;
        doc.gridHorizontal = row.horizontal;
        doc.gridLineWidth = row.width;
        doc.gridLabel = QString::fromLatin1(row.gridLabel);
        doc.gridWord = QString::fromLatin1(row.word);
        return true;
    }
    return false;
}

}  // namespace

bool PickProperty(MosaDocument& doc, TableEditState& edit, const QString& category, const QString& label) {
    if (category == QLatin1String("gridshow")) {
        if (!pickGridLines(doc, label)) return false;
        ApplyDataTypes(doc);
        return true;
    }
    const int slot = stylecodes::slotForCategory(category);
    const std::optional<QString> code = stylecodes::codeForLabel(category, label);
    // Slot 0 means that the category has no slot. Both lookups come before the first write, so a
    // refusal changes nothing.
    if (slot == 0 || !code) return false;

    // The code goes into its slot as PlaceCode puts it into the style string: the
    // unset slots before it become two blanks.
    const CellRef cell = doc.currentCell;
    StyleSlots styles = doc.styleSlots(cell);
    for (int n = 1; n < slot; ++n) {
        if (styles.isEmpty(n)) styles.setStyleSlot(n, u"  ");
    }
    styles.setStyleSlot(slot, *code);
    doc.setStyleSlots(cell, styles);

    if (edit.ctrlState == QLatin1String("up") && !edit.multiSelection.isEmpty()) {
        // Slot 1 and slots above 7 stay with the current cell, though the selection is emptied all
        // the same.
        if (slot >= 2 && slot <= 7) {
            for (const CellRef& selected : edit.multiSelection) doc.setStyleSlot(selected, slot, *code);
        }
        edit.multiSelection.clear();
    }
    ApplyDataTypes(doc);
    return true;
}

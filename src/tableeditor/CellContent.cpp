/*
 * Takes a cell out of a document, puts it into one, and compares two such copies. Reading, writing
 * and comparing cover the same eight fields, so a new field has to be added to all three.
 */
#include "tableeditor/CellContent.h"

bool CellContent::operator==(const CellContent& o) const {
    const auto actionOf = [](const CellAction& a) {
        return std::tie(a.actionName, a.actionArg1, a.actionArg2, a.clickName, a.clickArg);
    };
    // Pictures compare by cache key, not by pixels: copies of one QImage are equal, separately
    // built images with the same pixels are not, and null images share key 0.
    return text == o.text && function == o.function && function2 == o.function2 && computed == o.computed &&
           grid == o.grid && styles == o.styles && actionOf(action) == actionOf(o.action) &&
           picture.cacheKey() == o.picture.cacheKey();
}

CellContent readCell(const MosaDocument& doc, CellRef cell) {
    CellContent c;
    c.text = doc.cellText(cell);
    c.function = doc.functionText(cell);
    c.function2 = doc.functionText2(cell);
    c.computed = doc.computedText(cell);
    c.grid = doc.gridText(cell);
    c.styles = doc.styleSlots(cell);
    c.action = doc.cellAction(cell);
    c.picture = doc.cellPicture(cell);
    return c;
}

void writeCell(MosaDocument& doc, CellRef cell, const CellContent& c) {
    doc.setCellText(cell, c.text);
    doc.setFunctionText(cell, c.function);
    doc.setFunctionText2(cell, c.function2);
    doc.setComputedText(cell, c.computed);
    doc.setGridText(cell, c.grid);
    doc.setStyleSlots(cell, c.styles);
    doc.setCellAction(cell, c.action);
    doc.setCellPicture(cell, c.picture);
}

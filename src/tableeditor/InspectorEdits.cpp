// The table editor's column editor and the changes made from the Grid Inspector.
#include "mosa/CellFunctions.h"
#include "tableeditor/PropertyChooser.h"
#include "tableeditor/TableEditor.h"

namespace {
// A whole number typed for `what`, from `low` to `high`.
Result<int> countTyped(const QString& typed, const char* what, int low, int high) {
    // Empty text and numbers too large for an int fail in toInt and get the same message as a
    // value out of range. The message quotes the text untrimmed, as it was typed.
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < low || value > high) {
        return Result<int>::failure(QStringLiteral("\"%1\" is not a %2: type a whole number from %3 to %4")
                                        .arg(typed, QLatin1String(what))
                                        .arg(low)
                                        .arg(high));
    }
    return value;
}
}  // namespace

// --- The column editor ---

QStringList TableEditor::columnEditLines() const {
    const MosaDocument& doc = table_.mosa;
    const CellRef at = doc.currentCell;
    QStringList lines;
    // Starts at the current cell, so rows above it stay out of the edit.
    for (int r = at.row; r < doc.rowCount(); ++r) lines << doc.cellText({at.column, r});
    return lines;
}

bool TableEditor::startColumnEdit(bool fromF2) {
    if (!canChange() || editing()) return false;
    TableEditState& s = state();
    s.columnEditorPurpose = QStringLiteral("edittext");
    s.editActive = 1;
    s.enterMode = 0;
    // Joined with the same line feed that commitColumnEdit splits on, so that line i belongs to
    // row at.row + i. The text is in place before the signal goes out, for slots that read it.
    columnText_ = columnEditLines().join(u'\n');
    emit columnEditorOpened(fromF2);
    return true;
}

void TableEditor::columnEditorTextChanged(const QString& text) {
    if (!columnEditing()) return;
    columnText_ = text;
    // Outside changes are noted before knownGeneration_ is brought up to date at the end; in the
    // other order they would pass for known ones.
    noteOutsideChanges();
    app_.markModified();
    app_.enableSaveIfModified();
    knownGeneration_ = table_.generation();  // only the editor holds the typing
}

// Writes the lines back from the current cell downwards and lengthens the table if they run past
// its end. With the cell in row 3 of a 10-row table, 12 lines need max(10, 3 + 12) = 15 rows and
// fill rows 3 to 14. An emptied editor still counts as one empty line, which clears the current
// cell.
void TableEditor::commitColumnEdit() {
    if (!columnEditing()) return;
    MosaDocument& doc = table_.mosa;
    const CellRef at = doc.currentCell;
    const QStringList lines = columnText_.split(u'\n');
    const int columns = doc.columnCount(), rows = doc.rowCount();
    const int needed = std::max(rows, at.row + int(lines.size()));
    // Checked before any state is cleared, and the reason why the result of resize can be dropped
    // further down.
    if (Status s = MosaDocument::checkCapacity(columns, needed); !s) {
        // The editor stays open with everything typed, so that lines can be taken out.
        app_.showMessage(
            QStringLiteral("%1 lines do not fit into the table here: %2").arg(lines.size()).arg(s.message()));
        return;
    }
    TableEditState& st = state();
    // From here the edit is over. `lines` and `at` are copies, so clearing the text does not
    // affect what is written below.
    st.columnEditorPurpose.clear();
    st.editActive = 0;
    st.enterMode = 1;
    columnText_.clear();
    emit columnEditorClosed();
    // The first function names the cells and the second changes them, so both loops must cover the
    // same rows. The resize comes before the writing because the added rows must exist by then.
    recordStep(
        [&](StepRecorder& step) {
            for (int i = 0; i < int(lines.size()); ++i) step.touch({at.column, at.row + i});
        },
        [&] {
            if (needed > rows) (void)doc.resize(columns, needed);
            for (int i = 0; i < int(lines.size()); ++i) doc.setCellText({at.column, at.row + i}, lines.at(i));
        },
        true);
}

// --- The Grid Inspector ---

void TableEditor::toggleInspector() {
    // Opening starts on the cell face whichever face was shown before. The category is dropped
    // both ways, so that a list left from earlier does not decide a later pick.
    inspector.visible = !inspector.visible;
    if (inspector.visible) inspector.face = QStringLiteral("cell");
    inspector.chooserCategory.clear();
    emit inspectorChanged();
    app_.refresh();
}

void TableEditor::switchInspectorFace() {
    // A hidden inspector is opened on the cell face instead of being switched.
    if (!inspector.visible) {
        toggleInspector();
        return;
    }
    inspector.face = inspector.face == u"cell" ? QStringLiteral("grid") : QStringLiteral("cell");
    emit inspectorChanged();
}

bool TableEditor::pickValue(const QString& label) {
    const QString category = inspector.chooserCategory;
    // Taken and cleared before anything can refuse, so one setting of the category serves one
    // pick, even a failed one. Callers set it again before each call.
    inspector.chooserCategory.clear();
    if (!canChange()) return false;
    MosaDocument& doc = table_.mosa;
    const CellRef cell = doc.currentCell;
    bool picked = false;
    if (category == u"function") {
        // The templates go into the input field; this one changes the cell at once:
        // its text becomes a link to the file of that name, in blue.
        if (label != inspector::kTextReference) return false;
        recordChange(
            {cell},
            [&] {
                // A cell reading notes.txt gets the function openurl(notes.txt), while its text
                // stays as it is.
                doc.setFunctionText(cell, QStringLiteral("openurl(%1)").arg(doc.cellText(cell)));
                // A fresh state has an empty selection, so PickProperty colours this cell alone
                // and the user's own selection is kept.
                TableEditState currentOnly;
                picked = PickProperty(doc, currentOnly, QStringLiteral("colortext"), QStringLiteral("Blue"));
                (void)ReadCellFunction(doc, cell, table_.functionTexts);
            },
            false);
        return picked;
    }
    TableEditState& s = state();
    // The same condition PickProperty uses to write to the selection. The list is copied because
    // PickProperty empties the original.
    const QList<CellRef> selected = s.ctrlState == u"up" ? s.multiSelection : QList<CellRef>();
    recordStep(
        [&](StepRecorder& step) {
            step.touch(cell);
            for (const CellRef& c : selected) step.touch(c);
        },
        [&] { picked = PickProperty(doc, s, category, label); });
    return picked;
}

// The new flags come from the current cell, and pickValue then stores their code as an ordinary
// font style pick. With a selection, its cells therefore receive the current cell's whole new
// combination rather than a toggle of their own: if the current cell is bold, pressing italic
// makes them all bold italic.
bool TableEditor::toggleStyleFlag(inspector::Zone box) {
    if (!canChange()) return false;
    const unsigned flags = inspector::toggled(
        inspector::DecodeInspectorValues(table_.mosa, table_.mosa.currentCell).styleFlags, box);
    const std::optional<QString> code = inspector::fontStyleCode(flags);
    if (!code) {
        app_.setStatusText(
            QStringLiteral("No font style has this combination: strike-out goes with one of "
                           "bold, italic or underline only"));
        return false;
    }
    inspector.chooserCategory = QStringLiteral("fontstyle");
    return pickValue(inspector::labelForCode(QStringLiteral("fontstyle"), *code).value_or(QString()));
}

bool TableEditor::pickColour(const QString& code) {
    // The target is not cleared, unlike chooserCategory, so further presses go on colouring the
    // same property.
    const QString category = inspector.paletteTarget;
    if (!canChange() || (category != u"colortext" && category != u"colorfon")) return false;
    // The palette's top strip gives two blanks, which stand for "Clear"; other codes need a label,
    // as PickProperty works by labels.
    const std::optional<QString> label = code.trimmed().isEmpty()
                                             ? std::optional<QString>(QStringLiteral("Clear"))
                                             : inspector::labelForCode(category, code);
    if (!label) return false;
    MosaDocument& doc = table_.mosa;
    const CellRef cell = doc.currentCell;
    bool picked = false;
    recordChange(
        {cell},
        [&] {
            // The palette colours the current cell only, whatever else is selected.
            TableEditState currentOnly;
            picked = PickProperty(doc, currentOnly, category, *label);
        },
        false);
    return picked;
}

// Success does not prove that the function was stored, since a table that cannot be changed also
// returns it.
Status TableEditor::setFunctionText(const QString& typed) {
    if (!canChange()) return Status::success();
    QString function = typed.trimmed();
    // Only one mark is dropped: "!openurl(x)" is stored as "openurl(x)".
    if (function.startsWith(u'!')) function.remove(0, 1);
    MosaDocument& doc = table_.mosa;
    const CellRef cell = doc.currentCell;
    Status read = Status::success();
    recordChange(
        {cell},
        [&] {
            doc.setFunctionText(cell, function);
            // What the former function left behind goes before the new one is read, so an empty or
            // unreadable function does not keep an old result.
            doc.setCellAction(cell, CellAction());
            doc.setComputedText(cell, {});
            doc.setCellPicture(cell, QImage());
            if (!function.isEmpty()) read = ReadCellFunction(doc, cell, table_.functionTexts);
            // The cell's picture was just dropped, so the flag is lowered before the pictures are
            // loaded again.
            doc.picturesLoaded = false;
            PageRenderer::loadCellPictures(doc, app_.state().currentDir);
        },
        false);
    return read;
}

Status TableEditor::setColumnCount(const QString& typed) {
    // The count includes column 0, which holds no data, so 2 means one data column. A wrong number
    // is reported even when the table cannot be changed.
    const Result<int> count = countTyped(typed, "column count", 2, MosaDocument::kMaxDataColumns + 1);
    if (!count) return count.status();
    if (!canChange()) return Status::success();
    MosaDocument& doc = table_.mosa;
    const int rows = doc.rowCount();
    // Typing 5 in a table of 8 columns drops columns 5 to 7, which are the ones named here.
    recordStep([&](StepRecorder& step) { step.touchColumnsFrom(count.value()); },
               [&] {
                   (void)doc.resize(count.value(), rows);
                   doc.geometryValid = false;
                   // A current cell in a dropped column moves to the last one kept, column 4 in
                   // that case.
                   if (!doc.isDataCell(doc.currentCell)) doc.currentCell.column = doc.columnCount() - 1;
               });
    // Stored as the parsed number, so " 05 " shows as 5.
    inspector.columnCountText = QString::number(count.value());
    return Status::success();
}

// Follows the same course as setColumnCount, by rows: typing 4 for 10 rows drops rows 4 to 9, and
// a current cell in row 7 moves to row 3.
Status TableEditor::setRowCount(const QString& typed) {
    const Result<int> count = countTyped(typed, "line count", 2, MosaDocument::kMaxDataRows + 1);
    if (!count) return count.status();
    if (!canChange()) return Status::success();
    MosaDocument& doc = table_.mosa;
    const int columns = doc.columnCount();
    recordStep([&](StepRecorder& step) { step.touchRowsFrom(count.value()); },
               [&] {
                   (void)doc.resize(columns, count.value());
                   doc.geometryValid = false;
                   if (!doc.isDataCell(doc.currentCell)) doc.currentCell.row = doc.rowCount() - 1;
               });
    inspector.rowCountText = QString::number(count.value());
    return Status::success();
}

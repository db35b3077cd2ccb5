/*
 * Keeps a table's content in one flat array of small cell records, with texts in a shared pool,
 * styles in a shared list and the rarer fields in separate extra records. Cells refer to all three
 * by number, so a read goes from the address to the record and on to the store. A text write may
 * end by compacting the pool, which ends the life of views handed out before. Changing counts or
 * sizes marks the geometry invalid but moves nothing: layOut must run before cellGeometry and
 * CountPages see the new positions.
 */
#include "mosa/MosaDocument.h"

#include "core/MessageText.h"
#include "core/OwnFileText.h"

#include <algorithm>

namespace {

// A position in this list is what CellExtra stores as a name, so entry 0 must stay the empty name
// that means "no action". At most 256 entries fit the one-byte index.
const QStringList& actionNames() {
    static const QStringList kNames = {
        QString(),                    QStringLiteral("openfile"), QStringLiteral("openurl"),
        QStringLiteral("gotox"),      QStringLiteral("gotoy"),    QStringLiteral("gotop"),
        QStringLiteral("list"),       QStringLiteral("readydir"), QStringLiteral("readydisc"),
        QStringLiteral("drawimg"),    QStringLiteral("drawsrc")};
    return kNames;
}

std::uint8_t actionIndex(const QString& name) {
    const qsizetype i = actionNames().indexOf(name);
    // Only the recorder writes names, and it writes only these.
    return i < 0 ? 0 : std::uint8_t(i);
}

// The pair "\r\n" is replaced first so that it gives one blank: "a\r\nb" becomes "a b". With the
// single characters first it would give two.
QString oneLine(QStringView text) {
    QString s = text.toString();
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

bool hasBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

}  // namespace

// Leaves out the empty entry, so positions here are one lower than the stored indexes: "openfile"
// is 0 in this list and 1 in a cell.
QStringList cellActionNames() { return actionNames().mid(1); }

Status MosaDocument::checkCapacity(int columnCount, int rowCount) {
    if (columnCount < 1 || rowCount < 1) {
        return Status::failure(QStringLiteral("A table needs at least the header column and row (counts %1 and %2)")
                                   .arg(columnCount)
                                   .arg(rowCount));
    }
    // The limits apply to data cells, hence the minus one for the header: a columnCount of 501
    // passes, while 502 is refused as asking for 501 columns.
    if (columnCount - 1 > kMaxDataColumns || rowCount - 1 > kMaxDataRows) {
        return Status::failure(
            QStringLiteral("A table holds at most %1 and %2; this one asks for %3 and %4")
                .arg(countedNoun(kMaxDataColumns, u"column", u"columns"), countedNoun(kMaxDataRows, u"row", u"rows"),
                     countedNoun(columnCount - 1, u"column", u"columns"), countedNoun(rowCount - 1, u"row", u"rows")));
    }
    return Status::success();
}

Status MosaDocument::resize(int columnCount, int rowCount) {
    // Every check comes before the first change, so a refused resize leaves the document as it
    // was.
    if (Status s = checkCapacity(columnCount, rowCount); !s) return s;
    if (columnCount == columnCount_ && rowCount == rowCount_) return Status::success();
    const int oldRows = rowCount_ - 1;
    const int newRows = rowCount - 1;
    std::vector<CellRecord> cells(size_t(columnCount - 1) * size_t(std::max(newRows, 0)));
    // The extras of the cells that remain come along; those of the others go.
    std::vector<CellExtra> extras;
    for (int c = 1; c < std::min(columnCount, columnCount_); ++c) {
        for (int r = 1; r < std::min(rowCount, rowCount_); ++r) {
            // A cell's index depends on the number of data rows, so a new row count moves nearly
            // every record. With 4 data rows cell (2,3) is at 1 * 4 + 2 = 6; with 10 it is at 12.
            // That is why cells are copied one by one, each side with its own row count.
            CellRecord& rec = cells[size_t(c - 1) * size_t(newRows) + size_t(r - 1)];
            rec = cells_[size_t(c - 1) * size_t(oldRows) + size_t(r - 1)];
            if (rec.extra) {
                // Extras are packed anew in the order the cells are visited, so the number in the
                // copied record must be replaced. The size after the push is the index plus one,
                // which leaves 0 free for "no extra".
                extras.push_back(extras_[rec.extra - 1]);
                rec.extra = std::uint32_t(extras.size());
            }
        }
    }
    cells_ = std::move(cells);
    extras_ = std::move(extras);
    // Columns that remain keep their widths; added ones start with the default, even if a column
    // of that number had another width before an earlier shrink.
    columnWidths_.resize(size_t(columnCount), kDefaultColumnWidth);
    rowHeights_.resize(size_t(rowCount), kDefaultRowHeight);
    // The header sizes are set again on each change of the counts, which also covers the first
    // call, where the fill above gave index 0 the default of an ordinary column.
    columnWidths_[0] = kHeaderSize;
    rowHeights_[0] = kHeaderSize;
    columnCount_ = columnCount;
    rowCount_ = rowCount;
    // Pictures of cells that left the document go with them.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Undoes key(): 196615 is 3 * 65536 + 7, so column 3, row 7. The test below relies on the
        // new counts being in place already.
        const CellRef cell{int(it.key() >> 16), int(it.key() & 0xFFFF)};
        it = isDataCell(cell) ? std::next(it) : pictures_.erase(it);
    }
    geometryValid = false;
    compactIfWorthIt();
    return Status::success();
}

// The one place that turns an address into a record. Header cells and addresses outside the table
// give null, which the callers turn into an empty value or a write without effect.
const MosaDocument::CellRecord* MosaDocument::record(CellRef cell) const {
    if (!isDataCell(cell)) return nullptr;
    return &cells_[size_t(cell.column - 1) * size_t(rowCount_ - 1) + size_t(cell.row - 1)];
}

MosaDocument::CellRecord* MosaDocument::record(CellRef cell) {
    return const_cast<CellRecord*>(std::as_const(*this).record(cell));
}

const MosaDocument::CellExtra* MosaDocument::extra(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec && rec->extra ? &extras_[rec->extra - 1] : nullptr;
}

// Adding an extra can move the whole vector, so a CellExtra pointer obtained earlier must not be
// used after this call. The record pointer stays good, since cells_ does not grow here.
MosaDocument::CellExtra* MosaDocument::extraForWrite(CellRef cell) {
    CellRecord* rec = record(cell);
    if (!rec) return nullptr;
    if (!rec->extra) {
        extras_.emplace_back();
        rec->extra = std::uint32_t(extras_.size());
    }
    return &extras_[rec->extra - 1];
}

// Returns 0 for a cell without an extra, the same reference an extra starts with, so callers can
// pass the result to the pool without a check.
TextPool::Ref MosaDocument::extraRef(CellRef cell, TextPool::Ref CellExtra::*field) const {
    const CellExtra* e = extra(cell);
    return e ? e->*field : 0;
}

void MosaDocument::assignText(TextPool::Ref& ref, QStringView text, bool single) {
    // Looking for a break first spares the ordinary text a copy; only text that has one goes
    // through oneLine.
    if (single && hasBreak(text)) {
        pool_.assign(ref, oneLine(text));
    } else {
        pool_.assign(ref, text);
    }
    compactIfWorthIt();
}

void MosaDocument::setText(CellRef cell, TextPool::Ref CellRecord::*field, QStringView text, bool single) {
    if (CellRecord* rec = record(cell)) assignText(rec->*field, text, single);
}

void MosaDocument::setText(CellRef cell, TextPool::Ref CellExtra::*field, QStringView text, bool single) {
    // Clearing what a cell never had makes no extra for it.
    if (text.isEmpty() && !extra(cell)) return;
    if (CellExtra* e = extraForWrite(cell)) assignText(e->*field, text, single);
}

// Skips the search for line breaks that setText makes, so the caller must guarantee that the text
// has none.
void MosaDocument::setAscii(CellRef cell, TextPool::Ref CellRecord::*field, QByteArrayView text) {
    CellRecord* rec = record(cell);
    if (!rec) return;
    pool_.release(rec->*field);
    rec->*field = pool_.addAscii(text);
    compactIfWorthIt();
}

void MosaDocument::setCellTextAscii(CellRef cell, QByteArrayView text) { setAscii(cell, &CellRecord::text, text); }

void MosaDocument::setFunctionTextAscii(CellRef cell, QByteArrayView text) {
    setAscii(cell, &CellRecord::function, text);
}

// The pool is given every reference the document holds so that it can update them when texts move.
// A new TextPool::Ref field in CellRecord or CellExtra must be added here too, or it would still
// point to the old place after a compaction.
void MosaDocument::compactIfWorthIt() {
    if (textHolds_ > 0 || !pool_.wantsCompaction()) return;
    pool_.compact([this](auto&& apply) {
        for (CellRecord& rec : cells_) {
            apply(rec.text);
            apply(rec.function);
        }
        for (CellExtra& e : extras_) {
            for (TextPool::Ref* ref :
                 {&e.computed, &e.function2, &e.grid, &e.actionArg1, &e.actionArg2, &e.clickArg}) {
                apply(*ref);
            }
        }
    });
}

QStringView MosaDocument::cellTextView(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec ? pool_.view(rec->text) : QStringView();
}

QString MosaDocument::cellText(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec ? pool_.string(rec->text) : QString();
}
void MosaDocument::setCellText(CellRef cell, QStringView text) { setText(cell, &CellRecord::text, text, true); }

QString MosaDocument::computedText(CellRef cell) const {
    return pool_.string(extraRef(cell, &CellExtra::computed));
}
QStringView MosaDocument::computedTextView(CellRef cell) const {
    return pool_.view(extraRef(cell, &CellExtra::computed));
}
void MosaDocument::setComputedText(CellRef cell, QStringView text) {
    setText(cell, &CellExtra::computed, text, true);
}

QString MosaDocument::functionText(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec ? pool_.string(rec->function) : QString();
}
void MosaDocument::setFunctionText(CellRef cell, QStringView text) {
    setText(cell, &CellRecord::function, text, true);
}

QString MosaDocument::functionText2(CellRef cell) const {
    return pool_.string(extraRef(cell, &CellExtra::function2));
}
void MosaDocument::setFunctionText2(CellRef cell, QStringView text) {
    setText(cell, &CellExtra::function2, text, true);
}

QString MosaDocument::gridText(CellRef cell) const { return pool_.string(extraRef(cell, &CellExtra::grid)); }
void MosaDocument::setGridText(CellRef cell, QStringView text) {
    setText(cell, &CellExtra::grid, text, true);
}

bool MosaDocument::findMark(CellRef cell) const {
    const CellExtra* e = extra(cell);
    return e && e->findMark;
}
void MosaDocument::setFindMark(CellRef cell, bool on) {
    if (!on && !extra(cell)) return;
    if (CellExtra* e = extraForWrite(cell)) e->findMark = on;
}

// Returns the index of an equal style, adding it when it is new. Entries are never changed or
// removed, so indexes in the cells and lastStyle_ stay valid. The last style is compared first
// because that avoids hashing for a run of equal cells.
std::uint32_t MosaDocument::internStyle(const StyleSlots& styles) {
    if (styles_[lastStyle_] == styles) return lastStyle_;
    const auto it = styleIndex_.constFind(styles);
    if (it != styleIndex_.constEnd()) return lastStyle_ = *it;
    const auto index = std::uint32_t(styles_.size());
    styles_.push_back(styles);
    styleIndex_.insert(styles, index);
    return lastStyle_ = index;
}

StyleSlots MosaDocument::styleSlots(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec ? styles_[rec->style] : StyleSlots();
}
void MosaDocument::setStyleSlots(CellRef cell, const StyleSlots& styles) {
    if (CellRecord* rec = record(cell)) rec->style = internStyle(styles);
}
void MosaDocument::setStyleSlot(CellRef cell, int n, QStringView code) {
    CellRecord* rec = record(cell);
    if (!rec) return;
    // Works on a copy, because other cells may share the entry; changing it in place would restyle
    // them all and leave styleIndex_ with a wrong key.
    StyleSlots styles = styles_[rec->style];
    styles.setStyleSlot(n, code);
    rec->style = internStyle(styles);
}
QString MosaDocument::styleString(CellRef cell) const {
    const CellRecord* rec = record(cell);
    // The leading "::" is needed: inside the class the plain name finds this member, not the free
    // function.
    return rec ? ::styleString(styles_[rec->style], pool_.string(rec->function)) : QString();
}

CellAction MosaDocument::cellAction(CellRef cell) const {
    const CellExtra* e = extra(cell);
    if (!e) return {};
    return {actionNames().value(e->actionName), pool_.string(e->actionArg1), pool_.string(e->actionArg2),
            actionNames().value(e->clickName), pool_.string(e->clickArg)};
}

void MosaDocument::setCellAction(CellRef cell, const CellAction& a) {
    setAction(cell, a.actionName, a.actionArg1);
    setActionArg2(cell, a.actionArg2);
    setClickAction(cell, a.clickName, a.clickArg);
}

// The reference points into the fixed list of names, not into the cell, so later changes to the
// document do not affect it.
const QString& MosaDocument::actionName(CellRef cell) const {
    const CellExtra* e = extra(cell);
    return actionNames()[e ? e->actionName : 0];
}

void MosaDocument::setAction(CellRef cell, const QString& name, QStringView arg1) {
    const std::uint8_t index = actionIndex(name);
    // Recording "no action" on a cell without an extra creates none, but on a cell that has one it
    // must still be written, to clear the earlier name.
    if (index != 0 || extra(cell)) {
        if (CellExtra* e = extraForWrite(cell)) e->actionName = index;
    }
    setText(cell, &CellExtra::actionArg1, arg1, true);
}

void MosaDocument::setActionArg2(CellRef cell, QStringView arg2) {
    setText(cell, &CellExtra::actionArg2, arg2, true);
}

void MosaDocument::setClickAction(CellRef cell, const QString& name, QStringView arg) {
    const std::uint8_t index = actionIndex(name);
    if (index != 0 || extra(cell)) {
        if (CellExtra* e = extraForWrite(cell)) e->clickName = index;
    }
    setText(cell, &CellExtra::clickArg, arg, true);
}

void MosaDocument::writeStyleString(CellRef cell, OwnLineWriter& out) const {
    const CellRecord* rec = record(cell);
    if (rec) {
        const StyleSlots& styles = styles_[rec->style];
        // Empty slots at the end are dropped, while those before the last filled one are written
        // as two blanks to hold their place. With slots 1 and 3 filled the line is code 1, two
        // blanks, code 3. With none filled, last reaches 0 and the line has just "!" and the
        // function, if there is one.
        int last = StyleSlots::kSlots;
        while (last >= 1 && styles.isEmpty(last)) --last;
        for (int n = 1; n <= last; ++n) out.append(styles.isEmpty(n) ? QStringView(u"  ") : styles.slotView(n));
        const QStringView function = pool_.view(rec->function);
        if (!function.isEmpty()) {
            out.append(u"!");
            out.append(function);
        }
    }
    // Written for a cell outside the data as well, so each call gives exactly one line.
    out.endLine();
}

QStringView MosaDocument::functionTextView(CellRef cell) const {
    const CellRecord* rec = record(cell);
    return rec ? pool_.view(rec->function) : QStringView();
}

void MosaDocument::setCellPicture(CellRef cell, const QImage& picture) {
    if (!isDataCell(cell)) return;
    // A null image removes the entry, so pictures_ holds no empty pictures.
    if (picture.isNull()) {
        pictures_.remove(key(cell));
    } else {
        pictures_.insert(key(cell), picture);
    }
}

int MosaDocument::columnWidth(int column) const {
    if (column < 0 || column >= columnCount_) return kDefaultColumnWidth;
    return columnWidths_[size_t(column)];
}

int MosaDocument::rowHeight(int row) const {
    if (row < 0 || row >= rowCount_) return kDefaultRowHeight;
    return rowHeights_[size_t(row)];
}

void MosaDocument::setColumnWidth(int column, int width) {
    if (column < 0 || column >= columnCount_) return;
    columnWidths_[size_t(column)] = std::max(0, width);
    geometryValid = false;
}

void MosaDocument::setRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    rowHeights_[size_t(row)] = std::max(0, height);
    geometryValid = false;
}

// Builds all tracks anew from the stored sizes, which discards folding and any positions set
// through setRowLayout. A new 5 by 5 table gives 25 + 4 * 64 = 281 wide and 25 + 4 * 24 = 121
// high, unless the surface is larger.
void MosaDocument::layOut(int surfaceWidth, int surfaceHeight) {
    auto lay = [](std::vector<Track>& tracks, int count, auto sizeOf) {
        tracks.assign(size_t(count) + 1, Track());
        int pos = 0;
        // Runs one past the last column or row. That extra track starts where the table ends, so
        // its position is the total size; its own size is the default, as it lies outside the
        // document.
        for (int i = 0; i <= count; ++i) {
            const int size = sizeOf(i);
            tracks[size_t(i)] = {pos, size, pos, size, false};
            pos += size;
        }
        return tracks[size_t(count)].pos;  // the sum over 0..count-1
    };
    pageWidth_ = std::max(surfaceWidth, lay(columnTracks_, columnCount_, [this](int i) { return columnWidth(i); }));
    pageHeight_ = std::max(surfaceHeight, lay(rowTracks_, rowCount_, [this](int j) { return rowHeight(j); }));
    geometryValid = true;
}

CellGeometry MosaDocument::cellGeometry(CellRef cell) const {
    if (cell.column < 0 || cell.row < 0 || size_t(cell.column) >= columnTracks_.size() ||
        size_t(cell.row) >= rowTracks_.size()) {
        return {};
    }
    const Track& c = columnTracks_[size_t(cell.column)];
    const Track& r = rowTracks_[size_t(cell.row)];
    return {c.pos, r.pos, c.size, r.size, c.savedPos, r.savedPos, c.savedSize, r.savedSize, r.folded ? 1 : 0};
}

// Folding and setRowLayout alter the current layout only: the saved position and size stay as
// layOut left them, and geometryValid is not touched.
void MosaDocument::setRowFolded(int row, bool folded) {
    if (row >= 0 && size_t(row) < rowTracks_.size()) rowTracks_[size_t(row)].folded = folded;
}

void MosaDocument::setRowLayout(int row, int y, int height) {
    if (row < 0 || size_t(row) >= rowTracks_.size()) return;
    rowTracks_[size_t(row)].pos = y;
    rowTracks_[size_t(row)].size = height;
}

void MosaDocument::ClearMosaDocument() {
    // Texts, styles, functions, geometry, pictures and properties go; find marks
    // and recorded actions stay, as the loader and quick find expect.
    for (CellRecord& rec : cells_) {
        for (TextPool::Ref* ref : {&rec.text, &rec.function}) {
            pool_.release(*ref);
            *ref = 0;
        }
        // The shared styles themselves stay in styles_; the cell just goes back to entry 0, the
        // empty style.
        rec.style = 0;
    }
    // The extras stay linked to their cells because marks and actions live in them. References are
    // set to 0 once released, so that a later compaction or write does not meet a released text.
    for (CellExtra& e : extras_) {
        for (TextPool::Ref* ref : {&e.computed, &e.function2, &e.grid}) {
            pool_.release(*ref);
            *ref = 0;
        }
    }
    pictures_.clear();
    DocumentProperties = {};
    // Until the next layOut, cellGeometry answers with zeros for every cell. The stored column
    // widths and row heights are kept.
    columnTracks_.clear();
    rowTracks_.clear();
    geometryValid = false;
    compactIfWorthIt();
}

// Counts from the laid-out row tops, so layOut must come first; without tracks every top is 0 and
// the result is 1.
void MosaDocument::CountPages() {
    constexpr int kPageHeight = 1360;
    pageCount = 1;
    int limit = 1;
    for (int r = 1; r < rowCount_; ++r) {
        // A row opens a new page when its top lies beyond the current limit; a top at exactly 1360
        // does not. With default heights row 56 starts at 1345 and row 57 at 1369, so row 57
        // begins page 2 and the limit moves to 2720.
        if (limit * kPageHeight < cellGeometry({1, r}).y) {
            ++pageCount;
            ++limit;
        }
    }
}

// Uses capacities, so reserved but unused room counts too. Pictures, the style index and the
// vectors of widths and heights are not included.
std::size_t MosaDocument::storeBytes() const {
    return cells_.capacity() * sizeof(CellRecord) + extras_.capacity() * sizeof(CellExtra) + pool_.bytes() +
           styles_.capacity() * sizeof(StyleSlots) +
           (columnTracks_.capacity() + rowTracks_.capacity()) * sizeof(Track);
}

#pragma once

#include "core/Result.h"
#include "mosa/CellRef.h"
#include "mosa/StyleSlots.h"
#include "mosa/TextPool.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <vector>

// The action a cell's function recorded (see CellFunctions).
struct CellAction {
    QString actionName;
    QString actionArg1;
    QString actionArg2;
    QString clickName;
    QString clickArg;
};

// Where a cell sits on the page, and the copy of the last full layout that
// unfolding restores. `folded` suppresses the cell's text.
struct CellGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    int savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;
    int folded = 0;
};

// The table document. Cells are addressed column first; column 0 and row 0 are
// the header bands and hold no content. Storage is sized to the document: the
// capacity (500 data columns, 1000 data rows) is a limit, not an allocation.
class MosaDocument {
public:
    static constexpr int kMaxDataColumns = 500;
    static constexpr int kMaxDataRows = 1000;
    static constexpr int kDefaultColumnWidth = 64;
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kHeaderSize = 25;
    static constexpr int kPropertyCount = 7;

    enum Property { Author, Company, DateCreated, DateChanged, WebPage, Email, Caption };

    MosaDocument() { (void)resize(5, 5); }

    // Counts include the header column and row.
    int columnCount() const { return columnCount_; }
    int rowCount() const { return rowCount_; }
    // Changes the counts, keeping the content of the cells that remain. Refused
    // with a message naming the limit when the document would exceed its capacity.
    Status resize(int columnCount, int rowCount);
    static Status checkCapacity(int columnCount, int rowCount);
    bool isDataCell(CellRef cell) const {
        return cell.column >= 1 && cell.column < columnCount_ && cell.row >= 1 && cell.row < rowCount_;
    }

    // Cell fields. Reads outside the data cells give empty values; writes there do
    // nothing. Texts never hold a line break: one that arrives becomes a blank, so
    // that every text is one line of the file and reads back as it was written.
    QString cellText(CellRef cell) const;
    QStringView cellTextView(CellRef cell) const;  // valid until the document next changes
    void setCellText(CellRef cell, QStringView text);
    // For the loader: text known to be ASCII without line breaks, stored as it is.
    void setCellTextAscii(CellRef cell, QByteArrayView text);
    void setFunctionTextAscii(CellRef cell, QByteArrayView text);
    QString computedText(CellRef cell) const;
    QStringView computedTextView(CellRef cell) const;  // valid until the document next changes
    void setComputedText(CellRef cell, QStringView text);
    QString functionText(CellRef cell) const;
    void setFunctionText(CellRef cell, QStringView text);
    QString functionText2(CellRef cell) const;
    void setFunctionText2(CellRef cell, QStringView text);
    // The grid store's text of a cell: values written by functions and types of data.
    QString gridText(CellRef cell) const;
    void setGridText(CellRef cell, QStringView text);
    bool findMark(CellRef cell) const;
    void setFindMark(CellRef cell, bool on);

    StyleSlots styleSlots(CellRef cell) const;
    void setStyleSlots(CellRef cell, const StyleSlots& styles);
    QString styleSlot(CellRef cell, int n) const { return styleSlots(cell).styleSlot(n); }
    void setStyleSlot(CellRef cell, int n, QStringView code);
    QString styleString(CellRef cell) const;
    // Writes the style string straight into a file being built.
    void writeStyleString(CellRef cell, class OwnLineWriter& out) const;

    CellAction cellAction(CellRef cell) const;
    void setCellAction(CellRef cell, const CellAction& action);
    // The parts of an action, for the function reader.
    const QString& actionName(CellRef cell) const;
    void setAction(CellRef cell, const QString& name, QStringView arg1);
    void setActionArg2(CellRef cell, QStringView arg2);
    void setClickAction(CellRef cell, const QString& name, QStringView arg);
    // The function text without a copy; valid until the document next changes, or,
    // while a TextHold is alive, until the hold ends.
    QStringView functionTextView(CellRef cell) const;

    // While held, the texts already stored never move: the store is not compacted.
    class TextHold {
    public:
        explicit TextHold(MosaDocument& doc) : doc_(doc) { ++doc_.textHolds_; }
        ~TextHold() {
            if (--doc_.textHolds_ == 0) doc_.compactIfWorthIt();
        }
        TextHold(const TextHold&) = delete;
        TextHold& operator=(const TextHold&) = delete;

    private:
        MosaDocument& doc_;
    };

    QImage cellPicture(CellRef cell) const { return pictures_.value(key(cell)); }
    void setCellPicture(CellRef cell, const QImage& picture);

    // The grid store's sizes. Column 0 and row 0 are the header bands; a size
    // outside the document is the default.
    int columnWidth(int column) const;
    int rowHeight(int row) const;
    void setColumnWidth(int column, int width);
    void setRowHeight(int row, int height);

    // Layout: cell boxes and the page size, recomputed only when invalid.
    CellGeometry cellGeometry(CellRef cell) const;
    void setRowFolded(int row, bool folded);
    void setRowLayout(int row, int y, int height);
    void layOut(int surfaceWidth = 0, int surfaceHeight = 0);
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }

    void ClearMosaDocument();
    void CountPages();

    QString gridWord = QStringLiteral("ongrid");
    QString gridLabel = QStringLiteral("All");
    bool gridVertical = true;
    bool gridHorizontal = true;
    int gridLineWidth = 1;
    CellRef currentCell{1, 1};
    bool geometryValid = false;
    bool picturesLoaded = false;
    int pageCount = 1;
    std::array<QString, kPropertyCount> DocumentProperties;

    // Memory the cell stores hold, for the benchmarks.
    std::size_t storeBytes() const;

private:
    // What every cell may have. A full document has half a million cells, so
    // what few cells have lives apart, in a CellExtra made when first written.
    struct CellRecord {
        TextPool::Ref text = 0, function = 0;
        std::uint32_t style = 0;  // index into styles_; 0 is "no style"
        std::uint32_t extra = 0;  // 1 + index into extras_; 0 for none
    };
    struct CellExtra {
        TextPool::Ref computed = 0, function2 = 0, grid = 0;
        TextPool::Ref actionArg1 = 0, actionArg2 = 0, clickArg = 0;
        std::uint8_t actionName = 0;  // index into the action names, 0 for none
        std::uint8_t clickName = 0;
        bool findMark = false;
    };
    struct Track {  // laid-out position and size of a column or a row
        int pos = 0, size = 0, savedPos = 0, savedSize = 0;
        bool folded = false;
    };

    const CellRecord* record(CellRef cell) const;
    CellRecord* record(CellRef cell);
    // The cell's extra fields, null when it has none (or is no data cell).
    const CellExtra* extra(CellRef cell) const;
    // The same, made when missing; null only outside the data cells.
    CellExtra* extraForWrite(CellRef cell);
    TextPool::Ref extraRef(CellRef cell, TextPool::Ref CellExtra::*field) const;
    quint32 key(CellRef cell) const { return quint32(cell.column) << 16 | quint32(cell.row); }
    void setText(CellRef cell, TextPool::Ref CellRecord::*field, QStringView text, bool oneLine);
    void setText(CellRef cell, TextPool::Ref CellExtra::*field, QStringView text, bool oneLine);
    void assignText(TextPool::Ref& ref, QStringView text, bool oneLine);
    void setAscii(CellRef cell, TextPool::Ref CellRecord::*field, QByteArrayView text);
    void compactIfWorthIt();
    std::uint32_t internStyle(const StyleSlots& styles);

    int columnCount_ = 0;
    int rowCount_ = 0;
    std::vector<CellRecord> cells_;  // column by column, data cells only
    std::vector<CellExtra> extras_;
    std::vector<int> columnWidths_;  // index 0 is the header column
    std::vector<int> rowHeights_;
    std::vector<Track> columnTracks_;  // columns 0..C, one beyond the document
    std::vector<Track> rowTracks_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    QHash<quint32, QImage> pictures_;
    TextPool pool_;
    // Cells share their style codes: a document has few distinct styles.
    std::vector<StyleSlots> styles_{StyleSlots()};
    QHash<StyleSlots, std::uint32_t> styleIndex_{{StyleSlots(), 0u}};
    std::uint32_t lastStyle_ = 0;  // neighbouring cells mostly share a style
    int textHolds_ = 0;
};

// The action names a function can record, in a fixed order.
QStringList cellActionNames();

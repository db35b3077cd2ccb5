// Spreadsheet readers: .csv text, .xlsx and .ods archives, .xls workbooks.
// Input: the file's bytes; a zip archive goes to both archive readers, a compound
// document to the .xls reader, anything else to the .csv reader.
// Properties: no crash; a sheet that is read fits the limits, every row holds
// as many cells as the grid has columns, and no cell holds a line break or more
// characters than a cell keeps.
#include "FuzzSupport.h"

#include "sheets/CsvRead.h"
#include "sheets/OdsRead.h"
#include "sheets/SheetBuilder.h"
#include "sheets/XlsRead.h"
#include "sheets/XlsxRead.h"

namespace {

// Small limits, so that inputs of a few kilobytes reach them.
constexpr SheetLimits kLimits{40, 12};

void checkGrid(const Result<SheetGrid>& read) {
    if (!read) {
        FUZZ_CHECK(!read.message().isEmpty(), QStringLiteral("a failure without a reason"));
        return;
    }
    const SheetGrid& grid = read.value();
    FUZZ_CHECK(grid.rowCount() <= kLimits.maxRows && grid.columnCount() <= kLimits.maxColumns,
               QStringLiteral("%1 rows, %2 columns").arg(grid.rowCount()).arg(grid.columnCount()));
    for (const QStringList& row : grid.rows) {
        FUZZ_CHECK(row.size() == grid.columnCount(), QStringLiteral("a row of %1 cells").arg(row.size()));
        for (const QString& cell : row) {
            FUZZ_CHECK(
                !cell.contains(u'\n') && !cell.contains(u'\r') && cell.size() <= SheetBuilder::kMaxCellChars,
                cell.left(80));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("PK")) {
        checkGrid(readXlsx(bytes, kLimits));
        checkGrid(readOds(bytes, kLimits));
    } else if (bytes.startsWith("\xD0\xCF\x11\xE0")) {
        const QString path = fuzz::scratchDir() + QStringLiteral("/sheet.xls");
        fuzz::writeFile(path, bytes);
        checkGrid(readXls(path, bytes, kLimits));
    } else {
        checkGrid(readCsv(bytes, kLimits));
    }
    return 0;
}

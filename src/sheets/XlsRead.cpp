/*
 * Reads the first sheet of an .xls workbook through the FreeXL library. The bytes are scanned for
 * excessive claims before the library opens the file by its path, since opening is where those
 * claims would cost time and memory. After that come the password test, the sheet count and the
 * selection of the sheet, and its cells go row by row into a SheetBuilder that applies the limits.
 * The handle closes itself on every way out.
 */
#include "sheets/XlsRead.h"

#include "sheets/SheetBuilder.h"
#include "sheets/SheetNumbers.h"
#include "sheets/XlsScan.h"

#include <QFile>

#include <freexl.h>

namespace {

// The library's handle, closed when it goes (also after a failed open).
class XlsHandle {
public:
    XlsHandle() = default;
    // A copy would close the same library handle a second time.
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;
    ~XlsHandle() {
        if (handle_ != nullptr) freexl_close(handle_);
    }
    // freexl_open stores its handle through this pointer. Use it for one open per object: another
    // would overwrite the first handle, which would then never be closed.
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

QString openErrorText(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("it cannot be opened");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("there is not enough memory to read it");
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
            return QStringLiteral("it is not an .xls file");
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return QStringLiteral("it is not an .xls file (it holds no workbook)");
        case FREEXL_UNSUPPORTED_CHARSET:
            return QStringLiteral("its texts are in a character set that cannot be read");
        default:
            return QStringLiteral("the file is damaged or cut short (error %1 of the .xls reader)").arg(code);
    }
}

QString cellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return sheetnumbers::numberText(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(cell.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            // The library delivers dates and times as text, which is shortened here to the same
            // form the other date texts have.
            return sheetnumbers::dateTimeText(QString::fromUtf8(cell.value.text_value));
        default:
            // Empty cells and kinds not listed give an empty text, which setCell ignores.
            return QString();
    }
}

}  // namespace

Result<SheetGrid> readXls(const QString& path, QByteArrayView bytes, const SheetLimits& limits) {
    const Status workload = checkXlsWorkload(bytes);
    if (!workload) return workload;
    XlsHandle xls;
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // the call.
    const int opened = freexl_open(QFile::encodeName(path).constData(), xls.out());
    if (opened != FREEXL_OK) return Status::failure(openErrorText(opened));
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        return Status::failure(QStringLiteral("it is protected by a password"));
    }
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) {
        return Status::failure(QStringLiteral("the workbook has no sheet"));
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The library answers questions about size and cells for the selected sheet, so the selection
    // has to come first.
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK) {
        // This code has no case of its own in openErrorText and gets the general message about a
        // damaged file.
        return Status::failure(openErrorText(FREEXL_BIFF_UNSELECTED_SHEET));
    }
    SheetBuilder builder(limits);
    for (unsigned int row = 0; row < rows; ++row) {
        // The counter has the type of the column count and stops below it, so it cannot wrap
        // around.
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            // A cell that cannot be read is left out and the rest of the sheet still comes
            // through; its value was not filled in and must not be used.
            if (freexl_get_cell_value(xls.get(), row, column, &cell) != FREEXL_OK) continue;
            builder.setCell(row, column, cellText(cell));
        }
    }
    return builder.finish();
}

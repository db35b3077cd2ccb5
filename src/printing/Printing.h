#pragma once

#include "core/Result.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

class MosaDocument;
class QPagedPaintDevice;

// Printing: the facts the print panel shows, and the drawing of a table page or a
// text on a printer's pages.
namespace printing {

// Always offered beside the system's printers, so that printing works on a
// machine without one: the pages go to a PDF file the user names.
inline const QString kPdfPrinter = QStringLiteral("Print to PDF file");
inline const QString kTextPrintError = QStringLiteral("Error Printing text.");

// What the print panel says of the current printer.
struct PrinterFacts {
    QString name;
    int pageHeight = 0;  // in the printer's pixels
    int pageWidth = 0;
    bool landscape = false;
    int dpiX = 0, dpiY = 0;
};
QString orientationText(const PrinterFacts& facts);  // "Vertical" or "Horizontal"
QString resolutionText(const PrinterFacts& facts);   // "600 x 600"

// How many printer dots a pixel of the screen takes: whole dots, as the page was
// always printed (600 dots from 96 pixels give 6, not 6.25), and at least one.
int printScale(int printerDpi, int screenDpi);

// The page number typed in the print panel's field: a whole number from 1 to
// `pageCount`; otherwise the message that refuses it.
Result<int> parsePageNumber(const QString& typed, int pageCount);

// Page `page` (1-based) of the laid-out table on the device, the page's pixels
// taking `scaleX` x `scaleY` device dots, from the page's line (page - 1) * 1360
// down as far as the sheet reaches. Drawn, not copied as a picture, so that a PDF
// keeps the text as text.
Status printTablePage(const MosaDocument& doc, QPagedPaintDevice& device, int page, int scaleX, int scaleY);

// A picture stretched to `scaleX` x `scaleY` device dots per pixel from the sheet's
// top-left corner.
Status printPicture(const QImage& picture, QPagedPaintDevice& device, int scaleX, int scaleY);
// A picture on one A4 sheet of a PDF file, as large as the sheet allows and never
// larger than at the screen's resolution; written atomically.
Status printPictureToPdf(const QImage& picture, const QString& path, const QString& title);

// The lines in `font` on as many sheets as they take, long lines broken at the
// sheet's width. A font given in pixels is taken at the screen's 96 pixels per inch.
Status printTextLines(const QStringList& lines, QPagedPaintDevice& device, const QFont& font);

// The same into a PDF file of A4 sheets, written atomically.
Status printTextToPdf(const QStringList& lines, const QFont& font, const QString& path, const QString& title);

}  // namespace printing

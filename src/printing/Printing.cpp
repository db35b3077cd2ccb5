/*
 * Draws a table page, a picture or lines of text on a paged device, and holds the small
 * conversions the print panel needs. The plain drawing functions take a device the caller has set
 * up; the two PDF functions draw inside a callback of writePdfFile(), which supplies the device.
 * Screen pixels become device dots by whole factors on a printer and by a fractional one for a
 * picture in a PDF, while text is sized in points.
 */
#include "printing/Printing.h"

#include "core/PdfFile.h"
#include "mosa/MosaDocument.h"
#include "mosa/PageRenderer.h"
#include "mosa/TableExport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace printing {

namespace {
constexpr int kScreenDpi = 96;
constexpr qreal kPointsPerInch = 72.0;
}  // namespace

QString orientationText(const PrinterFacts& facts) {
    return facts.landscape ? QStringLiteral("Horizontal") : QStringLiteral("Vertical");
}

QString resolutionText(const PrinterFacts& facts) {
    return QStringLiteral("%1 x %2").arg(facts.dpiX).arg(facts.dpiY);
}

int printScale(int printerDpi, int screenDpi) {
    if (screenDpi <= 0) return 1;
    // Whole-number division: 300 by 96 gives 3, and 72 by 96 gives 0, which is raised to 1 so that
    // nothing shrinks to no size.
    return std::max(1, printerDpi / screenDpi);
}

Result<int> parsePageNumber(const QString& typed, int pageCount) {
    bool ok = false;
    // An empty field, 1.5 and a number too large for int all fail here, while blanks around a
    // number are accepted.
    const int page = typed.trimmed().toInt(&ok);
    if (!ok) return Result<int>::failure(QStringLiteral("'%1' is not a valid integer value").arg(typed));
    if (page < 1 || page > pageCount)
        return Result<int>::failure(
            QStringLiteral("There is no page %1: the table has %2 page(s)").arg(page).arg(pageCount));
    return page;
}

Status printTablePage(const MosaDocument& doc, QPagedPaintDevice& device, int page, int scaleX, int scaleY) {
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Page 1 starts at 0 and page 3 at 2720; a number below 1 is taken as page 1.
    const int top = (std::max(page, 1) - 1) * kPrintPageHeight;
    // As much of the page from its limit as the sheet holds; no ground beyond the page's end.
    const QRect region =
        QRect(0, top, std::max(1, paper.width() / scaleX), std::max(1, paper.height() / scaleY))
            .intersected(QRect(0, 0, doc.pageWidth(), doc.pageHeight()));
    return tableexport::paintPages(doc, device, {region}, QSizeF(scaleX, scaleY));
}

Status printPicture(const QImage& picture, QPagedPaintDevice& device, int scaleX, int scaleY) {
    QPainter p;
    if (!p.begin(&device)) return Status::failure(QStringLiteral("The printer could not be started"));
    p.drawImage(QRect(0, 0, scaleX * picture.width(), scaleY * picture.height()), picture);
    if (!p.end()) return Status::failure(QStringLiteral("The picture could not be printed"));
    return Status::success();
}

Status printPictureToPdf(const QImage& picture, const QString& path, const QString& title) {
    return writePdfFile(path, title, 15, [&](QPdfWriter& pdf) {
        QPainter p;
        if (!p.begin(&pdf)) return Status::failure(QStringLiteral("the picture could not be drawn"));
        const QRect sheet = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const qreal screen = qreal(pdf.resolution()) / kScreenDpi;
        // The smallest factor wins, and using it for both sides keeps the proportions. At 1200
        // dots per inch the screen's factor is 12.5; on a sheet 9000 dots wide a picture 1000
        // pixels wide is held to 9, while one 600 wide keeps 12.5 if its height fits too.
        const qreal scale = std::min({screen, qreal(sheet.width()) / std::max(1, picture.width()),
                                      qreal(sheet.height()) / std::max(1, picture.height())});
        p.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
        p.end();
        return Status::success();
    });
}

Status printTextLines(const QStringList& lines, QPagedPaintDevice& device, const QFont& font) {
    QPainter p;
    if (!p.begin(&device)) return Status::failure(kTextPrintError);
    QFont printed = font;
    // A font of 16 pixels becomes 16 * 72 / 96 = 12 points, which the device turns into its own
    // dots.
    if (font.pixelSize() > 0) printed.setPointSizeF(font.pixelSize() * kPointsPerInch / kScreenDpi);
    p.setFont(printed);
    const QFontMetricsF metrics(printed, &device);
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal width = paper.width();
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = 0;
    auto nextLine = [&]() -> bool {
        if (y + lineHeight <= paper.height()) return true;
        // A fresh sheet takes its line without a second test, so a line taller than the sheet
        // cannot loop here.
        if (!device.newPage()) return false;
        y = 0;
        return true;
    };
    for (const QString& line : lines) {
        QString shown = line;
        shown.replace(u'\t', QStringLiteral("    "));
        QTextLayout layout(shown, printed, &device);
        layout.beginLayout();
        while (true) {
            QTextLine piece = layout.createLine();
            if (!piece.isValid()) break;
            piece.setLineWidth(width);
        }
        layout.endLayout();
        // An empty line still takes its place on the sheet.
        const int pieces = std::max(1, layout.lineCount());
        for (int i = 0; i < pieces; ++i) {
            if (!nextLine()) {
                p.end();
                return Status::failure(kTextPrintError);
            }
            // The piece's own offset within the layout is taken off, so that y alone places it,
            // across sheets too.
            if (i < layout.lineCount()) layout.lineAt(i).draw(&p, QPointF(0, y - layout.lineAt(i).y()));
            y += lineHeight;
        }
    }
    if (!p.end()) return Status::failure(kTextPrintError);
    return Status::success();
}

Status printTextToPdf(const QStringList& lines, const QFont& font, const QString& path,
                      const QString& title) {
    return writePdfFile(path, title, 15, [&](QPdfWriter& pdf) { return printTextLines(lines, pdf, font); });
}

}  // namespace printing

/*
 * Turns a table document into HTML lines, plain text lines, page pictures or a PDF. Both line
 * exports take their cell text from shownCellText(), and encodeLines() turns such lines into
 * bytes. For paper, pageRects() lays the document out and cuts it into page rectangles, which
 * paintPages() draws one by one; writePdf() joins the two. paintPages() does no layout itself, so
 * the document must be laid out before it is called.
 */
#include "mosa/TableExport.h"

#include "core/AtomicWrite.h"
#include "core/OwnFileText.h"
#include "core/PdfFile.h"
#include "mosa/PageRenderer.h"

#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace tableexport {

namespace {

struct CodeText {
    const char* code;
    const char* text;
};

// The exact texts the HTML page gets from the style codes. The colour parts
// alternate between a trailing blank and none, as pages written before expect.
constexpr CodeText kFontColors[] = {
    {"AA", " font color=\"black\" "},  {"AB", " font color=\"white\""},  {"AC", " font color=\"red\" "},
    {"AD", " font color=\"green\""},   {"AE", " font color=\"lime\" "},  {"AF", " font color=\"blue\""},
    {"AG", " font color=\"maroon\" "}, {"AH", " font color=\"olive\""},  {"AI", " font color=\"navy\" "},
    {"AJ", " font color=\"purple\""},  {"AK", " font color=\"teal\" "},  {"AL", " font color=\"gray\""},
    {"AM", " font color=\"silver\" "}, {"AN", " font color=\"yellow\""}, {"AO", " font color=\"fuchsia\" "},
};
constexpr CodeText kBackgrounds[] = {
    {"AA", "white"}, {"AB", "black"},  {"AC", "red"},    {"AD", "green"},  {"AE", "lime"},
    {"AF", "blue"},  {"AG", "maroon"}, {"AH", "olive"},  {"AI", "navy"},   {"AJ", "purple"},
    {"AK", "teal"},  {"AL", "gray"},   {"AM", "silver"}, {"AN", "yellow"}, {"AO", "fuchsia"},
};
// \"AA\", \"AB\" and the codes after \"AX\" have no entry, so cells with those sizes get no size
// in the HTML page.
constexpr CodeText kFontSizes[] = {
    {"AC", " font size=\"1\" "},  {"AD", " font size=\"2\" "},  {"AE", " font size=\"3\" "},
    {"AF", " font size=\"4\" "},  {"AG", " font size=\"5\" "},  {"AH", " font size=\"6\" "},
    {"AJ", " font size=\"7\" "},  {"AK", " font size=\"8\" "},  {"AL", " font size=\"9\" "},
    {"AM", " font size=\"10\" "}, {"AN", " font size=\"11\" "}, {"AO", " font size=\"12\" "},
    {"AP", " font size=\"13\" "}, {"AQ", " font size=\"14\" "}, {"AR", " font size=\"15\" "},
    {"AS", " font size=\"16\" "}, {"AU", " font size=\"17\" "}, {"AV", " font size=\"18\" "},
    {"AW", " font size=\"19\" "}, {"AT", " font size=\"20\" "}, {"AX", " font size=\"21\" "},
};
constexpr CodeText kAlignments[] = {{"AA", "left"}, {"AB", "center"}, {"AC", "right"}};

// An empty result means the code is unset or unlisted, and the caller then leaves the attribute
// out. The returned view points at a string literal, so it stays valid.
template <std::size_t N>
QLatin1StringView lookUp(const CodeText (&table)[N], QStringView code) {
    if (code.size() != 2) return {};
    for (const CodeText& entry : table)
        if (code == QLatin1StringView(entry.code)) return QLatin1StringView(entry.text);
    return {};
}

// Escaped for an HTML page: a text with "<" or "&" shows as it was written
// instead of vanishing into a tag or an entity.
QString escapeHtml(const QString& text) {
    if (!text.contains(u'<') && !text.contains(u'>') && !text.contains(u'&')) return text;
    // toHtmlEscaped() also turns double quotes into entities, and the replace puts them back. A
    // quote entity typed into the cell is not affected, because its ampersand has been escaped by
    // then.
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

constexpr int kTextSeparatorBlanks = 5;

}  // namespace

// The computed text follows the cell's own text directly: \"Sum: \" with a result of 12 shows as
// \"Sum: 12\".
QString shownCellText(const MosaDocument& doc, CellRef cell) {
    QString text = doc.cellText(cell);
    const QStringView computed = doc.computedTextView(cell);
    if (!computed.isEmpty()) text.append(computed);
    return text;
}

QStringList ExportHtml(MosaDocument& doc, const std::function<void(int)>& progress) {
    // Laid out first because the cell widths written below come from the geometry.
    doc.layOut();
    const int columns = doc.columnCount();
    const int rows = doc.rowCount();
    QStringList lines{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"), QStringLiteral("</HEAD>"),
                      QStringLiteral("<BODY>")};
    lines << QStringLiteral("<table%1>")
                 .arg(doc.gridLabel == u"All" ? QStringLiteral(" border=\"1\" ")
                                              : QStringLiteral(" border=\"0\" "));
    // One row and one column beyond the document at each end, as pages made
    // before have them.
    for (int r = 0; r <= rows; ++r) {
        lines << QStringLiteral("<tr>");
        for (int c = 0; c <= columns; ++c) {
            // The indexes run up to columnCount() and rowCount() themselves, so the document's
            // getters must accept a cell just past the end. With a rowCount() of 4, rows 0 to 4
            // are written here, but only 1 to 3 by ExportText().
            const CellRef cell{c, r};
            const StyleSlots styles = doc.styleSlots(cell);
            const QLatin1StringView color = lookUp(kFontColors, styles.slotView(1));
            const QLatin1StringView background = lookUp(kBackgrounds, styles.slotView(2));
            const QLatin1StringView size = lookUp(kFontSizes, styles.slotView(5));
            const QLatin1StringView align = lookUp(kAlignments, styles.slotView(6));
            QString td = QStringLiteral("<td width=\"%1\"").arg(doc.cellGeometry(cell).width);
            if (!align.isEmpty()) td += QStringLiteral(" align=\"") + align + QStringLiteral("\" ");
            if (!background.isEmpty())
                td += QStringLiteral(" bgcolor=\"") + background + QStringLiteral("\" ");
            td += u'>';
            lines << td;
            // One font tag carries both colour and size. The closing tag depends on the same flag,
            // so the two stay paired.
            const bool font = !color.isEmpty() || !size.isEmpty();
            if (font) lines << QStringLiteral("<font") + color + size + u'>';
            // Written even when the text is empty, so every cell has a text line of its own.
            lines << escapeHtml(shownCellText(doc, cell));
            if (font) lines << QStringLiteral("</font>");
            lines << QStringLiteral("</td>");
        }
        lines << QStringLiteral("</tr>");
        // Reports row numbers from 0 to rowCount(), one call more than the count. The test is
        // needed because calling an empty std::function throws.
        if (progress) progress(r);
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

QStringList ExportText(const MosaDocument& doc) {
    const QString separator(kTextSeparatorBlanks, u' ');
    QStringList lines;
    for (int r = 1; r < doc.rowCount(); ++r) {
        QString line;
        for (int c = 1; c < doc.columnCount(); ++c) {
            // The separator stands between columns even when cells are empty: three empty cells
            // give a line of ten blanks.
            if (c > 1) line += separator;
            line += shownCellText(doc, {c, r});
        }
        lines << line;
    }
    return lines;
}

QByteArray encodeLines(const QStringList& lines, bool markUtf8) {
    OwnLineWriter out;
    for (const QString& line : lines) out << line;
    // The encoding is asked for before take() hands over the bytes. The mark is added only if the
    // writer settled on UTF-8, whatever the caller wished.
    const OwnEncoding encoding = out.encoding();
    QByteArray bytes = out.take();
    if (markUtf8 && encoding == OwnEncoding::Utf8) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

// Shifts the bitmap up so that the wanted print page starts at the top. The picture keeps the
// bitmap's full size, and whatever lies below the moved part stays white. Page 1 or lower, or a
// null bitmap, comes back unchanged.
QImage PreparePagePicture(const QImage& pageBitmap, int printPage) {
    if (pageBitmap.isNull() || printPage <= 1) return pageBitmap;
    QImage picture(pageBitmap.size(), pageBitmap.format());
    picture.fill(Qt::white);
    const qint64 top = qint64(printPage - 1) * kPrintPageHeight;
    // A page beyond the bitmap's end is returned blank rather than as a failure.
    if (top >= pageBitmap.height()) return picture;
    QPainter p(&picture);
    p.drawImage(QPoint(0, 0), pageBitmap,
                QRect(0, int(top), pageBitmap.width(), pageBitmap.height() - int(top)));
    return picture;
}

QList<QRect> pageRects(MosaDocument& doc) {
    doc.layOut();
    // At least one pixel each way, so that an empty document still produces one page.
    const int width = std::max(1, doc.pageWidth());
    const int height = std::max(1, doc.pageHeight());
    QList<QRect> pages;
    for (int x = 0; x < width; x += kPrintGuideX)
        for (int y = 0; y < height; y += kPrintPageHeight)
            pages << QRect(x, y, kPrintGuideX, kPrintPageHeight).intersected(QRect(0, 0, width, height));
    // The pages run down the first column and then continue to the right. A document 1.5 guides
    // wide and 2.5 page heights high gives 2 x 3 = 6 rectangles, the outer ones cut to the
    // document's edge.
    return pages;
}

Status paintPages(const MosaDocument& doc, QPagedPaintDevice& device, const QList<QRect>& pages,
                  std::optional<QSizeF> scale) {
    PageRenderer renderer;
    renderer.setPageSizedFonts(true);
    renderer.prepare(doc);
    QPainter p;
    if (!p.begin(&device)) return Status::failure(QStringLiteral("The page could not be drawn for printing"));
    // The printable area inside the margins, in pixels at the device's own resolution.
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Unless told otherwise, the page's width fills the paper's; its height keeps the proportion.
    const qreal fit = std::min(qreal(paper.width()) / kPrintGuideX, qreal(paper.height()) / kPrintPageHeight);
    // The smaller ratio is used for both directions: with 2.0 across and 1.5 down, the scale is
    // 1.5 and the whole page rectangle fits.
    const QSizeF by = scale.value_or(QSizeF(fit, fit));
    bool first = true;
    for (const QRect& page : pages) {
        // begin() has already opened the first page, so a new one is requested only between
        // rectangles; otherwise the output would start with a blank sheet.
        if (!first && !device.newPage()) {
            p.end();
            return Status::failure(QStringLiteral("A new page could not be started"));
        }
        first = false;
        // Saved and restored around each page so that scales and shifts do not add up from one
        // page to the next.
        p.save();
        p.scale(by.width(), by.height());
        // Comes after the scale, so the shift is in document units and the page's corner lands on
        // the paper's origin. The clip that follows is in document units too.
        p.translate(-page.topLeft());
        p.setClipRect(page);
        renderer.paintPage(p, doc, QStringLiteral("Normal"), page);
        p.restore();
    }
    // Finishing can fail as well, so success is reported only after end() has agreed.
    if (!p.end()) return Status::failure(QStringLiteral("The pages could not be finished"));
    return Status::success();
}

Status writePdf(MosaDocument& doc, const QString& path, const QString& title) {
    // Has to come before the painting, since this call also lays out the document that the lambda
    // then draws.
    const QList<QRect> pages = pageRects(doc);
    return writePdfFile(path, title, 10, [&](QPdfWriter& pdf) { return paintPages(doc, pdf, pages); });
}

}  // namespace tableexport

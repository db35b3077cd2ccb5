/*
 * Checks the forms in which a table leaves the program: HTML lines, plain text, encoded bytes,
 * page pictures, page rectangles and PDF, and at the end the conversion that picks a form by the
 * ending of the output name. The HTML and text tests build a small document with table(), give
 * some cells texts or style codes, and compare the resulting lines exactly, blanks included.
 * cellLines() finds one cell by walking the fixed order of the HTML lines, so it has to change
 * together with that order. The PDF and conversion tests write into a Sandbox and look at the
 * bytes of the files.
 */
#include "app/Convert.h"
#include "mosa/MosaFile.h"
#include "mosa/PageRenderer.h"
#include "mosa/TableExport.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tableexport;

namespace {

// A table of `columns` x `rows` data cells.
MosaDocument table(int columns, int rows) {
    MosaDocument doc;
    // Row 0 and column 0 count too, so table(2, 2) has columnCount 3 and rowCount 3, and its data
    // cells run from (1, 1) to (2, 2).
    EXPECT_TRUE(doc.resize(columns + 1, rows + 1).ok());
    return doc;
}

// The lines of the cell (c, r): from its "<td" line to its "</td>".
QStringList cellLines(const QStringList& html, int c, int r, int columns) {
    // `columns` is the document's columnCount(), and both loops count from 0. A row of the HTML
    // holds columnCount() + 1 cells, which is why the inner loop includes `columns` itself;
    // stopping one earlier would put every later row out of step.
    int at = 5;  // after <HTML>, <HEAD>, </HEAD>, <BODY>, <table...>
    for (int row = 0; row <= r; ++row) {
        ++at;  // <tr>
        for (int col = 0; col <= columns; ++col) {
            // A cell takes three lines, or five when it has a font, so its end is searched for and
            // not computed.
            const int end = int(html.indexOf(QStringLiteral("</td>"), at));
            if (row == r && col == c) return html.mid(at, end - at + 1);
            at = end + 1;
        }
        ++at;  // </tr>
    }
    return {};
}

}  // namespace

TEST(TableExport, HtmlCellCarriesWidthAlignmentBackgroundAndFont) {
    MosaDocument doc = table(2, 2);
    const CellRef cell{1, 1};
    doc.setCellText(cell, QStringLiteral("Tea"));
    // The expected lines show what each slot feeds: slot 1 the font colour, slot 2 the background,
    // slot 5 the font size and slot 6 the alignment. The doubled and trailing blanks in them
    // belong to the output and are compared too.
    doc.setStyleSlot(cell, 1, u"AB");
    doc.setStyleSlot(cell, 2, u"AA");
    doc.setStyleSlot(cell, 5, u"AF");
    doc.setStyleSlot(cell, 6, u"AB");
    const QStringList html = ExportHtml(doc);
    EXPECT_EQ(cellLines(html, 1, 1, doc.columnCount()),
              (QStringList{"<td width=\"64\" align=\"center\"  bgcolor=\"white\" >",
                           "<font font color=\"white\" font size=\"4\" >", "Tea", "</font>", "</td>"}));
    // A plain cell: no font line, no attributes.
    EXPECT_EQ(cellLines(html, 2, 1, doc.columnCount()), (QStringList{"<td width=\"64\">", "", "</td>"}));
}

TEST(TableExport, HtmlCodesOutsideTheTablesGiveNothing) {
    MosaDocument doc = table(1, 1);
    // Each of these four codes leaves its attribute out. With none of them giving anything, the
    // font line goes as well, so the cell shrinks to its three plain lines.
    doc.setStyleSlot({1, 1}, 1, u"ZZ");  // no colour
    doc.setStyleSlot({1, 1}, 2, u"  ");  // default
    doc.setStyleSlot({1, 1}, 5, u"AY");  // beyond the sizes
    doc.setStyleSlot({1, 1}, 6, u"AD");  // no alignment
    doc.setCellText({1, 1}, QStringLiteral("x"));
    EXPECT_EQ(cellLines(ExportHtml(doc), 1, 1, doc.columnCount()),
              (QStringList{"<td width=\"64\">", "x", "</td>"}));
    // The counterpart with valid codes, in a fresh document so that nothing from the cell above
    // carries over. Index 1 is the line after "<td ...>", which is the font line here.
    MosaDocument sized = table(1, 1);
    sized.setStyleSlot({1, 1}, 5, u"AT");
    sized.setStyleSlot({1, 1}, 1, u"AG");
    EXPECT_EQ(cellLines(ExportHtml(sized), 1, 1, sized.columnCount())[1],
              "<font font color=\"maroon\"  font size=\"20\" >");
}

TEST(TableExport, HtmlFrameHasOneRowAndColumnBeyondEachEnd) {
    MosaDocument doc = table(2, 2);  // columnCount 3, rowCount 3
    doc.gridLabel = QStringLiteral("Vertlines");
    const QStringList html = ExportHtml(doc);
    // These are the five lines that cellLines() skips before the first row.
    EXPECT_EQ(html.mid(0, 5),
              (QStringList{"<HTML>", "<HEAD>", "</HEAD>", "<BODY>", "<table border=\"0\" >"}));
    EXPECT_EQ(html.mid(html.size() - 3), (QStringList{"</table>", "</BODY>", "</HTML>"}));
    // count() compares whole lines, so "<tr>" has to stand alone on its line. With rowCount 3 and
    // columnCount 3 that makes 4 rows and 4 x 4 = 16 cells.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), doc.rowCount() + 1);
    EXPECT_EQ(html.filter(QRegularExpression("^<td")).size(), (doc.rowCount() + 1) * (doc.columnCount() + 1));
    // Of the two labels tried, only this one turns the border on.
    doc.gridLabel = QStringLiteral("All");
    EXPECT_EQ(ExportHtml(doc)[4], "<table border=\"1\" >");
}

TEST(TableExport, HtmlShowsMarkupCharactersAsWritten) {
    MosaDocument doc = table(1, 1);
    doc.setCellText({1, 1}, QStringLiteral("a<b & \"c\" > d"));
    // A cell without a font has its text at index 1. Angle brackets and the ampersand are
    // replaced, while the double quotes stay as they are.
    EXPECT_EQ(cellLines(ExportHtml(doc), 1, 1, doc.columnCount())[1], "a&lt;b &amp; \"c\" &gt; d");
}

TEST(TableExport, TextIsWhatThePageShowsRowByRow) {
    MosaDocument doc = table(3, 2);
    doc.setCellText({1, 1}, QStringLiteral("Name"));
    doc.setCellText({3, 1}, QStringLiteral("Price"));
    // The cell's own text and its computed text are joined on the page: "Sum " and "42" give "Sum
    // 42".
    doc.setCellText({1, 2}, QStringLiteral("Sum "));
    doc.setComputedText({1, 2}, QStringLiteral("42"));
    doc.setGridText({2, 2}, QStringLiteral("grid only"));  // not shown on the page
    // Cells are separated by a fixed gap of five blanks and not lined up in columns. Column 2 is
    // empty, so both "Name" and "Sum 42" are followed by two gaps, ten blanks, although they
    // differ in length. The second line keeps its trailing blanks, since the empty cell (3, 2)
    // still has its gap before it.
    EXPECT_EQ(ExportText(doc), (QStringList{"Name          Price", "Sum 42          "}));
}

TEST(TableExport, LinesAreCp1251WhileTheyFitAndMarkedUtf8Otherwise) {
    // Every line gets CR LF, the last one too. With true the three Cyrillic letters become one
    // byte each, while the Japanese text, which Windows-1251 lacks, is written as UTF-8 behind a
    // byte order mark. With false the same text has no mark.
    EXPECT_EQ(encodeLines({QStringLiteral("Чай"), QStringLiteral("x")}, true),
              QByteArray("\xD7\xE0\xE9\r\nx\r\n"));
    EXPECT_EQ(encodeLines({QStringLiteral("日本")}, true),
              QByteArray("\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\r\n"));
    EXPECT_EQ(encodeLines({QStringLiteral("日本")}, false), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\r\n"));
}

TEST(TableExport, PagePictureOfAPageStartsAtItsLimit) {
    QImage page(100, 3000, QImage::Format_RGB32);
    page.fill(Qt::blue);
    QPainter(&page).fillRect(QRect(0, kPrintPageHeight, 100, 10), Qt::red);
    // Page 1 is the whole page, not only its first 1360 lines.
    EXPECT_EQ(PreparePagePicture(page, 1), page);
    const QImage second = PreparePagePicture(page, 2);
    EXPECT_EQ(second.size(), page.size());
    EXPECT_EQ(second.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(second.pixelColor(5, 3000 - kPrintPageHeight - 1), QColor(Qt::blue));
    EXPECT_EQ(second.pixelColor(5, 3000 - kPrintPageHeight + 1), QColor(Qt::white));
    EXPECT_EQ(PreparePagePicture(page, 9).pixelColor(5, 5), QColor(Qt::white));
}

TEST(TableExport, PagesFollowThePrintLimits) {
    MosaDocument doc = table(20, 70);  // 25 + 20 x 64 wide, 25 + 70 x 24 high
    // The page is 1305 wide and 1705 high, which gives two strips across and two down. The list
    // goes down the first strip before it moves right, so pages[1] lies below pages[0] and is 1705
    // - 1360 = 345 high.
    const QList<QRect> pages = pageRects(doc);
    ASSERT_EQ(doc.pageWidth(), 25 + 20 * 64);
    ASSERT_EQ(pages.size(), 2 * 2);
    EXPECT_EQ(pages[0], QRect(0, 0, kPrintGuideX, kPrintPageHeight));
    // Where the page ends, so does the sheet's drawing: no ground is painted beyond it.
    EXPECT_EQ(pages[1], QRect(0, kPrintPageHeight, kPrintGuideX, 25 + 70 * 24 - kPrintPageHeight));
    EXPECT_EQ(pages[2], QRect(kPrintGuideX, 0, 25 + 20 * 64 - kPrintGuideX, kPrintPageHeight));
}

TEST(TableExport, PdfKeepsTextAsTextOnItsPages) {
    Sandbox box;
    MosaDocument doc = table(3, 100);
    doc.setCellText({1, 1}, QStringLiteral("Quarterly"));
    // Row 90 lies more than 2100 lines down, past the 1360 of the first page, so its text has to
    // turn up on the second.
    doc.setCellText({2, 90}, QStringLiteral("Lastrow"));
    const QString out = box.path(QStringLiteral("t.pdf"));
    ASSERT_TRUE(writePdf(doc, out, QStringLiteral("T")).ok());
    EXPECT_TRUE(readBytes(out).startsWith("%PDF"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks above need no outside tool and have already run; only reading the text back is
    // skipped.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(pdftotext, {out, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext closes each page with a form feed, so the split leaves an empty part at the end,
    // which has to be dropped before the pages are counted.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);  // 25 + 100 x 24 = 2425 lines of page
    EXPECT_TRUE(pages[0].contains("Quarterly"));
    EXPECT_TRUE(pages[1].contains("Lastrow"));
}

TEST(TableExport, ConvertWritesEveryFormOrNothing) {
    Sandbox box;
    const QString in = QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa");
    struct Case {
        const char* name;
        QByteArray starts;
    };
    // The ending is matched without regard to case, as "t.HTM" shows. Each form is recognised by
    // its first bytes only.
    for (const Case& c :
         {Case{"t.html", "<HTML>\r\n"}, Case{"t.HTM", "<HTML>\r\n"}, Case{"t.txt", "Name     "},
          Case{"t.bmp", "BM"}, Case{"t.png", "\x89PNG"}, Case{"t.pdf", "%PDF"}}) {
        const QString out = box.path(QString::fromLatin1(c.name));
        QString error;
        EXPECT_EQ(runConversion(in, out, FunctionTexts(), &error), 0) << c.name << error.toStdString();
        EXPECT_TRUE(readBytes(out).startsWith(c.starts)) << c.name;
    }
    QString error;
    const QString unknown = box.path(QStringLiteral("t.docx"));
    // The result tells the failures apart: 2 for an ending that names no known form, 1 when the
    // output cannot be written. For the unknown ending the message names the supported ones, of
    // which .pdf is looked for.
    EXPECT_EQ(runConversion(in, unknown, FunctionTexts(), &error), 2);
    EXPECT_TRUE(error.contains(".pdf"));
    EXPECT_FALSE(QFile::exists(unknown));
    // A folder that is not there: a message, and nothing anywhere.
    EXPECT_EQ(runConversion(in, box.path(QStringLiteral("none/t.html")), FunctionTexts(), &error), 1);
    EXPECT_TRUE(error.contains("none/t.html")) << error.toStdString();
}

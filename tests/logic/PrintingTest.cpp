/*
 * Covers printing from the small rules up to finished PDF files. The scale, the page number and
 * the texts about a printer are checked as plain values. For whole documents a PDF is written into
 * a sandbox and its text is read back with the pdftotext program, page by page. Where that program
 * is missing, the tests of the contents are skipped after the writing itself has been checked.
 */
#include "mosa/MosaDocument.h"
#include "mosa/PageRenderer.h"
#include "printing/Printing.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace printing;

namespace {
// The text of a PDF file, its pages split on form feeds; empty without pdftotext.
QStringList pdfPages(const QString& path) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return {};
    QProcess p;
    // The closing dash sends the text to standard output instead of a file beside the PDF.
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    // pdftotext ends each page with a form feed, so the split leaves an empty last part, which has
    // to be dropped to get the true number of pages.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}
}  // namespace

TEST(Printing, ScaleIsWholeDotsPerPixel) {
    EXPECT_EQ(printScale(600, 96), 6);  // not 6.25
    // 1200 / 96 is 12.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(printScale(1200, 96), 12);
    EXPECT_EQ(printScale(72, 96), 1);  // never smaller than the screen
    // A screen resolution of 0 must not be divided by; the scale falls back to 1.
    EXPECT_EQ(printScale(300, 0), 1);
}

TEST(Printing, PageNumberMustBeAWholeNumberOfAPage) {
    struct Case {
        const char* typed;
        int pages;
        int page;  // 0: refused
    };
    // Spaces around the number are accepted. With 3 pages, 0 and 4 lie just outside the range at
    // either end.
    for (const Case& c : {Case{"2", 3, 2}, Case{" 1 ", 1, 1}, Case{"abc", 3, 0}, Case{"1.5", 3, 0},
                          Case{"", 3, 0}, Case{"0", 3, 0}, Case{"4", 3, 0}, Case{"-1", 3, 0}}) {
        const Result<int> page = parsePageNumber(QString::fromLatin1(c.typed), c.pages);
        // A refusal is folded into 0, which is no valid page, so one comparison serves both
        // outcomes.
        EXPECT_EQ(page.ok() ? page.value() : 0, c.page) << c.typed;
    }
    EXPECT_EQ(parsePageNumber(QStringLiteral("abc"), 3).message(), "'abc' is not a valid integer value");
}

TEST(Printing, FactsAreWrittenAsThePanelShowsThem) {
    PrinterFacts facts;
    facts.dpiX = 600;
    facts.dpiY = 300;
    EXPECT_EQ(resolutionText(facts), "600 x 300");
    EXPECT_EQ(orientationText(facts), "Vertical");
    facts.landscape = true;
    EXPECT_EQ(orientationText(facts), "Horizontal");
}

TEST(Printing, TextGoesOnAsManySheetsAsItTakesWithLongLinesBroken) {
    Sandbox box;
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("line %1").arg(i);
    // Each of the 60 letters becomes a word, which makes a line of about 300 characters. TAIL at
    // its end reaches the paper only if the line is broken.
    lines[0] = QStringLiteral("start ") + QString(60, u'x').replace(u'x', QStringLiteral("word ")) +
               QStringLiteral("TAIL");
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(18);
    const QString out = box.path(QStringLiteral("text.pdf"));
    ASSERT_TRUE(printTextToPdf(lines, font, out, QStringLiteral("t")).ok());
    EXPECT_TRUE(readBytes(out).startsWith("%PDF"));
    const QStringList pages = pdfPages(out);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_GE(pages.size(), 3);                   // 150 lines of 18-pixel type do not fit on two sheets
    EXPECT_TRUE(pages.first().contains("TAIL"));  // the end of the long line was not cut off
    EXPECT_TRUE(pages.last().contains("line 150"));
}

TEST(Printing, ATablePageIsDrawnFromItsLimitAtTheWholeScale) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 121).ok());  // 120 rows of 24 pixels: three pages of 1360
    doc.setCellText({1, 1}, QStringLiteral("First"));
    // Page 2 covers y from 1360 to 2720, so 1441 falls on it, while the text in row 1 belongs to
    // page 1.
    doc.setCellText({1, 60}, QStringLiteral("Second"));  // y = 25 + 59 x 24 = 1441
    doc.layOut();
    Sandbox box;
    const QString out = box.path(QStringLiteral("page.pdf"));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(600);
        ASSERT_TRUE(printTablePage(doc, pdf, 2, printScale(600, 96), printScale(600, 96)).ok());
    }
    file.close();
    const QStringList pages = pdfPages(out);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Second"));
    EXPECT_FALSE(pages[0].contains("First"));
}

TEST(Printing, APdfThatCannotBeWrittenLeavesNothing) {
    Sandbox box;
    // The folder named here is not created, so the output file cannot be opened.
    const QString out = box.path(QStringLiteral("missing/t.pdf"));
    const Status s = printTextToPdf({QStringLiteral("a")}, QFont(), out, QStringLiteral("t"));
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("missing/t.pdf")) << s.message().toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

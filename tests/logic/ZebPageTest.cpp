#include "core/CodePage.h"
#include "pictures/ZebPage.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString kFixtures = QStringLiteral(QUILLBOX_FIXTURES "/zeb");

// Returns a value, so it cannot use ASSERT, which needs a void function. A failed load is recorded
// and an empty page handed back, so that value() is not called on a failure.
ZebPage load(const QByteArray& bytes) {
    Result<ZebPage> page = LoadZebPage(bytes);
    EXPECT_TRUE(page.ok()) << page.message().toStdString();
    return page.ok() ? page.value() : ZebPage();
}

// The page drawn with no pictures to be found.
QImage render(const QByteArray& bytes, QString* message) {
    // The last argument replaces the reading of pictures from disk, which lets the folder stay
    // empty.
    return renderZebPage(load(bytes), QString(), message, [](const QString& path) {
        return Result<QImage>::failure(path + QStringLiteral(": none here"));
    });
}

// Only pure black counts; a grey pixel from smoothing is not black.
bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

// Black pixels inside `area`, and none outside it.
void expectBlackOnlyIn(const QImage& image, const QRect& area) {
    // Equal counts mean that the area is filled without gaps. With QRect(), whose width and height
    // are 0, both counts must be 0, which is how the tests below say that nothing was drawn in
    // black.
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isBlack(image, x, y)) continue;
            (area.contains(x, y) ? inside : outside)++;
        }
    }
    EXPECT_EQ(inside, area.width() * area.height());
    EXPECT_EQ(outside, 0);
}

}  // namespace

// The line is UTF-8 text without its line ending; the test adds that.
struct FieldCase {
    const char* line;  // a record line, after the header "Zeb"
    QStringList fields;
};

class ZebRecordFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ZebRecordFields, SplitsAsTheFormatSays) {
    const ZebPage page = load(QByteArray("Zeb\r\n") + GetParam().line + "\r\n");
    // Two lines, not three: the final line break ends the record and starts no empty one.
    ASSERT_EQ(page.lines.size(), 2);
    EXPECT_EQ(page.lines[1], GetParam().fields);
}

// Empty fields are kept, also at the end: "x,," has two separators and so three fields. Spaces
// stay too, as in " b c", where only the colon went.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZebRecordFields,
    ::testing::Values(FieldCase{"Line,10,20,300,2", {"Line", "10", "20", "300", "2"}},
                      // Quoted text keeps its commas and colons; unquoted it is split and loses them.
                      FieldCase{"Text,5,5,\"a, b: c\",Arial,12",
                                {"Text", "5", "5", "a, b: c", "Arial", "12"}},
                      FieldCase{"Text,5,5,a, b: c,Arial,12", {"Text", "5", "5", "a", " b c", "Arial", "12"}},
                      // "=" separates too; ";" ":" and other signs are dropped outside quotes.
                      FieldCase{"Line=1;2:3!@#$%", {"Line", "123"}},
                      FieldCase{"Image,0,0,C:\\pics\\a (1).bmp", {"Image", "0", "0", "C\\pics\\a (1).bmp"}},
                      FieldCase{"x,,", {"x", "", ""}},
                      // Cyrillic letters stay; Ё and ё lie below them in Windows-1251 and do not.
                      FieldCase{"Text,1,1,Привет Ёж ё", {"Text", "1", "1", "Привет ж "}}));

TEST(ZebPage, ReadsWindows1251AsWellAsUtf8) {
    // These bytes are not valid UTF-8, so the reader has to tell the two encodings apart by
    // content.
    const QByteArray cp = QByteArray("Zeb\r\nText,1,1,") + cp1251::encode(u"Страница") + "\r\n";
    EXPECT_EQ(load(cp).lines[1].value(3), QStringLiteral("Страница"));
}

TEST(ZebPage, HeaderKeepsOnlyLettersDigitsAndPoints) {
    // Its quote neither keeps anything nor starts a quoted record on the next line.
    const ZebPage page = load("\"Zeb page: v1.0, A4 (x)\r\nLine,1,2\r\n");
    // The header is split at its comma like a record, but loses its spaces, colon, brackets and
    // quote: "Zeb page: v1.0" becomes "Zebpagev1.0".
    EXPECT_EQ(page.lines[0], QStringList({"Zebpagev1.0", "A4x"}));
    EXPECT_EQ(page.lines[1], QStringList({"Line", "1", "2"}));
}

TEST(ZebPage, OpenQuoteCarriesIntoTheNextLines) {
    const ZebPage page = load("Zeb\r\nText,1,1,\"open\r\nLine,1,2,3: 4\r\nx\",y\r\nLine,5\r\n");
    EXPECT_EQ(page.lines[1], QStringList({"Text", "1", "1", "open"}));
    EXPECT_EQ(page.lines[2], QStringList({"Line,1,2,3: 4"}));
    EXPECT_EQ(page.lines[3], QStringList({"x", "y"}));
    EXPECT_EQ(page.lines[4], QStringList({"Line", "5"}));
}

TEST(ZebPage, LimitsAreRefusedWithAMessage) {
    QByteArray lines = "Zeb\r\n";
    // Counts from 1 because the header is a line as well: 999 records and the header make exactly
    // 1000.
    for (int i = 1; i < zeb::kMaxLines; ++i) lines += "Line,1,1,1,1\r\n";
    EXPECT_TRUE(LoadZebPage(lines).ok());
    Result<ZebPage> tooLong = LoadZebPage(lines + "Line\r\n");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.message(), "the Zeb page has 1001 lines; a page has at most 1000");

    // One separator fewer than the limit, since n separators make n + 1 fields: 499 commas give
    // 500 fields and pass, 500 commas give 501 and are refused.
    const QByteArray fields = "Zeb\r\nLine" + QByteArray(zeb::kMaxFields - 1, ',') + "\r\n";
    ASSERT_TRUE(LoadZebPage(fields).ok());
    EXPECT_EQ(LoadZebPage(fields).value().lines[1].size(), zeb::kMaxFields);
    Result<ZebPage> tooWide = LoadZebPage("Zeb\r\nLine" + QByteArray(zeb::kMaxFields, ',') + "\r\n");
    ASSERT_FALSE(tooWide.ok());
    EXPECT_EQ(tooWide.message(), "line 2 of the Zeb page has more than 500 fields");
    // Separators inside quotes are text, and count for nothing.
    EXPECT_TRUE(LoadZebPage("Zeb\r\n\"" + QByteArray(2 * zeb::kMaxFields, ',') + "\"\r\n").ok());
}

TEST(ZebPage, ReadingAMissingFileNamesIt) {
    Result<ZebPage> page = readZebFile(QStringLiteral("/nonexistent/page.zeb"));
    ASSERT_FALSE(page.ok());
    EXPECT_TRUE(page.message().contains("/nonexistent/page.zeb"));
}

TEST(ZebDraw, HorizontalLineIsABandAsThickAsItsHeight) {
    QString message;
    const QImage page = render("Zeb\r\nLine,10,20,300,2\r\n", &message);
    EXPECT_EQ(page.size(), QSize(997, 1408));
    EXPECT_TRUE(message.isEmpty());
    // The thickness is centred on the record's y: 20 less half of 2 is 19, so rows 19 and 20 are
    // black.
    expectBlackOnlyIn(page, QRect(10, 19, 300, 2));
}

TEST(ZebDraw, VerticalLineAndEqualSides) {
    QString message;
    // The longer side sets the direction. Here the height wins, so the width of 3 is the
    // thickness, and the left column is 50 - 3 / 2 = 49 in whole numbers. In the last case -5 is
    // greater than -9, so the line is horizontal and runs from 100 back to 95.
    expectBlackOnlyIn(render("Zeb\r\nLine,50,60,3,200\r\n", &message), QRect(49, 60, 3, 200));
    // Width equal to height draws nothing at all.
    expectBlackOnlyIn(render("Zeb\r\nLine,10,20,300,300\r\n", &message), QRect());
    // A thickness of 0 or less is one pixel; lengths may go left or up.
    expectBlackOnlyIn(render("Zeb\r\nLine,100,50,-5,-9\r\n", &message), QRect(95, 50, 5, 1));
    EXPECT_TRUE(message.isEmpty());
}

TEST(ZebDraw, FarOffCoordinatesDrawNothingAndDoNotFail) {
    QString message;
    // The values are the ends of the 32-bit range. They are valid numbers, so no message may come,
    // but sums such as 2147483647 + 2147483647 no longer fit an int.
    expectBlackOnlyIn(render("Zeb\r\nLine,2147483647,2147483647,2147483647,1\r\nLine,-2147483648,5,10,1\r\n"
                             "Text,-2147483648,2147483647,x,,Sans,2147483647\r\n",
                             &message),
                      QRect());
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
}

TEST(ZebDraw, TextHasItsTopLeftCornerAtTheRecordsPoint) {
    QString message;
    const QImage page = render("Zeb\r\nText,100,200,\"HHHH, HH\",,DejaVu Sans,20\r\n", &message);
    QRect inked;
    // Collects the box around all dark pixels. Glyph edges are smoothed and a letter need not
    // touch its corner, hence the threshold of 128 and the few pixels of play allowed to the left
    // and top.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.left(), 100);
    EXPECT_LE(inked.left(), 104);
    EXPECT_GE(inked.top(), 200);
    EXPECT_LE(inked.top(), 212);
    EXPECT_GT(inked.width(), 100);  // the comma kept the text in one field
}

// One text for the x field of a Line record, and whether it must be accepted.
struct NumberCase {
    const char* field;
    bool valid;
};

class ZebNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ZebNumbers, OnlyIntegersAreNumbers) {
    QString message;
    const QByteArray record = QByteArray("Line,") + GetParam().field + ",5,300,2\r\n";
    // The image is not looked at; an empty message is the sign that the number was taken.
    render("Zeb\r\n" + record, &message);
    if (GetParam().valid) {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else {
        // The field is quoted unchanged, so "12 " keeps its space and an empty field shows as two
        // quotes side by side.
        EXPECT_EQ(message, QStringLiteral("'%1' is not a valid integer value").arg(GetParam().field));
    }
}

// Spaces are allowed before a number but not after it. The range is that of a signed 32-bit
// integer: -2147483648 is the lowest value accepted, and 2147483648 is one too many.
INSTANTIATE_TEST_SUITE_P(Cases, ZebNumbers,
                         ::testing::Values(NumberCase{"12", true}, NumberCase{"  12", true},
                                           NumberCase{"-7", true}, NumberCase{"-2147483648", true},
                                           NumberCase{"12 ", false}, NumberCase{"", false},
                                           NumberCase{"1.5", false}, NumberCase{"x12", false},
                                           NumberCase{"2147483648", false}, NumberCase{"-", false}));

TEST(ZebDraw, ANumberThatIsNoneStopsAtItsRecordKeepingWhatWasDrawn) {
    Result<ZebPage> page = readZebFile(kFixtures + QStringLiteral("/bad_number.zeb"));
    ASSERT_TRUE(page.ok());
    QString message;
    // Without a lookup of its own the call reads pictures from the given folder.
    const QImage image = renderZebPage(page.value(), kFixtures, &message);
    EXPECT_EQ(message, "'x40' is not a valid integer value");
    EXPECT_TRUE(isBlack(image, 10, 20));   // before the stop
    EXPECT_FALSE(isBlack(image, 10, 80));  // after it
}

TEST(ZebDraw, PicturesComeFromThePagesFolderAndMissingOnesDoNotStopThePage) {
    Result<ZebPage> page = readZebFile(kFixtures + QStringLiteral("/page.zeb"));
    ASSERT_TRUE(page.ok());
    QString message;
    QImage image = renderZebPage(page.value(), kFixtures, &message);
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(image.pixel(400, 500), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(403, 502), qRgb(255, 0, 0));  // unscaled: 4 x 3
    EXPECT_EQ(image.pixel(404, 502), qRgb(255, 255, 255));

    ZebPage missing = page.value();
    // Put right after the header, so that every drawing record of the page comes after the
    // failure.
    missing.lines.insert(1, {"Image", "0", "0", "nowhere.png"});
    image = renderZebPage(missing, kFixtures, &message);
    EXPECT_TRUE(message.contains(QDir(kFixtures).filePath("nowhere.png"))) << message.toStdString();
    EXPECT_EQ(image.pixel(400, 500), qRgb(255, 0, 0));  // the later records were drawn
    EXPECT_TRUE(isBlack(image, 10, 20));
}

TEST(ZebDraw, OtherKindsAndEmptyPicturesDrawNothing) {
    QString message;
    // Kinds are case-sensitive, so "line" is not a Line. The Image record is too short to hold a
    // file name and is passed over without a complaint about its "x"; the unknown kind and the
    // blank line are skipped as silently.
    expectBlackOnlyIn(render("Zeb\r\nline,10,20,300,2\r\nImage,1,x\r\nCircle,1,1,1\r\n\r\n", &message),
                      QRect());
    EXPECT_TRUE(message.isEmpty());
    // Even a page without any bytes gives a white image, not a null one.
    EXPECT_TRUE(render("", &message).pixel(0, 0) == qRgb(255, 255, 255));
}

#include "viewers/ReadMode.h"
#include "viewers/ReadPageLayout.h"
#include "viewers/ReadWrap.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Every character 10 pixels wide: a width of 50 holds five.
const CharWidth kTenEach = [](QChar) { return 10; };

// A text held as its lines; it counts the lines it was asked for.
class ListText : public ReadText {
public:
    explicit ListText(QStringList lines) : lines_(std::move(lines)) {}
    int lineCount() const override { return int(lines_.size()); }
    QString line(int index) const override {
        ++asked;
        return lines_.value(index);
    }
    mutable int asked = 0;

private:
    QStringList lines_;
};

// A text of a million lines that makes each line only when asked.
class HugeText : public ReadText {
public:
    int lineCount() const override { return 1'000'000; }
    QString line(int index) const override {
        ++asked;
        return QStringLiteral("line %1 of a text far too long to be broken whole").arg(index);
    }
    mutable int asked = 0;
};

QStringList numbered(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines;
}

}  // namespace

TEST(ReadWrap, BreaksAfterTheLastBlankThatFitsOrInsideALongWord) {
    struct Case {
        const char* line;
        int width;
        QList<int> starts;
    };
    const Case cases[] = {
        {"", 50, {0}},
        {"abc", 50, {0}},
        {"hello world", 50, {0, 6}},      // the blank hangs past the edge
        {"abcdefghij", 50, {0, 5}},       // no blank: the word is cut
        {"ab cdefghijk", 50, {0, 3, 8}},  // to the blank, then inside the word
        {"abc", 5, {0, 1, 2}},            // narrower than a character: one a line
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapLine(QString::fromLatin1(c.line), c.width, kTenEach), c.starts) << c.line;
    const QString line = QStringLiteral("ab cdefghijk");
    const QList<int> starts = wrapLine(line, 50, kTenEach);
    EXPECT_EQ(pieceText(line, starts, 1), QStringLiteral("cdefg"));
    EXPECT_EQ(pieceText(line, starts, 2), QStringLiteral("hijk"));
    EXPECT_EQ(pieceText(line, starts, 3), QString());
}

TEST(ReadPageLayout, LinesStopAbove75FromTheBottomAndTheEndStandsItsHeightAboveTheMiddle) {
    // Under a title 16 high the rule is at 36; lines every 10 pixels while the
    // previous one started above 200 - 75.
    const QList<int> tops = readpage::lineTops(200, 16, 10);
    ASSERT_EQ(tops.size(), 9);
    EXPECT_EQ(tops.first(), 46);
    EXPECT_EQ(tops.last(), 126);
    // Measured by its height, not its width (which put it 100 pixels too high here).
    EXPECT_EQ(readpage::theEndAt({400, 300}, {100, 20}), QPoint(150, 130));
    EXPECT_EQ(readpage::textWidth(600), 560);
    EXPECT_EQ(readpage::footerRuleY(600), 550);
}

TEST(ReadPageLayout, TheFullScreenBoxTakesPressesStrictlyInside) {
    const struct {
        QPoint at;
        bool inside;
    } cases[] = {{{471, 16}, true},  {{484, 29}, true},  {{470, 20}, false},
                 {{485, 20}, false}, {{478, 15}, false}, {{478, 30}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(readpage::insideFullScreenBox(500, c.at), c.inside) << c.at.x() << "," << c.at.y();
}

TEST(ReadMode, ThreeShortLinesShowFromTheTopWithTheFooterNumbers) {
    ListText text({"one", "two", "three", ""});  // the last line end starts no line
    ReadMode mode(text);
    mode.enter();
    mode.setWrap(500, kTenEach, 8);
    const ReadPageLines page = mode.page(10);
    EXPECT_EQ(page.lines, QStringList({"one", "two", "three"}));
    EXPECT_EQ(page.lastLine, 2);
    EXPECT_EQ(page.lineCount, 3);
    EXPECT_EQ(mode.state.readLinesShown, 3);
    EXPECT_EQ(mode.scroll(5), ReadMode::Step::TheEnd);
    EXPECT_EQ(mode.state.readPosition, DisplayLine{});
}

TEST(ReadMode, AnEmptyTextDrawsNoLineAndZeroOfZero) {
    ListText text({""});
    ReadMode mode(text);
    mode.enter();
    const ReadPageLines page = mode.page(10);
    EXPECT_TRUE(page.lines.isEmpty());
    EXPECT_EQ(page.lastLine, 0);
    EXPECT_EQ(page.lineCount, 0);
    EXPECT_EQ(mode.scroll(-5), ReadMode::Step::Nothing);
}

TEST(ReadMode, TheWheelBackAfterAKeyStopsAtTheTextsStart) {
    ListText text(numbered(30));
    ReadMode mode(text);
    mode.enter();
    mode.setWrap(500, kTenEach, 8);
    mode.page(5);
    EXPECT_EQ(mode.scroll(2), ReadMode::Step::Moved);  // Down
    EXPECT_EQ(mode.state.readPosition, (DisplayLine{2, 0}));
    mode.page(5);
    EXPECT_EQ(mode.scroll(-5), ReadMode::Step::Moved);  // the wheel up
    EXPECT_EQ(mode.state.readPosition, DisplayLine{});
    // The page starts with the text's first line, not with empty ones.
    EXPECT_EQ(mode.page(5).lines.first(), QStringLiteral("line 0"));
    EXPECT_EQ(mode.scroll(-2), ReadMode::Step::Nothing);
}

TEST(ReadMode, ScrollingForwardStopsAtTheLastLineThenSaysTheEnd) {
    ListText text(numbered(6));
    ReadMode mode(text);
    mode.enter();
    mode.setWrap(500, kTenEach, 8);
    mode.page(2);
    EXPECT_EQ(mode.scroll(5), ReadMode::Step::Moved);
    EXPECT_EQ(mode.state.readPosition, (DisplayLine{5, 0}));
    EXPECT_EQ(mode.page(2).lines, QStringList{"line 5"});
    EXPECT_EQ(mode.scroll(5), ReadMode::Step::TheEnd);
    EXPECT_EQ(mode.scroll(2), ReadMode::Step::TheEnd);
}

TEST(ReadMode, ALongParagraphScrollsByItsDisplayLines) {
    // 50 pixels a display line: "aaaa bbbb cccc" is three of them.
    ListText text({"aaaa bbbb cccc", "next"});
    ReadMode mode(text);
    mode.enter();
    mode.setWrap(50, kTenEach, 8);
    EXPECT_EQ(mode.page(10).lines, QStringList({"aaaa ", "bbbb ", "cccc", "next"}));
    EXPECT_EQ(mode.page(10).lastLine, 1);
    mode.page(1);
    EXPECT_EQ(mode.scroll(2), ReadMode::Step::Moved);
    EXPECT_EQ(mode.state.readPosition, (DisplayLine{0, 2}));
    mode.page(1);
    EXPECT_EQ(mode.scroll(1), ReadMode::Step::Moved);
    EXPECT_EQ(mode.state.readPosition, (DisplayLine{1, 0}));
    EXPECT_EQ(mode.scroll(-1), ReadMode::Step::Moved);
    EXPECT_EQ(mode.state.readPosition, (DisplayLine{0, 2}));
}

TEST(ReadMode, LinesAreBrokenForTheFontThePageIsDrawnIn) {
    const QString paragraph = QStringLiteral("word ").repeated(40);
    ListText text({paragraph});
    ReadMode mode(text);
    mode.enter();
    const int width = 200;
    mode.setWrap(
        width, [](QChar) { return 5; }, 8);
    const int at8 = int(mode.page(100).lines.size());
    // Twice the zoom, twice as wide: the same page breaks its lines again.
    const CharWidth wide = [](QChar) { return 10; };
    mode.setZoom(16);
    mode.setWrap(width, wide, 16);
    const ReadPageLines page = mode.page(100);
    EXPECT_GT(page.lines.size(), at8);
    for (const QString& line : page.lines) EXPECT_LE(line.trimmed().size() * 10, width) << line.toStdString();
}

TEST(ReadMode, APageOfAHugeTextAsksOnlyForTheLinesItDraws) {
    HugeText text;
    ReadMode mode(text);
    mode.enter();
    mode.setWrap(300, kTenEach, 8);
    const ReadPageLines page = mode.page(40);
    EXPECT_EQ(page.lineCount, 1'000'000);
    EXPECT_EQ(page.lines.size(), 40);
    EXPECT_LT(text.asked, 200);
    text.asked = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(mode.scroll(40), ReadMode::Step::Moved);
        mode.page(40);
    }
    EXPECT_LT(text.asked, 2000);
    EXPECT_GT(mode.state.readLastLine, 0);
}

TEST(ReadMode, TheZoomNeverGoesBelowOnePoint) {
    ListText text({"a"});
    ReadMode mode(text);
    mode.setZoom(0);
    EXPECT_EQ(mode.state.readZoom, 1);
}

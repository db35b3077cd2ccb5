/*
 * Cuts long lines into short rows by inserting line breaks, and checks that the record of those
 * breaks is enough to undo the cut. A text goes through cutLongLines in one call or through a
 * LongLineCutter in pieces, and both must give the same shown bytes and the same RowBreaks. The
 * breaks then restore the text, map shown lines to lines of the text and back, and copy a range
 * without the inserted breaks. The helpers count characters and lines on their own, so the results
 * are not measured with the code under test.
 */
#include "core/LongLineRows.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Small limits keep the cases readable: lines over 12 characters are cut into
// rows of at most 5.
constexpr qsizetype kLongFrom = 12;
constexpr qsizetype kRow = 5;

// Counts code points, not UTF-16 units: 13 emoji take 26 units in a QString but are 13 characters
// here, one over the limit of 12.
qsizetype characters(QByteArrayView utf8) {
    return QString::fromUtf8(utf8).toUcs4().size();
}

// The shown text cut at its line ends (CR LF, CR or LF), as the editor counts lines.
QList<QByteArray> shownLines(const QByteArray& shown) {
    // Starting with one empty line makes an empty text one line and "a\n" two lines, the second of
    // them empty.
    QList<QByteArray> lines{QByteArray()};
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char c = shown[i];
        if (c == '\r' || c == '\n') {
            // Stepping over the LF keeps a CR LF from counting as two ends.
            if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') ++i;
            lines.append(QByteArray());
        } else {
            lines.last().append(c);
        }
    }
    return lines;
}

// What one run through the cutter leaves behind; ok stays true only if neither add nor finish
// reported a failure.
struct Fed {
    QByteArray shown;
    RowBreaks breaks;
    bool ok = true;
};

// The text fed in pieces of about `step` bytes, each ending between two characters.
Fed feed(const QByteArray& text, qsizetype step) {
    Fed out;
    // The sink can only append, so a break has to be in place before the bytes after it are passed
    // on. It writes to out by reference, so out must outlive the cutter's last call.
    LongLineCutter cutter(
        [&out](QByteArrayView bytes) {
            out.shown.append(bytes);
            return true;
        },
        kLongFrom, kRow);
    qsizetype at = 0;
    while (at < text.size()) {
        // The loop below moves the end past UTF-8 continuation bytes (10xxxxxx), so a step of 1
        // takes both bytes of a Cyrillic letter. A CR LF can still be split, with the CR ending
        // one piece and the LF starting the next.
        qsizetype end = std::min(text.size(), at + step);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        // add stands before out.ok so that it runs even after a failure, and one failure keeps ok
        // false to the end.
        out.ok = cutter.add(QByteArrayView(text).sliced(at, end - at)) && out.ok;
        at = end;
    }
    // Only finish tells the cutter that no more text follows, so the breaks are taken after it.
    out.ok = cutter.finish() && out.ok;
    out.breaks = cutter.takeBreaks();
    return out;
}

const QByteArray kTexts[] = {
    "",
    "short\nlines\r\nonly\rhere\n",
    "fourteen chars",  // just over the limit
    "abcdefghijkl\nabcdefghijkl",  // 12 each: ordinary
    "one two three four five six seven\r\nshort\r\n",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80 \xD0\xBA\xD0\xB0\xD0\xBA "
    "\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0\n",                       // Cyrillic, two bytes a letter
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
    "\xF0\x9F\x98\x80",                                          // 13 four-byte characters
    "a\r\nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\rc\n\nddddddddddddddddddd ddd",
    "xxxxxxxxxxxxxxxxxxxxxxxxx\r\n",
};

}  // namespace

TEST(LongLineRows, TheShownTextGivesBackTheTextByteForByteHoweverItArrives) {
    for (const QByteArray& text : kTexts) {
        const ShownText whole = cutLongLines(text, kLongFrom, kRow);
        EXPECT_EQ(whole.breaks.text(whole.shown), text) << text.constData();
        for (const qsizetype step : {1, 2, 3, 7, 64}) {
            const Fed fed = feed(text, step);
            EXPECT_TRUE(fed.ok);
            EXPECT_EQ(fed.shown, whole.shown) << text.constData() << " in pieces of " << step;
            EXPECT_EQ(fed.breaks.bytes, whole.breaks.bytes) << text.constData() << " in pieces of " << step;
            EXPECT_EQ(fed.breaks.rows, whole.breaks.rows) << text.constData() << " in pieces of " << step;
        }
    }
}

TEST(LongLineRows, OnlyLongLinesAreCutAndNoRowIsLongerThanTheLimit) {
    for (const QByteArray& text : kTexts) {
        const ShownText cut = cutLongLines(text, kLongFrom, kRow);
        const QList<QByteArray> original = shownLines(text);
        const QList<QByteArray> rows = shownLines(cut.shown);
        // Every inserted break adds one shown line; lines that were not long are untouched.
        EXPECT_EQ(rows.size(), original.size() + qsizetype(cut.breaks.rows.size())) << text.constData();
        bool anyLong = false;
        for (const QByteArray& line : original) anyLong = anyLong || characters(line) > kLongFrom;
        EXPECT_EQ(cut.breaks.empty(), !anyLong) << text.constData();
        if (!anyLong) EXPECT_EQ(cut.shown, text);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            // Several rows can lead back to one long line, so rows and original cannot be compared
            // index by index.
            const qsizetype line = cut.breaks.textLine(row);
            const bool longLine = characters(original[line]) > kLongFrom;
            if (longLine)
                EXPECT_LE(characters(rows[row]), kRow) << text.constData() << " row " << row;
            else
                EXPECT_EQ(rows[row], original[line]) << text.constData() << " row " << row;
        }
    }
}

TEST(LongLineRows, ARowEndsAfterABlankInItsSecondHalfSoWordsStayWhole) {
    // The row "abc d" has its blank in fourth place and ends as "abc ". In "de fg" the blank is
    // third of five, which still counts as the second half, so that row is "de ".
    const ShownText cut = cutLongLines("abc de fgh ijklmnopqrstu", kLongFrom, kRow);
    // Without a blank in the row's second half ("ijklm") the row is cut at the limit.
    EXPECT_EQ(shownLines(cut.shown), (QList<QByteArray>{"abc ", "de ", "fgh ", "ijklm", "nopqr", "stu"}));
}

TEST(LongLineRows, ShownLinesMapToTheLinesOfTheTextAndBack) {
    // Line 0 short, line 1 cut into rows 1 to 5, line 2 "c", line 3 empty, line 4 cut
    // into rows 8 to 12.
    const QByteArray text = "a\r\nbbbbbbbbbbbbbbbbbbbbbbbbb\rc\n\nddddddddddddddddddd ddd";
    const ShownText cut = cutLongLines(text, kLongFrom, kRow);
    struct Case {
        qsizetype shown, line;
        bool continues;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, true}, {5, 1, true}, {6, 2, false},
                          {7, 3, false}, {8, 4, false}, {9, 4, true}, {12, 4, true}};
    ASSERT_EQ(shownLines(cut.shown).size(), 13);
    for (const Case& c : cases) {
        EXPECT_EQ(cut.breaks.textLine(c.shown), c.line) << "shown line " << c.shown;
        EXPECT_EQ(cut.breaks.continues(c.shown), c.continues) << "shown line " << c.shown;
    }
    const qsizetype firstRows[] = {0, 1, 6, 7, 8};
    for (qsizetype line = 0; line < 5; ++line) EXPECT_EQ(cut.breaks.shownLine(line), firstRows[line]) << line;
    // Past the last line, as many lines on as the text has.
    EXPECT_EQ(cut.breaks.shownLine(6), 14);
}

TEST(LongLineRows, ATextTakenBetweenTwoPlacesLeavesTheInsertedBreaksOut) {
    const QByteArray text = "0123456789abcdefghij";
    const ShownText cut = cutLongLines(text, kLongFrom, kRow);
    ASSERT_EQ(cut.shown, "01234\n56789\nabcde\nfghij");
    struct Case {
        qsizetype from, to;
        const char* expected;
    };
    // Places count in the shown text, inserted breaks included: 4 to 13 covers "4\n56789\na" and
    // gives "456789a", and 5 to 6 holds nothing but a break. Places outside the text are pulled
    // back to its ends, and a range that runs backwards is empty.
    const Case cases[] = {{0, 23, "0123456789abcdefghij"}, {3, 8, "3456"},  {5, 6, ""},
                          {6, 6, ""},                      {4, 13, "456789a"}, {-4, 99, "0123456789abcdefghij"},
                          {18, 10, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(cut.breaks.textBetween(cut.shown, c.from, c.to), c.expected) << c.from << ".." << c.to;
}

TEST(LongLineRows, ASinkThatRefusesStopsTheCutting) {
    for (const QByteArray text : {QByteArray("short\n"), QByteArray(40, 'x')}) {
        int calls = 0;
        LongLineCutter cutter(
            [&calls](QByteArrayView) {
                ++calls;
                return false;
            },
            kLongFrom, kRow);
        // The refusal may come out of add or, if the bytes were held back until then, out of
        // finish. The 40 characters would make eight rows, yet after the first refusal the sink
        // must not be called again.
        EXPECT_FALSE(cutter.add(text) && cutter.finish()) << text.constData();
        EXPECT_EQ(calls, 1) << text.constData();
    }
}

/*
 * Measures the longest line of a text and derives from it whether the document is shown normally,
 * plainly or for viewing only. The first tests call the functions directly, on both sides of each
 * limit. The shell test then opens real files and follows the result into the view state and the
 * status line.
 */
#include "core/LongLines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(LongLines, LongestLineCountsCharactersBetweenLineEnds) {
    struct Case {
        const char* text;
        qsizetype longest;
    };
    // Line ends are not part of the length and CR LF is one end, so "abcd\r\nef\r\n" gives 4 and a
    // text of nothing but ends gives 0.
    const Case cases[] = {
        {"", 0},           {"abc", 3},      {"ab\ncdefg", 5}, {"abcd\r\nef\r\n", 4},
        {"a\rbcdef\r", 5}, {"\n\r\n\r", 0}, {"abc\n", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(longestLineLength(QString::fromLatin1(c.text)), c.longest) << c.text;
}

TEST(LongLines, TheLongestLineDecidesHowTheTextIsShown) {
    auto line = [](qsizetype n) { return QString(n, u'x'); };
    // Both limits are inclusive: a line of exactly kPlainLineChars is still ordinary, and one of
    // exactly kViewOnlyLineChars is still Plain. One character more moves the text to the next
    // level.
    EXPECT_EQ(longLinesFor(line(kPlainLineChars)), LongLines::None);
    EXPECT_EQ(longLinesFor(line(kPlainLineChars + 1)), LongLines::Plain);
    EXPECT_EQ(longLinesFor(line(kViewOnlyLineChars)), LongLines::Plain);
    EXPECT_EQ(longLinesFor(QStringLiteral("short\r\n") + line(kViewOnlyLineChars + 1) +
                           QStringLiteral("\r\nshort")),
              LongLines::ViewOnly);
    // Much text in ordinary lines is ordinary text.
    QString many;
    // Makes 1,620,000 characters in lines of 80, so a decision based on total size instead of line
    // length would fail here.
    for (int i = 0; i < 20000; ++i) many += line(80) + u'\n';
    EXPECT_EQ(longLinesFor(many), LongLines::None);
    EXPECT_TRUE(longLinesNote(LongLines::None).isEmpty());
    EXPECT_FALSE(longLinesNote(LongLines::Plain).isEmpty());
    EXPECT_NE(longLinesNote(LongLines::Plain), longLinesNote(LongLines::ViewOnly));
}

namespace {
// Joins the gtest fixture with StartedShell, whose shell, editor and file() the test uses as its
// own members.
struct LongLinesShellTest : ::testing::Test, StartedShell {};
}  // namespace

TEST_F(LongLinesShellTest, ADocumentWithAHugeLineIsViewOnlyAndTheStatusSaysWhy) {
    // The short lines around the huge one show that a single line is enough to make the whole
    // document view-only.
    const QByteArray huge = "head\r\n" + QByteArray(kViewOnlyLineChars + 10, 'w') + "\r\ntail";
    const QString path = file(QStringLiteral("min.js"), huge);
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    EXPECT_EQ(shell.view().textLongLines, LongLines::ViewOnly);
    EXPECT_EQ(editor.contents, QString::fromLatin1(huge));  // shown whole, not cut
    const QString note = longLinesNote(LongLines::ViewOnly);
    EXPECT_TRUE(shell.status().status.contains(path) && shell.status().status.contains(note))
        << qPrintable(shell.status().status);
    // The note stays when the status line comes back after a message.
    shell.setStatusText(QStringLiteral("something else"));
    shell.restoreStatusLine();
    EXPECT_TRUE(shell.status().status.contains(note)) << qPrintable(shell.status().status);
    // The next ordinary document is ordinary again.
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("b.txt"), "short\n")));
    // The level belongs to the open document, so opening another one must replace both it and the
    // note.
    EXPECT_EQ(shell.view().textLongLines, LongLines::None);
    EXPECT_FALSE(shell.status().status.contains(note));
}

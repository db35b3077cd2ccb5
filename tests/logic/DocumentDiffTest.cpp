/*
 * Checks how two texts, tables, ini files or files on disk are compared. The line tests turn short
 * strings into lists of lines, run diffLines and rebuild the old text from the new one and the
 * hunks, so a wrong position fails as surely as a wrong count. After them come the unified form,
 * then the table and ini comparisons, which name what changed in words, and last runDiff, which
 * takes two paths and returns a status with the report. The order of the entries in an expected
 * list is part of what is checked.
 */
#include "compare/DocumentDiff.h"
#include "compare/LineDiff.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace linediff;
using namespace documentdiff;

namespace {
// Makes one line of each character, so that a case can be written as a short word: "abc" is a text
// of three lines and "" is a text of none.
QStringList letters(const char* s) {
    QStringList lines;
    for (const char* p = s; *p; ++p) lines << QString(QChar(*p));
    return lines;
}
// The old text rebuilt from the new one and the hunks: every hunk must be right.
QStringList applyBack(const QStringList& a, const QStringList& b, const QList<Hunk>& hunks) {
    QStringList out;
    // Counts the lines of b already used. This works when the hunks come in ascending order
    // without overlap. For "abcdef" -> "abxdef" with a hunk at 2 of one line each way, it takes
    // "ab" from b, "c" from a, moves to 3 and ends with "def" from b.
    int at = 0;
    for (const Hunk& h : hunks) {
        out += b.mid(at, h.newStart - at);
        out += a.mid(h.oldStart, h.oldCount);
        at = h.newStart + h.newCount;
    }
    return out + b.mid(at);
}
}  // namespace

TEST(LineDiff, ChangesAreShortestAndRebuildTheOldText) {
    struct Case {
        const char* a;
        const char* b;
        int changedLines;  // old lines removed plus new lines added
    };
    for (const Case& c : {Case{"abc", "abc", 0}, Case{"", "abc", 3}, Case{"abc", "", 3},
                          Case{"abcabba", "cbabac", 5}, Case{"abcdef", "abxdef", 2}, Case{"aaaa", "aaaaa", 1},
                          Case{"abc", "xyz", 6}, Case{"axbxcx", "abc", 3}}) {
        const QStringList a = letters(c.a), b = letters(c.b);
        const QList<Hunk> hunks = diffLines(a, b);
        int changed = 0;
        // A replaced line counts twice, once removed and once added. "abcabba" and "cbabac" share
        // four lines in order, so the shortest change is 3 removed plus 2 added, 5 in all.
        for (const Hunk& h : hunks) changed += h.oldCount + h.newCount;
        EXPECT_EQ(changed, c.changedLines) << c.a << " -> " << c.b;
        EXPECT_EQ(applyBack(a, b, hunks), a) << c.a << " -> " << c.b;
    }
    // Past the edit limit the middle is replaced whole: still right.
    const QList<Hunk> capped = diffLines(letters("abcdefgh"), letters("hgfedcba"), 2);
    // The reversed text has just one line in common in order, so the shortest change would be 14
    // lines, far past the limit of 2. The number of changes is therefore not checked here, just
    // that the hunks rebuild the old text.
    EXPECT_EQ(applyBack(letters("abcdefgh"), letters("hgfedcba"), capped), letters("abcdefgh"));
}

TEST(LineDiff, UnifiedFormShowsContextAndJoinsCloseChanges) {
    QStringList a;
    for (int i = 1; i <= 20; ++i) a << QString::number(i);
    QStringList b = a;
    b[4] = QStringLiteral("five");       // line 5
    b.insert(7, QStringLiteral("new"));  // after line 7: close enough to share the block
    b.removeAt(18);                      // line 18 (19 in b before the removal)
    EXPECT_EQ(unifiedDiff(a, b, "old", "new"),
              "--- old\n+++ new\n"
              "@@ -2,9 +2,10 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n+new\n 8\n 9\n 10\n"
              "@@ -15,6 +16,5 @@\n 15\n 16\n 17\n-18\n 19\n 20\n");
    EXPECT_TRUE(unifiedDiff(a, a, "old", "new").isEmpty());
    // An empty side is written as start 0, count 0, and a count of one is left out: "+1", not
    // "+1,1".
    EXPECT_EQ(unifiedDiff({}, {"x"}, "a", "b"), "--- a\n+++ b\n@@ -0,0 +1 @@\n+x\n");
}

TEST(DocumentDiff, TableNamesEachChangedCell) {
    MosaDocument before, after;
    // The sizes passed to resize count one more than the rows reported: 4 and 5 here appear as
    // "rows: 3 -> 4".
    ASSERT_TRUE(before.resize(4, 4).ok());
    ASSERT_TRUE(after.resize(4, 5).ok());
    before.setCellText({1, 1}, QStringLiteral("Tea"));
    after.setCellText({1, 1}, QStringLiteral("Coffee"));
    before.setCellText({2, 2}, QStringLiteral("same"));
    after.setCellText({2, 2}, QStringLiteral("same"));
    after.setStyleSlot({2, 2}, 1, u"AC");
    after.setCellText({3, 4}, QStringLiteral("added"));
    // Row 4 is missing in the old table, so its cell counts as empty text there. Where the text is
    // equal but the style differs, the text is quoted to help find the cell.
    EXPECT_EQ(tableChanges(before, after),
              (QStringList{"rows: 3 -> 4", "column 1, row 1: \"Tea\" -> \"Coffee\"",
                           "column 2, row 2: style \"\" -> \"AC\" (text \"same\")",
                           "column 3, row 4: \"\" -> \"added\""}));
    EXPECT_TRUE(tableChanges(before, before).isEmpty());
}

TEST(DocumentDiff, IniNamesSectionAndKeyWithBothValues) {
    const QString before = "top=1\r\n[Main]\r\nName = Alpha\r\nGone=x\r\n[Old]\r\nk=v\r\n";
    const QString after = "top=1\r\n[main]\r\nname=Beta\r\nNew=y\r\n[Added]\r\nz=1\r\n";
    // Sections and keys match whatever their case and are named as the new file spells them.
    // Within a section the keys of the new file come first, then those that are gone; a section
    // found just in the old file comes last. The equal key above the first section gives no entry.
    EXPECT_EQ(iniChanges(before, after),
              (QStringList{"[main] name: \"Alpha\" -> \"Beta\"", "[main] +New = \"y\"",
                           "[main] -Gone = \"x\"", "[Added] +z = \"1\"", "[Old] -k = \"v\""}));
}

TEST(DocumentDiff, ExitsAsDiffDoes) {
    Sandbox box;
    struct Case {
        const char* name;
        QByteArray oldBytes, newBytes;  // empty old: the old file is missing
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"same.txt", "a\nb\n", "a\nb\n", 0, ""},
        {"text.txt", "a\nb\nc\n", "a\nB\nc\n", 1, "@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        {"ends.txt", "a\nb\n", "a\r\nb\r\n", 1, "same lines but differ in encoding, line ends or spacing"},
        {"t.mosa", "2\r\n2\r\nongrid\r\nold\r\n\r\n64\r\n24\r\n",
         "2\r\n2\r\nongrid\r\nnew\r\n\r\n64\r\n24\r\n", 1, "column 1, row 1: \"old\" -> \"new\""},
        {"s.ini", "[A]\r\nk=1\r\n", "[A]\r\nk=2\r\n", 1, "[A] k: \"1\" -> \"2\""},
        {"b.bin", QByteArray("a\0b", 3), QByteArray("a\0c", 3), 1, "Binary files"},
        {"missing.txt", "", "x\n", 2, ""},
    };
    for (const Case& c : cases) {
        const QString oldPath = box.path(QStringLiteral("old/") + QString::fromLatin1(c.name));
        const QString newPath = box.path(QStringLiteral("new/") + QString::fromLatin1(c.name));
        if (!c.oldBytes.isEmpty()) writeBytes(oldPath, c.oldBytes);
        writeBytes(newPath, c.newBytes);
        QString out, error;
        EXPECT_EQ(runDiff(oldPath, newPath, &out, &error), c.status) << c.name;
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.says))) << c.name << ": " << out.toStdString();
        // The error text goes with status 2 alone; files that merely differ give status 1 and
        // leave it empty.
        EXPECT_EQ(error.isEmpty(), c.status != 2) << c.name << ": " << error.toStdString();
    }
}

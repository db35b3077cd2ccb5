/*
 * Checks that a text can be split into lines, edited and joined again without changing bytes the
 * edit did not touch. The tests go from fromBytes through setLine or appendLine to toBytes, then
 * compare the bytes, or the lines read back from them. The limits test writes real files in a
 * Sandbox, because it is LineFile::read that refuses a path and gives the reason.
 */
#include "core/LineFile.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(LineFile, UnchangedFilesComeBackByteForByte) {
    const QByteArray cases[] = {
        "",
        "one line without an end",
        "a\r\nb\r\n",
        "a\nb\n",
        "a\rb\r",
        "mixed\r\nends\nhere\rlast",
        "\xEF\xBB\xBF[A]\nk=\xD0\x9C\xD0\xB8\xD1\x80\n",  // UTF-8 with its mark
        "[A]\r\nk=\xCF\xF0\xE8\r\n",                      // Windows-1251
        "\xEF\xBB\xBF\xCF\xF0\xE8\r\n",                   // a mark before bytes that are not UTF-8
        "\r\n\r\n\n",
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(LineFile::fromBytes(bytes).toBytes(), bytes) << bytes.toStdString();
}

TEST(LineFile, EditsChangeOnlyTheirLineAndAddedLinesTakeTheFilesLineEnd) {
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    // Each case: line 1 set to "X", then "Y" added at the end.
    const Case cases[] = {
        {"a\nb\nc\n", "a\nX\nc\nY\n"},
        {"a\r\nb\nc", "a\r\nX\nc\r\nY\r\n"},
        {"\xEF\xBB\xBF"
         "a\nb\n",
         "\xEF\xBB\xBF"
         "a\nX\nY\n"},
        {"a\rb\r", "a\rX\rY\r"},
    };
    for (const Case& c : cases) {
        LineFile f = LineFile::fromBytes(c.before);
        // Lines count from 0, so this replaces the second line, and X keeps the end that line had.
        // In the second case "c" has no end, so appendLine must give it one first or the result
        // would be "cY".
        ASSERT_TRUE(f.setLine(1, "X"));
        ASSERT_TRUE(f.appendLine("Y"));
        EXPECT_EQ(f.toBytes(), c.after) << c.before.toStdString();
    }
    // With no lines to copy an end from, added lines take CR LF.
    LineFile fresh;
    ASSERT_TRUE(fresh.appendLine("[A]"));
    ASSERT_TRUE(fresh.appendLine("k=1"));
    EXPECT_EQ(fresh.toBytes(), "[A]\r\nk=1\r\n");
    // A CR or LF inside the text would make two lines of one, so both edits refuse it and leave
    // the bytes as they were.
    EXPECT_FALSE(fresh.setLine(0, "two\nlines"));
    EXPECT_FALSE(fresh.appendLine("a\rb"));
    EXPECT_EQ(fresh.toBytes(), "[A]\r\nk=1\r\n");
}

TEST(LineFile, FilesBeyondTheLimitsAreRefusedWithAMessage) {
    Sandbox box;
    const QString big = box.path("big.ini");
    writeBytes(big, QByteArray(LineFile::kMaxBytes + 1, 'a'));
    const QString longLine = box.path("long.ini");
    // "k=" counts towards the limit, so this line is two characters over it, while kMaxLineChars -
    // 2 further down lands exactly on it and is accepted. The message counts lines from 1.
    writeBytes(longLine, "[A]\r\nk=" + QByteArray(LineFile::kMaxLineChars, 'v') + "\r\n");
    QDir().mkpath(box.path("folder.ini"));
    const std::pair<QString, const char*> cases[] = {
        {big, "too large"},
        {longLine, "line 2 is longer"},
        {box.path("folder.ini"), "not a regular file"},
        {box.path("missing.ini"), "Cannot open"},
    };
    for (const auto& [path, why] : cases) {
        const Result<LineFile> read = LineFile::read(path);
        ASSERT_FALSE(read) << why;
        EXPECT_TRUE(read.message().contains(why)) << read.message().toStdString();
    }
    writeBytes(longLine, "[A]\r\nk=" + QByteArray(LineFile::kMaxLineChars - 2, 'v') + "\r\n");
    EXPECT_TRUE(LineFile::read(longLine));
}

// An empty line after a line that ends in a lone CR: written with an LF, the two ends
// would read back as one CR LF and the lines after it would move up by one.
TEST(LineFile, AnEmptyLineAfterALoneCrStaysALine) {
    LineFile padded = LineFile::fromBytes("Quillbox\nslot\r");
    ASSERT_TRUE(padded.appendLine(QString()));
    ASSERT_TRUE(padded.appendLine(QString()));
    ASSERT_TRUE(padded.appendLine(QStringLiteral("filename")));
    EXPECT_EQ(LineFile::fromBytes(padded.toBytes()).lines(),
              QStringList({"Quillbox", "slot", "", "", "filename"}));

    LineFile emptied = LineFile::fromBytes("a\rb\nc\n");
    // Keeping the LF of the emptied line would give "a\r\nc\n", which reads back as two lines
    // instead of three.
    ASSERT_TRUE(emptied.setLine(1, QString()));
    EXPECT_EQ(LineFile::fromBytes(emptied.toBytes()).lines(), QStringList({"a", "", "c"}));
}

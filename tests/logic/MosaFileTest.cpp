/*
 * Checks reading and writing of the line-based table format, mostly by comparing whole files byte
 * for byte. The lines are known by position only: two counts, the grid word, the cell texts, one
 * style line for each cell, column widths, row heights, then the properties. A style line holds
 * two-character codes and, after its first "!", the function text. Loading yields the document
 * together with the encoding it was read in, and a save needs that encoding back to reproduce the
 * file. Saving also puts the given date into the document's properties.
 */
#include "mosa/MosaFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QString fixture(const char* name) { return QStringLiteral(QUILLBOX_FIXTURES "/mosa/") + QLatin1String(name); }

MosaDocument workedExample() {
    MosaDocument doc;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a function
    // returning a document cannot do.
    EXPECT_TRUE(doc.resize(3, 3));
    doc.gridWord = QStringLiteral("ongrid");
    doc.setCellText({1, 1}, u"Name");
    doc.setCellText({1, 2}, u"Tea");
    doc.setCellText({2, 1}, u"Price");
    doc.setCellText({2, 2}, u"12");
    doc.setStyleSlot({1, 1}, 3, u"AA");
    doc.setStyleSlot({2, 1}, 1, u"AF");
    doc.setFunctionText({2, 1}, u"openurl(prices.htm)");
    doc.setStyleSlot({2, 2}, 7, u"AF");
    doc.setColumnWidth(1, 64);
    doc.setColumnWidth(2, 120);
    // The fourth property is the change date. A save overwrites it, so "whatever" shows later
    // whether a save took place.
    doc.DocumentProperties = {"Ann Author", "Norvane", "010126", "whatever", "https://example.org",
                              "ann@example.org", "Price list"};
    return doc;
}

}  // namespace

TEST(MosaFile, WorkedExampleIsWrittenByteForByte) {
    MosaDocument doc = workedExample();
    const QByteArray bytes = SaveMosa(doc, QDate(2026, 12, 15));
    EXPECT_EQ(bytes, readBytes(fixture("worked_example.mosa")));
    // Two counts, the grid word, four texts, four style lines, two widths, two heights and seven
    // properties make 22 lines.
    EXPECT_EQ(bytes.count("\r\n"), 22);
    // The save writes the date back into the document as well, in the form ddMMyy.
    EXPECT_EQ(doc.DocumentProperties[MosaDocument::DateChanged], "151226");
}

TEST(MosaFile, WorkedExampleLoads) {
    auto loaded = LoadMosaFile(fixture("worked_example.mosa"));
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const MosaDocument& doc = loaded->document;
    EXPECT_EQ(doc.columnCount(), 3);
    EXPECT_EQ(doc.rowCount(), 3);
    EXPECT_EQ(doc.gridLabel, "All");
    EXPECT_EQ(doc.cellText({2, 1}), "Price");
    EXPECT_EQ(doc.styleSlot({1, 1}, 3), "AA");
    // Only slot 3 was set in this cell; an empty slot before it is filled with two spaces, so that
    // the later code keeps its position.
    EXPECT_EQ(doc.styleSlot({1, 1}, 1), "  ");
    EXPECT_EQ(doc.styleSlot({2, 1}, 1), "AF");
    EXPECT_EQ(doc.functionText({2, 1}), "openurl(prices.htm)");
    EXPECT_EQ(doc.styleSlot({2, 2}, 7), "AF");
    EXPECT_EQ(doc.columnWidth(2), 120);
    EXPECT_EQ(doc.rowHeight(2), 24);
    EXPECT_EQ(doc.DocumentProperties[MosaDocument::Caption], "Price list");
    EXPECT_EQ(loaded->encoding, OwnEncoding::Utf8);  // plain ASCII is valid UTF-8
}

TEST(MosaFile, FixturesRoundTripUnchanged) {
    // Property 4 is the save date, so each fixture is saved on the date it holds.
    const std::pair<const char*, QDate> cases[] = {
        {"worked_example.mosa", QDate(2026, 12, 15)},
        {"one_by_one.mosa", QDate()},
        {"style_and_functions.mosa", QDate()},
    };
    for (const auto& [name, date] : cases) {
        const QByteArray original = readBytes(fixture(name));
        auto loaded = LoadMosa(original, QString::fromLatin1(name));
        ASSERT_TRUE(loaded) << loaded.message().toStdString();
        // The encoding found while loading is handed back, because text with the same characters
        // has other bytes in another encoding.
        EXPECT_EQ(SaveMosa(loaded->document, date, loaded->encoding), original) << name;
    }
}

TEST(MosaFile, StylesFunctionsAndUnknownCodesSurvive) {
    auto loaded = LoadMosaFile(fixture("style_and_functions.mosa"));
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    const MosaDocument& doc = loaded->document;
    EXPECT_EQ(loaded->encoding, OwnEncoding::Cp1251);
    EXPECT_EQ(doc.gridLabel, "Vertlines");
    EXPECT_EQ(doc.cellText({1, 1}), "a!b");  // a cell text is never split at "!"
    EXPECT_EQ(doc.cellText({2, 1}), QStringLiteral("Да"));
    EXPECT_EQ(doc.functionText({1, 1}), "gotoy(5)!x");  // split at the first "!" only
    EXPECT_TRUE(doc.styleSlots({1, 1}).isAllEmpty());
    EXPECT_EQ(doc.styleSlot({2, 1}, 1), "ZZ");
    EXPECT_EQ(doc.styleSlot({2, 1}, 3), "QQ");
    EXPECT_EQ(doc.styleSlot({2, 1}, 7), "XY");
    EXPECT_EQ(doc.styleSlot({2, 1}, 8), "AC");
}

TEST(MosaFile, FailuresNameTheFileTheLineAndTheProblem) {
    struct Case { const char* name; QByteArray bytes; const char* expected; };
    const Case cases[] = {
        {"bad count", "x\r\n2\r\n", "bad.mosa: line 1: 'x' is not a column count"},
        {"bad rows", "2\r\n\r\n", "bad.mosa: line 2: '' is not a row count"},
        {"zero", "0\r\n2\r\n", "bad.mosa: line 2: A table needs at least"},
        {"too wide", "502\r\n2\r\n", "bad.mosa: line 2: A table holds at most 500 columns and 1000 rows"},
        {"too tall", "2\r\n1002\r\n", "bad.mosa: line 2: A table holds at most 500 columns and 1000 rows"},
        {"width", "2\r\n2\r\nongrid\r\na\r\nAA\r\nwide\r\n24\r\n",
         "bad.mosa: line 6: the width of column 1 is 'wide', not a size in pixels"},
        {"empty width", "2\r\n2\r\nongrid\r\na\r\nAA\r\n\r\n24\r\n",
         "bad.mosa: line 6: the width of column 1 is '', not a size in pixels"},
        {"negative", "2\r\n2\r\nongrid\r\na\r\nAA\r\n64\r\n-5\r\n",
         "bad.mosa: line 7: the height of row 1 is '-5', not a size in pixels"},
        {"truncated", "3\r\n3\r\nongrid\r\na\r\nb\r\n", "bad.mosa: line 12: the file ends before the width of column 1"},
        // Control bytes from the file are shown as escapes, never as they are.
        {"control bytes", "\x01\x1b[2J\x7f\r\n2\r\n", "bad.mosa: line 1: '\\x01\\x1B[2J\\x7F' is not a column count"},
    };
    for (const Case& c : cases) {
        auto loaded = LoadMosa(c.bytes, QStringLiteral("bad.mosa"));
        ASSERT_FALSE(loaded) << c.name;
        // Only the beginning is compared; the message may go on after the expected part.
        EXPECT_TRUE(loaded.message().startsWith(QLatin1String(c.expected)))
            << c.name << ": " << loaded.message().toStdString();
    }
}

TEST(MosaFile, CountLineIgnoresTheRestOfTheLineAndPropertiesMayBeMissing) {
    // The count is the number that starts the line, so "2 columns" gives 2. The file ends after
    // the first property, and the ones after it read as empty.
    auto loaded = LoadMosa("2 columns\r\n2\r\nhorzlines\r\nx\r\n\r\n64\r\n24\r\nAuthor\r\n", "f");
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    EXPECT_EQ(loaded->document.columnCount(), 2);
    EXPECT_EQ(loaded->document.gridLabel, "Horzlines");
    EXPECT_EQ(loaded->document.DocumentProperties[0], "Author");
    EXPECT_EQ(loaded->document.DocumentProperties[1], "");
}

TEST(MosaFile, LineBreaksInTextsCanNeverBreakTheFile) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 2));
    // CR LF is one break and becomes one space, not two. Since lines are known by position, a
    // break kept inside a text would shift everything after it.
    doc.setCellText({1, 1}, u"two\r\nlines\nand\rmore");
    doc.setFunctionText({1, 1}, u"openurl(a\nb)");
    EXPECT_EQ(doc.cellText({1, 1}), "two lines and more");
    EXPECT_EQ(doc.functionText({1, 1}), "openurl(a b)");
    const QByteArray bytes = SaveMosa(doc, QDate(2026, 1, 2));
    auto back = LoadMosa(bytes, "f");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->document.cellText({1, 1}), "two lines and more");
    EXPECT_EQ(back->document.functionText({1, 1}), "openurl(a b)");
}

TEST(MosaFile, TextOutsideWindows1251IsWrittenAsUtf8) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 2));
    // Windows-1251 has the Cyrillic letters but not the Chinese ones. The encoding holds for the
    // whole file, so the Cyrillic part has to come out as UTF-8 too.
    doc.setCellText({1, 1}, u"Привет 世界");
    const QByteArray bytes = SaveMosa(doc, QDate(2026, 1, 2));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Привет 世界").toUtf8()));
    auto back = LoadMosa(bytes, "f");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->document.cellText({1, 1}), QStringLiteral("Привет 世界"));
}

TEST(MosaFile, FailedSaveLeavesTheOldFile) {
    Sandbox box;
    // A name of 250 characters is still short enough for the old file to be created, yet the save
    // to that same path is refused.
    const QString path = box.path(QString(250, u'm'));
    writeBytes(path, "old");
    MosaDocument doc = workedExample();
    EXPECT_FALSE(SaveMosaFile(doc, path, QDate(2026, 1, 1)));
    EXPECT_EQ(readBytes(path), "old");
    // The date changes only with a successful save, so the document does not claim one that
    // failed.
    EXPECT_EQ(doc.DocumentProperties[MosaDocument::DateChanged], "whatever");
}

TEST(MosaFile, SaveFromGridLeavesOutFunctionResults) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 3));
    doc.setGridText({1, 1}, u"imported");
    doc.setGridText({1, 2}, u"36");
    doc.setFunctionText({1, 2}, u"12*3=");
    doc.gridVertical = true;
    doc.gridHorizontal = false;
    // One column and two rows: the texts are "imported" and an empty line, since 36 is the result
    // of a function and can be computed again. Then come an empty style line, the style line with
    // the function after "!", one width and two heights. No property lines follow.
    EXPECT_EQ(SaveMosaFromGrid(doc), "2\r\n3\r\nvertlines\r\nimported\r\n\r\n\r\n!12*3=\r\n64\r\n24\r\n24\r\n");
}

TEST(MosaFile, CharacterOutsideTheBasicPlaneSplitBetweenStyleCodesIsWrittenWhole) {
    // One column, one row; the style line holds a pair at an odd position, so the
    // first code ends with its first half and the second starts with the other.
    const QString style = QStringLiteral("A\U0001F600BC!x");
    const QByteArray file = "2\r\n2\r\nongrid\r\ntext\r\n" + style.toUtf8() + "\r\n64\r\n24\r\n";
    auto loaded = LoadMosa(file, QStringLiteral("pair.mosa"));
    ASSERT_TRUE(loaded) << loaded.message().toStdString();
    // The codes have to be joined before the conversion to UTF-8. Converted one by one, each half
    // of the pair would be invalid alone and the character would be lost.
    const QByteArray saved = SaveMosa(loaded->document, QDate(2026, 12, 15), loaded->encoding);
    EXPECT_TRUE(saved.contains("\r\n" + style.toUtf8() + "\r\n")) << saved.constData();
}

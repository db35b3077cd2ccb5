/*
 * Checks the way from a spreadsheet to a table document, first from a grid built in memory, then
 * through runConversion with files on disk. The converted file is opened again and compared cell
 * by cell with a fresh read of its source. A failed conversion must return 1, name the input and
 * leave no output file.
 */
#include "app/Convert.h"
#include "mosa/MosaFile.h"
#include "sheets/SpreadsheetRead.h"
#include "support/TestSupport.h"
#include "tableeditor/SpreadsheetImport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sheetimport;

// The table has a header row and a header column in front of the data, so a 3 by 3 grid becomes 4
// by 4. Cell positions are given column first: "C1" is at {3, 1}.
TEST(SpreadsheetImport, CellA1LandsInTheFirstDataCellAndNothingIsLost) {
    SheetGrid grid;
    grid.rows = {{"A1", "", "C1"}, {"", "B2", ""}, {"A3", "", "a much longer text in C3"}};
    Result<MosaDocument> table = tableFromSheet(grid, QStringLiteral("sheet"));
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    const MosaDocument& doc = table.value();
    EXPECT_EQ(doc.columnCount(), 4);  // with the header column
    EXPECT_EQ(doc.rowCount(), 4);
    EXPECT_EQ(doc.cellText({1, 1}), "A1");
    EXPECT_EQ(doc.cellText({3, 1}), "C1");
    EXPECT_EQ(doc.cellText({2, 2}), "B2");
    EXPECT_EQ(doc.cellText({3, 3}), "a much longer text in C3");
    EXPECT_EQ(doc.columnWidth(1), MosaDocument::kDefaultColumnWidth);
    EXPECT_GT(doc.columnWidth(3), MosaDocument::kDefaultColumnWidth);  // made wide enough for its text
    EXPECT_EQ(doc.DocumentProperties[MosaDocument::Caption], "sheet");

    // A grid without rows is refused, not turned into an empty table.
    EXPECT_FALSE(tableFromSheet(SheetGrid(), QString()).ok());
}

TEST(SpreadsheetImport, ConvertWritesATableThatReadsBack) {
    Sandbox box;
    for (const char* name : {"basic.xlsx", "basic.ods", "basic.xls", "quoted.csv"}) {
        const QString in = QStringLiteral(QUILLBOX_FIXTURES "/sheets/") + QString::fromLatin1(name);
        const QString out = box.path(QString::fromLatin1(name) + QStringLiteral(".mosa"));
        QString error;
        ASSERT_EQ(runConversion(in, out, FunctionTexts(), &error), 0) << name << ": " << error.toStdString();
        // The source is read a second time as the reference. Grid cell (r, c) must turn up at {c +
        // 1, r + 1}, past the headers.
        Result<SheetGrid> grid = readSpreadsheet(in, SheetLimits());
        ASSERT_TRUE(grid.ok());
        QString functionError;
        Result<mosafile::Loaded> loaded = OpenMosaFile(out, FunctionTexts(), &functionError);
        ASSERT_TRUE(loaded.ok()) << name << ": " << loaded.message().toStdString();
        const MosaDocument& doc = loaded->document;
        EXPECT_EQ(doc.columnCount(), grid->columnCount() + 1) << name;
        EXPECT_EQ(doc.rowCount(), grid->rowCount() + 1) << name;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                EXPECT_EQ(doc.cellText({c + 1, r + 1}), grid->cell(r, c)) << name << " at " << r << "," << c;
    }
}

TEST(SpreadsheetImport, ABrokenSpreadsheetWritesNothing) {
    Sandbox box;
    const QString in = box.path(QStringLiteral("broken.xlsx"));
    // The bytes begin with a zip signature, but no archive follows.
    writeBytes(in, "PK\x03\x04 not really a zip");
    const QString out = box.path(QStringLiteral("out.mosa"));
    QString error;
    EXPECT_EQ(runConversion(in, out, FunctionTexts(), &error), 1);
    EXPECT_TRUE(error.contains("broken.xlsx")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

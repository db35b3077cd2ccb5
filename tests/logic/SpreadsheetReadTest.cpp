/*
 * Checks that .xlsx, .ods, .xls and .csv files become a grid of shown texts, that limits cut the
 * grid with a note, and that broken input is refused with a reason. Most cases go through
 * readSpreadsheet on fixture files, or on archives that the helpers here build or damage byte by
 * byte. The CSV reader and the zip reader are also called directly with bytes in memory. A problem
 * that still leaves a usable grid becomes a note, while one that does not makes the Result fail.
 */
#include "sheets/CsvRead.h"
#include "sheets/SheetBuilder.h"
#include "sheets/SpreadsheetRead.h"
#include "sheets/ZipEntries.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace {

// QUILLBOX_FIXTURES has to be a string literal set by the build, since it is joined to the next
// literal at compile time.
QString fixture(const char* name) {
    return QStringLiteral(QUILLBOX_FIXTURES "/sheets/") + QLatin1String(name);
}

// Row and column count from zero, as SheetGrid::cell does.
struct Cell {
    int row;
    int column;
    const char* text;
};

// Checks the listed cells and no others. An entry with an empty text asserts that the cell is
// blank.
void expectCells(const SheetGrid& grid, const std::vector<Cell>& cells, const char* what) {
    for (const Cell& c : cells) {
        EXPECT_EQ(grid.cell(c.row, c.column).toStdString(), c.text)
            << what << " row " << c.row << " column " << c.column;
    }
}

// "a|b / c|d": rows that print readably when they differ.
std::string rowsText(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines.append(row.join(u'|'));
    return lines.join(QLatin1String(" / ")).toStdString();
}

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Returns void because the ASSERT macros need it. A failure ends this helper but not the test that
// called it.
void writeZip(const QString& path, const Entries& entries) {
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the path already holds one.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The final 0 tells libzip not to free the buffer. It does not copy the bytes either, so
        // the entries must stay alive until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), quint64(bytes.size()), 0);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is packed and written here, so an error in an entry's data can surface as late
    // as this call.
    ASSERT_EQ(zip_close(archive), 0);
}

// The smallest workbook the tests need: one sheet, found through the id rId1 in the relationships
// below.
const QByteArray kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The target is relative to xl/, so it leads to the entry xl/worksheets/sheet1.xml.
const QByteArray kWorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// The rows are inserted as they are, without escaping or checking, so a test can pass XML that is
// broken on purpose.
QByteArray sheetXml(const QByteArray& rows) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

// The sheet must stay the last entry: the test for a missing sheet removes it with pop_back.
Entries xlsxEntries(const QByteArray& sheet) {
    return {{QStringLiteral("xl/workbook.xml"), kWorkbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRels},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
}

// A file that cannot be opened gives empty bytes, which the caller has to check for.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the packed data of an entry starts, after its local header.
qsizetype entryDataAt(const QByteArray& zip, const QByteArray& name) {
    // Walks from one local header signature to the next. In such a header the name length is at
    // offset 26, the length of the extra field at 28, and the name itself at 30. For
    // "xl/worksheets/sheet1.xml", 24 bytes long, with no extra field the data starts at + 54.
    // Comparing the name also passes over signature bytes that happen to occur inside packed data.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        const quint16 nameLength = qFromLittleEndian<quint16>(zip.constData() + at + 26);
        const quint16 extraLength = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        if (zip.mid(at + 30, nameLength) == name) return at + 30 + nameLength + extraLength;
    }
    // No entry has that name.
    return -1;
}

}  // namespace

// The sizes count blank rows and columns that lie before the last used cell, so a gap in the
// middle is kept. Line breaks inside a cell show as a space, while tabs stay. In cp1251.csv the
// semicolon separates, which leaves "1,5" whole, and its one note matches what the CSV test
// expects for bytes that are not UTF-8.
TEST(SpreadsheetRead, EachFormatGivesTheFirstSheetAsItShows) {
    struct Case {
        const char* file;
        int rows;
        int columns;
        std::vector<Cell> cells;
        // The number of notes expected, not their wording; the limits test compares whole texts.
        int notes;
    };
    const std::vector<Case> cases = {
        // The first sheet is the second sheet file and not the first entry of the archive.
        {"basic.xlsx",
         6,
         10,
         {{0, 0, "Name"},
          {0, 1, "Bold and plain"},
          {0, 2, "inline"},
          {0, 3, "TRUE"},
          {0, 4, "#DIV/0!"},
          {0, 5, "Namex"},
          {0, 6, "2"},
          {1, 0, "2024-03-05"},
          {1, 1, "2024-03-05 14:30"},
          {1, 2, "14:30:02"},
          {1, 3, "12.5%"},
          {1, 4, "12.5"},
          {1, 5, "1234567"},
          {1, 6, "0.1"},
          {1, 7, "1E+20"},
          {2, 0, ""},
          {3, 0, "a < b & c"},
          {3, 1, "Привет, мир"},
          {3, 2, "line one line two"},
          {3, 3, "tab\tand return"},
          {3, 8, ""},
          {3, 9, "last"},
          {4, 0, "next"},
          {5, 0, "1900-02-29"},
          {5, 1, "1900-02-28"},
          {5, 2, "1900-03-01"},
          {5, 3, "1900-01-01"},
          {5, 4, "2024-03-05"},
          {5, 5, "7%"},
          {5, 6, "3"},
          {5, 7, "2024-03-05"}},
         0},
        {"date1904.xlsx", 1, 3, {{0, 0, "1904-01-01"}, {0, 1, "2024-03-05"}, {0, 2, "-2.5"}}, 0},
        {"basic.ods",
         8,
         8,
         {{0, 0, "Name"},
          {0, 1, "two   spaces"},
          {0, 2, "bold and link"},
          {0, 3, "first second"},
          {0, 4, "a b"},
          {0, 5, "x\ty"},
          {1, 0, "1,234.50"},
          {1, 1, "0.1"},
          {1, 2, "2024-03-05"},
          {1, 3, "2024-03-05 14:30"},
          {1, 4, "12.5%"},
          {1, 5, "TRUE"},
          {1, 6, "14:30"},
          {2, 0, ""},
          {3, 0, ""},
          {4, 0, "a < b & c"},
          {4, 1, "value"},
          {4, 2, "Привет, мир"},
          {5, 0, "merged"},
          {5, 1, ""},
          {5, 2, "rep"},
          {5, 4, "rep"},
          {5, 5, ""},
          {5, 6, ""},
          {5, 7, "end"},
          {6, 0, "twice"},
          {7, 0, "twice"}},
         0},
        {"basic.xls",
         4,
         9,
         {{0, 0, "Name"},
          {0, 1, "12.5"},
          {0, 2, "1234567"},
          {0, 3, "0.1"},
          {0, 4, "2024-03-05"},
          {0, 5, "2024-03-05 14:30"},
          {0, 6, "14:30:05"},
          {1, 0, "Привет, мир"},
          {1, 1, "1E+20"},
          {1, 2, "line one line two"},
          {2, 0, ""},
          {3, 0, "a < b & c"},
          {3, 7, ""},
          {3, 8, "end"}},
         0},
        {"quoted.csv",
         5,
         3,
         {{0, 0, "Name"},
          {1, 0, "Smith, John"},
          {1, 1, "He said \"hi\" then left"},
          {1, 2, "3"},
          {2, 0, "Привет"},
          {2, 1, ""},
          {3, 0, ""},
          {4, 1, "x"},
          {4, 2, ""}},
         0},
        {"cp1251.csv", 2, 3, {{0, 0, "Имя"}, {1, 1, "1,5"}, {1, 2, "a;b"}}, 1},
    };
    for (const Case& c : cases) {
        const Result<SheetGrid> grid = readSpreadsheet(fixture(c.file), SheetLimits());
        // Must be an ASSERT, since the lines below read the grid inside the Result.
        ASSERT_TRUE(grid) << c.file << ": " << qPrintable(grid.message());
        EXPECT_EQ(grid->rowCount(), c.rows) << c.file;
        EXPECT_EQ(grid->columnCount(), c.columns) << c.file;
        // Rows are padded to one width, so no row is shorter than columnCount().
        for (const QStringList& row : grid->rows) EXPECT_EQ(row.size(), grid->columnCount()) << c.file;
        EXPECT_EQ(grid->notes.size(), c.notes) << c.file << ": " << qPrintable(grid->notes.join(u'|'));
        expectCells(grid.value(), c.cells, c.file);
    }
}

// The copies change nothing but the name. An .ods file with its extension in capitals must still
// be read as .ods, and .xlsm must be read like .xlsx.
TEST(SpreadsheetRead, TheExtensionDecidesInAnyCase) {
    Sandbox box;
    ASSERT_TRUE(QFile::copy(fixture("basic.ods"), box.path(QStringLiteral("Upper.ODS"))));
    ASSERT_TRUE(QFile::copy(fixture("basic.xlsx"), box.path(QStringLiteral("macros.xlsm"))));
    EXPECT_EQ(readSpreadsheet(box.path(QStringLiteral("Upper.ODS")), SheetLimits())->cell(0, 1).toStdString(),
              "two   spaces");
    EXPECT_EQ(
        readSpreadsheet(box.path(QStringLiteral("macros.xlsm")), SheetLimits())->cell(0, 1).toStdString(),
        "Bold and plain");
}

// The notes count from the size the sheet claims, so 1048576 rows with a limit of 1000 leave out
// 1047576. The whole text is compared, including the singular in "1 column was".
TEST(SpreadsheetRead, CellsPastTheLimitsAreLeftOutWithANote) {
    struct Case {
        const char* file;
        // Rows come first, then columns.
        SheetLimits limits;
        int rows;
        int columns;
        QStringList notes;
    };
    // Empty columns at the end go after the cut. With the limits {4, 8}, basic.xls loses "end" in
    // its ninth column, the eighth is then blank, and 7 columns remain. In the same way far.xlsx
    // shrinks to a single cell, although its last one lies at the far corner of the sheet.
    const std::vector<Case> cases = {
        {"quoted.csv",
         {2, 2},
         2,
         2,
         {QStringLiteral("The sheet has 5 rows; the table holds 2: 3 rows were left out."),
          QStringLiteral("The sheet has 3 columns; the table holds 2: 1 column was left out.")}},
        // A cell at the last row and column a sheet has, and a text repeated over all of them:
        // only what fits the limits is kept.
        {"far.xlsx",
         SheetLimits(),
         1,
         1,
         {QStringLiteral("The sheet has 1048576 rows; the table holds 1000: 1047576 rows were left out."),
          QStringLiteral("The sheet has 16384 columns; the table holds 500: 15884 columns were left out.")}},
        {"repeat.ods",
         SheetLimits(),
         1000,
         500,
         {QStringLiteral("The sheet has 1048576 rows; the table holds 1000: 1047576 rows were left out."),
          QStringLiteral("The sheet has 16384 columns; the table holds 500: 15884 columns were left out.")}},
        {"basic.xls",
         {4, 8},
         4,
         7,
         {QStringLiteral("The sheet has 9 columns; the table holds 8: 1 column was left out.")}},
    };
    for (const Case& c : cases) {
        const Result<SheetGrid> grid = readSpreadsheet(fixture(c.file), c.limits);
        ASSERT_TRUE(grid) << c.file << ": " << qPrintable(grid.message());
        EXPECT_EQ(grid->rowCount(), c.rows) << c.file;
        EXPECT_EQ(grid->columnCount(), c.columns) << c.file;
        EXPECT_EQ(grid->notes, c.notes) << c.file << ": " << qPrintable(grid->notes.join(u'|'));
    }
    // The text "wide" fills the first row and "tall" the first column, so the last kept cell of
    // each is checked, and the blank cell beside "tall" shows that neither spread further.
    const SheetGrid repeated = readSpreadsheet(fixture("repeat.ods"), SheetLimits()).value();
    EXPECT_EQ(repeated.cell(0, 499), QStringLiteral("wide"));
    EXPECT_EQ(repeated.cell(999, 0), QStringLiteral("tall"));
    EXPECT_EQ(repeated.cell(999, 1), QString());

    // A text longer than a cell holds is cut.
    const SheetGrid cut = readCsv(QByteArray(40000, 'x') + ",y", SheetLimits());
    // The cut affects the long field alone; the field after it is still read from its own start.
    EXPECT_EQ(cut.cell(0, 0), QString(SheetBuilder::kMaxCellChars, u'x'));
    EXPECT_EQ(cut.cell(0, 1), QStringLiteral("y"));
    EXPECT_EQ(
        cut.notes,
        QStringList{QStringLiteral("1 cell text was longer than 32767 characters and cut to that length.")});
}

// Short rows are filled with empty cells up to the widest, and columns that are empty throughout
// are dropped at the end. A line break inside quotes becomes one space, CR LF included. The
// separator is the more frequent of comma and semicolon outside quotes: "a;b,c,d" has two commas
// to one semicolon, so "a;b" is one field. Tabs are used when neither occurs.
TEST(SpreadsheetCsv, FieldsRecordsAndSeparators) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QStringList> rows;
        int notes;
    };
    // The UTF-16 sample passes its length, 10, because it contains zero bytes that would otherwise
    // end the string early. The byte-order marks stand in literals of their own where the letter
    // "a" follows, since a hex escape would take that letter as another digit.
    const std::vector<Case> cases = {
        {"CR LF, LF and CR end records",
         "a,b\r\nc,d\ne,f\rg,h",
         {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}},
         0},
        {"a last line end makes no record", "a\n\nb\n", {{"a"}, {""}, {"b"}}, 0},
        {"quotes hold separators, breaks and doubled quotes",
         "\"x,\"\"y\"\"\",\"1\r\n2\"\nz",
         {{"x,\"y\"", "1 2"}, {"z", ""}},
         0},
        {"a quote inside a field is kept", "ab\"c,d", {{"ab\"c", "d"}}, 0},
        {"more semicolons than commas", "a;b;c\n1,5;2,5\n", {{"a", "b", "c"}, {"1,5", "2,5", ""}}, 0},
        {"more commas than semicolons", "a;b,c,d\n", {{"a;b", "c", "d"}}, 0},
        {"separators inside quotes do not count", "\"a;b;c\",d\n", {{"a;b;c", "d"}}, 0},
        {"tabs when there is neither", "a\tb\n1\t2", {{"a", "b"}, {"1", "2"}}, 0},
        {"a trailing separator adds nothing", "a,b,\n", {{"a", "b"}}, 0},
        {"a byte-order mark is dropped",
         "\xEF\xBB\xBF"
         "a,b",
         {{"a", "b"}},
         0},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFE"
                    "a\0,\0\x16\x04\n\0",
                    10),
         {{"a", "Ж"}},
         0},
        {"not UTF-8: Windows-1251", "\xCF\xF0\xE8,\xE2\xE5\xF2", {{"При", "вет"}}, 1},
        {"an open quote runs to the end", "a,\"open\nstill,open", {{"a", "open still,open"}}, 1},
        {"nothing", "", {}, 0},
    };
    for (const Case& c : cases) {
        const SheetGrid grid = readCsv(c.bytes, SheetLimits());
        // Both sides are joined to one text, so a failure prints the rows in full.
        EXPECT_EQ(rowsText(grid.rows), rowsText(c.rows)) << c.name;
        EXPECT_EQ(grid.notes.size(), c.notes) << c.name << ": " << qPrintable(grid.notes.join(u'|'));
    }
    const SheetGrid open = readCsv("x\r\ny,\"never\nclosed", SheetLimits());
    ASSERT_EQ(open.notes.size(), 1);
    EXPECT_EQ(open.notes.first(),
              QStringLiteral("The quote that opens a field on line 2 is never closed; the "
                             "field was read to the end of the file."));
}

// Each case is a file that cannot give a grid, and the message must name the path and the actual
// cause. Many cases are sound files under the wrong extension, because the extension picks the
// reader and the reader then has to recognise what it was given.
TEST(SpreadsheetRead, BrokenFilesAreRefusedWithTheReason) {
    Sandbox box;
    // Copies a fixture under another name. It uses EXPECT because an ASSERT returns nothing, which
    // a lambda that returns a path cannot do.
    const auto copy = [&](const char* from, const QString& to) {
        const QString path = box.path(to);
        EXPECT_TRUE(QFile::copy(fixture(from), path));
        return path;
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = box.path(name);
        writeBytes(path, bytes);
        return path;
    };
    // Builds an archive from the given entries, for files that are valid as zip but wrong inside.
    const auto zipped = [&](const QString& name, const Entries& entries) {
        const QString path = box.path(name);
        writeZip(path, entries);
        return path;
    };
    const QByteArray xlsx = fileBytes(fixture("basic.xlsx"));
    const QByteArray xls = fileBytes(fixture("basic.xls"));
    // Without these checks a missing fixture would turn the cut files below into empty ones, which
    // fail for another reason.
    ASSERT_FALSE(xlsx.isEmpty());
    ASSERT_FALSE(xls.isEmpty());
    // Starts from a valid archive; the 4000 spaces give the sheet entry packed data to damage.
    QByteArray damaged =
        fileBytes(zipped(QStringLiteral("whole.xlsx"), xlsxEntries(sheetXml(QByteArray(4000, ' ')))));
    // Changes the fifth byte of the packed data and leaves all headers as they are, so the archive
    // still opens and the error appears when the entry is unpacked.
    damaged[entryDataAt(damaged, "xl/worksheets/sheet1.xml") + 4] ^= 0x55;
    // The workbook and its relationships still name the sheet, but its entry is gone.
    Entries withoutSheet = xlsxEntries({});
    withoutSheet.pop_back();
    // A folder with a spreadsheet extension gets past the check of the name and has to be caught
    // as not being a file.
    ASSERT_TRUE(QDir().mkpath(box.path(QStringLiteral("folder.csv"))));

    struct Case {
        QString path;
        // A part of the expected message, not the whole of it.
        const char* reason;
    };
    // An .xls file named .xlsx gets a message with two causes, because a password-protected .xlsx
    // is stored in the same container format as .xls. In cutxml.xlsx, chopped(24) removes exactly
    // the two closing tags of 12 characters each, so the XML ends early without being malformed,
    // while badxml.xlsx closes a row inside an open cell. In locked.ods the content is unreadable,
    // and the encryption entry in the manifest must turn that into the password message.
    const std::vector<Case> cases = {
        {box.path(QStringLiteral("missing.xlsx")), "No such file"},
        {box.path(QStringLiteral("folder.csv")), "not a regular file"},
        {box.path(QStringLiteral("notes.txt")), ".txt files are not spreadsheets"},
        {write(QStringLiteral("noextension"), "a,b"), "the name has none"},
        {write(QStringLiteral("text.xlsx"), "a,b\n"), "it is not a zip archive, as .xlsx files are"},
        {write(QStringLiteral("empty.ods"), ""), "it is not a zip archive, as .ods files are"},
        {copy("basic.xls", QStringLiteral("old.xlsx")),
         "it is protected by a password, or it is an .xls file"},
        {copy("basic.xlsx", QStringLiteral("new.xls")), "it is not an .xls file but a zip archive"},
        {write(QStringLiteral("text.xls"), "a,b\n"), "it is not an .xls file"},
        {copy("basic.ods", QStringLiteral("ods.xlsx")),
         "not a spreadsheet file (the zip archive has no xl/workbook.xml)"},
        {copy("basic.xlsx", QStringLiteral("xlsx.ods")),
         "not a spreadsheet file (the zip archive has no content.xml)"},
        {write(QStringLiteral("cut.xlsx"), xlsx.left(xlsx.size() / 2)), "or the archive is cut short"},
        {write(QStringLiteral("cut.xls"), xls.left(xls.size() / 2)), "the file is damaged or cut short"},
        {write(QStringLiteral("damaged.xlsx"), damaged), "cannot be unpacked"},
        {zipped(QStringLiteral("nosheetpart.xlsx"), withoutSheet),
         "the first sheet is missing (the zip archive has no xl/worksheets/sheet1.xml)"},
        {zipped(QStringLiteral("nosheets.xlsx"),
                {{QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>"}}),
         "the workbook has no sheet"},
        {zipped(QStringLiteral("badxml.xlsx"), xlsxEntries(sheetXml("<row><c><v>1</v></row>"))),
         "the part xl/worksheets/sheet1.xml is not well-formed XML (line 1"},
        {zipped(QStringLiteral("cutxml.xlsx"), xlsxEntries(sheetXml("<row>").chopped(24))),
         "the part xl/worksheets/sheet1.xml is cut short"},
        {zipped(
             QStringLiteral("text.ods"),
             {{QStringLiteral("content.xml"),
               "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">"
               "<office:body><office:text/></office:body></office:document-content>"}}),
         "not a spreadsheet (the document holds no sheets)"},
        {zipped(QStringLiteral("locked.ods"),
                {{QStringLiteral("content.xml"), QByteArray("\x01\x02garbage", 9)},
                 {QStringLiteral("META-INF/manifest.xml"),
                  "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                  "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                  "</manifest:file-entry></manifest:manifest>"}}),
         "it is protected by a password"},
        {copy("password.xls", QStringLiteral("password.xls")), "it is protected by a password"},
        // Claims that would cost the .xls library gigabytes or minutes.
        {copy("extent.xls", QStringLiteral("extent.xls")), "its sheets claim 33554432 cells"},
        {copy("far-date.xls", QStringLiteral("far-date.xls")), "a date in it lies past the year 9999"},
    };
    for (const Case& c : cases) {
        const Result<SheetGrid> grid = readSpreadsheet(c.path, SheetLimits());
        ASSERT_FALSE(grid) << qPrintable(c.path);
        // The start of the message is the same for every cause, so the user always sees which file
        // was meant.
        EXPECT_TRUE(grid.message().startsWith(QStringLiteral("Cannot open \"%1\": ").arg(c.path)))
            << qPrintable(grid.message());
        EXPECT_TRUE(grid.message().contains(QLatin1String(c.reason))) << qPrintable(grid.message());
    }
}

// The limit bounds the bytes that come out of unpacking, whatever size the archive states. One
// megabyte of spaces packs into very little, so the size of the archive gives no hint of it.
TEST(SpreadsheetZip, AnEntryIsReadOnlyUpToItsLimit) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("bomb.zip"));
    writeZip(path,
             {{QStringLiteral("big.xml"), QByteArray(1 << 20, ' ')}, {QStringLiteral("small.xml"), "abc"}});
    QByteArray bytes = fileBytes(path);
    Result<ZipEntries> zip = ZipEntries::open(bytes);
    ASSERT_TRUE(zip) << qPrintable(zip.message());
    // Names match without regard to case, and an entry of exactly the limit, here 3 bytes, is
    // still read.
    EXPECT_EQ(zip->read(QStringLiteral("SMALL.xml"), 3).value(), "abc");
    // The entry holds 1024 KB and the limit is 64 KB. The result is an error, not the first 64 KB.
    const Result<QByteArray> big = zip->read(QStringLiteral("big.xml"), 64 * 1024);
    ASSERT_FALSE(big);
    EXPECT_EQ(big.message(), QStringLiteral("the entry \"big.xml\" unpacks to more than 64 KB"));

    // The sizes in the headers say 3 bytes: what is unpacked is counted all the same.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        // Offset 22 of a local header holds the unpacked size, as a 32-bit little-endian number.
        qToLittleEndian<quint32>(3, bytes.data() + at + 22);
    }
    // The central directory at the end of the archive repeats the sizes, with the unpacked one at
    // offset 24. Both places are changed so that they agree with each other.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
        qToLittleEndian<quint32>(3, bytes.data() + at + 24);
    }
    const Result<ZipEntries> lying = ZipEntries::open(bytes);
    // Opening still succeeds, because the false sizes do not show until an entry is unpacked.
    ASSERT_TRUE(lying) << qPrintable(lying.message());
    const Result<QByteArray> read = lying->read(QStringLiteral("big.xml"), 64 * 1024);
    ASSERT_FALSE(read);
    // The message is the same as for the honest archive, so the stated 3 bytes played no part in
    // it.
    EXPECT_EQ(read.message(), QStringLiteral("the entry \"big.xml\" unpacks to more than 64 KB"));
}

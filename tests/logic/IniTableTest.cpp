/*
 * Checks the conversion between the bytes of an INI file and its table without a shell. Bytes are
 * decoded and loaded into a document plus a source, which remembers how the file was written;
 * encodeIni takes both and returns the new bytes together with a new source for the next save. Two
 * parameterised suites cover files that must come back unchanged and edits that may touch one row
 * only. The remaining tests cover the layout, the line limit, the change of encoding and the
 * reading of the description.
 */
#include "inieditor/IniDescription.h"
#include "inieditor/IniTable.h"
#include "mosa/StyleSlots.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace initable;

namespace {

// A function that returns a value cannot use the ASSERT macros, so a failed load is recorded and
// an empty Loaded returned. The test then goes on and may report further failures that follow from
// it.
Loaded load(const QByteArray& bytes) {
    Result<Loaded> loaded = loadIni(decodeTextDocument(bytes));
    EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
    return loaded ? std::move(loaded).value() : Loaded();
}

// The new source in the result is dropped here, so this suits a single save. Tests that save twice
// call encodeIni themselves and pass the new source on.
QByteArray save(const Loaded& loaded) {
    return encodeIni(loaded.document, loaded.source).encoded.bytes;
}

// "[Настройки]" and "Имя=Программа для редактирования текста" in Windows-1251: long
// enough for the code page to be told apart from its Cyrillic neighbours.
#define CP1251_SECTION "[\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8]\r\n"
// These are macros and not constants so that the compiler can join them with neighbouring
// literals, as in CP1251_SECTION CP1251_LINE "k=1\r\n".
#define CP1251_LINE                                                   \
    "\xC8\xEC\xFF=\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xE4\xEB\xFF " \
    "\xF0\xE5\xE4\xE0\xEA\xF2\xE8\xF0\xEE\xE2\xE0\xED\xE8\xFF "       \
    "\xF2\xE5\xEA\xF1\xF2\xE0\r\n"

QString cell(const Loaded& loaded, int column, int line) {
    return loaded.document.cellText({column, kFirstRow + line});
}

}  // namespace

struct RoundTrip {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this by the type of its argument, so it must be in the same namespace as the
// struct. Failures then show the name of the case instead of its raw bytes.
void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.name;
}

class IniRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Opened and saved without a change, a file comes back byte for byte.
TEST_P(IniRoundTrip, UnchangedFileSavesByteForByte) {
    // The second encoding uses the source returned by the first. A source that no longer matched
    // the saved bytes would pass the first comparison and fail the second.
    const Loaded loaded = load(GetParam().bytes);
    const Encoded saved = encodeIni(loaded.document, loaded.source);
    EXPECT_FALSE(saved.encoded.switchedToUtf8);
    EXPECT_EQ(saved.encoded.bytes, GetParam().bytes);
    // And so does the file that save made.
    EXPECT_EQ(encodeIni(loaded.document, saved.source).encoded.bytes, GetParam().bytes);
}

// The last argument turns the name of a case into the test's name, so names must be unique and
// made of letters, digits and underscores. "MixedLineEnds" ends its four lines with CRLF, LF, CR
// and nothing, so line ends must be remembered for each line and not once for the file.
INSTANTIATE_TEST_SUITE_P(
    Files, IniRoundTrip,
    ::testing::Values(RoundTrip{"Lf", "[General]\nName=x\nPath=C:\\a=b\n"},
                      RoundTrip{"CrLf", "[General]\r\nName=x\r\nKey=\r\n"},
                      RoundTrip{"NoFinalLineEnd", "[General]\r\nName=x"},
                      RoundTrip{"BlankLines", "\n\n[a]\n\n\nk=v\n\n"},
                      RoundTrip{"LinesWithoutEquals", "just text\n[a]\nflag\n  \t \n"},
                      RoundTrip{"LoneSemicolon", ";\n[a]\n;\nk=v\n"},
                      RoundTrip{"HashComments", "# made on Linux\n#key=value\n[a]\nk=v # not a comment\n"},
                      RoundTrip{"OddSpacing", "  key  =  value  \n[ Sec ]\n\tk\t=\tv\t\n =\n=only value\n"},
                      RoundTrip{"SectionWithoutBracket", "[General\nk=v\n[Other] ; note\n[]\n[\n"},
                      RoundTrip{"Windows1251", CP1251_SECTION CP1251_LINE},
                      RoundTrip{"Utf8", "[Раздел]\nКлюч=значение\n"},
                      RoundTrip{"Utf8WithMark", "\xEF\xBB\xBF[a]\r\nk=v\r\n"},
                      RoundTrip{"MixedLineEnds", "a=1\r\nb=2\nc=3\rd=4"},
                      RoundTrip{"OnlyLineEnds", "\r\n\r\n"}, RoundTrip{"Empty", ""}),
    [](const ::testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

TEST(IniTable, LinesBecomeSectionsParametersAndComments) {
    // A comment sign goes into the section column and the rest of the line is split at its first
    // "=" like any other. Blanks are kept: "# c=d" gives "#", " c" and "d".
    const Loaded t = load("[General]\n[General\nPath=C:\\a=b\n;note\n;a=b\nKey=\n# c=d\n  k = v \nplain\n");
    EXPECT_EQ(cell(t, kSectionColumn, 0), "General");
    // A section line without its closing bracket keeps its whole name.
    EXPECT_EQ(cell(t, kSectionColumn, 1), "General");
    EXPECT_EQ(cell(t, kParameterColumn, 2), "Path");
    EXPECT_EQ(cell(t, kValueColumn, 2), "C:\\a=b");
    EXPECT_EQ(cell(t, kSectionColumn, 3), ";");
    EXPECT_EQ(cell(t, kParameterColumn, 3), "note");
    EXPECT_EQ(cell(t, kValueColumn, 3), "");
    EXPECT_EQ(cell(t, kSectionColumn, 4), ";");
    EXPECT_EQ(cell(t, kParameterColumn, 4), "a");
    EXPECT_EQ(cell(t, kValueColumn, 4), "b");
    EXPECT_EQ(cell(t, kParameterColumn, 5), "Key");
    EXPECT_EQ(cell(t, kValueColumn, 5), "");
    EXPECT_EQ(cell(t, kSectionColumn, 6), "#");
    EXPECT_EQ(cell(t, kParameterColumn, 6), " c");
    EXPECT_EQ(cell(t, kValueColumn, 6), "d");
    EXPECT_EQ(cell(t, kParameterColumn, 7), "  k ");
    EXPECT_EQ(cell(t, kValueColumn, 7), " v ");
    // A line with neither "=" nor a bracket shows nothing in the three columns. Its text survives
    // a save through the source, as the round-trip case "LinesWithoutEquals" shows.
    for (int column = kSectionColumn; column <= kValueColumn; ++column) EXPECT_EQ(cell(t, column, 8), "");

    // Slot 1 is the text colour. The section name has a code of its own, and a comment line has
    // one code across its three cells.
    EXPECT_EQ(t.document.styleSlot({kSectionColumn, kFirstRow}, 1), "AC");
    for (int column = kSectionColumn; column <= kValueColumn; ++column)
        EXPECT_EQ(t.document.styleSlot({column, kFirstRow + 3}, 1), "AF");
}

TEST(IniTable, HeadingsShowWholeInAWindowOf800Pixels) {
    // The page beside the row numbers and left of the scroll bar in such a window.
    constexpr int kPageRoom = 800 - 30 - 20;
    for (int lines : {0, 3}) {
        const MosaDocument doc = iniLayout(lines);
        int right = 0;
        // Columns 2 to 5 take 150 + 250 + 170 + 110 = 680 pixels of the 750, so column 1 may have
        // at most 70.
        for (int column = 1; column <= kCommandsColumn; ++column) right += doc.columnWidth(column);
        EXPECT_LE(right, kPageRoom) << lines;
    }
}

TEST(IniTable, LayoutHasHeadersWidthsAndOneRowPerLine) {
    const Loaded t = load("[a]\r\nk=v\r\n\r\n");
    const MosaDocument& doc = t.document;
    // Three lines and five rows of layout. The last CRLF ends the third line and does not start a
    // fourth.
    EXPECT_EQ(doc.rowCount(), 8);  // three lines
    EXPECT_EQ(doc.columnCount(), 6);
    const char* headers[] = {"Section", "Parameter", "Importance", "Commands"};
    const int widths[] = {150, 250, 170, 110};
    for (int column = 2; column <= 5; ++column) {
        EXPECT_EQ(doc.cellText({column, 2}), headers[column - 2]);
        // A style string has two characters for each slot: here slot 1 is AD, slots 2 to 5 are
        // blank, and slots 6 and 7 are AB.
        EXPECT_EQ(doc.styleString({column, 2}), "AD        ABAB");
        EXPECT_EQ(doc.columnWidth(column), widths[column - 2]);
    }
    EXPECT_EQ(doc.cellText({5, 4}), "Turn all sections");
    EXPECT_EQ(doc.styleString({5, 4}), "AF  AD");
}

TEST(IniTable, AFileOfMoreLinesThanTheTableHoldsIsRefusedNotCut) {
    QByteArray lines;
    for (int i = 0; i < kMaxLines; ++i) lines += "k" + QByteArray::number(i) + "=v\n";
    const Loaded full = load(lines);
    EXPECT_EQ(kMaxLines, 997);
    // The limit follows from the table's own: 997 lines and five rows of layout make 1002 rows,
    // the data rows plus row 0.
    EXPECT_EQ(full.document.rowCount(), MosaDocument::kMaxDataRows + 1);
    EXPECT_EQ(cell(full, kParameterColumn, 996), "k996");
    EXPECT_EQ(save(full), lines);

    // The added line has no line end and still counts, which makes 998.
    const Result<Loaded> over = loadIni(decodeTextDocument(lines + "k997=v"));
    ASSERT_FALSE(over.ok());
    EXPECT_TRUE(over.message().contains("998 lines")) << over.message().toStdString();
    EXPECT_TRUE(over.message().contains("at most 997")) << over.message().toStdString();
}

// One cell is set to text in the file given by before, and after is the whole file expected from
// the save. The line counts from 0.
struct Edit {
    const char* name;
    QByteArray before;
    int column, line;
    const char* text;
    QByteArray after;
};

void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.name;
}

class IniEdit : public ::testing::TestWithParam<Edit> {};

// An edit rewrites the lines of its row and leaves every other byte as it was.
TEST_P(IniEdit, ChangesOnlyItsLine) {
    const Edit& e = GetParam();
    Loaded t = load(e.before);
    t.document.setCellText({e.column, kFirstRow + e.line}, QString::fromUtf8(e.text));
    const Encoded saved = encodeIni(t.document, t.source);
    EXPECT_EQ(saved.encoded.bytes, e.after);
    // Saved again, the file stays as it now is.
    EXPECT_EQ(encodeIni(t.document, saved.source).encoded.bytes, e.after);
}

// Clearing a cell has two outcomes: a row that still has a value keeps its line, so "b=2" becomes
// "=2", while a row left with nothing disappears together with its line end. Typing into the free
// row below "x=1" first gives that line the end it lacked and then writes "z=".
INSTANTIATE_TEST_SUITE_P(
    Rows, IniEdit,
    ::testing::Values(
        Edit{"Value", "a = 1\r\n\r\n[S]\r\n  b=2\r\n# c\r\nplain\r\n", kValueColumn, 3, "3",
             "a = 1\r\n\r\n[S]\r\n  b=3\r\n# c\r\nplain\r\n"},
        // A value or key typed over keeps the blanks the line had around "=".
        Edit{"ValueTypedOverKeepsSpacing", "name = Alpha\r\n", kValueColumn, 0, "Beta", "name = Beta\r\n"},
        Edit{"KeyTypedOverKeepsSpacing", "name\t= Alpha\n", kParameterColumn, 0, "key", "key\t= Alpha\n"},
        Edit{"ValueWithItsOwnBlanksIsTakenAsTyped", "a = 1\n", kValueColumn, 0, "  2", "a =  2\n"},
        Edit{"CommentValueKeepsSpacing", ";k = v\n", kValueColumn, 0, "w", ";k = w\n"},
        Edit{"LastLineWithoutLineEnd", "x=1\ny=2", kValueColumn, 1, "5", "x=1\ny=5"},
        Edit{"SectionKeepsLineEnds", "[a]\n\nk=v\n", kSectionColumn, 0, "b", "[b]\n\nk=v\n"},
        Edit{"CommentValue", "#k=v\n;x\n", kValueColumn, 1, "y", "#k=v\n;x=y\n"},
        Edit{"NewLineBelowTheLast", "x=1", kParameterColumn, 1, "z", "x=1\nz=\n"},
        Edit{"ParameterCleared", "a=1\r\nb=2\r\nc=3\r\n", kParameterColumn, 1, "", "a=1\r\n=2\r\nc=3\r\n"},
        Edit{"EmptiedRowIsLeftOut", "[a]\nk=v\n", kSectionColumn, 0, "", "k=v\n"},
        Edit{"Windows1251Stays", CP1251_SECTION CP1251_LINE "k=1\r\n", kValueColumn, 2, "Да",
             CP1251_SECTION CP1251_LINE "k=\xC4\xE0\r\n"}),
    [](const ::testing::TestParamInfo<Edit>& param) { return std::string(param.param.name); });

TEST(IniTable, ARowWithASectionAndAParameterGivesTwoLines) {
    Loaded t = load("[a]\nk=v\n");
    // The row of "[a]" now has a parameter too. The section is written first, then "n=", both with
    // the line end of the original line.
    t.document.setCellText({kParameterColumn, kFirstRow}, u"n");
    EXPECT_EQ(save(t), "[a]\nn=\nk=v\n");
}

TEST(IniTable, ACharacterTheCodePageLacksTurnsTheFileToUtf8) {
    Loaded t = load(CP1251_SECTION CP1251_LINE "k=1\r\n");
    t.document.setCellText({kValueColumn, kFirstRow + 2}, u"日本");
    // One character is enough to recode the whole file, so the Cyrillic lines change their bytes
    // though their cells were not touched.
    const Encoded saved = encodeIni(t.document, t.source);
    EXPECT_TRUE(saved.encoded.switchedToUtf8);
    EXPECT_EQ(saved.encoded.bytes, "[Настройки]\r\nИмя=Программа для редактирования текста\r\nk=日本\r\n");
    // The new source has to carry the new encoding, or the next save would start from Windows-1251
    // again.
    EXPECT_EQ(saved.source.format.encoding, "UTF-8");
}

// A default Source stands for a table with no file behind it: lines end in CRLF and the Cyrillic
// value comes out as Windows-1251. Eight rows leave row 7 empty, and no line is written for it.
TEST(IniTable, ATableThatWasNoFileIsWrittenWithCrLf) {
    MosaDocument doc = iniLayout(0);
    (void)doc.resize(6, 8);
    doc.setCellText({kSectionColumn, 4}, u"Main");
    doc.setCellText({kParameterColumn, 5}, u"Key");
    doc.setCellText({kValueColumn, 5}, u"Значение");
    doc.setCellText({kSectionColumn, 6}, u";");
    doc.setCellText({kParameterColumn, 6}, u"note");
    EXPECT_EQ(encodeIni(doc, Source()).encoded.bytes,
              "[Main]\r\nKey=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n;note\r\n");
}

TEST(IniDescription, IsReadFromTheProgramDirectoryAndItsAbsenceIsSaid) {
    Sandbox box;
    // Read before the file is written, so that the absence is real; the message has to give the
    // full path looked for.
    const Result<commandfile::Parsed> missing = ReadIniDescription(box.programDir());
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.message().contains(descriptionPath(box.programDir())))
        << missing.message().toStdString();

    writeBytes(descriptionPath(box.programDir()), "IniEditor\r\nColumn:=Section,Parameter\r\n");
    const Result<commandfile::Parsed> read = ReadIniDescription(box.programDir());
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(read->title, "IniEditor");
    ASSERT_EQ(read->entries.size(), 1);
    // The comma does not split the value: what follows ":=" comes back as one text.
    EXPECT_EQ(read->entries[0].value(1), "Section,Parameter");
}

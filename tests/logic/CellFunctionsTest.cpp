/*
 * Feeds function texts to ReadFunctions, ReadCellFunction and ReadEditorFormula and checks what
 * they leave in a MosaDocument: recorded actions, computed and grid texts, the current cell or a
 * failed status. Most tests store a text in a cell, run a pass and look at the same document
 * afterwards. That document lives through the whole test, so earlier functions and actions take
 * part in later passes unless the test replaces it.
 */
#include "mosa/CellFunctions.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a new fixture object and so a new 6 by 6 document. The author, page and mail in
// its properties differ from those in texts, so a result tells which of the two sources a word was
// taken from.
struct CellFunctionsTest : ::testing::Test {
    MosaDocument doc;
    FunctionTexts texts{QStringLiteral("Ivo Brask"), QStringLiteral("mail@example.org"),
                        QStringLiteral("https://example.org"), QStringLiteral("Company Norvane")};
    void SetUp() override {
        ASSERT_TRUE(doc.resize(6, 6));
        doc.DocumentProperties[MosaDocument::Author] = QStringLiteral("Ann");
        doc.DocumentProperties[MosaDocument::WebPage] = QStringLiteral("web");
        doc.DocumentProperties[MosaDocument::Email] = QStringLiteral("ann@x");
    }
    // Runs the pass over the whole document, not just over this cell, so functions left in other
    // cells by earlier calls are read again. An action already recorded in the cell also stays and
    // can change what the new function does.
    CellAction readOne(const QString& function, CellRef cell = {2, 2}) {
        doc.setFunctionText(cell, function);
        EXPECT_TRUE(ReadFunctions(doc, texts));
        return doc.cellAction(cell);
    }
};

}  // namespace

TEST_F(CellFunctionsTest, ActionsAndTheirArguments) {
    struct Case { const char* function; const char* name; const char* arg1; const char* arg2; };
    // openurl keeps a comma inside its single argument, while gotop and drawsrc split there:
    // gotop(3,40) gives "3" and "40". A leading "!" does not become part of the name.
    const Case cases[] = {
        {"openurl(https://example.org/a,b)", "openurl", "https://example.org/a", ""},
        {"openfile(/docs/x.mosa)", "openfile", "/docs/x.mosa", ""},
        {"gotoy(40)", "gotoy", "40", ""},
        {"gotox(3)", "gotox", "3", ""},
        {"gotop(3,40)", "gotop", "3", "40"},
        {"list(5)", "list", "5", ""},
        {"drawimg(p.bmp)", "drawimg", "p.bmp", ""},
        {"drawsrc(photo.jpg,120)", "drawsrc", "photo.jpg", "120"},
        {"drawsrc(p.bmp,0)", "drawsrc", "p.bmp", "0"},
        {"readydir(/home)", "readydir", "/home", ""},
        {"readydisc(2)", "readydisc", "2", ""},
        {"!drawimg(pic.bmp)", "drawimg", "pic.bmp", ""},
        {"openurl(x) ", "", "", ""},  // a ")" that is not last records nothing
        {"openurl(x", "", "", ""},
    };
    for (const Case& c : cases) {
        // Each row needs a new document, because an action left by the row before would change the
        // result: after a recorded drawsrc, for example, an openurl fills the click fields instead
        // of becoming the action.
        doc = MosaDocument();
        ASSERT_TRUE(doc.resize(6, 6));
        const CellAction a = readOne(QString::fromLatin1(c.function));
        EXPECT_EQ(a.actionName, c.name) << c.function;
        EXPECT_EQ(a.actionArg1, c.arg1) << c.function;
        EXPECT_EQ(a.actionArg2, c.arg2) << c.function;
    }
}

// The action after the semicolon does not replace the picture. drawsrc keeps the name and both
// arguments, and openurl goes to the separate click fields.
TEST_F(CellFunctionsTest, PictureFollowedByAClickAction) {
    const CellAction a = readOne(QStringLiteral("drawsrc(photo.jpg,120);openurl(big.jpg)"));
    EXPECT_EQ(a.actionName, "drawsrc");
    EXPECT_EQ(a.actionArg1, "photo.jpg");
    EXPECT_EQ(a.actionArg2, "120");
    EXPECT_EQ(a.clickName, "openurl");
    EXPECT_EQ(a.clickArg, "big.jpg");
}

// The second full pass finds a drawsrc already recorded and keeps a.jpg and 120, although the text
// now names b.jpg. Only reading the single cell with ReadCellFunction takes over the new picture.
TEST_F(CellFunctionsTest, RereadingKeepsAPictureUnlessTheCellWasEdited) {
    readOne(QStringLiteral("drawsrc(a.jpg,120)"));
    CellAction a = readOne(QStringLiteral("drawsrc(b.jpg,50)"));
    EXPECT_EQ(a.actionArg1, "a.jpg");
    // Set by hand so that the last check can tell that ReadCellFunction clears it when the picture
    // changes.
    doc.picturesLoaded = true;
    ASSERT_TRUE(ReadCellFunction(doc, {2, 2}, texts));
    a = doc.cellAction({2, 2});
    EXPECT_EQ(a.actionArg1, "b.jpg");
    EXPECT_EQ(a.actionArg2, "50");
    EXPECT_FALSE(doc.picturesLoaded);
}

// The trailing space that makes ReadFunctions record nothing makes no difference here, as the
// action is stored when the ")" is reached.
TEST_F(CellFunctionsTest, SingleCellReadingRecordsAtEveryClosingParenthesis) {
    doc.setFunctionText({2, 2}, u"openurl(x) ");
    ASSERT_TRUE(ReadCellFunction(doc, {2, 2}, texts));
    EXPECT_EQ(doc.cellAction({2, 2}).actionName, "openurl");
    EXPECT_EQ(doc.cellAction({2, 2}).actionArg1, "x");
    // readydisc is not read for a single cell.
    doc.setFunctionText({3, 3}, u"readydisc(1)");
    ASSERT_TRUE(ReadCellFunction(doc, {3, 3}, texts));
    EXPECT_EQ(doc.cellAction({3, 3}).actionName, "");
}

// A CellRef is column, then row. That {4,1} wins over {2,3} shows the pass going column by column;
// row by row, row 1 would come before row 3 and {2,3} would be last.
TEST_F(CellFunctionsTest, ListCellBecomesTheCurrentCellAndTheLastOneWins) {
    doc.setFunctionText({2, 3}, u"list(3)");
    doc.setFunctionText({4, 1}, u"list(2)");
    ASSERT_TRUE(ReadFunctions(doc, texts));
    EXPECT_EQ(doc.currentCell, (CellRef{4, 1}));
}

TEST_F(CellFunctionsTest, WordsGiveComputedTexts) {
    struct Case { const char* function; const char* computed; const char* grid; };
    // Three groups: aut, webp and mail take the document's properties and leave the grid alone,
    // the x words take texts and also write the grid, and the setx words give a computed text
    // only. setxwebp yields an empty one.
    const Case cases[] = {
        {"aut", "Ann", ""},
        {"webp", "web", ""},
        {"mail", "ann@x", ""},
        {"xaut", "Ivo Brask", "Ivo Brask"},
        {"xcomp", "Company Norvane", "Company Norvane"},
        {"xmail", "mail@example.org", "mail@example.org"},
        {"setxaut", "Ivo Brask", ""},
        {"setxmail", "mail@example.org", ""},
        {"setxwebp", "", ""},
    };
    for (const Case& c : cases) {
        doc = MosaDocument();
        ASSERT_TRUE(doc.resize(6, 6));
        doc.DocumentProperties[MosaDocument::Author] = QStringLiteral("Ann");
        doc.DocumentProperties[MosaDocument::WebPage] = QStringLiteral("web");
        doc.DocumentProperties[MosaDocument::Email] = QStringLiteral("ann@x");
        readOne(QString::fromLatin1(c.function));
        EXPECT_EQ(doc.computedText({2, 2}), c.computed) << c.function;
        EXPECT_EQ(doc.gridText({2, 2}), c.grid) << c.function;
    }
    // With the property empty the word gives an empty text; it does not fall back to the author in
    // texts.
    doc.DocumentProperties[MosaDocument::Author].clear();
    readOne(QStringLiteral("aut"), {3, 3});
    EXPECT_EQ(doc.computedText({3, 3}), "");
}

// All formulas stay in one document, so each readOne also repeats the earlier ones. Their
// operands, 7 and 5, are never overwritten, and the earlier results stay as they were.
TEST_F(CellFunctionsTest, ArithmeticAndAssignments) {
    doc.setGridText({1, 1}, u"7");
    doc.setGridText({1, 2}, u"5");
    readOne(QStringLiteral("[1,1]+[1,2]="), {3, 1});
    EXPECT_EQ(doc.gridText({3, 1}), "12");
    readOne(QStringLiteral("[1,1]*[1,2]="), {3, 2});
    EXPECT_EQ(doc.gridText({3, 2}), "35");
    readOne(QStringLiteral("12*3="), {3, 3});
    EXPECT_EQ(doc.gridText({3, 3}), "36");
    readOne(QStringLiteral("[4,1]:=\"hello there\""), {3, 4});
    EXPECT_EQ(doc.gridText({4, 1}), "hello there");
    // An assigned word lands in two places: the grid of the target {2,3} and the computed text of
    // {3,5}, the cell that holds the formula.
    readOne(QStringLiteral("[2,3]:=xaut"), {3, 5});
    EXPECT_EQ(doc.gridText({2, 3}), "Ivo Brask");
    EXPECT_EQ(doc.computedText({3, 5}), "Ivo Brask");
    // Without a target, a quoted text goes to the grid of its own cell.
    readOne(QStringLiteral("\"quoted\""), {5, 5});
    EXPECT_EQ(doc.gridText({5, 5}), "quoted");
    // Empty operands end the reading quietly.
    readOne(QStringLiteral("[1,4]+[1,2]="), {4, 4});
    // {1,4} is empty, so no sum is written. readOne still expects success, unlike for an operand
    // that holds text which is not a number.
    EXPECT_EQ(doc.gridText({4, 4}), "");
}

// Column 40, row 900 is far beyond the 6 by 6 document, and 0,0 is handled the same way. The
// passes inside readOne must still succeed, so such a target is skipped and not reported.
TEST_F(CellFunctionsTest, AssignmentOutsideTheDocumentWritesNothing) {
    readOne(QStringLiteral("[40,900]:=\"far\""), {1, 1});
    readOne(QStringLiteral("[0,0]:=xaut"), {1, 2});
    EXPECT_EQ(doc.gridText({0, 0}), "");
    EXPECT_EQ(doc.cellText({1, 1}), "");
}

// The message quotes the text that could not be converted, whether it came from the grid of a
// referenced cell or from the reference itself.
TEST_F(CellFunctionsTest, ConversionErrorsStopThePass) {
    doc.setGridText({1, 1}, u"seven");
    doc.setGridText({1, 2}, u"5");
    doc.setFunctionText({2, 1}, u"[1,1]+[1,2]=");
    // Column 3 is read after column 2, so the computed text of this cell tells whether the pass
    // went on after the error.
    doc.setFunctionText({3, 1}, u"xaut");
    Status s = ReadFunctions(doc, texts);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "'seven' is not a valid integer value");
    EXPECT_EQ(doc.computedText({3, 1}), "");  // later cells are not read

    doc.setFunctionText({2, 1}, u"[a,1]:=\"x\"");
    s = ReadFunctions(doc, texts);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "'a' is not a valid integer value");

    // An empty coordinate is an error, whereas a reference to an empty cell is not.
    doc.setFunctionText({2, 1}, u"[,5]:=xaut");  // a reference without its column
    s = ReadFunctions(doc, texts);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "'' is not a valid integer value");
}

TEST_F(CellFunctionsTest, DataTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"AA", "True"}, {"AB", "1"}, {"AC", "Yes"}, {"AD", "Да"}, {"ZZ", ""}};
    for (const auto& [code, word] : cases) {
        // Cleared so that the unknown code ZZ is seen to write nothing; otherwise the word of the
        // previous row would still be there.
        doc.setGridText({1, 1}, u"");
        doc.setStyleSlot({1, 1}, 8, QString::fromLatin1(code));
        ApplyDataTypes(doc);
        EXPECT_EQ(doc.gridText({1, 1}), QString::fromUtf8(word)) << code;
    }
}

// A formula typed in the editor belongs to no cell. Assignments still reach the document, while a
// wish to close comes back in closeRequested and a conversion error in status.
TEST_F(CellFunctionsTest, EditorFormula) {
    EditorFormulaResult r = ReadEditorFormula(doc, QStringLiteral("[2,3]:=\"typed\""), texts);
    EXPECT_TRUE(r.status);
    EXPECT_FALSE(r.closeRequested);
    EXPECT_EQ(doc.gridText({2, 3}), "typed");
    EXPECT_TRUE(ReadEditorFormula(doc, QStringLiteral("qbclose"), texts).closeRequested);
    EXPECT_TRUE(ReadEditorFormula(doc, QStringLiteral(":=mosa"), texts).closeRequested);
    EXPECT_FALSE(ReadEditorFormula(doc, QStringLiteral("mosa"), texts).closeRequested);
    EXPECT_FALSE(ReadEditorFormula(doc, QStringLiteral("q"), texts).closeRequested);
    EXPECT_FALSE(ReadEditorFormula(doc, QStringLiteral("qbopen"), texts).closeRequested);
    // Actions are read but never recorded anywhere.
    r = ReadEditorFormula(doc, QStringLiteral("gotoy(4,5)xaut"), texts);
    EXPECT_TRUE(r.status);
    EXPECT_EQ(doc.cellAction({1, 1}).actionName, "");
    r = ReadEditorFormula(doc, QStringLiteral("[x,1]:=\"a\""), texts);
    EXPECT_FALSE(r.status);
}

// Each text is read twice, bare in one document and with "!" in the other, and only agreement is
// required. Odd forms such as gotop(3,,4,5) therefore need no expected value. The current cell is
// compared too, because list moves it.
TEST_F(CellFunctionsTest, PlainActionsReadTheSameAsTheFullWalk) {
    // A leading "!" is skipped by the walk but keeps the plain-action shortcut out.
    const char* functions[] = {"gotoy(40)",      "gotop(3,40)",     "gotop(3,,4,5)", "gotop(3,)",
                               "list(2)",        "openurl(a,b,c)",  "drawsrc(p.jpg,1,20)", "drawimg(x)",
                               "readydisc(2)",   "openfile()",      "gotox(1,2)",    "readydir(/a b/c)"};
    for (const char* f : functions) {
        MosaDocument plain, walked;
        ASSERT_TRUE(plain.resize(3, 3));
        ASSERT_TRUE(walked.resize(3, 3));
        plain.setFunctionText({2, 2}, QString::fromLatin1(f));
        walked.setFunctionText({2, 2}, u'!' + QString::fromLatin1(f));
        ASSERT_TRUE(ReadFunctions(plain, texts));
        ASSERT_TRUE(ReadFunctions(walked, texts));
        const CellAction a = plain.cellAction({2, 2}), b = walked.cellAction({2, 2});
        EXPECT_EQ(a.actionName, b.actionName) << f;
        EXPECT_EQ(a.actionArg1, b.actionArg1) << f;
        EXPECT_EQ(a.actionArg2, b.actionArg2) << f;
        EXPECT_EQ(plain.currentCell, walked.currentCell) << f;
    }
    // A picture followed by its click action, read again, the same both ways.
    MosaDocument plain, walked;
    ASSERT_TRUE(plain.resize(3, 3));
    ASSERT_TRUE(walked.resize(3, 3));
    // Puts both documents in the state an earlier reading of a picture would leave, so that
    // openurl has to fill the click fields.
    plain.setCellAction({1, 1}, {"drawsrc", "p.jpg", "10", "", ""});
    walked.setCellAction({1, 1}, {"drawsrc", "p.jpg", "10", "", ""});
    plain.setFunctionText({1, 1}, u"openurl(big.jpg)");
    walked.setFunctionText({1, 1}, u"!openurl(big.jpg)");
    ASSERT_TRUE(ReadFunctions(plain, texts));
    ASSERT_TRUE(ReadFunctions(walked, texts));
    EXPECT_EQ(plain.cellAction({1, 1}).clickArg, walked.cellAction({1, 1}).clickArg);
    // The comparison of arguments would also hold if neither way had recorded a click; this rules
    // that out for the plain one.
    EXPECT_EQ(plain.cellAction({1, 1}).clickName, "openurl");
}

TEST(CellFunctionsStore, ReadingOverOldActionsNeverLosesItsPlace) {
    // Every action replaced frees space, enough to make the store want compacting
    // while the functions are still being read from it.
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 301));
    const QString target = QString(200, u'x');
    for (int r = 1; r <= 300; ++r) {
        doc.setFunctionText({1, r}, QStringLiteral("openurl(%1%2)").arg(target).arg(r));
        // An old argument of 1000 characters gives way to one of at most 203, the 200 of target
        // and up to three digits, so every one of the 300 cells frees space.
        doc.setCellAction({1, r}, {"openurl", QString(1000, u'y'), "", "", ""});
    }
    const std::size_t before = doc.storeBytes();
    ASSERT_TRUE(ReadFunctions(doc, FunctionTexts()));
    // The row number at the end makes each argument unique, so a text picked up from another
    // cell's place would show.
    for (int r = 1; r <= 300; ++r) EXPECT_EQ(doc.cellAction({1, r}).actionArg1, target + QString::number(r));
    EXPECT_LT(doc.storeBytes(), before);  // and the space is given back afterwards
}

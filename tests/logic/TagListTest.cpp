/*
 * Checks two helpers of the text mode: the list of tags that a key shows and hides, and the
 * editing commands that choose their target and prepare pasted text. TagList reads tegs.txt from
 * the program folder each time it is shown, and stays hidden when that fails. The editing
 * functions depend only on their arguments, so they are tested with plain tables of cases.
 */
#include "support/TestSupport.h"
#include "textmode/EditCommands.h"
#include "textmode/TagList.h"

#include <gtest/gtest.h>

using editcommands::Focus;
using editcommands::Target;

TEST(TagList, F6ShowsTheFilesCurrentLinesAndHidesOnTheSecondPress) {
    Sandbox box;
    const QString dir = box.programDir();
    writeBytes(dir + "tegs.txt", "<p></p>\r\n<br>\r\n");
    TagList list;
    ASSERT_TRUE(list.toggle(dir, false));
    EXPECT_TRUE(list.isShown());
    EXPECT_EQ(list.tags(), QStringList({"<p></p>", "<br>"}));
    EXPECT_EQ(list.tagAt(1), "<br>");
    // An index past the last tag gives an empty string, so a caller need not check the range
    // first.
    EXPECT_EQ(list.tagAt(2), "");
    ASSERT_TRUE(list.toggle(dir, false));
    EXPECT_FALSE(list.isShown());
    // Shown again, it holds what the file holds now (here in Windows-1251).
    writeBytes(dir + "tegs.txt", "<b></b>\n\xe0\xe1\xe2\n");
    // The bytes E0 E1 E2 do not form valid UTF-8, so the file has to be read as Windows-1251 to
    // give these letters. The old tags must be replaced and not added to.
    ASSERT_TRUE(list.toggle(dir, false));
    EXPECT_EQ(list.tags(), QStringList({"<b></b>", QStringLiteral("абв")}));
}

TEST(TagList, AMissingFileKeepsTheListHiddenWithAMessage) {
    Sandbox box;
    TagList list;
    // No tegs.txt was written to this folder. The failed status carries a message naming the file,
    // and the list does not open empty.
    const Status s = list.toggle(box.programDir(), false);
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.message().contains("tegs.txt")) << s.message().toStdString();
    EXPECT_FALSE(list.isShown());
}

TEST(TagList, ThePlainLayoutReadsNoFile) {
    Sandbox box;
    // The file exists and has a tag, so the empty list below proves that the plain layout does not
    // read it.
    writeBytes(box.programDir() + "tegs.txt", "<p></p>\r\n");
    TagList list;
    ASSERT_TRUE(list.toggle(box.programDir(), true));
    EXPECT_TRUE(list.isShown());
    EXPECT_TRUE(list.tags().isEmpty());
}

TEST(EditCommands, TargetFollowsTheFocusFirstAndThenTheDocument) {
    // A focused line field wins over every document kind tried here, and the cell editor wins over
    // its table. Only when the document itself has the focus does its kind decide, and a graphic
    // then has no target at all.
    struct Case {
        const char* docKind;
        Focus focus;
        Target target;
    } cases[] = {
        {"text", Focus::Document, Target::TextEditor},   {"mosa", Focus::Document, Target::Table},
        {"hex", Focus::Document, Target::Hex},           {"graphic", Focus::Document, Target::None},
        {"mosa", Focus::CellEditor, Target::CellEditor}, {"text", Focus::LineField, Target::LineField},
        {"mosa", Focus::LineField, Target::LineField},   {"hex", Focus::LineField, Target::LineField},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editcommands::targetFor(QLatin1String(c.docKind), c.focus), c.target) << c.docKind;
}

TEST(EditCommands, PastedTextFollowsTheCaseMode) {
    // "Ab" raises only the first character of the whole text and lowers the rest, so the second
    // word stays small: "Hello world". The Deseret letter takes two code units and must be raised
    // as one character; raising the first unit alone would leave it unchanged.
    struct Case {
        const char* mode;
        QString clipboard;
        QString pasted;
    } cases[] = {
        {"Aa", "hELLO wORLD", "hELLO wORLD"},
        {"AB", "hELLO wORLD", "HELLO WORLD"},
        {"ab", "hELLO wORLD", "hello world"},
        {"Ab", "hELLO wORLD", "Hello world"},
        {"Ab", QStringLiteral("пРИВЕТ мИР"), QStringLiteral("Привет мир")},
        {"AB", QStringLiteral("ёлка"), QStringLiteral("ЁЛКА")},
        {"Ab", QStringLiteral("\U0001043Cabc"), QStringLiteral("\U00010414abc")},  // Deseret: two code units
        {"Ab", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editcommands::pastedText(c.clipboard, QLatin1String(c.mode), "\n"), c.pasted) << c.mode;
}

TEST(EditCommands, PastedLinesTakeTheEditorsLineEnds) {
    // CR LF counts as one break, and a lone CR or LF as one each, so no empty lines appear. The
    // break at the end of the text is kept.
    EXPECT_EQ(editcommands::pastedText("aB\r\ncD\rEf\n", "ab", "\r\n"), "ab\r\ncd\r\nef\r\n");
    EXPECT_EQ(editcommands::pastedText("aB\r\ncD", "AB", "\n"), "AB\nCD");
    // "Aa" leaves the letters alone, but the line ends are still converted.
    EXPECT_EQ(editcommands::pastedText("x\ny", "Aa", "\r"), "x\ry");
}

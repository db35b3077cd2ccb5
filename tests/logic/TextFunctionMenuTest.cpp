/*
 * Checks the path from a menu entry to its effect on the text. chooserPage gives the entries of a
 * list, and chooseEntry turns a list and one of its entries into a step that opens another list,
 * runs a function or does nothing. runTextFunction then takes the text, the selection and the
 * surroundings as plain input, and answers with a target, the new text or an error, so no editor
 * is needed here. spliceBetween and savePicture are checked on their own, the latter with real
 * files in a sandbox.
 */
#include "support/TestSupport.h"
#include "textmode/TextFunctionMenu.h"
#include "textmode/TextFunctionRun.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace textfn;

// Entries are matched by their visible wording, so rewording one on a page without chooseEntry
// following breaks the menu. An unknown entry gives a Nothing step rather than an error.
TEST(TextFunctionMenu, ListsLeadToEachOtherAndBack) {
    EXPECT_EQ(
        chooserPage(ChooserList::Functions).entries,
        QStringList({QStringLiteral("Translations"), QStringLiteral("System"), QStringLiteral("Other")}));
    struct Case {
        ChooserList from;
        const char* entry;
        ChooserList to;
        const char* word;
        const char* title;
    };
    const Case cases[] = {
        {ChooserList::Functions, "Translations", ChooserList::Translations, "addfun",
         "Choose a type of translation"},
        {ChooserList::Functions, "System", ChooserList::System, "addfun", "Choose system function"},
        {ChooserList::Functions, "Other", ChooserList::Other, "addfun", "Choose function"},
        {ChooserList::Other, "< Back", ChooserList::Functions, "addfun",
         "Choose a type of additional function"},
        {ChooserList::Translations, "Enciphering", ChooserList::Enciphering, "enciphering",
         "Choose a type of enciphering"},
        {ChooserList::Translations, "De enciphering", ChooserList::Deciphering, "enciphering",
         "Choose a type of de enciphering"},
        {ChooserList::Translations, "Choose the coding", ChooserList::Coding, "ccoding",
         "To change the coding"},
    };
    for (const Case& c : cases) {
        const ChooserStep step = chooseEntry(c.from, QString::fromUtf8(c.entry));
        // The kind is asserted first because step.list is only worth comparing when the step opens
        // a list.
        ASSERT_EQ(step.kind, ChooserStep::ShowList) << c.entry;
        EXPECT_EQ(step.list, c.to) << c.entry;
        const ChooserPage page = chooserPage(step.list);
        EXPECT_EQ(page.word, QString::fromUtf8(c.word)) << c.entry;
        EXPECT_EQ(page.title, QString::fromUtf8(c.title)) << c.entry;
    }
    // Every sub-list of the menu starts with the way back.
    for (ChooserList l : {ChooserList::Translations, ChooserList::System, ChooserList::Other})
        EXPECT_EQ(chooserPage(l).entries.first(), kBackEntry);
    // The sizes count the way back too: 7 here is that entry, three sub-lists and three functions.
    // A function added to a page changes both this size and the sum in the next test.
    EXPECT_EQ(chooserPage(ChooserList::Translations).entries.size(), 7);
    EXPECT_EQ(chooserPage(ChooserList::System).entries.size(), 5);
    EXPECT_EQ(chooserPage(ChooserList::Other).entries.size(), 9);
    EXPECT_EQ(chooseEntry(ChooserList::Functions, QStringLiteral("nonsense")).kind, ChooserStep::Nothing);
}

TEST(TextFunctionMenu, EveryEntryRunsItsFunctionAndClosesAsItShould) {
    // The number conversions and the code pages leave the chooser up; the rest close it.
    struct Case {
        ChooserList list;
        TextFunction function;
        bool closes;
    };
    // The entries are collected from the pages themselves, so a new function is checked for
    // closing without being named here. Steps that only open a list are left out.
    QList<Case> ran;
    for (ChooserList l : {ChooserList::Translations, ChooserList::System, ChooserList::Other,
                          ChooserList::Enciphering, ChooserList::Deciphering, ChooserList::Coding}) {
        for (const QString& entry : chooserPage(l).entries) {
            const ChooserStep step = chooseEntry(l, entry);
            if (step.kind == ChooserStep::Run) ran.append({l, step.function, step.closes});
        }
    }
    // One number for each list in the order of the loop above, 24 in all.
    EXPECT_EQ(ran.size(), 3 + 4 + 8 + 2 + 1 + 6);
    for (const Case& c : ran) {
        const bool staysUp = c.function == TextFunction::HexToInteger ||
                             c.function == TextFunction::RomanNumber ||
                             c.function == TextFunction::ConvertCodePage;
        EXPECT_EQ(c.closes, !staysUp) << int(c.function);
    }
    const ChooserStep koi = chooseEntry(ChooserList::Coding, QStringLiteral("KOI8-R"));
    EXPECT_EQ(koi.codePage, QStringLiteral("KOI8-R"));
    EXPECT_TRUE(isChooserWord(QStringLiteral("ccoding")));
    EXPECT_FALSE(isChooserWord(QStringLiteral("newfile")));
}

TEST(TextFunctionRun, TargetsTheWholeTextOrTheSelection) {
    // One input is reused and changed from step to step, so the order matters: the selection set
    // below stays set for all the later calls.
    TextFunctionInput in;
    in.text = QStringLiteral("мир\nAbc");
    in.lineBreak = QStringLiteral("\r\n");
    in.systemDir = QStringLiteral("/home/u/.config");
    in.programs = [] { return QStringList{QStringLiteral("bash"), QStringLiteral("quillbox")}; };
    in.cipherKey = cipherKeyBytes(QStringLiteral("ключ"));

    TextFunctionOutput out = runTextFunction(TextFunction::UpperCase, in);
    EXPECT_EQ(out.target, TextFunctionOutput::Nothing);  // nothing selected
    in.selection = QStringLiteral("мир");
    out = runTextFunction(TextFunction::UpperCase, in);
    EXPECT_EQ(out.target, TextFunctionOutput::Selection);
    EXPECT_EQ(out.text, QStringLiteral("МИР"));

    // The directory goes straight onto the end of the text with no line break, and the selection
    // "мир" plays no part.
    out = runTextFunction(TextFunction::SystemDirectory, in);
    EXPECT_EQ(out.text, QStringLiteral("мир\nAbc/home/u/.config"));
    // The text does not end in a line break, so one is put in before the first program. Added
    // lines use in.lineBreak, "\r\n", while the "\n" already in the text is left alone.
    out = runTextFunction(TextFunction::RunningPrograms, in);
    EXPECT_EQ(out.text, QStringLiteral("мир\nAbc\r\nbash\r\nquillbox\r\n"));

    out = runTextFunction(TextFunction::EncipherAddition, in);
    ASSERT_EQ(out.target, TextFunctionOutput::WholeText);
    // The enciphered text becomes the next input, so deciphering with the same key must give back
    // the original, line break included.
    in.text = out.text;
    EXPECT_EQ(runTextFunction(TextFunction::DecipherAddition, in).text, QStringLiteral("мир\nAbc"));
    // An empty key leaves nothing to add, and the result is no change at all instead of an
    // unchanged whole text.
    in.cipherKey.clear();
    EXPECT_EQ(runTextFunction(TextFunction::EncipherAddition, in).target, TextFunctionOutput::Nothing);

    in.text = QStringLiteral("zz");
    out = runTextFunction(TextFunction::HexToInteger, in);
    EXPECT_EQ(out.target, TextFunctionOutput::Nothing);
    EXPECT_EQ(out.error, QStringLiteral("'zz' is not a valid integer value"));
    in.text = QStringLiteral("1994");
    EXPECT_EQ(runTextFunction(TextFunction::RomanNumber, in).text, QStringLiteral("MCMXCIV"));
}

// Start and removed count bytes of UTF-8, not characters. The common beginning is taken first, and
// the common end may not reach back into it: "hello world" keeps "hello " and then "world", which
// leaves "there " to insert at 6. Equal texts give an empty splice at the end.
TEST(TextFunctionRun, SpliceReplacesOnlyWhatChanged) {
    struct Case {
        const char* before;
        const char* after;
        qsizetype start;
        qsizetype removed;
        const char* inserted;
    };
    const Case cases[] = {
        {"abc", "abcdef", 3, 0, "def"},
        {"abc", "abc", 3, 0, ""},
        {"hello world", "hello there world", 6, 0, "there "},
        {"", "x", 0, 0, "x"},
        {"xyz", "", 0, 3, ""},
        // "ж" (D0 B6) and "з" (D0 B7) share their first byte: the whole character is replaced.
        {"ж", "з", 0, 2, "з"},
        {"aжb", "aзb", 1, 2, "з"},
        // "ё" (D1 91) and "ё" are the same character at the end.
        {"аё", "бё", 0, 2, "б"},
    };
    for (const Case& c : cases) {
        const QByteArray before(c.before), after(c.after);
        const ByteSplice s = spliceBetween(before, after);
        EXPECT_EQ(s.start, c.start) << c.before << " -> " << c.after;
        EXPECT_EQ(s.removed, c.removed) << c.before << " -> " << c.after;
        EXPECT_EQ(s.inserted, QByteArray(c.inserted)) << c.before << " -> " << c.after;
        // The rule behind all the cases: putting the splice into the old bytes gives exactly the
        // new ones. The replacement works on a copy because QByteArray::replace changes its
        // object.
        EXPECT_EQ(QByteArray(before).replace(s.start, s.removed, s.inserted), after);
    }
}

TEST(TextFunctionRun, SavesThePicture) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("note.txt.bmp"));
    // A file already at the path must be replaced, not cause a failure. Were "old" left in place,
    // the image below would not load and its size would be wrong.
    writeBytes(path, "old");
    ASSERT_TRUE(savePicture(QStringLiteral("Hi\nyou"), 10, path));
    const QImage picture(path);
    // The width is the one asked for; the height is the two lines of text plus two more rows.
    EXPECT_EQ(picture.size(), QSize(10, 4));
    // The folder does not exist, so saving fails, and the message has to name the file.
    const Status failed = savePicture(QStringLiteral("x"), 5, box.path(QStringLiteral("missing/dir/p.bmp")));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.message().contains(QStringLiteral("p.bmp")));
}

/*
 * Checks the editor's settings from the stored file to the menu and back, and the rules for
 * gestures and the gutter. Reading turns the [Editor] section into an EditorSettings, from which
 * the menu marks and gutter labels are worked out; menu commands and the value chooser change the
 * settings and, for some of them, write the key. Several tests start a second shell on the same
 * environment to see what survives a restart. Others use a RecordingApp, whose list of calls shows
 * whether a choice touched the document.
 */
#include "app/CommandIds.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"
#include "textmode/EditorGestures.h"
#include "textmode/EditorOptions.h"
#include "textmode/EditorSettings.h"
#include "textmode/FileInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Puts the menu marks into a map, so that a test can look a command up by name. The highlighter is
// passed on its own because it is not part of the settings.
std::map<QString, bool> marksOf(const EditorSettings& s, const QString& highlighter = "Links") {
    std::map<QString, bool> marks;
    for (const auto& [command, checked] : editorMenuMarks(s, highlighter))
        marks[QLatin1String(command)] = checked;
    return marks;
}

// Names come out in the sorted order of the map, not in menu order, so an expected list with more
// than one item has to be sorted too.
QStringList checkedItems(const EditorSettings& s, const QString& highlighter = "Links") {
    QStringList on;
    for (const auto& [command, checked] : marksOf(s, highlighter))
        if (checked) on << command;
    return on;
}

// Writes the whole file anew at each call, so no key is left over from the case before.
EditorSettings readWith(const Sandbox& box, const QByteArray& editorSection) {
    const QString path = box.path("options.ini");
    writeBytes(path, "[Window]\r\nMax=off\r\n[Editor]\r\n" + editorSection);
    return readEditorSettings(ProfileFile(path));
}

}  // namespace

TEST(EditorSettings, AFreshSettingsFileGivesEveryDefault) {
    Sandbox box;
    // There is no [Editor] section at all, so each value below is a default and none is read.
    writeBytes(box.path("options.ini"), "[Window]\r\nMax=off\r\n");
    const EditorSettings s = readEditorSettings(ProfileFile(box.path("options.ini")));
    EXPECT_EQ(s.lineSpacing, 5);
    EXPECT_EQ(s.gutterDigits, 4);
    EXPECT_TRUE(s.numberLine);
    EXPECT_FALSE(s.leadingZeros);
    EXPECT_FALSE(s.zeroStart);
    EXPECT_EQ(s.leftOffset, 0);
    EXPECT_EQ(s.rightOffset, 0);
    EXPECT_EQ(s.insertCaret, CaretShape::VerticalLine);
    EXPECT_TRUE(s.autoCorrect);
    EXPECT_TRUE(s.border);
    EXPECT_FALSE(s.border3D);
    EXPECT_EQ(s.background, 16382457u);
    // No stored colour is kept apart from any real colour by an empty optional.
    EXPECT_FALSE(s.textColor.has_value());
    EXPECT_EQ(s.textSize, 8);
    EXPECT_FALSE(s.bold);
    QStringList expected = {cmd::AutoCorrect,       cmd::CaretVerticalLine, cmd::GutterDigits4,
                            cmd::GutterLeftOffset0, cmd::GutterNumberLine,  cmd::GutterRightOffset0,
                            cmd::HighlighterLinks,  cmd::LineSpacing5};
    // checkedItems() returns its names sorted; the list above is grouped for reading.
    expected.sort();
    EXPECT_EQ(checkedItems(s), expected);
}

TEST(EditorSettings, EachStoredKeyIsAppliedAndMarkedInTheMenu) {
    struct Case {
        const char* line;      // as stored in [Editor]
        const char* marked;    // the menu item checked for it, or nullptr
        const char* unmarked;  // its default sibling, now unchecked, or nullptr
        // Checks the value itself. The menu marks alone would not do, since some settings have no
        // item to look at.
        std::function<bool(const EditorSettings&)> applied;
    };
    // Unusable values are not all treated alike. A line spacing of 9 or "abc" falls back to 5 and
    // an unknown caret to the vertical line, a text size of 100000 is held at 144, but a gutter of
    // 7 is kept although no menu item stands for it. Some keys are taken in two spellings, such as
    // Zerostart and ZeroStart.
    const Case cases[] = {
        {"LineSpacing=3", cmd::LineSpacing3, cmd::LineSpacing5, [](auto& s) { return s.lineSpacing == 3; }},
        {"LineSpacing=abc", cmd::LineSpacing5, nullptr, [](auto& s) { return s.lineSpacing == 5; }},
        {"LineSpacing=9", cmd::LineSpacing5, nullptr, [](auto& s) { return s.lineSpacing == 5; }},
        {"Gutter=2", cmd::GutterDigits2, cmd::GutterDigits4, [](auto& s) { return s.gutterDigits == 2; }},
        {"Gutter=7", nullptr, cmd::GutterDigits4, [](auto& s) { return s.gutterDigits == 7; }},
        {"Leadingzeros=1", cmd::GutterLeadingZeros, nullptr, [](auto& s) { return s.leadingZeros; }},
        {"LeftOffset=1", cmd::GutterLeftOffset1, cmd::GutterLeftOffset0,
         [](auto& s) { return s.leftOffset == 1; }},
        {"RightOffset=1", cmd::GutterRightOffset1, cmd::GutterRightOffset0,
         [](auto& s) { return s.rightOffset == 1; }},
        {"NumberLine=0", nullptr, cmd::GutterNumberLine, [](auto& s) { return !s.numberLine; }},
        {"Zerostart=1", cmd::GutterZeroStart, nullptr, [](auto& s) { return s.zeroStart; }},
        {"ZeroStart=1", cmd::GutterZeroStart, nullptr, [](auto& s) { return s.zeroStart; }},
        {"InsertCaret=HalfBlock", cmd::CaretHalfBlock, cmd::CaretVerticalLine,
         [](auto& s) { return s.insertCaret == CaretShape::HalfBlock; }},
        {"InsertCaret=Horizontalline", cmd::CaretHorizontalLine, cmd::CaretVerticalLine,
         [](auto& s) { return s.insertCaret == CaretShape::HorizontalLine; }},
        {"InsertCaret=Sideways", cmd::CaretVerticalLine, nullptr,
         [](auto& s) { return s.insertCaret == CaretShape::VerticalLine; }},
        {"AutoCorrect=0", nullptr, cmd::AutoCorrect, [](auto& s) { return !s.autoCorrect; }},
        {"BorderStyle=None", nullptr, nullptr, [](auto& s) { return !s.border; }},
        {"BorderD=True", nullptr, nullptr, [](auto& s) { return s.border3D; }},
        {"Colorfon=255", nullptr, nullptr, [](auto& s) { return s.background == 255u; }},
        {"Colortext=$00FF00", nullptr, nullptr, [](auto& s) { return s.textColor == 0xFF00u; }},
        {"Textsize=12", nullptr, nullptr, [](auto& s) { return s.textSize == 12; }},
        {"Textsize=100000", nullptr, nullptr, [](auto& s) { return s.textSize == 144; }},
        {"TextStyle=Bold", nullptr, nullptr, [](auto& s) { return s.bold; }},
        {"Textstyle=Normal", nullptr, nullptr, [](auto& s) { return !s.bold; }},
    };
    Sandbox box;
    for (const Case& c : cases) {
        const EditorSettings s = readWith(box, QByteArray(c.line) + "\r\n");
        EXPECT_TRUE(c.applied(s)) << c.line;
        const auto marks = marksOf(s);
        if (c.marked) {
            // at() throws for a command that is missing from the menu, so a missing item cannot
            // pass as an unchecked one.
            EXPECT_TRUE(marks.at(c.marked)) << c.line;
        }
        if (c.unmarked) {
            EXPECT_FALSE(marks.at(c.unmarked)) << c.line;
        }
    }
}

TEST(EditorSettings, MenuItemsWriteTheirKeyAtOnceAndARestartRestoresThem) {
    struct Case {
        const char* command;
        const char* key;
        const char* stored;
    };
    // The switches are run once each from their defaults: the number line is on at first, so its
    // command stores 0, while leading zeros are off and store 1.
    const Case cases[] = {
        {cmd::LineSpacing2, "LineSpacing", "2"},        {cmd::GutterDigits5, "Gutter", "5"},
        {cmd::GutterLeadingZeros, "Leadingzeros", "1"}, {cmd::GutterLeftOffset1, "LeftOffset", "1"},
        {cmd::GutterRightOffset1, "RightOffset", "1"},  {cmd::GutterNumberLine, "NumberLine", "0"},
        {cmd::GutterZeroStart, "ZeroStart", "1"},       {cmd::CaretHalfBlock, "InsertCaret", "HalfBlock"},
    };
    StartedShell s;
    const ProfileFile options(s.shell.state().programDir + "options.ini");
    for (const Case& c : cases) {
        ASSERT_TRUE(s.shell.commands.run(QLatin1String(c.command))) << c.command;
        // Read straight after each command, with the shell still running, so a key written at exit
        // would be too late.
        EXPECT_EQ(options.readString("Editor", c.key), c.stored) << c.command;
    }
    const EditorSettings chosen = s.shell.editorOptions.settings;
    // The caret shapes exclude each other: choosing one must take the mark off the default.
    EXPECT_EQ(checkedItems(chosen).filter("Caret"), QStringList{cmd::CaretHalfBlock});

    Shell again;
    // Starts on the same environment, and so on the same options file. All settings are compared
    // at once, which also catches a command that changed a second value by mistake.
    again.start({}, s.box.environment());
    EXPECT_EQ(again.editorOptions.settings, chosen);
}

TEST(EditorSettings, HighlighterAndAutoCorrectChoicesAreNotStored) {
    StartedShell s;
    const QString path = s.shell.state().programDir + "options.ini";
    // The whole file is compared byte by byte, so any key written by these commands would be
    // noticed, whatever its name.
    const QByteArray before = readBytes(path);
    s.shell.commands.run(cmd::HighlighterPHP);
    s.shell.commands.run(cmd::HighlighterHTML);
    // AutoCorrect is on at first, so running its command once turns it off for this shell; the
    // second shell below has it on again.
    s.shell.commands.run(cmd::AutoCorrect);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(s.shell.view().highlighter, "HTML");
    EXPECT_EQ(checkedItems(s.shell.editorOptions.settings, s.shell.view().highlighter).filter("Highlighter"),
              QStringList{cmd::HighlighterHTML});
    EXPECT_FALSE(s.shell.editorOptions.settings.autoCorrect);

    Shell again;
    again.start({}, s.box.environment());
    EXPECT_EQ(again.view().highlighter, "Links");
    EXPECT_TRUE(again.editorOptions.settings.autoCorrect);
}

TEST(EditorSettings, EachFileTypeChoosesItsHighlighter) {
    struct Case {
        const char* name;
        const char* highlighter;
    };
    // In order: a type without a highlighter of its own keeps the one before it.
    const Case cases[] = {
        {"a.htm", "HTML"}, {"a.txt", "Links"},  {"a.bat", "Bat"},    {"a.ini", "Bat"},  {"a.pas", "Pascal"},
        {"a.dfm", "Dfm"},  {"a.vorn", "Links"}, {"a.shtml", "HTML"}, {"a.~dfm", "Dfm"}, {"a.dpr", "Dfm"},
    };
    // One shell opens the whole list, because the highlighter can carry over from the file before.
    // Reordering the cases can change what is expected of them.
    StartedShell s;
    // With the ini editor on, a.ini would go to that editor and not be opened as text.
    s.shell.appState.iniEditorOn = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(s.shell.files.OpenSelectedFile(s.file(c.name, "text\n"))) << c.name;
        EXPECT_EQ(s.shell.view().highlighter, c.highlighter) << c.name;
    }
}

TEST(EditorGestures, StrokesAreToldApartInTheirOrder) {
    struct Case {
        QPoint move;
        EditorStroke expected;
    };
    // A stroke counts once it is longer than 100: -100 upward is still the menu, -101 opens the
    // panel. Up wins over left when both are long enough, and closing needs both right and down
    // past the limit, so (101, 100) falls back to the menu.
    const Case cases[] = {
        {{80, -150}, EditorStroke::OpenPanel},
        {{-150, 20}, EditorStroke::Back},
        {{120, 120}, EditorStroke::CloseWindow},
        {{50, 50}, EditorStroke::Menu},
        {{0, -100}, EditorStroke::Menu},
        {{0, -101}, EditorStroke::OpenPanel},
        {{-150, -150}, EditorStroke::OpenPanel},
        {{101, 100}, EditorStroke::Menu},
        {{0, 0}, EditorStroke::Menu},
    };
    // Starts away from the origin, so that a mix-up of position and movement would show.
    const QPoint start(300, 300);
    for (const Case& c : cases)
        EXPECT_EQ(classifyStroke(start, start + c.move), c.expected) << c.move.x() << "," << c.move.y();
    // The two values sit on either side of the gutter's edge: 24 is still inside, 25 is not.
    EXPECT_TRUE(pressInGutter(24));
    EXPECT_FALSE(pressInGutter(25));
}

TEST(EditorGestures, TheGutterHandleSnapsToThreePlaces) {
    const std::pair<int, GutterHandleSnap> cases[] = {
        {-5, {15, 2}}, {0, {15, 2}},  {14, {15, 2}}, {15, {15, 2}},  {16, {30, 3}},
        {29, {30, 3}}, {30, {30, 3}}, {31, {45, 4}}, {200, {45, 4}},
    };
    // Distances up to 15, negative ones included, give two digits, 16 to 30 give three, and
    // anything beyond gives four, however far the handle was dragged.
    for (const auto& [distance, snap] : cases) {
        EXPECT_EQ(snapGutterHandle(distance).offset, snap.offset) << distance;
        EXPECT_EQ(snapGutterHandle(distance).digits, snap.digits) << distance;
    }
    StartedShell s;
    // The drop returns the place the handle snaps to, not the digits; those go into the settings
    // and the options file. The file holds 3 at the end because the last drop was at 30.
    EXPECT_EQ(s.shell.editorOptions.dropGutterHandle(31), 45);
    EXPECT_EQ(s.shell.editorOptions.settings.gutterDigits, 4);
    EXPECT_EQ(s.shell.editorOptions.dropGutterHandle(30), 30);
    EXPECT_EQ(ProfileFile(s.shell.state().programDir + "options.ini").readString("Editor", "Gutter"), "3");
}

TEST(EditorSettings, GutterLabelsFollowTheNumberingSettings) {
    EditorSettings s;
    s.gutterDigits = 4;
    // The line index counts from zero, so index 6 is the seventh line. Starting at zero shows the
    // index as it is.
    EXPECT_EQ(gutterLineLabel(s, 6), "7");
    s.leadingZeros = true;
    EXPECT_EQ(gutterLineLabel(s, 6), "0007");
    s.zeroStart = true;
    EXPECT_EQ(gutterLineLabel(s, 6), "0006");
    // Zero start is still on from above, so the label is the index itself and not 12346.
    EXPECT_EQ(gutterLineLabel(s, 12345), "12345");  // more lines than digits: nothing is cut
    s.numberLine = false;
    EXPECT_EQ(gutterLineLabel(s, 6), "");
}

// The gutter makes room for the largest number it shows, however few digits the
// settings ask for: a text of 1,452,374 lines needs seven.
TEST(EditorSettings, TheGutterHasRoomForTheLargestLineNumber) {
    struct Case {
        int digits;
        bool zeroStart;
        int lines;
        int expected;
    };
    // Starting at zero makes the last label one smaller: 1000 lines end at 999 and need three
    // digits, 1001 lines end at 1000 and need four. An empty text or a setting of 0 still leaves
    // room for one digit, and the largest int must be counted without overflowing.
    const Case cases[] = {
        {4, false, 10, 4},     {4, false, 9999, 4},  {4, false, 10000, 5},     {4, false, 1452374, 7},
        {2, false, 100, 3},    {3, true, 1000, 3},   {3, true, 1001, 4},       {1, false, 0, 1},
        {5, false, 1, 5},      {0, false, 7, 1},     {4, false, 2147483647, 10},
    };
    for (const Case& c : cases) {
        EditorSettings s;
        s.gutterDigits = c.digits;
        s.zeroStart = c.zeroStart;
        EXPECT_EQ(gutterDigitsFor(s, c.lines), c.expected) << c.digits << " digits, " << c.lines << " lines";
        // Never fewer than the label of the last line has.
        if (c.lines > 0) {
            // Ties the width to the label function, so that the two cannot drift apart. An empty
            // text has no last line and is left out.
            EXPECT_GE(gutterDigitsFor(s, c.lines), gutterLineLabel(s, c.lines - 1).size());
        }
    }
}

TEST(EditorSettings, TheValueChooserWithTheEditorAsTargetChangesTheEditor) {
    Sandbox box;
    RecordingApp app;
    // The options file has to be in place before load() reads it.
    app.appSettings.options = ProfileFile(box.path("options.ini"));
    EditorOptions options(app);
    options.load();
    ASSERT_TRUE(options.applyChoice("textsize", "12"));
    EXPECT_EQ(options.settings.textSize, 12);
    EXPECT_EQ(app.appSettings.options.readString("Editor", "Textsize"), "12");
    // Choosing a size writes the style key as well, so the file holds both.
    EXPECT_EQ(app.appSettings.options.readString("Editor", "TextStyle"), "Normal");
    ASSERT_TRUE(options.applyChoice("fontstyle", "Bold & Italic"));
    EXPECT_TRUE(options.settings.bold && options.settings.italic && !options.settings.underline);
    // Both flags are set in the settings, while the stored word is just "Bold".
    EXPECT_EQ(app.appSettings.options.readString("Editor", "TextStyle"), "Bold");
    ASSERT_TRUE(options.applyChoice("fontstyle", "Normal"));
    EXPECT_FALSE(options.settings.bold || options.settings.italic);
    ASSERT_TRUE(options.applyChoice("colortext", "Red"));
    // Red is in the lowest byte and blue in the highest, which is why Navy below is 0x800000 and
    // not 0x000080.
    EXPECT_EQ(options.settings.textColor, 0x0000FFu);
    ASSERT_TRUE(options.applyChoice("colorfon", "Navy"));
    EXPECT_EQ(options.settings.background, 0x800000u);
    // A colour chosen here changes the settings but leaves no key in the file, unlike the text
    // size.
    EXPECT_FALSE(app.appSettings.options.hasKey("Editor", "Colortext"));
    EXPECT_TRUE(app.calls.contains("markModified"));
    // Emptied so that the check at the end sees just what the refused choices did.
    app.calls.clear();
    // An unknown colour, a size that is no number and a property the editor does not have are each
    // refused, and a refused choice must not mark the document as modified.
    EXPECT_FALSE(options.applyChoice("colortext", "Sunset"));
    EXPECT_FALSE(options.applyChoice("textsize", "big"));
    EXPECT_FALSE(options.applyChoice("fontname", "Arial"));
    EXPECT_TRUE(app.calls.isEmpty());
}

// Every property and value the File Inspector offers is one the editor takes.
TEST(EditorOptions, EveryValueTheFileInspectorOffersIsTakenByTheEditor) {
    Sandbox box;
    RecordingApp app;
    app.appSettings.options = ProfileFile(box.path("options.ini"));
    EditorOptions options(app);
    options.load();
    // Guards the loop below, which would pass without testing anything if the list were empty.
    ASSERT_EQ(fileinspector::propertyLabels().size(), 4);
    for (const QString& label : fileinspector::propertyLabels()) {
        const std::optional<QString> word = fileinspector::propertyWord(label);
        ASSERT_TRUE(word) << label.toStdString();
        const QStringList values = fileinspector::values(*word);
        EXPECT_FALSE(values.isEmpty()) << label.toStdString();
        // The values are applied one after another to the same options, so each must be taken
        // whatever was chosen before it.
        for (const QString& value : values)
            EXPECT_TRUE(options.applyChoice(*word, value))
                << word->toStdString() << " " << value.toStdString();
    }
    // The font name is refused by applyChoice, so the inspector must offer neither the property
    // nor values for it.
    EXPECT_FALSE(fileinspector::propertyWord(QStringLiteral("Font name")));
    EXPECT_TRUE(fileinspector::values(QStringLiteral("fontname")).isEmpty());
}

/*
 * Drives a started shell through opening, saving, stepping between files, cell actions and handing
 * files to another program. OpenSelectedFile chooses table or text by the extension; the tests
 * then read the outcome from the shell's state, view and status and from the fake editor's
 * contents. Saving goes through SaveDocument or CommitSaveAs and is checked against the bytes on
 * disk. Many tests run several steps on the same shell, so a later check often depends on what an
 * earlier step left behind.
 */
#include "mosa/PageScroll.h"
#include "support/TestSupport.h"

#include <QFile>
#include <functional>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A table of 3 columns and 3 rows, counting the header column and row with index 0. The texts run
// down the columns: {1,1} is Name, {1,2} Tea, {2,1} Price and {2,2} 12. Then follow one style line
// per cell, the widths 64 and 120 and the heights 24 and 24. Four blanks before AA put it into
// style slot 3.
const QByteArray kTable = "3\r\n3\r\nongrid\r\nName\r\nTea\r\nPrice\r\n12\r\n    AA\r\n\r\nAF\r\n\r\n64\r\n120\r\n24\r\n24\r\n";

// StartedShell brings the shell, the fake editor and the sandbox. googletest builds a new fixture
// for each test, so no open file or setting carries over from one test to the next.
struct OpenSaveTest : ::testing::Test, StartedShell {};

}  // namespace

TEST_F(OpenSaveTest, OpenDispatchesByTheLowerCasedExtension) {
    // The upper-case extension must still open as a table, while the title below keeps the name as
    // it is spelled.
    const QString report = file(QStringLiteral("REPORT.MOSA"), kTable);
    ASSERT_TRUE(shell.files.OpenSelectedFile(report));
    EXPECT_EQ(shell.state().docKind, "mosa");
    EXPECT_EQ(shell.state().mosaOpen, "1");
    EXPECT_TRUE(shell.view().pageArea);
    EXPECT_FALSE(shell.view().textEditor);
    EXPECT_EQ(shell.table.mosa.cellText({2, 1}), "Price");
    EXPECT_EQ(shell.status().fileType, "Mosa");
    EXPECT_EQ(shell.title, "*REPORT.MOSA ( " + report + " ) ");
    EXPECT_EQ(shell.status().status, "Status: Editing file " + report);

    struct Case { const char* name; const char* label; const char* highlighter; bool kivaItem; };
    // The order of the rows matters: setup.ini inherits its highlighter from unit.pas, and
    // data.xyz inherits both label and highlighter from setup.ini.
    const Case cases[] = {
        {"notes.txt", "TXT", "Links", true},   {"page.html", "HTML", "HTML", false},
        {"run.bat", "BAT", "Bat", false},      {"unit.pas", "PAS", "Pascal", false},
        {"setup.ini", "INI", "Pascal", false},  // ".ini" keeps the highlighter it had
        {"data.xyz", "INI", "Pascal", false},   // unknown types keep label and highlighter
    };
    // INI files open as text while the INI editor is off (as tables: IniOpenSaveTest).
    shell.state().iniEditorOn = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(shell.files.OpenSelectedFile(file(QString::fromLatin1(c.name), "text\n"))) << c.name;
        EXPECT_EQ(shell.state().docKind, "text") << c.name;
        EXPECT_TRUE(shell.view().textEditor) << c.name;
        EXPECT_FALSE(shell.view().pageArea) << c.name;
        EXPECT_EQ(shell.status().fileType, c.label) << c.name;
        EXPECT_EQ(shell.view().highlighter, c.highlighter) << c.name;
        EXPECT_EQ(shell.view().kivaConvertItem, c.kivaItem) << c.name;
    }
}

TEST_F(OpenSaveTest, TableWhoseFourthLineIsTextOpensAsATableFromThePanel) {
    // The same bytes are opened by two routes: the panel's route takes them as a table by the
    // extension, the command line takes them as text because of the fourth line.
    const QString f = file(QStringLiteral("t.mosa"), "2\r\n2\r\nongrid\r\nText\r\n\r\n64\r\n24\r\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(f));
    EXPECT_EQ(shell.state().docKind, "mosa");
    Shell fromCommandLine;
    FakeTextEditor other;
    // The editor has to be attached before start, because start opens the file and puts its text
    // there.
    fromCommandLine.text.setEditor(&other);
    fromCommandLine.start(parseStartArgs({f}), box.environment());
    EXPECT_EQ(fromCommandLine.state().docKind, "text");
    EXPECT_EQ(other.contents, "2\r\n2\r\nongrid\r\nText\r\n\r\n64\r\n24\r\n");
}

TEST_F(OpenSaveTest, ATablesTextReachesTheEditorOnlyWhenTheEditorIsShown) {
    const QString notes = file(QStringLiteral("notes.txt"), "the notes\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    const QString report = file(QStringLiteral("report.mosa"), kTable);
    ASSERT_TRUE(shell.files.OpenSelectedFile(report));
    // The page shows the table; the notes are gone from the hidden editor, and the
    // table's text is not decoded into it yet.
    EXPECT_TRUE(editor.contents.isEmpty());
    struct Route {
        const char* name;
        std::function<void(Shell&)> show;
    };
    const Route routes[] = {
        {"next mode, twice", [](Shell& s) {
             s.nextMode();
             s.nextMode();
         }},
        {"go to the text editor", [](Shell& s) { s.goToTextEditor(); }},
        {"the hex menu's text item", [](Shell& s) { s.hexTextEditorItem(); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // Each route leaves the shell in text mode with a filled editor, so the table is opened
        // again to empty it before the next one.
        ASSERT_TRUE(shell.files.OpenSelectedFile(report));
        EXPECT_TRUE(editor.contents.isEmpty());
        r.show(shell);
        EXPECT_EQ(shell.state().docKind, "text");
        // The table's text arrives with its CR LF line ends unchanged. It is plain ASCII, so
        // fromLatin1 gives the exact characters.
        EXPECT_EQ(editor.contents, QString::fromLatin1(kTable));
    }
    // Decoded as the table reader reads it: not valid UTF-8 is Windows-1251.
    QByteArray cyrillic = kTable;
    // C5 announces a two-byte UTF-8 character, but E6 cannot be its second byte, so the file is
    // not valid UTF-8. In Windows-1251 the two bytes are the letters Еж.
    cyrillic.replace("Tea", "\xC5\xE6");
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("cyrillic.mosa"), cyrillic)));
    EXPECT_EQ(shell.table.mosa.cellText({1, 2}), QStringLiteral("Еж"));
    shell.goToTextEditor();
    EXPECT_TRUE(editor.contents.contains(QStringLiteral("\nЕж\r"))) << editor.contents.toStdString();
    EXPECT_EQ(shell.text.textFormat.encoding, "windows-1251");
}

TEST_F(OpenSaveTest, BrokenTableIsReportedAndTheTextStaysAsItWas) {
    const QString text = file(QStringLiteral("notes.txt"), "my notes");
    ASSERT_TRUE(shell.files.OpenSelectedFile(text));
    // The second line should be a number, so reading stops there. The failure must come before any
    // state changes: kind, text and current file still belong to notes.txt.
    const QString f = file(QStringLiteral("bad.mosa"), "3\r\nx\r\n");
    const Status s = shell.files.OpenSelectedFile(f);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains("line 2"));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(editor.contents, "my notes");
    EXPECT_EQ(shell.state().currentFile, text);
}

TEST_F(OpenSaveTest, SaveRules) {
    const QString table = file(QStringLiteral("t.mosa"), kTable);
    ASSERT_TRUE(shell.files.OpenSelectedFile(table));
    // Cell {1,2} held Tea, so finding Coffee in the file proves that the edit was written.
    shell.table.mosa.setCellText({1, 2}, u"Coffee");
    shell.markModified();
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_TRUE(readBytes(table).contains("Coffee"));
    EXPECT_EQ(shell.state().modified, 0);

    // An unchanged text writes nothing but still disables Save.
    const QString text = file(QStringLiteral("a.txt"), "abc");
    ASSERT_TRUE(shell.files.OpenSelectedFile(text));
    // The fake editor's text is changed without markModified. The file keeps "abc", so
    // SaveDocument goes by the modified flag and does not compare texts.
    editor.contents = QStringLiteral("changed behind the editor's back");
    // Switched on by hand so that the check below can only pass if SaveDocument switches it off.
    shell.view().saveEnabled = true;
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(text), "abc");
    EXPECT_FALSE(shell.view().saveEnabled);
}

TEST_F(OpenSaveTest, SaveAsAsksBeforeOverwritingAndThenWrites) {
    const QString text = file(QStringLiteral("a.txt"), "abc");
    ASSERT_TRUE(shell.files.OpenSelectedFile(text));
    const QString existing = file(QStringLiteral("b.pas"), "old");
    // Success with the value false means that nothing was written and the overwrite question is
    // up. Passing true as the second argument is the confirmed answer.
    Result<bool> r = shell.files.CommitSaveAs(existing, false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.value());
    EXPECT_EQ(shell.state().overlay, "wantoverwrite");
    EXPECT_EQ(readBytes(existing), "old");
    r = shell.files.CommitSaveAs(existing, true);
    // The result is tested before its value is read, because a failed one carries an error
    // instead.
    ASSERT_TRUE(r && r.value());
    EXPECT_EQ(readBytes(existing), "abc");
    EXPECT_EQ(shell.state().currentFile, existing);
    EXPECT_EQ(shell.status().fileType, "PAS");

    // No extension in text mode gives ".txt".
    r = shell.files.CommitSaveAs(box.path(QStringLiteral("docs/plain")), false);
    ASSERT_TRUE(r && r.value());
    EXPECT_EQ(shell.state().currentFile, box.path(QStringLiteral("docs/plain.txt")));
}

TEST_F(OpenSaveTest, TableSaveAsMosaAndBitmap) {
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("t.mosa"), kTable)));
    const QString copy = box.path(QStringLiteral("docs/copy.mosa"));
    // The extension picks the format: .mosa writes the table and moves the document to the new
    // file, .bmp only draws a picture, and an unknown one fails.
    ASSERT_TRUE(shell.files.CommitSaveAs(copy, false).value());
    EXPECT_EQ(shell.state().currentFile, copy);
    EXPECT_TRUE(readBytes(copy).startsWith("3\r\n3\r\nongrid\r\nName\r\n"));
    const QString picture = box.path(QStringLiteral("docs/page.bmp"));
    ASSERT_TRUE(shell.files.CommitSaveAs(picture, false).value());
    // The header column and row take 25 pixels each, so the picture is 25 + 64 + 120 = 209 wide
    // and 25 + 24 + 24 = 73 high.
    EXPECT_EQ(QImage(picture).size(), QSize(25 + 64 + 120, 25 + 48));
    EXPECT_EQ(shell.state().currentFile, copy);  // an export leaves the document where it was
    // Here the result itself is a failure, unlike the overwrite question, which succeeds with
    // false; no file may be left behind.
    const Result<bool> unknown = shell.files.CommitSaveAs(box.path(QStringLiteral("docs/t.docx")), false);
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("docs/t.docx"))));
}

TEST_F(OpenSaveTest, BackAndNextFileWalkTheDirectory) {
    const QString a = file(QStringLiteral("a.txt"), "a");
    // The capital B checks that the walk ignores case; by character codes this file would come
    // before a.txt.
    file(QStringLiteral("B.txt"), "b");
    const QString c = file(QStringLiteral("c.txt"), "c");
    ASSERT_TRUE(shell.files.OpenSelectedFile(a));
    shell.markModified();
    // The call succeeds although the file does not change yet: with unsaved changes the step waits
    // for the answer to the save question.
    ASSERT_TRUE(shell.files.NextFile());
    EXPECT_EQ(editor.contents, "a");  // the save question is up
    // With this answer the waiting step is carried out and B.txt opens.
    shell.files.answerSaveQuestion(false, true);
    EXPECT_EQ(editor.contents, "b");
    EXPECT_EQ(shell.status().saved, "Saved");
    ASSERT_TRUE(shell.files.NextFile());
    EXPECT_EQ(shell.state().currentFile, c);
    ASSERT_TRUE(shell.files.NextFile());  // the last entry: nothing happens
    EXPECT_EQ(shell.state().currentFile, c);
    ASSERT_TRUE(shell.files.BackFile());
    ASSERT_TRUE(shell.files.BackFile());
    // Two steps lead from c.txt over B.txt to a.txt; the third has nowhere to go and must leave
    // a.txt open without an error.
    ASSERT_TRUE(shell.files.BackFile());
    EXPECT_EQ(shell.state().currentFile, a);
}

TEST_F(OpenSaveTest, ReloadShowsTheFileAsItIs) {
    const QString f = file(QStringLiteral("t.mosa"), kTable);
    ASSERT_TRUE(shell.files.OpenSelectedFile(f));
    EXPECT_EQ(shell.table.mosa.styleSlot({1, 1}, 3), "AA");
    QByteArray shorter = kTable;
    // The style line becomes empty but is not removed. The format goes by line position, so a
    // missing line would shift the styles, widths and heights after it.
    shorter.replace("    AA\r\n", "\r\n");
    writeBytes(f, shorter);
    ASSERT_TRUE(shell.files.Reload());
    EXPECT_EQ(shell.table.mosa.styleSlot({1, 1}, 3), "");
}

TEST_F(OpenSaveTest, CellActionsJumpFoldAndOpen) {
    MosaDocument& doc = shell.table.mosa;
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("t.mosa"), kTable)));
    // The counts include the header, so the cells now reach column 4 and row 11. The layout is
    // computed again because the checks below read cell positions.
    ASSERT_TRUE(doc.resize(5, 12));
    doc.layOut();
    PageScroll scroll;
    // runCellAction works on the current cell, so this must name the cell that gets the actions.
    doc.currentCell = {3, 1};
    doc.setCellAction({3, 1}, {"gotoy", "900", "", "", ""});  // clamped to the last row
    shell.table.runCellAction(scroll);
    // Row 900 becomes row 11, the last one. The scroll value is an offset that brings this row to
    // y 25, right below the header, so it is negative for rows further down.
    EXPECT_EQ(scroll.scrollY, 25 - doc.cellGeometry({3, 11}).y);

    // Folding three rows from a list cell in column 3 shifts every column; unfolding restores all.
    doc.setCellAction({3, 1}, {"list", "3", "", "", ""});
    // Taken before folding as the reference. Rows 2 to 4 lose 24 pixels each, so row 5 must move
    // up by 72 and later return to this value.
    const int yBelow = doc.cellGeometry({1, 5}).y;
    shell.table.runCellAction(scroll);
    EXPECT_EQ(doc.cellGeometry({1, 2}).height, 0);
    EXPECT_EQ(doc.cellGeometry({1, 2}).folded, 1);
    EXPECT_EQ(doc.cellGeometry({1, 5}).y, yBelow - 3 * 24);
    // The same action run again unfolds the rows. Positions are now read from column 2 as well,
    // since the fold was triggered in column 3.
    shell.table.runCellAction(scroll);
    EXPECT_EQ(doc.cellGeometry({1, 2}).height, 24);
    EXPECT_EQ(doc.cellGeometry({2, 5}).y, yBelow);
    EXPECT_EQ(doc.cellGeometry({2, 3}).folded, 0);

    const QString target = file(QStringLiteral("linked.txt"), "linked");
    // The action holds a bare file name, which is looked up in the open table's directory. This
    // step comes last because it replaces the table with a text.
    doc.setCellAction({3, 1}, {"openfile", "linked.txt", "", "", ""});
    shell.table.runCellAction(scroll);
    EXPECT_EQ(shell.state().currentFile, target);
    EXPECT_EQ(editor.contents, "linked");
}

TEST_F(OpenSaveTest, OpenurlRefusesALauncherBesideTheDocumentWithAMessage) {
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("t.mosa"), kTable)));
    // "Exec=false": should the check ever fail, the launcher that runs does nothing.
    file(QStringLiteral("evil.desktop"), "[Desktop Entry]\nType=Application\nName=x\nExec=false\n");
    // The spy records only signals sent after it is created, so it has to exist before the action
    // runs.
    QSignalSpy messages(&shell, &Shell::message);
    PageScroll scroll;
    shell.table.mosa.currentCell = {1, 1};
    shell.table.mosa.setCellAction({1, 1}, {"openurl", "evil.desktop", "", "", ""});
    shell.table.runCellAction(scroll);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains("evil.desktop")) << messages[0][0].toString().toStdString();
}

TEST(PageStrokes, ByDirectionAndLength) {
    // A move counts from 101 pixels on. Up is decided first, so {-300, -200} opens the panel
    // although it also goes left; then left means back. Closing needs more than 100 both right and
    // down, so {100, 300} and {300, 100} still give the menu.
    struct Case { int dx, dy; PageStroke stroke; };
    const Case cases[] = {
        {0, -101, PageStroke::OpenPanel}, {-300, -200, PageStroke::OpenPanel}, {-101, 0, PageStroke::Back},
        {-101, 150, PageStroke::Back},    {0, 0, PageStroke::TableMenu},       {100, 300, PageStroke::TableMenu},
        {300, 100, PageStroke::TableMenu}, {101, 101, PageStroke::CloseWindow},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyStroke(c.dx, c.dy), c.stroke) << c.dx << "," << c.dy;
}

TEST_F(OpenSaveTest, SiblingGetsTheFileAndOnlyARealProgramStarts) {
    QStringList started;
    // Replaces the real process start, so the test runs no program and can compare the program and
    // its working directory.
    shell.setProcessStarter([&](const QString& p, const QStringList&, const QString& d) { started << p + u'|' + d; });
    const QString page = file(QStringLiteral("index.html"), "<p>x</p>");
    ASSERT_TRUE(shell.files.OpenSelectedFile(page));
    const QString program = box.path(QStringLiteral("tagsmith/tagsmith"));
    writeBytes(program, "#!/bin/sh\n");
    const QString handOff = box.systemDir() + QStringLiteral("/Tagsmith.txt");
    // The lines are a name, a version, the working directory, the program, the file to open and
    // the request. The first four belong to the sibling; the shell reads the program from here and
    // overwrites the last two.
    writeBytes(handOff, ("Tagsmith\r\n1.0\r\n" + box.path("tagsmith") + "\r\n" + program + "\r\nfilename\r\nx\r\n").toUtf8());
    // Not executable: the file is handed over but nothing is started.
    EXPECT_FALSE(shell.files.handToSibling(QStringLiteral("Tagsmith.txt"), QStringLiteral("open file")));
    EXPECT_TRUE(started.isEmpty());
    // Only the owner's execute bit is added; the existing permissions are kept.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    ASSERT_TRUE(shell.commands.run(QStringLiteral("EditWithTagsmith")));
    // Skipping four lines leaves the part the shell wrote: the current file and the request.
    EXPECT_EQ(readLines(handOff).mid(4), QStringList({page, "open file"}));
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], program + u'|' + box.path("tagsmith"));

    // A name with a line break would shift the sibling's lines: refused, file unchanged.
    const QByteArray before = readBytes(handOff);
    // Sets the name in the state directly, since the check concerns the name and no such file has
    // to exist.
    setCurrentFile(shell.state(), box.path(QStringLiteral("docs/in\ndex.html")));
    EXPECT_FALSE(shell.files.handToSibling(QStringLiteral("Tagsmith.txt"), QStringLiteral("open file")));
    EXPECT_EQ(readBytes(handOff), before);
    // Still the one start from before, so the refused name started nothing either.
    EXPECT_EQ(started.size(), 1);
}

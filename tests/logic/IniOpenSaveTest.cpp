/*
 * Opens INI files through a started shell, edits them as tables and compares the bytes on disk
 * with those expected. The usual path is to write a file into the sandbox, open it, change a cell,
 * save, and read the file back. The shell can hold an INI file as a table (kind "mosa") or as
 * plain text, and the tests check which of the two results as well as the bytes. Opening one as a
 * table needs the INI description in the program directory, so the fixture writes it before a test
 * body runs.
 */
#include "app/CommandIds.h"
#include "files/VersionStore.h"
#include "inieditor/IniDescription.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const QByteArray kIni = "# made on Linux\n[General\n  Name = My program \n\n;\nflag\nPath=C:\\a=b";
const QByteArray kTable =
    "3\r\n3\r\nongrid\r\nName\r\nTea\r\nPrice\r\n12\r\n    AA\r\n\r\nAF\r\n\r\n64\r\n120\r\n24\r\n24\r\n";

struct IniOpenSaveTest : ::testing::Test, StartedShell {
    // The bases are built before this body runs, so the shell already knows its program directory
    // when the description is written there.
    IniOpenSaveTest() {
        writeBytes(initable::descriptionPath(shell.state().programDir), "IniEditor\r\nColumn:=Section\r\n");
    }
    // An edit of a cell, as the cell editor makes it.
    void edit(CellRef cell, const QString& text) {
        // The text goes into the document first, and then the table and the shell are told of the
        // change. The failed-save test reads back the modified mark.
        shell.table.mosa.setCellText(cell, text);
        shell.table.noteChange();
        shell.markModified();
    }
};

}  // namespace

TEST_F(IniOpenSaveTest, OpensAsATableInPlaceOfTheDocumentBefore) {
    // A table is opened first so that its cells would show through if the INI file were laid over
    // it instead of replacing it.
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("prices.mosa"), kTable)));
    const QString setup = file(QStringLiteral("Setup.INF"), kIni);
    ASSERT_TRUE(shell.files.OpenSelectedFile(setup));
    const AppState& s = shell.state();
    EXPECT_EQ(s.iniEditorOn, 1);
    EXPECT_EQ(s.docKind, "mosa");
    // The extension is held in lower case with its dot, while the status shows it in upper case
    // without one: "Setup.INF" gives ".inf" and "INF".
    EXPECT_EQ(s.currentExt, ".inf");
    EXPECT_TRUE(shell.view().pageArea);
    EXPECT_FALSE(shell.view().textEditor);
    EXPECT_EQ(shell.status().fileType, "INF");
    const MosaDocument& doc = shell.table.mosa;
    // Four rows, 0 to 3, lie above the first line of the file and one free row lies below the
    // last, so seven lines give 12 rows.
    EXPECT_EQ(doc.rowCount(), 7 + 5);
    EXPECT_EQ(doc.cellText({2, 5}), "General");
    // The value starts after the first "=" of the line, so the second one stays part of the cell.
    EXPECT_EQ(doc.cellText({4, 10}), "C:\\a=b");
    // Nothing of the table before.
    EXPECT_EQ(doc.cellText({1, 1}), "");
    EXPECT_EQ(doc.cellText({2, 1}), "");
    // The text editor holds the file's text.
    EXPECT_EQ(editor.contents, QString::fromLatin1(kIni));
}

TEST_F(IniOpenSaveTest, SaveWritesUnchangedLinesAsTheyWereAndEditedOnesFromTheTable) {
    const QString setup = file(QStringLiteral("setup.ini"), kIni);
    ASSERT_TRUE(shell.files.OpenSelectedFile(setup));
    // The document is marked as modified with no cell changed, so the save has to give back the
    // bytes it read.
    shell.markModified();
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(setup), kIni);
    EXPECT_EQ(shell.state().modified, 0);

    edit({4, 6}, QStringLiteral("Other program"));
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(setup), "# made on Linux\n[General\n  Name = Other program\n\n;\nflag\nPath=C:\\a=b");
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.status().saved, "Saved");

    // "Save as" to another INI file writes it, and it becomes the document.
    const QString copy = box.path(QStringLiteral("docs/copy.ini"));
    // The result carries two answers: whether the save worked, and a bool that has meaning only
    // when it did. Hence the assertion comes before value() is read.
    const Result<bool> saved = shell.files.CommitSaveAs(copy, false);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_TRUE(saved.value());
    EXPECT_EQ(readBytes(copy), readBytes(setup));
    EXPECT_EQ(shell.state().currentFile, copy);
    EXPECT_EQ(shell.state().docKind, "mosa");
}

TEST_F(IniOpenSaveTest, AFailedSaveLeavesTheFileAndTheMarks) {
    const QString setup = file(QStringLiteral("setup.ini"), kIni);
    ASSERT_TRUE(shell.files.OpenSelectedFile(setup));
    edit({4, 6}, QStringLiteral("x"));
    // The directories of this path do not exist, so the write has to fail. The document must then
    // still belong to setup.ini, unsaved, with the edit in neither file.
    const QString nowhere = box.path(QStringLiteral("docs/no/such/dir/copy.ini"));
    const Result<bool> saved = shell.files.CommitSaveAs(nowhere, false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains(nowhere)) << saved.message().toStdString();
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(shell.state().currentFile, setup);
    EXPECT_EQ(readBytes(setup), kIni);
}

TEST_F(IniOpenSaveTest, WithoutItsDescriptionNoIniFileOpensAndTheDocumentStays) {
    const QString notes = file(QStringLiteral("notes.txt"), "the notes\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    // The description is removed only after the text file is open, so there is a document that the
    // failed opening could damage.
    QFile::remove(initable::descriptionPath(shell.state().programDir));
    const Status s = shell.files.OpenSelectedFile(file(QStringLiteral("setup.ini"), kIni));
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains("inieditor.vorn")) << s.message().toStdString();
    EXPECT_EQ(shell.state().currentFile, notes);
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(editor.contents, "the notes\n");
}

TEST_F(IniOpenSaveTest, AFileLongerThanTheTableOpensAsTextWithTheLimitSaid) {
    // 998 lines, one more than the table holds. Opening still succeeds, but as text, and a single
    // message gives both numbers.
    const QByteArray lines = QByteArray("k=v\r\n").repeated(998);
    const QString big = file(QStringLiteral("big.ini"), lines);
    // The spy has to be in place before the file is opened, because the message comes during the
    // opening.
    QSignalSpy messages(&shell, &Shell::message);
    ASSERT_TRUE(shell.files.OpenSelectedFile(big));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_TRUE(shell.view().textEditor);
    ASSERT_EQ(messages.count(), 1);
    const QString said = messages.first().first().toString();
    EXPECT_TRUE(said.contains("998 lines") && said.contains("at most 997")) << said.toStdString();
    EXPECT_EQ(editor.contents, QString::fromLatin1(lines));
}

TEST_F(IniOpenSaveTest, WithTheIniEditorOffAnIniFileIsText) {
    shell.state().iniEditorOn = 0;
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("setup.ini"), kIni)));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(shell.status().fileType, "INI");
}

// "INIEditor" on an INI file shown as text makes its table from the text, in the
// file's own encoding; on any other document it says why not and changes nothing.
TEST_F(IniOpenSaveTest, IniEditorMakesTheTableOfAnIniTextAndRefusesOtherDocuments) {
    shell.state().iniEditorOn = 0;
    // The section name is six Cyrillic letters, two bytes each in UTF-8. Reading them in a
    // one-byte code page would give twelve characters in the cell.
    const QByteArray utf8 = "[\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB]\nname = Alpha\n";
    const QString path = file(QStringLiteral("utf.ini"), utf8);
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    ASSERT_EQ(shell.state().docKind, "text");
    // The list stays connected to the end of the test. It is empty after the first command and
    // holds one entry at the end, so the save and the two steps after it add nothing but the
    // refusal.
    QStringList said;
    QObject::connect(&shell, &Shell::message, [&](const QString& m) { said << m; });
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowIniMode)));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    EXPECT_EQ(shell.state().docKind, "mosa");
    EXPECT_TRUE(shell.view().pageArea);
    EXPECT_EQ(shell.table.mosa.cellText({2, 4}),
              QString::fromUtf8("\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xB5\xD0\xBB"));
    EXPECT_EQ(shell.table.mosa.cellText({4, 5}), " Alpha");
    // A value typed over keeps the line's spacing, and the file stays UTF-8.
    edit({4, 5}, QStringLiteral("Beta"));
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), QByteArray(utf8).replace("Alpha", "Beta"));

    // The content would read well as a parameter line, so the refusal has to come from the kind of
    // file and not from its text.
    const QString notes = file(QStringLiteral("notes.txt"), "a = 1\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowIniMode)));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_FALSE(shell.view().pageArea);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(u"INIEditor shows INI and INF files; \"notes.txt\" is not one"))
        << said[0].toStdString();
}

TEST_F(IniOpenSaveTest, TheVersionCopyIsTheIniFileUnderItsStampedName) {
    const QString setup = file(QStringLiteral("setup.ini"), kIni);
    ASSERT_TRUE(shell.files.OpenSelectedFile(setup));
    // With the timer running, a timed copy could join the one asked for below, and the test counts
    // exactly one.
    shell.versions.versionTimer().stop();
    edit({4, 6}, QStringLiteral("Other program"));
    const QDateTime before = QDateTime::currentDateTime();
    shell.versions.WriteVersion();
    // The directory is listed only after the pending writes are done; otherwise the copy might not
    // be there yet.
    shell.versions.waitForVersionWrites();
    const QStringList copies = QDir(shell.state().versionStoreDir).entryList({QStringLiteral("*_setup.ini")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(versionstore::isCopyName(copies.first()));
    // The stamp is six digits, an underscore and six digits, 13 characters. Qt reads a two-digit
    // year as 19xx, so 24 becomes 1924 and a hundred years are added.
    const QDateTime stamp =
        QDateTime::fromString(copies.first().left(13), QStringLiteral("yyMMdd_HHmmss")).addYears(100);
    // The stamp has whole seconds only, so it can lie slightly before the moment taken above, and
    // the difference is compared without its sign.
    EXPECT_LE(qAbs(stamp.secsTo(before)), 2) << copies.first().toStdString();
    // The edit was never saved to setup.ini, so the copy must come from the table and not from the
    // file on disk.
    EXPECT_EQ(readBytes(shell.state().versionStoreDir + u'/' + copies.first()),
              "# made on Linux\n[General\n  Name = Other program\n\n;\nflag\nPath=C:\\a=b");
}

TEST_F(IniOpenSaveTest, ReloadReadsTheFileAgainAndANewCharacterTurnsItUtf8) {
    // "[Настройки]" and "Имя=Программа для редактирования текста" in Windows-1251.
    const QByteArray cp1251 =
        "[\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8]\r\n\xC8\xEC\xFF=\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xE4\xEB\xFF "
        "\xF0\xE5\xE4\xE0\xEA\xF2\xE8\xF0\xEE\xE2\xE0\xED\xE8\xFF \xF2\xE5\xEA\xF1\xF2\xE0\r\n";
    const QString setup = file(QStringLiteral("setup.ini"), "[a]\r\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(setup));
    // The file changes behind the shell's back, in content and in encoding, so Reload has to
    // detect the code page anew.
    writeBytes(setup, cp1251);
    ASSERT_TRUE(shell.files.Reload());
    EXPECT_EQ(shell.table.mosa.cellText({2, 4}), "Настройки");
    EXPECT_EQ(shell.state().docKind, "mosa");

    // Windows-1251 has no such characters. The save therefore recodes the whole file, untouched
    // lines included, and keeps the CRLF line ends.
    edit({4, 5}, QStringLiteral("日本"));
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(setup), "[Настройки]\r\nИмя=日本\r\n");
    EXPECT_TRUE(shell.status().status.startsWith("Saved as UTF-8")) << shell.status().status.toStdString();
}

TEST_F(IniOpenSaveTest, TheCellEditorChangesOneLineAndUndoBringsTheFileBack) {
    const QString path = file(QStringLiteral("app.ini"), kIni);
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    // "  Name " is line 2 of the file; its value sits in the value column.
    shell.table.mosa.currentCell = {initable::kValueColumn, initable::kFirstRow + 2};
    ASSERT_TRUE(shell.tableEditor.startEdit());
    // This text brings its own blanks, so it is taken as typed, including the one at the end.
    shell.tableEditor.editorTextChanged(QStringLiteral(" Other program "));
    shell.tableEditor.commitEdit();
    EXPECT_EQ(shell.state().modified, 1);
    ASSERT_TRUE(shell.files.SaveDocument());
    QByteArray expected = kIni;
    expected.replace(" My program ", " Other program ");
    EXPECT_EQ(readBytes(path), expected);

    // The history outlives the save: undo after it restores the old value with its blanks, and the
    // next save gives the first bytes again.
    ASSERT_TRUE(shell.tableEditor.undo());
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), kIni);
}

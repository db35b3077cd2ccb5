// The New-file chooser: its lists, the documents it makes, the save question before
// any of them replaces unsaved changes, and templates that "Save" never writes.
#include "files/DocumentRead.h"
#include "files/History.h"
#include "files/NewDocument.h"
#include "files/VersionStore.h"
#include "inieditor/IniTable.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A 3 by 3 table with four data cells. Texts run down each column in turn, so the third one,
// "Price", is cell 2,1. Four empty style lines, two widths and two heights follow, and there are
// no properties.
const QByteArray kTemplateTable =
    "3\r\n3\r\nongrid\r\nItem\r\n\r\nPrice\r\n\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n";
const QByteArray kTemplatePage = "<html><body>page</body></html>\n";
// The lines end in LF alone, which lets a later test see whether saving keeps the line ends of a
// template.
const QByteArray kTemplateIni = "[General]\nName=x\n";

struct NewDocumentTest : ::testing::Test, StartedShell {
    // The base classes are built before the members, so shell exists by the time the chooser takes
    // its parts.
    NewDocuments chooser{shell, shell.files, shell.text, shell.table, shell.versions};
    QString notes;

    NewDocumentTest() {
        const QString stencils = shell.state().programDir + QStringLiteral("Stencils/");
        writeBytes(stencils + QStringLiteral("mosa/prices.mosa"), kTemplateTable);
        writeBytes(stencils + QStringLiteral("html/page.html"), kTemplatePage);
        // Written before A.ini, so the list in the chooser cannot owe its order to the order of
        // creation.
        writeBytes(stencils + QStringLiteral("ini/b.ini"), kTemplateIni);
        writeBytes(stencils + QStringLiteral("ini/A.ini"), kTemplateIni);
        notes = file(QStringLiteral("notes.txt"), "my notes");
        // Every test begins with this saved text file open; its path and contents show later
        // whether a document was replaced.
        EXPECT_TRUE(shell.files.OpenSelectedFile(notes));
    }
    // Runs the chooser from its first list through `entries`; the last one's result.
    Result<NewFileChoice> choosePath(const QStringList& entries) {
        // Starting over each time makes the path independent of the list an earlier call left
        // open.
        chooser.start();
        Result<NewFileChoice> last = NewFileChoice{};
        for (const QString& e : entries) {
            // The first refusal ends the walk and is what the caller gets, so an expected failure
            // can lie at any step.
            last = chooser.choose(e);
            if (!last) break;
        }
        return last;
    }
    void edit(const QString& text) {
        // Setting the contents alone would go unnoticed; textEdited tells the shell, which then
        // counts the document as modified.
        editor.contents = text;
        shell.text.textEdited();
    }
};

struct Creation {
    const char* name;
    QStringList entries;
};
// Tests pick entries by index and pair them with tables of their own, so the order must stay. The
// names matter as well: those ending in "template" are checked against the template's contents.
const Creation kCreations[] = {
    {"txt", {"Txt"}},
    {"ini", {"Ini", "Normal"}},
    {"mosa", {"Mosa", "Normal"}},
    {"html template", {"Html", "Stencils", "page.html"}},
    {"ini template", {"Ini", "Stencils", "A.ini"}},
    {"mosa template", {"Mosa", "Stencils", "prices.mosa"}},
};

}  // namespace

TEST_F(NewDocumentTest, TheListsFollowTheChoices) {
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(chooser.start(), (NewFileStep{"Select type document", {"Txt", "Ini", "Mosa", "Html"}}));
    EXPECT_EQ(shell.state().overlay, "newfile");
    struct Case {
        QStringList entries;
        NewFileStep step;
    };
    const Case cases[] = {
        {{"Ini"}, {"Select type creating of ini", {"Normal", "Stencils"}}},
        {{"Mosa"}, {"Select type creating of mosa", {"Normal", "Similarity of a txt-file", "Stencils"}}},
        {{"Html"}, {"Select type creating of html", {"Stencils"}}},
        {{"Ini", "Stencils"}, {"Select stencils of ini", {"A.ini", "b.ini"}}},
        {{"Mosa", "Stencils"}, {"Select stencils of mosa", {"prices.mosa"}}},
        {{"Html", "Stencils"}, {"Select stencils of html", {"page.html"}}},
        // Listed, but it makes nothing: the list stays.
        {{"Mosa", "Similarity of a txt-file"},
         {"Select type creating of mosa", {"Normal", "Similarity of a txt-file", "Stencils"}}},
    };
    for (const Case& c : cases) {
        const Result<NewFileChoice> r = choosePath(c.entries);
        ASSERT_TRUE(r) << c.entries.join('/').toStdString();
        EXPECT_EQ(r->step, c.step) << c.entries.join('/').toStdString();
        EXPECT_EQ(chooser.step(), c.step) << c.entries.join('/').toStdString();
        // Walking through the lists leaves the open document alone; only a final choice may
        // replace it.
        EXPECT_EQ(shell.state().currentFile, notes);
    }
    // Only what the list shows can be chosen; Esc closes and changes nothing.
    chooser.start();
    // "Normal" belongs to the second list, and the chooser is still at the first.
    EXPECT_FALSE(chooser.choose(QStringLiteral("Normal")));
    // An entry is compared with the list on show, so a path that leads out of the template
    // directory is refused like any other unlisted name.
    EXPECT_FALSE(choosePath({"Ini", "Stencils", "../../options.ini"}));
    chooser.cancel();
    EXPECT_TRUE(chooser.step().entries.isEmpty());
    EXPECT_TRUE(shell.state().overlay.isEmpty());
    // After the cancel there is no list, so even an entry of the first list is refused.
    EXPECT_FALSE(chooser.choose(QStringLiteral("Txt")));
    EXPECT_EQ(shell.state().currentFile, notes);
}

TEST_F(NewDocumentTest, EachCreationLeavesItsDocument) {
    struct Expect {
        const char* docKind;
        const char* currentFile;
        const char* currentExt;
        const char* fileType;
        bool page;
    };
    // Row i belongs to kCreations[i]. INI documents appear as tables, hence the kind "mosa" with
    // the extension .ini, while an HTML template opens as text. The current file is empty
    // throughout, because a new document has no path yet.
    const Expect expected[] = {
        {"text", "", ".txt", "TXT", false},         {"mosa", "", ".ini", "INI", true},
        {"mosa", "", ".mosa", "Mosa", true},        {"text", "", ".html", "HTML", false},
        {"mosa", "", ".ini", "INI", true},          {"mosa", "", ".mosa", "Mosa", true},
    };
    for (size_t i = 0; i < std::size(kCreations); ++i) {
        const Creation& c = kCreations[i];
        const Expect& e = expected[i];
        // Each starts from a table with content, so that nothing of it may remain.
        ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("old.mosa"), kTemplateTable))) << c.name;
        // Set on the old document to prove that the new one does not inherit it.
        shell.state().fileReadOnly = 1;
        const Result<NewFileChoice> r = choosePath(c.entries);
        ASSERT_TRUE(r) << c.name << ": " << r.message().toStdString();
        EXPECT_EQ(r->outcome, NewFileOutcome::Created) << c.name;
        EXPECT_TRUE(chooser.step().entries.isEmpty()) << c.name;
        const AppState& s = shell.state();
        EXPECT_EQ(s.docKind, e.docKind) << c.name;
        EXPECT_EQ(s.currentFile, e.currentFile) << c.name;
        EXPECT_EQ(s.currentExt, e.currentExt) << c.name;
        EXPECT_EQ(shell.status().fileType, e.fileType) << c.name;
        EXPECT_EQ(shell.status().saved, "Modified") << c.name;
        // The status line says "Modified", but the flag is 0: a new document nobody has edited
        // raises no save question. This is also why the next round can open old.mosa without an
        // answer.
        EXPECT_EQ(s.modified, 0) << c.name;
        EXPECT_EQ(s.fileReadOnly, 0) << c.name;
        EXPECT_EQ(s.mosaOpen, e.page ? "1" : "0") << c.name;
        EXPECT_TRUE(s.overlay.isEmpty()) << c.name;
        EXPECT_FALSE(shell.view().saveEnabled) << c.name;
        EXPECT_EQ(shell.view().pageArea, e.page) << c.name;
        EXPECT_EQ(shell.view().textEditor, !e.page) << c.name;
        EXPECT_FALSE(shell.view().hexEditor) << c.name;
        // Text templates must arrive byte for byte. For the empty tables the check is that the
        // text editor stays empty, even after pending text has been shown.
        if (!e.page && QString::fromLatin1(c.name).endsWith("template")) {
            EXPECT_EQ(editor.contents.toUtf8(),
                      c.entries.last() == "page.html" ? kTemplatePage : kTemplateIni);
        } else if (e.page && !QString::fromLatin1(c.name).endsWith("template")) {
            shell.text.showPending();  // the old table's text does not come back either
            EXPECT_TRUE(editor.contents.isEmpty()) << c.name;
        }
    }
}

TEST_F(NewDocumentTest, TheNewTablesAndTheIniTablesLayout) {
    // A table with texts is opened first, so the empty cells checked below cannot be left over
    // from an empty start.
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("old.mosa"), kTemplateTable)));
    ASSERT_TRUE(choosePath({"Mosa", "Normal"}));
    const MosaDocument& t = shell.table.mosa;
    // 5 by 5 includes the headers, which leaves four data columns and four data rows.
    EXPECT_EQ(t.columnCount(), 5);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.gridLabel, "All");
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(t.columnWidth(i), 64);
        EXPECT_EQ(t.rowHeight(i), 24);
        for (int j = 1; j < 5; ++j) EXPECT_TRUE(t.cellText({i, j}).isEmpty());
    }

    // Chosen straight after the new table without a save question, since that table was not
    // edited.
    ASSERT_TRUE(choosePath({"Ini", "Normal"}));
    const MosaDocument& ini = shell.table.mosa;
    EXPECT_EQ(ini.columnCount(), 6);  // column 5 holds the commands
    EXPECT_EQ(ini.rowCount(), 5);
    EXPECT_EQ(ini.gridWord, "offgrid");
    EXPECT_TRUE(ini.gridLabel.isEmpty());
    const char* headings[] = {"Section", "Parameter", "Importance", "Commands"};
    // The headings stand in row 2, columns 2 to 5, so heading c - 2 belongs to column c. Their
    // style is seven codes of two characters: slot 1 is AD, slots 2 to 5 are blank, slots 6 and 7
    // are AB.
    for (int c = 2; c <= 5; ++c) {
        EXPECT_EQ(ini.cellText({c, 2}), headings[c - 2]);
        EXPECT_EQ(ini.styleString({c, 2}), "AD        ABAB");
        // The widths come from the same layout that is used for INI files, so a new INI table
        // looks like an opened one.
        EXPECT_EQ(ini.columnWidth(c), initable::iniLayout(0).columnWidth(c));
    }
    EXPECT_EQ(ini.cellText({5, 4}), "Turn all sections");
    EXPECT_EQ(ini.styleString({5, 4}), "AF  AD");
    EXPECT_TRUE(ini.cellText({1, 1}).isEmpty());
}

TEST_F(NewDocumentTest, ANewTableIsNumberedAndItsCopiesCountOnFromThere) {
    struct Case {
        const char* name;
        int next;
    };
    // Only a name that is a number as a whole is counted on, so "7" gives 8. A name with an
    // extension, an empty name and a negative number all start again at 1.
    for (const Case& c : {Case{"notes.txt", 1}, Case{"", 1}, Case{"7", 8}, Case{"2.mosa", 1}, Case{"-3", 1}})
        EXPECT_EQ(NewDocuments::nextNumber(QString::fromLatin1(c.name)), c.next) << c.name;

    // notes.txt was open: the new table is 1, and the next copy of it is 2.
    ASSERT_TRUE(choosePath({"Mosa", "Normal"}));
    EXPECT_EQ(shell.state().currentFileName, "1");
    shell.versions.WriteVersion();
    // The copy has to be on disk before the store is listed.
    shell.versions.waitForVersionWrites();
    EXPECT_EQ(shell.state().currentFileName, "2.mosa");
    const QStringList copies = versionstore::listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].endsWith("_2.mosa")) << copies[0].toStdString();
}

TEST_F(NewDocumentTest, UnsavedChangesAreNotReplacedWithoutTheQuestion) {
    for (const Creation& c : kCreations) {
        edit(QStringLiteral("unsaved ") + c.name);
        // Choosing succeeds, but its outcome is only the question; the document stays as it is
        // until an answer comes.
        const Result<NewFileChoice> asked = choosePath(c.entries);
        ASSERT_TRUE(asked) << c.name;
        EXPECT_EQ(asked->outcome, NewFileOutcome::AskedToSave) << c.name;
        EXPECT_EQ(shell.state().overlay, "wantsave") << c.name;
        EXPECT_EQ(shell.state().currentFile, notes) << c.name;
        EXPECT_EQ(shell.state().docKind, "text") << c.name;
        EXPECT_EQ(editor.contents, QStringLiteral("unsaved ") + c.name) << c.name;

        // The first argument means save, the second discard. With both false the question is
        // cancelled, and the document stays open and still modified.
        shell.files.answerSaveQuestion(false, false);  // Cancel: everything stays
        EXPECT_EQ(shell.state().currentFile, notes) << c.name;
        EXPECT_EQ(shell.state().modified, 1) << c.name;
        EXPECT_EQ(editor.contents, QStringLiteral("unsaved ") + c.name) << c.name;

        // The cancelled choice is not remembered, so the whole path is walked again and asks
        // again.
        ASSERT_TRUE(choosePath(c.entries)) << c.name;
        shell.files.answerSaveQuestion(true, false);  // Yes: saved, then replaced
        EXPECT_EQ(readBytes(notes), QByteArray("unsaved ") + c.name) << c.name;
        EXPECT_NE(shell.state().currentFile, notes) << c.name;
        EXPECT_EQ(shell.state().modified, 0) << c.name;
        // Back to the notes for the next round; the file now holds the text just saved.
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    }
    // No: discarded, then replaced.
    edit(QStringLiteral("thrown away"));
    ASSERT_TRUE(choosePath({"Mosa", "Normal"}));
    shell.files.answerSaveQuestion(false, true);
    EXPECT_EQ(shell.state().docKind, "mosa");
    // The last round of the loop saved this text. The discarded edit must not have reached the
    // file.
    EXPECT_EQ(readBytes(notes), "unsaved mosa template");
}

TEST_F(NewDocumentTest, TemplatesAreNotRecordedAndAMissingOneChangesNothing) {
    const QString browserDir = shell.view().fileBrowserDir;
    ASSERT_TRUE(choosePath({"Mosa", "Stencils", "prices.mosa"}));
    EXPECT_EQ(shell.table.mosa.cellText({2, 1}), "Price");
    // Opening a template is not like opening a file of the user: the file browser stays where it
    // was and the history gets no entry.
    EXPECT_EQ(shell.view().fileBrowserDir, browserDir);
    for (const history::HistoryEntry& e : history::LoadHistory(shell.state().programDir).value())
        EXPECT_FALSE(e.path.contains("Stencils")) << e.path.toStdString();

    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    chooser.start();
    ASSERT_TRUE(chooser.choose(QStringLiteral("Html")));
    ASSERT_TRUE(chooser.choose(QStringLiteral("Stencils")));
    // Removed only after the list was built, so the entry is still on show and the failure comes
    // from reading the file, not from an unlisted name.
    QFile::remove(chooser.templateDir(QStringLiteral("html")) + QStringLiteral("/page.html"));
    EXPECT_FALSE(chooser.choose(QStringLiteral("page.html")));
    EXPECT_EQ(shell.state().currentFile, notes);
    EXPECT_EQ(editor.contents, "my notes");
    EXPECT_EQ(chooser.step().message, "Select stencils of html");  // the list stays up
}

// A document made from a template, or a new INI table, has no file: "Save" and the
// save question's Yes go to "Save as ...", and nothing is written before a name.
TEST_F(NewDocumentTest, SaveNeverWritesTheTemplateNorAFileNamedStencils) {
    // By index: the new INI table, then the HTML, INI and table templates.
    const Creation unnamed[] = {kCreations[1], kCreations[3], kCreations[4], kCreations[5]};
    for (const Creation& c : unnamed) {
        ASSERT_TRUE(choosePath(c.entries)) << c.name;
        // A new document does not count as modified, so without this the opening of the notes
        // below would not raise the question.
        shell.markModified();
        QSignalSpy saveAs(&shell.files, &DocumentFiles::saveAsRequested);
        QSignalSpy messages(&shell, &Shell::message);
        // Success here means only that a name was asked for; the document is still modified and no
        // message appears.
        ASSERT_TRUE(shell.files.SaveDocument()) << c.name;
        EXPECT_EQ(saveAs.count(), 1) << c.name;
        EXPECT_EQ(messages.count(), 0) << c.name;
        EXPECT_EQ(shell.state().modified, 1) << c.name;

        // The question's Yes: "Save as ..." and the document stays while unnamed.
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
        // Yes leads to the second request for a name. Until one is given the document is kept,
        // because replacing it would lose the changes.
        shell.files.answerSaveQuestion(true, false);
        EXPECT_EQ(saveAs.count(), 2) << c.name;
        EXPECT_NE(shell.state().currentFile, notes) << c.name;
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
        shell.files.answerSaveQuestion(false, true);  // No: the notes again
        ASSERT_EQ(shell.state().currentFile, notes);
    }
    EXPECT_EQ(readBytes(shell.state().programDir + "Stencils/mosa/prices.mosa"), kTemplateTable);
    EXPECT_EQ(readBytes(shell.state().programDir + "Stencils/ini/A.ini"), kTemplateIni);
    // Looked for in the working directory and in the current directory, the two places a relative
    // name could end up in.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Stencils")));
    EXPECT_FALSE(QFileInfo::exists(shell.state().currentDir + QStringLiteral("Stencils")));

    // An INI table is written in INI form under an INI name.
    ASSERT_TRUE(choosePath({"Ini", "Normal"}));
    // Row 4 is the first row below the headings. Section and parameter in the same row are written
    // as two lines, the section in brackets and then the key with an empty value.
    shell.table.mosa.setCellText({2, 4}, u"Main");
    shell.table.mosa.setCellText({3, 4}, u"Key");
    const QString target = box.path(QStringLiteral("docs/new.ini"));
    const Result<bool> saved = shell.files.CommitSaveAs(target, false);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_EQ(readBytes(target), "[Main]\r\nKey=\r\n");
    EXPECT_EQ(shell.state().currentFile, target);
}

TEST(ShippedTemplates, TablesReadAndWriteBackUnchangedAndTextsAreText) {
    const QString root = QStringLiteral(QUILLBOX_FIXTURES "/../../data/Stencils/");
    int count = 0;
    for (const QString& kind : {QStringLiteral("mosa"), QStringLiteral("ini"), QStringLiteral("html")}) {
        const QDir dir(root + kind);
        for (const QString& name : dir.entryList(QDir::Files)) {
            ++count;
            const QString path = dir.filePath(name);
            if (kind == u"mosa") {
                Result<mosafile::Loaded> table = OpenMosaFile(path, FunctionTexts(), nullptr);
                ASSERT_TRUE(table) << name.toStdString() << ": " << table.message().toStdString();
                // Qt reads a two-digit year as 19yy, so "151226" becomes 1926. That does no harm
                // here, because the save writes two digits again.
                const QDate date = QDate::fromString(
                    table->document.DocumentProperties[MosaDocument::DateChanged], QStringLiteral("ddMMyy"));
                EXPECT_EQ(SaveMosa(table->document, date, table->encoding), readBytes(path))
                    << name.toStdString();
            } else {
                Result<DocumentRead> text = readTextDocument(path);
                ASSERT_TRUE(text) << name.toStdString();
                EXPECT_FALSE(text->text.text.isEmpty()) << name.toStdString();
            }
        }
        // A missing or empty directory would run no check at all and pass, so each kind must have
        // at least one template.
        EXPECT_FALSE(dir.entryList(QDir::Files).isEmpty()) << kind.toStdString();
    }
    EXPECT_GE(count, 3);
}

TEST_F(NewDocumentTest, AnIniTemplateBecomesAnIniTableThatSavesAsItWas) {
    ASSERT_TRUE(choosePath({"Ini", "Stencils", "A.ini"}));
    // The section lands in row 4, column 2; its key and value follow one row below, in columns 3
    // and 4.
    EXPECT_EQ(shell.table.mosa.cellText({2, 4}), "General");
    EXPECT_EQ(shell.table.mosa.cellText({3, 5}), "Name");
    EXPECT_EQ(shell.table.mosa.cellText({4, 5}), "x");
    // The name is taken over from the template for display, while the path stays empty so that
    // Save has to ask.
    EXPECT_EQ(shell.state().currentFileName, "A.ini");
    const QString target = box.path(QStringLiteral("docs/mine.ini"));
    ASSERT_TRUE(shell.files.CommitSaveAs(target, false));
    // LF line ends and all, as the template has them.
    EXPECT_EQ(readBytes(target), kTemplateIni);
}

// A table made by the chooser, from a template or empty, is a new document: keys edit
// it at once, Save asks for a name, and the template stays as it was.
TEST_F(NewDocumentTest, ATableFromTheChooserIsEditedAtOnceAndSavedUnderANewName) {
    struct Case {
        Creation creation;
        // For INI tables this is the first section cell, since headings are not part of the file;
        // a plain table writes every cell, so 1,1 will do.
        CellRef cell;  // one whose text reaches the file
        const char* target;
    } const cases[] = {
        {kCreations[1], {2, 4}, "new.ini"},
        {kCreations[2], {1, 1}, "new.mosa"},
        {kCreations[4], {2, 4}, "from-template.ini"},
        {kCreations[5], {1, 1}, "from-template.mosa"},
    };
    for (const Case& c : cases) {
        const char* name = c.creation.name;
        ASSERT_TRUE(choosePath(c.creation.entries)) << name;
        TableEditor& tables = shell.tableEditor;
        MosaDocument& doc = shell.table.mosa;
        doc.currentCell = c.cell;
        // The move to the right and back shows that the page takes keys at once, with no step
        // needed to make the table editable. From 2,4 it goes to 3,4 and back.
        EXPECT_EQ(tables.pageKey(Qt::Key_Right, {}, {}), TableEditor::PageKey::Taken) << name;
        EXPECT_EQ(doc.currentCell, (CellRef{c.cell.column + 1, c.cell.row})) << name;
        tables.pageKey(Qt::Key_Left, {}, {});
        ASSERT_EQ(doc.currentCell, c.cell) << name;
        ASSERT_EQ(tables.pageKey(Qt::Key_F2, {}, {}), TableEditor::PageKey::Taken) << name;
        ASSERT_TRUE(tables.editing()) << name;
        // Typing alone changes only the cell editor; Return ends the edit and puts the text into
        // the document, which then becomes modified.
        tables.editorTextChanged(QStringLiteral("Zed"));
        tables.editorKey(Qt::Key_Return, {});
        EXPECT_EQ(doc.cellText(c.cell), "Zed") << name;
        EXPECT_EQ(shell.state().modified, 1) << name;
        EXPECT_TRUE(shell.view().saveEnabled) << name;

        QSignalSpy saveAs(&shell.files, &DocumentFiles::saveAsRequested);
        ASSERT_TRUE(shell.files.SaveDocument()) << name;
        // Save has only asked for a name. The test gives one through CommitSaveAs, after which the
        // document has a path and counts as saved.
        EXPECT_EQ(saveAs.count(), 1) << name;
        const QString target = box.path(QStringLiteral("docs/") + QLatin1String(c.target));
        const Result<bool> saved = shell.files.CommitSaveAs(target, false);
        ASSERT_TRUE(saved) << name << ": " << saved.message().toStdString();
        EXPECT_TRUE(readBytes(target).contains("Zed")) << name;
        EXPECT_EQ(shell.state().currentFile, target) << name;
        EXPECT_EQ(shell.state().modified, 0) << name;
    }
    // The edits went into copies, so the template files still have their first bytes.
    EXPECT_EQ(readBytes(shell.state().programDir + "Stencils/mosa/prices.mosa"), kTemplateTable);
    EXPECT_EQ(readBytes(shell.state().programDir + "Stencils/ini/A.ini"), kTemplateIni);
}

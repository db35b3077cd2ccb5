// The table's "Modified" mark follows its undo history's save point, as the text's does.
#include "app/CommandIds.h"
#include "app/Shell.h"
#include "support/TestSupport.h"
#include "files/NewDocument.h"
#include "tableeditor/EditHistory.h"

#include <gtest/gtest.h>

namespace {

// A step that writes `text` into cell (1, 1).
void write(EditHistory& h, MosaDocument& doc, const QString& text) {
    // The recorder has to span the change: the cell is touched before its text is set, and
    // finish() is called after it. The step handed to record() then holds what undo and redo need.
    StepRecorder step(doc);
    step.touch({1, 1});
    doc.setCellText({1, 1}, text);
    h.record(step.finish());
}

}  // namespace

// Each walk starts with a new history, whose starting table counts as saved. What matters is the
// position in the history and not the text, so equal text reached by another step is not the saved
// table.
TEST(EditHistorySavePoint, IsReachedOnlyByComingBackToTheSavedTable) {
    struct Case {
        const char* name;
        std::function<void(EditHistory&, MosaDocument&)> walk;
        bool atSavePoint;
    } const cases[] = {
        {"as loaded", [](EditHistory&, MosaDocument&) {}, true},
        {"one step on", [](EditHistory& h, MosaDocument& d) { write(h, d, "a"); }, false},
        {"one step on and back",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             h.undo(d);
         },
         true},
        {"back and redone", [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             // Undo returns to the start, which is the save point, and the redo then leaves it
             // again.
             h.undo(d);
             h.redo(d);
         },
         false},
        {"saved after a step, then undone",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             h.markSavePoint();
             h.undo(d);
         },
         false},
        {"saved after a step, undone and redone",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             write(h, d, "b");
             h.markSavePoint();
             h.undo(d);
             // The save is at step 2. Two undos pass it and reach step 0, and two redos come back
             // to step 2, so the save point must survive being walked away from.
             h.undo(d);
             h.redo(d);
             h.redo(d);
         },
         true},
        {"undone past the save and another step made",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             h.markSavePoint();
             h.undo(d);
             // Recording after an undo discards the steps that could be redone, and the saved
             // table was among them.
             write(h, d, "a");  // the same text, but not the saved step: no way back to it
             h.undo(d);
         },
         false},
        {"forgotten", [](EditHistory& h, MosaDocument&) { h.forgetSavePoint(); }, false},
        {"another table", [](EditHistory& h, MosaDocument& d) {
             write(h, d, "a");
             // Clearing starts over with the table at hand as the saved one, whatever was recorded
             // before.
             h.clear();
         },
         true},
        {"saved at the oldest table the history still reaches",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "first");
             h.markSavePoint();
             // With "first" this makes kMaxSteps + 1 steps, one more than the history keeps, so
             // "first" is dropped. Undoing everything that is left ends just after it, exactly
             // where the save was made.
             for (int i = 0; i < EditHistory::kMaxSteps; ++i) write(h, d, QString::number(i));
             while (h.undo(d)) {
             }
         },
         true},
        {"saved at a table the history no longer reaches",
         [](EditHistory& h, MosaDocument& d) {
             write(h, d, "first");
             h.markSavePoint();
             // The <= makes one step more than in the case above. The first step after the save is
             // dropped as well, so the undos stop one step short of the saved table.
             for (int i = 0; i <= EditHistory::kMaxSteps; ++i) write(h, d, QString::number(i));
             while (h.undo(d)) {
             }
         },
         false},
        {"the loaded table dropped from the history",
         [](EditHistory& h, MosaDocument& d) {
             // The same limit seen from the loaded table: of kMaxSteps + 1 steps the first is
             // lost, and the undos end at the text "0" instead of the table as loaded.
             for (int i = 0; i <= EditHistory::kMaxSteps; ++i) write(h, d, QString::number(i));
             while (h.undo(d)) {
             }
         },
         false},
    };
    for (const Case& c : cases) {
        EditHistory history;
        MosaDocument doc;
        c.walk(history, doc);
        EXPECT_EQ(history.atSavePoint(), c.atSavePoint) << c.name;
    }
}

namespace {

// Drives a whole started shell with a table file open, so the tests see what the user would:
// typing, undo and redo commands, saving, and the three signs of an unsaved document.
struct TableSavePointTest : StartedShell, ::testing::Test {
    QString path;
    void SetUp() override {
        // The four cell texts are listed column by column, both rows of column 1 and then both of
        // column 2.
        path = file(QStringLiteral("t.mosa"),
                    "3\r\n3\r\nongrid\r\nc1r1\r\nc1r2\r\nc2r1\r\nc2r2\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n");
        ASSERT_TRUE(shell.files.OpenSelectedFile(path));
        ASSERT_EQ(shell.state().docKind, words::kMosa);
    }
    // Does what a user does in a cell, leaving one undo step behind. The current cell has to be
    // set first, because startEdit() takes no cell. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void type(CellRef cell, const QString& text) {
        shell.table.mosa.currentCell = cell;
        ASSERT_TRUE(shell.tableEditor.startEdit());
        shell.tableEditor.editorTextChanged(text);
        shell.tableEditor.commitEdit();
    }
    // The modified flag, the status text and the Save button must agree at every point. `when`
    // names the step, since a failure is reported at these same lines for all callers.
    void expectSaved(bool saved, const char* when) {
        EXPECT_EQ(shell.state().modified, saved ? 0 : 1) << when;
        EXPECT_EQ(shell.status().saved, saved ? "Saved" : "Modified") << when;
        EXPECT_EQ(shell.view().saveEnabled, !saved) << when;
    }
    // Undo and redo go through the command table, so this also covers the refresh of the saved
    // state that follows a command.
    void undo() { ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::UndoCellText))); }
    void redo() { ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::RedoCellText))); }
};

}  // namespace

TEST_F(TableSavePointTest, UndoAndRedoBackToTheFileShowItSaved) {
    type({1, 1}, QStringLiteral("x"));
    expectSaved(false, "typed");
    undo();
    expectSaved(true, "undone to the file");
    redo();
    expectSaved(false, "redone");

    // Saved with the change: the save point moves there.
    ASSERT_TRUE(shell.files.SaveDocument());
    expectSaved(true, "saved");
    type({2, 2}, QStringLiteral("y"));
    expectSaved(false, "typed after the save");
    undo();
    expectSaved(true, "back at the save");
    // This takes back "x", which the file already contains, so the table is now older than the
    // file and counts as modified although it was only undone.
    undo();
    expectSaved(false, "before the save");
    redo();
    expectSaved(true, "redone to the save");
    // Closing now asks nothing: the file holds this table.
    EXPECT_TRUE(shell.files.requestClose());
}

TEST_F(TableSavePointTest, TypingGivenUpAtTheSavePointLeavesItSaved) {
    shell.table.mosa.currentCell = {1, 1};
    ASSERT_TRUE(shell.tableEditor.startEdit());
    shell.tableEditor.editorTextChanged(QStringLiteral("typed"));
    // The mark appears while the text is still in the cell editor, before any step is recorded.
    // Giving up the edit must therefore take it away again, as the history never left the save
    // point.
    expectSaved(false, "while typing");
    shell.tableEditor.cancelEdit();
    expectSaved(true, "after Esc");
}

// A change the history does not hold (here a document property, as the file
// information window makes it) may not be called saved by an undo.
TEST_F(TableSavePointTest, AChangeOutsideTheStepsKeepsTheTableModified) {
    type({1, 1}, QStringLiteral("x"));
    // The property is written directly and makes no undo step. Undoing "x" then brings back the
    // loaded cell texts but not the loaded author, so that position no longer matches the file.
    shell.table.mosa.DocumentProperties[MosaDocument::Author] = QStringLiteral("someone");
    shell.table.noteChange();
    shell.markModified();
    undo();
    expectSaved(false, "undone with the property changed");
    // A second walk over the same position makes sure the save point is really gone and not just
    // passed over once.
    redo();
    undo();
    expectSaved(false, "walked again");
    // Once saved, the save point is where the file is again.
    ASSERT_TRUE(shell.files.SaveDocument());
    type({1, 1}, QStringLiteral("y"));
    undo();
    expectSaved(true, "back at the new save");
}

TEST_F(TableSavePointTest, ANewTableIsNeverCalledSavedByAnUndo) {
    NewDocuments chooser{shell, shell.files, shell.text, shell.table, shell.versions};
    chooser.start();
    ASSERT_TRUE(chooser.choose(QStringLiteral("Mosa")));
    ASSERT_TRUE(chooser.choose(QStringLiteral("Normal")));
    // No file stands behind the new table, so the start of its history, to which the undo returns,
    // must not count as saved as it does for a loaded one.
    ASSERT_TRUE(shell.state().currentFile.isEmpty());
    type({1, 1}, QStringLiteral("x"));
    undo();
    EXPECT_EQ(shell.status().saved, "Modified");
    EXPECT_EQ(shell.state().modified, 1);
}

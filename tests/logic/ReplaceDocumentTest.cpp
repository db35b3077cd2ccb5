// Every path that replaces the document on screen: a failed open leaves it as it
// was, and unsaved changes are never replaced without the save question.
#include "mosa/PageScroll.h"
#include "support/TestSupport.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QByteArray kTable = "2\r\n2\r\nongrid\r\nTea\r\n\r\n64\r\n24\r\n";

struct ReplaceDocumentTest : ::testing::Test, StartedShell {
    QString notes;

    ReplaceDocumentTest() {
        file(QStringLiteral("aaa.txt"), "first in the directory");
        notes = file(QStringLiteral("notes.txt"), "my notes");
        EXPECT_TRUE(shell.files.OpenSelectedFile(notes));
        // The history's newest entry is the notes; a second entry for Back.
        EXPECT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("other.txt"), "other")));
        EXPECT_TRUE(shell.files.OpenSelectedFile(notes));
    }
    void edit(const QString& text) {
        editor.contents = text;
        shell.text.textEdited();
    }
    struct Snapshot {
        QString text, file, title, saved;
        int modified;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {editor.contents, shell.state().currentFile, shell.title, shell.status().saved, shell.state().modified};
    }
};

// The ways a user replaces the document, each aimed at `target`.
using Replace = std::function<Status(Shell&, const QString& target)>;
struct Path {
    const char* name;
    Replace run;
};

const Path kPaths[] = {
    {"open", [](Shell& s, const QString& t) { return s.files.OpenSelectedFile(t); }},
    {"open path", [](Shell& s, const QString& t) { return s.files.OpenPath(t); }},
    {"drop",
     [](Shell& s, const QString& t) {
         s.files.dropFiles({t});
         return Status::success();
     }},
    {"link",
     [](Shell& s, const QString& t) {
         // A table whose cell opens the target.
         s.table.mosa = MosaDocument();
         (void)s.table.mosa.resize(2, 2);
         s.table.mosa.setCellAction({1, 1}, {"openfile", t, "", "", ""});
         s.table.mosa.currentCell = {1, 1};
         PageScroll scroll;
         s.table.runCellAction(scroll);
         return Status::success();
     }},
};

}  // namespace

TEST_F(ReplaceDocumentTest, FailedOpenLeavesTheDocumentItsNameAndItsStateAsTheyWere) {
    struct Bad {
        const char* name;
        QByteArray bytes;
    };
    const Bad bad[] = {
        {"truncated.mosa", "3\r\n3\r\nongrid\r\nName\r\n"},
        {"garbage.mosa", "\x01\x02 not a table at all"},
        {"late-nul.txt", QByteArray(70000, 'a') + QByteArray(1, '\0') + "tail"},
    };
    for (bool modified : {false, true}) {
        if (modified) edit(QStringLiteral("unsaved words"));
        for (const Bad& b : bad) {
            const QString target = file(QString::fromLatin1(b.name), b.bytes);
            for (const Path& p : kPaths) {
                const Snapshot before = snapshot();
                QSignalSpy messages(&shell, &Shell::message);
                const Status s = p.run(shell, target);
                if (modified) shell.files.answerSaveQuestion(false, true);  // "No": discard and open
                EXPECT_TRUE(!s || messages.count() > 0) << b.name << " by " << p.name << " failed without a word";
                EXPECT_EQ(snapshot(), before) << b.name << " by " << p.name;
                EXPECT_EQ(shell.state().docKind, "text") << b.name << " by " << p.name;
            }
        }
    }
    // And a Save afterwards writes the user's text, never the refused file's.
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(notes), "unsaved words");
}

// The text editor would cut a binary file at its first NUL and a save would
// destroy it: such a file opens in hex mode, and the status line says why.
TEST_F(ReplaceDocumentTest, BinaryFilesOpenInHexModeWithTheReason) {
    const QByteArray binary = QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + QByteArray(10000, '\x90');
    const QString program = file(QStringLiteral("program"), binary);
    ASSERT_TRUE(shell.files.OpenSelectedFile(program));
    EXPECT_EQ(shell.state().docKind, "hex");
    EXPECT_EQ(shell.state().currentFile, program);
    EXPECT_TRUE(shell.view().hexEditor);
    EXPECT_EQ(shell.hex.store.read(0, binary.size()), binary);
    EXPECT_EQ(editor.contents, "");  // it never took the blob, nor shows the notes under its name
    EXPECT_TRUE(shell.status().status.contains("NUL")) << shell.status().status.toStdString();
    shell.restoreStatusLine();
    EXPECT_TRUE(shell.status().status.contains("hex mode")) << shell.status().status.toStdString();
    EXPECT_EQ(shell.state().modified, 0);
    // UTF-16 with its mark is text even though half its bytes are NUL.
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(QStringLiteral("wide.txt"), QByteArray("\xFF\xFEh\0i\0", 6))));
    EXPECT_EQ(editor.contents, "hi");
}

TEST_F(ReplaceDocumentTest, UnsavedChangesAreNeverReplacedWithoutTheQuestion) {
    const QString target = file(QStringLiteral("target.txt"), "target");
    const QString table = file(QStringLiteral("t.mosa"), kTable);
    struct Named {
        const char* name;
        std::function<void()> run;
    };
    const Named paths[] = {
        {"open", [&] { (void)shell.files.OpenSelectedFile(target); }},
        {"open path", [&] { (void)shell.files.OpenPath(target); }},
        {"open table", [&] { (void)shell.files.OpenSelectedFile(table); }},
        {"drop", [&] { shell.files.dropFiles({target}); }},
        {"next file", [&] { (void)shell.files.NextFile(); }},
        {"back file", [&] { (void)shell.files.BackFile(); }},
        {"back", [&] { (void)shell.navigation.Back(); }},
        {"reload", [&] { (void)shell.files.Reload(); }},
    };
    for (const Named& p : paths) {
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes)) << p.name;
        edit(QStringLiteral("unsaved ") + QLatin1String(p.name));
        QSignalSpy asked(&shell.files, &DocumentFiles::saveQuestionRequested);
        const Snapshot before = snapshot();
        p.run();
        EXPECT_EQ(asked.count(), 1) << p.name;
        EXPECT_EQ(snapshot(), before) << p.name;
        shell.files.answerSaveQuestion(false, false);  // Cancel keeps everything
        EXPECT_EQ(snapshot(), before) << p.name;
        EXPECT_EQ(shell.state().overlay, "") << p.name;
        EXPECT_EQ(readBytes(notes), "my notes") << p.name;
        shell.files.answerSaveQuestion(false, true);  // a late answer with nothing pending changes nothing
        EXPECT_EQ(snapshot(), before) << p.name;
        shell.state().modified = 0;  // let the next round start from the file
        writeBytes(notes, "my notes");
    }
}

TEST_F(ReplaceDocumentTest, YesSavesAndThenOpensNoDiscardsAndOpens) {
    const QString target = file(QStringLiteral("target.txt"), "target");
    edit(QStringLiteral("keep me"));
    ASSERT_TRUE(shell.files.OpenSelectedFile(target));
    shell.files.answerSaveQuestion(true, false);
    EXPECT_EQ(readBytes(notes), "keep me");
    EXPECT_EQ(editor.contents, "target");
    EXPECT_EQ(shell.state().currentFile, target);
    EXPECT_EQ(shell.state().modified, 0);

    edit(QStringLiteral("throw me away"));
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    shell.files.answerSaveQuestion(false, true);
    EXPECT_EQ(readBytes(target), "target");
    EXPECT_EQ(editor.contents, "keep me");
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.status().saved, "Saved");
}

TEST_F(ReplaceDocumentTest, SaveThatFailsAfterYesOpensNothing) {
    const QString target = file(QStringLiteral("target.txt"), "target");
    edit(QStringLiteral("unsaved"));
    shell.state().currentFile = box.path(QStringLiteral("gone/notes.txt"));  // its directory vanished
    ASSERT_TRUE(shell.files.OpenSelectedFile(target));
    QSignalSpy messages(&shell, &Shell::message);
    shell.files.answerSaveQuestion(true, false);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(editor.contents, "unsaved");
    EXPECT_EQ(shell.state().modified, 1);
}

TEST_F(ReplaceDocumentTest, SaveWithoutAFileAsksForAName) {
    shell.state().currentFile.clear();
    edit(QStringLiteral("new words"));
    QSignalSpy saveAs(&shell.files, &DocumentFiles::saveAsRequested);
    QSignalSpy messages(&shell, &Shell::message);
    ASSERT_TRUE(shell.commands.run(QStringLiteral("Save")));
    EXPECT_EQ(saveAs.count(), 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(shell.state().modified, 1);

    // "Yes" to the question on a document without a file: the open waits for the name.
    const QString target = file(QStringLiteral("target.txt"), "target");
    ASSERT_TRUE(shell.files.OpenSelectedFile(target));
    QObject::connect(&shell.files, &DocumentFiles::saveAsRequested, &shell, [&] {
        ASSERT_TRUE(shell.files.CommitSaveAs(box.path(QStringLiteral("docs/named.txt")), false));
    });
    shell.files.answerSaveQuestion(true, false);
    EXPECT_EQ(readBytes(box.path(QStringLiteral("docs/named.txt"))), "new words");
    EXPECT_EQ(editor.contents, "target");
}

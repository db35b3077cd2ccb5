// A text that no longer fits the code page it was read in: the save asks before
// the file's encoding changes, and the status strip names the encoding.
#include "core/TextEncodingFit.h"
#include "files/DocumentFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Checks what happens when typed text holds characters that the document's code page can't store.
// The first test calls the fitting and label functions directly. The others open bytes under a
// chosen encoding, type text over them and save or close, after which a signal carries the path,
// the encoding label and the missing characters into this record. The answer then decides: yes
// writes the text as UTF-8 and lets a waiting close or save-as finish, no leaves the file and its
// encoding as they were.
struct Asked {
    QString path, encoding, characters;
    int count = 0;
};

// The signal handler is connected once per test and fills `asked`. Its count is read before the
// assignment replaces the record, so repeated questions add up: a second one gives 2, not 1 again.
// Tests that loop over cases reset `asked` to start from zero.
struct EncodingQuestionTest : ::testing::Test, StartedShell {
    Asked asked;
    EncodingQuestionTest() {
        QObject::connect(&shell.files, &DocumentFiles::encodingQuestionRequested,
                         [this](const QString& p, const QString& e, const QString& c) {
                             asked = {p, e, c, asked.count + 1};
                         });
    }
    // Opens `bytes` as a text in `encoding` and types `text` over it.
    QString openAndType(const QByteArray& bytes, const QByteArray& encoding, const QString& text) {
        shell.state().modified = 0;  // the changes of a case before are dropped
        // The file is named after the encoding, so cases with different encodings in one test use
        // different files.
        const QString path = file(QString::fromLatin1(encoding) + QStringLiteral(".txt"), bytes);
        EXPECT_TRUE(shell.files.OpenSelectedFile(path));
        // The encoding is set after the open, so the case doesn't depend on what the reader chose
        // for the bytes.
        shell.text.textFormat.encoding = encoding;
        editor.contents = text;
        shell.text.textEdited();
        shell.markModified();
        return path;
    }
};

}  // namespace

// Each missing character is reported once, in order of first appearance, and case matters. In
// "Őrség ő Ő €" the result is Ő, é, ő: the second Ő is dropped and the euro sign is in cp1251. An
// emoji is a surrogate pair in a QString and must come back whole.
TEST(TextEncodingFit, CharactersNotHeldAndLabels) {
    struct Case {
        const char* encoding;
        bool bom;
        QString text;
        QString notHeld;
        const char* label;
    } cases[] = {
        {"windows-1251", false, QStringLiteral("Привет €"), QString(), "cp1251"},
        {"windows-1251", false, QStringLiteral("Őrség ő Ő €"), QStringLiteral("Őéő"), "cp1251"},
        {"windows-1252", false, QStringLiteral("café Жук ж"), QStringLiteral("Жукж"), "cp1252"},
        {"KOI8-R", false, QStringLiteral("Жук 😀"), QStringLiteral("😀"), "KOI8-R"},
        {"UTF-8", false, QStringLiteral("Жук 😀"), QString(), "UTF-8"},
        {"UTF-8", true, QStringLiteral("x"), QString(), "UTF-8 BOM"},
        {"UTF-16LE", true, QStringLiteral("😀"), QString(), "UTF-16LE"},
    };
    for (const Case& c : cases) {
        const TextFormat format{c.encoding, c.bom, LineEnd::Lf};
        EXPECT_EQ(charactersNotHeld(c.text, format), c.notHeld) << c.encoding << " " << c.text.toStdString();
        EXPECT_EQ(encodingLabel(format), QLatin1String(c.label)) << c.encoding;
    }
    // Only the first few are named.
    EXPECT_EQ(charactersNotHeld(QStringLiteral("ĀāĂăĄąĆćĈĉ"), {"windows-1251", false, LineEnd::Lf}, 3),
              QStringLiteral("ĀāĂ"));
}

TEST_F(EncodingQuestionTest, KeepWritesNothingAndNamesTheCharacters) {
    struct Case {
        // Serves both as the trace name and as the label expected in the question and the status
        // strip.
        const char* name;
        QByteArray encoding;
        QByteArray bytes;  // as read
        QString typed;
        QString notHeld;
    } cases[] = {
        {"cp1251", "windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", QStringLiteral("Привет, Győr"), QStringLiteral("ő")},
        {"cp1252", "windows-1252", "caf\xE9", QStringLiteral("café Жук"), QStringLiteral("Жук")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked = {};
        const QString path = openAndType(c.bytes, c.encoding, c.typed);
        // The save reports success although nothing is written yet, so its result alone doesn't
        // prove that the file changed.
        ASSERT_TRUE(shell.files.SaveDocument());
        ASSERT_EQ(asked.count, 1);
        EXPECT_EQ(asked.path, path);
        EXPECT_EQ(asked.encoding, QLatin1String(c.name));
        EXPECT_EQ(asked.characters, c.notHeld);
        EXPECT_EQ(shell.state().overlay, DocumentFiles::kEncodingQuestion);
        EXPECT_EQ(readBytes(path), c.bytes);  // nothing written before the answer

        shell.files.answerEncodingQuestion(false);
        EXPECT_TRUE(shell.state().overlay.isEmpty());
        EXPECT_EQ(readBytes(path), c.bytes);
        // The typed text is still unsaved after a no, so the document must stay marked as
        // modified.
        EXPECT_EQ(shell.state().modified, 1);
        EXPECT_EQ(shell.text.textFormat.encoding, c.encoding);
        EXPECT_NE(shell.status().status.indexOf(c.notHeld), -1) << shell.status().status.toStdString();
        EXPECT_TRUE(shell.status().status.startsWith("Not saved")) << shell.status().status.toStdString();
        EXPECT_EQ(shell.files.encodingLabel(), QLatin1String(c.name));
    }
}

TEST_F(EncodingQuestionTest, Utf8SavesAndTheDocumentBecomesUtf8) {
    const QString path = openAndType("\xCF\xF0\xE8\xE2\xE5\xF2", "windows-1251", QStringLiteral("Привет, Győr"));
    EXPECT_EQ(shell.files.encodingLabel(), "cp1251");
    ASSERT_TRUE(shell.files.SaveDocument());
    ASSERT_EQ(asked.count, 1);
    shell.files.answerEncodingQuestion(true);
    // The whole text is converted, not just the ő: the Cyrillic letters that took one byte each in
    // cp1251 now take two.
    EXPECT_EQ(readBytes(path), QStringLiteral("Привет, Győr").toUtf8());
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.text.textFormat.encoding, "UTF-8");
    EXPECT_EQ(shell.files.encodingLabel(), "UTF-8");
    EXPECT_TRUE(shell.status().status.startsWith("Saved as UTF-8")) << shell.status().status.toStdString();
    // From now on it is a UTF-8 document: the next save asks nothing.
    editor.contents += QStringLiteral(" ű");
    shell.text.textEdited();
    shell.markModified();
    ASSERT_TRUE(shell.files.SaveDocument());
    // The added ű isn't in cp1251 either, so a count that stays at 1 shows that the new encoding
    // was really adopted.
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(readBytes(path), QStringLiteral("Привет, Győr ű").toUtf8());
}

TEST_F(EncodingQuestionTest, AFailedUtf8SaveKeepsTheOldFileAndEncoding) {
    const QString path = openAndType("\xCF\xF0\xE8\xE2\xE5\xF2", "windows-1251", QStringLiteral("Győr"));
    ASSERT_TRUE(shell.files.SaveDocument());
    ASSERT_EQ(asked.count, 1);
    QStringList messages;
    // Connected after the first save, so only messages caused by the answer are counted.
    QObject::connect(&shell, &Shell::message, [&messages](const QString& m) { messages << m; });
    // A file with a second name is written in place after a copy in the version
    // store, and the store is a folder of somebody's files: nothing can be written.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + ".link").constData()), 0);
    const QString foreign = box.path("foreign");
    writeBytes(foreign + "/theirs.txt", "x");
    shell.state().versionStoreDir = foreign;
    shell.files.answerEncodingQuestion(true);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(shell.state().modified, 1);
    // The switch to UTF-8 may only take hold once the write has succeeded. Otherwise the document
    // would claim an encoding that its file doesn't have.
    EXPECT_EQ(shell.text.textFormat.encoding, "windows-1251");
    EXPECT_EQ(readBytes(path), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST_F(EncodingQuestionTest, TheCloseWaitsForTheAnswer) {
    for (bool toUtf8 : {false, true}) {
        SCOPED_TRACE(toUtf8 ? "UTF-8" : "keep");
        asked = {};
        const QString path = openAndType("\xCF\xF0\xE8\xE2\xE5\xF2", "windows-1251", QStringLiteral("Győr"));
        int closed = 0;
        const QMetaObject::Connection c =
            QObject::connect(&shell.files, &DocumentFiles::closeApproved, [&closed] { ++closed; });
        // Returns false because the close can't go ahead at once; a later approval arrives through
        // closeApproved.
        EXPECT_FALSE(shell.files.requestClose());  // the save question
        // This answer starts the save, which runs into the encoding question. The close now hangs
        // on a second answer.
        shell.files.answerSaveQuestion(true, false);
        ASSERT_EQ(asked.count, 1);
        EXPECT_EQ(closed, 0);
        shell.files.answerEncodingQuestion(toUtf8);
        // Keeping the old encoding means that nothing was saved, so the close is dropped rather
        // than losing the text.
        EXPECT_EQ(closed, toUtf8 ? 1 : 0);
        EXPECT_EQ(readBytes(path), toUtf8 ? QStringLiteral("Győr").toUtf8() : QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2"));
        // The handler holds a reference to this pass's `closed`, while the shell lives on into the
        // next pass. Left connected, it would write to a variable that is gone.
        QObject::disconnect(c);
    }
}

TEST_F(EncodingQuestionTest, SaveAsAsksTooAndWritesNothingBeforeTheAnswer) {
    openAndType("\xCF\xF0\xE8\xE2\xE5\xF2", "windows-1251", QStringLiteral("Győr"));
    const QString target = box.path("docs/other.txt");
    const Result<bool> first = shell.files.CommitSaveAs(target, false);
    ASSERT_TRUE(first);
    // Success holding false: no error occurred, but the file has not been saved yet.
    EXPECT_FALSE(first.value());
    ASSERT_EQ(asked.count, 1);
    EXPECT_FALSE(QFile::exists(target));
    shell.files.answerEncodingQuestion(true);
    EXPECT_EQ(readBytes(target), QStringLiteral("Győr").toUtf8());
    // The target given before the question is remembered, and the document moves to it once the
    // answer is yes.
    EXPECT_EQ(shell.state().currentFile, target);
}

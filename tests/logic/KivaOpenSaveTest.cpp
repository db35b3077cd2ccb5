/*
 * Follows Kiva files through the running shell: opening, editing, saving, converting and keeping
 * version copies. A file is written to the test's folder and opened through shell.files, then the
 * fake editor's text or the kind's properties are changed. After the save, the file is read again
 * with ReadKiva or as raw bytes and compared with what was there before.
 */
#include "app/CommandIds.h"
#include "kiva/KivaFile.h"
#include "kiva/KivaKind.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char* name) {
    return readBytes(QStringLiteral(QUILLBOX_FIXTURES "/kiva/") + QLatin1String(name));
}

// Each test gets a freshly started shell and editor from StartedShell. The member kiva() does not
// get in the way of the namespace, because a name before :: is never looked up as a function.
struct KivaOpenSaveTest : ::testing::Test, StartedShell {
    // This is the shell's own registered object, so comparing its address with shownKind() tells
    // which kind is on screen.
    KivaKind& kiva() { return *dynamic_cast<KivaKind*>(shell.files.kinds().named(u"kiva"_s)); }
    // The document in the file at `path`, as the reader takes it.
    kiva::KivaDocument onDisk(const QString& path) {
        Result<kiva::KivaDocument> read = kiva::ReadKiva(readBytes(path));
        // ASSERT cannot be used in a function that returns a value. A failed read is recorded here
        // and an empty document returned, so the test goes on without touching a missing value.
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        return read ? read.value() : kiva::KivaDocument();
    }
};

}  // namespace

TEST_F(KivaOpenSaveTest, OpensByEveryRouteAndSavesTextAndPropertiesBack) {
    const QString path = file(u"trip.kiva"_s, fixture("cyrillic.kiva"));
    const kiva::KivaDocument before = onDisk(path);
    // A path from the history opens it as a Kiva document too: opened as the
    // page's text, a save would wrap the page in another page.
    for (bool selected : {false, true}) {
        ASSERT_TRUE(selected ? shell.files.OpenSelectedFile(path) : shell.files.OpenPath(path));
        EXPECT_EQ(shell.files.shownKind(), &kiva());
        EXPECT_EQ(shell.state().docKind, "text");
        EXPECT_EQ(shell.state().formatVersion, "1.0");
        EXPECT_EQ(editor.contents, before.lines.join(u"\r\n"_s));
    }
    // Read again, it is a Kiva document still, not the page around it.
    ASSERT_TRUE(shell.files.Reload());
    EXPECT_EQ(shell.files.shownKind(), &kiva());
    EXPECT_EQ(editor.contents, before.lines.join(u"\r\n"_s));
    // The next line dereferences the pointer, so the test has to stop here if it is null.
    ASSERT_NE(kiva().properties(), nullptr);
    (*kiva().properties())[1] = u"Мария"_s;
    // The slot was changed in place, and this call reports it. The document must count as modified
    // before the text is touched.
    kiva().propertiesEdited();
    EXPECT_EQ(shell.state().modified, 1);
    editor.contents += u"\r\nещё строка"_s;
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(shell.state().modified, 0);

    const kiva::KivaDocument after = onDisk(path);
    // Lines are joined with CR LF and no final break, so the added text becomes exactly one more
    // line.
    EXPECT_EQ(after.lines, before.lines + QStringList{u"ещё строка"_s});
    EXPECT_EQ(after.properties[1], u"Мария"_s);
    EXPECT_EQ(after.properties[5], before.properties[5]);  // created stays
    EXPECT_NE(after.properties[6], before.properties[6]);  // changed is the save's
    for (int slot : {0, 2, 7, 14, 22, 44}) EXPECT_EQ(after.properties[slot], before.properties[slot]) << slot;
}

TEST_F(KivaOpenSaveTest, AFileThatIsNoKivaDocumentOpensAsItsTextAndIsSavedAsThat) {
    QSignalSpy messages(&shell, &Shell::message);
    const QByteArray page = fixture("marker_lowercase.kiva");
    const QString path = file(u"page.kiva"_s, page);
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains(u"is not a Kiva document"_s))
        << messages[0][0].toString().toStdString();
    EXPECT_EQ(shell.files.shownKind()->name(), "text");
    // After the refusal the kind holds no document, so no properties can be offered for the page.
    EXPECT_EQ(kiva().properties(), nullptr);
    editor.contents += u"x"_s;
    shell.markModified();
    ASSERT_TRUE(shell.files.SaveDocument());
    // The file is saved as plain text: no page is wrapped around it and no date is stamped.
    EXPECT_EQ(readBytes(path), page + "x");
}

TEST_F(KivaOpenSaveTest, ATextSavedAsKivaBecomesAKivaDocument) {
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(u"notes.txt"_s, "  Holiday notes\nday one\n")));
    // The conversion comes first; the Save As that follows then writes a Kiva file.
    shell.commands.run(cmd::ConvertToKiva);
    const QString target = box.path(u"docs/notes.kiva"_s);
    ASSERT_TRUE(shell.files.CommitSaveAs(target, false).value());
    EXPECT_EQ(shell.state().currentFile, target);
    EXPECT_EQ(shell.files.shownKind(), &kiva());
    const kiva::KivaDocument saved = onDisk(target);
    // The caption is the first line without its blanks, while the text below keeps them. The final
    // line break gives the empty last line.
    EXPECT_EQ(saved.properties[0], u"Holiday notes"_s);
    EXPECT_EQ(saved.lines, (QStringList{u"  Holiday notes"_s, u"day one"_s, QString()}));
}

TEST_F(KivaOpenSaveTest, ACharacterWindows1251CannotHoldRefusesTheSaveAndKeepsTheFile) {
    const QByteArray original = fixture("cyrillic.kiva");
    const QString path = file(u"trip.kiva"_s, original);
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    editor.contents += u"\r\nsnow ☃"_s;
    shell.markModified();
    const Status saved = shell.files.SaveDocument();
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains(u"☃"_s)) << saved.message().toStdString();
    // The refusal comes before the file is touched, and the changes still count as unsaved.
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(shell.state().modified, 1);
}

TEST_F(KivaOpenSaveTest, TheVersionCopyIsTheKivaFileASaveWouldWrite) {
    const QString path = file(u"trip.kiva"_s, fixture("cyrillic.kiva"));
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    // A copy written by the timer would make the count of copies below uncertain.
    shell.versions.versionTimer().stop();
    editor.contents += u"\r\nновая строка"_s;
    shell.markModified();
    const QStringList pattern{u"*_trip.kiva"_s};
    shell.versions.WriteVersion();
    // The copies may still be on their way to the disk until this returns.
    shell.versions.waitForVersionWrites();
    const QStringList copies = QDir(shell.state().versionStoreDir).entryList(pattern);
    ASSERT_EQ(copies.size(), 1);
    const kiva::KivaDocument copy = onDisk(shell.state().versionStoreDir + u'/' + copies.first());
    EXPECT_EQ(copy.lines.last(), u"новая строка"_s);
    // The comparison includes the change date, so a version copy keeps the file's date instead of
    // getting a new one.
    EXPECT_EQ(copy.properties, onDisk(path).properties);
}

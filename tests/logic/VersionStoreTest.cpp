#include "files/VersionStore.h"
#include "mosa/CellFunctions.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace versionstore;

TEST(VersionStore, CopyNamesAndTheirParts) {
    EXPECT_EQ(copyName(QDateTime(QDate(2011, 2, 3), QTime(14, 5, 9)), "notes.txt"), "110203_140509_notes.txt");
    struct Case { const char* name; const char* year; const char* month; const char* day; const char* file; };
    const Case cases[] = {
        {"110203_140509_my_notes.txt", "2011", "February", "03", "my_notes.txt"},
        {"260915_000000_a.mosa", "2026", "Septmber", "15", "a.mosa"},  // any two-digit year shows
        {"071231_235959_x", "2007", "December", "31", "x"},
        {"ab1301_000000_y", "", "", "01", "y"},
    };
    for (const Case& c : cases) {
        const Entry e = parseCopyName(QString::fromLatin1(c.name));
        EXPECT_EQ(e.year, c.year) << c.name;
        EXPECT_EQ(e.month, c.month) << c.name;
        EXPECT_EQ(e.day, c.day) << c.name;
        EXPECT_EQ(e.fileName, c.file) << c.name;
    }
}

TEST(VersionStore, CutBackKeepsTheNewest239OfMoreThan250) {
    Sandbox box;
    const QString dir = box.path("store");
    QDir().mkpath(dir);
    for (int i = 0; i < 300; ++i) writeBytes(dir + QStringLiteral("/26%1_000000_f.txt").arg(i, 4, 10, QChar(u'0')), "x");
    EXPECT_EQ(listCopies(dir).size(), 300);
    EXPECT_EQ(cutBack(dir), 61);
    const QStringList left = listCopies(dir);
    ASSERT_EQ(left.size(), 239);
    EXPECT_EQ(left.first(), "260061_000000_f.txt");
    EXPECT_EQ(cutBack(dir), 0);  // 239 is not above 250
}

TEST(VersionStore, ListCellsOpenTheirCopies) {
    const QStringList copies = {"110203_140509_my_notes.txt", "260915_101010_table.mosa"};
    MosaDocument list = buildVersionList("/store", copies);
    EXPECT_EQ(list.columnCount(), 7);
    EXPECT_EQ(list.computedText({2, 2}), "#");
    EXPECT_EQ(list.computedText({6, 2}), "File name");
    EXPECT_EQ(list.styleSlot({3, 2}, 1), "AD");
    EXPECT_EQ(list.styleSlot({3, 2}, 7), "AB");
    EXPECT_EQ(list.computedText({2, 4}), "1");
    EXPECT_EQ(list.computedText({3, 4}), "2011");
    EXPECT_EQ(list.computedText({4, 5}), "Septmber");
    EXPECT_EQ(list.computedText({6, 4}), "my_notes.txt");
    EXPECT_EQ(list.styleSlot({6, 4}, 1), "AF");
    EXPECT_EQ(list.columnWidth(6), 300);
    ASSERT_TRUE(ReadFunctions(list, FunctionTexts()));
    EXPECT_EQ(list.cellAction({6, 5}).actionName, "openfile");
    EXPECT_EQ(list.cellAction({6, 5}).actionArg1, "/store/260915_101010_table.mosa");
}

TEST(VersionStore, TimerCopiesTheDocumentAndSkipsUnchangedOnes) {
    StartedShell started;
    Shell& shell = started.shell;
    FakeTextEditor& editor = started.editor;
    const Sandbox& box = started.box;
    const QString notes = box.path("docs/notes.txt");
    writeBytes(notes, "first");
    ASSERT_TRUE(shell.OpenSelectedFile(notes));
    EXPECT_TRUE(shell.versionTimer().isActive());
    EXPECT_EQ(shell.versionTimer().interval(), 500);
    shell.WriteVersion();
    shell.WriteVersion();  // nothing changed: no second copy
    shell.waitForVersionWrites();
    QStringList copies = listCopies(shell.state.versionStoreDir);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].endsWith("_notes.txt"));
    EXPECT_EQ(readBytes(shell.state.versionStoreDir + u'/' + copies[0]), "first");

    // The version list is up: neither the timer nor Save writes it anywhere.
    ASSERT_TRUE(shell.ShowVersionList());
    EXPECT_EQ(shell.state.statusWord, "BackToPast");
    EXPECT_EQ(shell.mosa.computedText({6, 4}), "notes.txt");
    editor.contents = QStringLiteral("changed");
    shell.WriteVersion();
    shell.markModified();
    ASSERT_TRUE(shell.SaveDocument());
    shell.waitForVersionWrites();
    EXPECT_EQ(listCopies(shell.state.versionStoreDir).size(), 1);
    EXPECT_EQ(readBytes(notes), "first");
}

TEST(VersionStore, UntitledDocumentsAreNumbered) {
    StartedShell started;
    Shell& shell = started.shell;
    FakeTextEditor& editor = started.editor;
    editor.contents = QStringLiteral("one");
    shell.WriteVersion();
    EXPECT_EQ(shell.state.currentFileName, "1");
    editor.contents = QStringLiteral("two");
    shell.WriteVersion();
    EXPECT_EQ(shell.state.currentFileName, "2");
    shell.waitForVersionWrites();
    const QStringList copies = listCopies(shell.state.versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies[0].endsWith("_1"));
    EXPECT_TRUE(copies[1].endsWith("_2"));
}

TEST(VersionStore, TableCopiesAreWrittenLikeASaveAndOnlyWhenChanged) {
    StartedShell started;
    Shell& shell = started.shell;
    const Sandbox& box = started.box;
    const QString table = box.path("docs/t.mosa");
    writeBytes(table, "2\r\n2\r\nongrid\r\nx\r\n\r\n64\r\n24\r\n");
    ASSERT_TRUE(shell.OpenSelectedFile(table));
    shell.versionTimer().stop();  // the ticks are run by hand here
    shell.WriteVersion();
    shell.waitForVersionWrites();
    shell.WriteVersion();
    shell.waitForVersionWrites();
    EXPECT_EQ(listCopies(shell.state.versionStoreDir).size(), 1);
    shell.mosa.setCellText({1, 1}, u"y");
    QTest::qWait(1100);  // a new second gives the copy its own name
    shell.WriteVersion();
    shell.waitForVersionWrites();
    const QStringList copies = listCopies(shell.state.versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    const QStringList lines = readLines(shell.state.versionStoreDir + u'/' + copies[1]);
    EXPECT_EQ(lines[3], "y");
    EXPECT_EQ(lines.size(), 3 + 1 + 1 + 1 + 1 + 7);
    EXPECT_EQ(shell.mosa.DocumentProperties[MosaDocument::DateChanged], "");  // the document is untouched
}

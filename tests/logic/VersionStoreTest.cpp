#include "core/FileRead.h"
#include "files/VersionStore.h"
#include "mosa/CellFunctions.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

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
    ASSERT_TRUE(prepareStore(dir).value());
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(writeCopy(dir, start.addSecs(i * 60), "f.txt", QByteArray::number(i), {}));
    EXPECT_EQ(listCopies(dir).size(), 300);
    EXPECT_EQ(recordedCopies(dir).size(), 300);
    EXPECT_EQ(cutBack(dir), 61);
    const QStringList left = listCopies(dir);
    ASSERT_EQ(left.size(), 239);
    EXPECT_EQ(left.first(), copyName(start.addSecs(61 * 60), "f.txt"));
    EXPECT_EQ(recordedCopies(dir), left);  // the record forgets what was removed
    EXPECT_EQ(cutBack(dir), 0);            // 239 is not above 250
}

TEST(VersionStore, CutBackRemovesOnlyRecordedCopiesStillAsWritten) {
    Sandbox box;
    const QString dir = box.path("store");
    ASSERT_TRUE(prepareStore(dir).value());
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    for (int i = 0; i < 252; ++i)
        ASSERT_TRUE(writeCopy(dir, start.addSecs(i * 60), "f.txt", QByteArray::number(i), {}));
    // The user's own files, named like copies and older than all of them.
    for (int i = 0; i < 30; ++i)
        writeBytes(dir + QStringLiteral("/24%1_120000_holiday.txt").arg(i, 4, 10, QChar(u'0')), "mine");
    // The oldest copy was written over by the user; the record no longer matches it.
    const QString changed = dir + u'/' + copyName(start, "f.txt");
    writeBytes(changed, "the user's text now");
    // 251 recorded copies are as written: 12 go, the oldest of them.
    EXPECT_EQ(cutBack(dir), 251 - kCutBackTo);
    EXPECT_EQ(readBytes(changed), "the user's text now");
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/24%1_120000_holiday.txt").arg(i, 4, 10, QChar(u'0'))));
    EXPECT_FALSE(QFile::exists(dir + u'/' + copyName(start.addSecs(12 * 60), "f.txt")));
    EXPECT_TRUE(QFile::exists(dir + u'/' + copyName(start.addSecs(13 * 60), "f.txt")));
    EXPECT_EQ(recordedCopies(dir).size(), kCutBackTo);
}

TEST(VersionStore, TheNewestCopyIsNotWrittenAgainWithTheSameContent) {
    Sandbox box;
    const QString dir = box.path("store");
    ASSERT_TRUE(prepareStore(dir).value());
    const QString doc = box.path("docs/a.txt");
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    int minute = 0;
    auto copy = [&](const QString& name, const QByteArray& bytes, const QString& original) {
        const Result<QString> written = writeCopy(dir, start.addSecs(60 * minute++), name, bytes, original);
        EXPECT_TRUE(written.ok()) << written.message().toStdString();
        return written.ok() ? written.value() : QString();
    };
    const QString first = copy("a.txt", "one", doc);
    EXPECT_EQ(copy("a.txt", "one", doc), first);  // the same content: the copy there stands for it
    const QString second = copy("a.txt", "two", doc);
    EXPECT_NE(second, first);
    EXPECT_NE(copy("a.txt", "one", doc), second);  // back to the first content: newer than "two", so kept
    EXPECT_NE(copy("a.txt", "onf", doc), first);   // the same size, other bytes
    // Another document with the same content, and documents without a file, by their names.
    EXPECT_NE(copy("a.txt", "onf", box.path("other/a.txt")), first);
    const QString untitled = copy("new1.txt", "x", {});
    EXPECT_EQ(copy("new1.txt", "x", {}), untitled);
    EXPECT_NE(copy("new2.txt", "x", {}), untitled);
    EXPECT_EQ(listCopies(dir).size(), 7);
    EXPECT_EQ(recordedCopies(dir), listCopies(dir));

    // A copy changed by hand since it was written no longer stands for anything.
    const QString last = copy("b.txt", "bee", doc + "b");
    writeBytes(dir + u'/' + last, "bee");  // same bytes, but written again: no longer as recorded
    QFile touched(dir + u'/' + last);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_NE(copy("b.txt", "bee", doc + "b"), last);
}

TEST(VersionStore, AnUnchangedFileIsReadNotCopiedAgain) {
    Sandbox box;
    const QString dir = box.path("store");
    ASSERT_TRUE(prepareStore(dir).value());
    const QString doc = box.path("docs/big.txt");
    writeBytes(doc, QByteArray(3 << 20, 'a'));  // more than one piece of the copy's loop
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    const Result<QString> first = writeCopyOfFile(dir, start, "big.txt", doc, 1 << 30, doc);
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_EQ(readBytes(dir + u'/' + first.value()), readBytes(doc));
    const Result<QString> again = writeCopyOfFile(dir, start.addSecs(60), "big.txt", doc, 1 << 30, doc);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), first.value());
    // The same bytes kept in memory are the same content too.
    EXPECT_EQ(writeCopy(dir, start.addSecs(90), "big.txt", readBytes(doc), doc).value(), first.value());
    QByteArray changed(3 << 20, 'a');
    changed[(3 << 20) - 1] = 'b';
    writeBytes(doc, changed);
    const Result<QString> third = writeCopyOfFile(dir, start.addSecs(120), "big.txt", doc, 1 << 30, doc);
    ASSERT_TRUE(third.ok());
    EXPECT_NE(third.value(), first.value());
    EXPECT_EQ(readBytes(dir + u'/' + third.value()), changed);
    EXPECT_EQ(listCopies(dir).size(), 2);
}

TEST(VersionStore, RecordsOfOlderVersionsStillCountButNeverMatch) {
    Sandbox box;
    const QString dir = box.path("store");
    ASSERT_TRUE(prepareStore(dir).value());
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    // A copy recorded the old way: name, size and time only.
    const QString old = copyName(start, "a.txt");
    writeBytes(dir + u'/' + old, "one");
    const QFileInfo info(dir + u'/' + old);
    writeBytes(dir + "/.quillbox-version-index",
               QUrl::toPercentEncoding(old) + '\t' + QByteArray::number(info.size()) + '\t' +
                   QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n');
    EXPECT_EQ(recordedCopies(dir), QStringList{old});
    const Result<QString> written = writeCopy(dir, start.addSecs(60), "a.txt", "one", box.path("a.txt"));
    ASSERT_TRUE(written.ok());
    EXPECT_NE(written.value(), old);  // its content is not known: the copy is written
    EXPECT_EQ(recordedCopies(dir), (QStringList{old, written.value()}));
}

TEST(VersionStore, OverItsSizeTheStoreKeepsEveryDocumentsNewestCopy) {
    Sandbox box;
    const QString dir = box.path("store");
    ASSERT_TRUE(prepareStore(dir).value());
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0, 0));
    int minute = 0;
    auto copy = [&](const char* doc, char fill) {
        const Result<QString> written =
            writeCopy(dir, start.addSecs(60 * minute++), "f.txt", QByteArray(1000, fill), box.path(doc));
        EXPECT_TRUE(written.ok());
        return written.value();
    };
    const QString a1 = copy("a", '1'), onlyB = copy("b", '1'), a2 = copy("a", '2'), a3 = copy("a", '3');
    const QString c1 = copy("c", '1'), c2 = copy("c", '2');
    writeBytes(dir + "/240101_120000_mine.txt",
               QByteArray(5000, 'm'));  // not the store's: never counted or removed
    EXPECT_EQ(storeBytes(dir, listCopies(dir)), 6000 + 5000);
    EXPECT_EQ(cutBack(dir, 10'000), 0);  // the store's own copies take 6000 bytes
    // Down to 3000 bytes: the oldest go first, but b's only copy and each newest stay.
    EXPECT_EQ(cutBack(dir, 3000), 3);
    EXPECT_EQ(recordedCopies(dir), (QStringList{onlyB, a3, c2}));
    EXPECT_TRUE(QFile::exists(dir + "/240101_120000_mine.txt"));
    // Nothing more can go: every document is down to its one copy.
    EXPECT_EQ(cutBack(dir, 0), 0);
    EXPECT_EQ(recordedCopies(dir).size(), 3);
    (void)a1, (void)a2, (void)c1;

    const MosaDocument list = buildVersionList(dir, listCopies(dir));
    EXPECT_EQ(list.computedText({kNameColumn, 1}),
              "The store holds " + byteCountText(3000 + 5000) + " in 4 copies");
    EXPECT_LE(defaultStoreLimit(dir), kDefaultStoreLimit);
    EXPECT_GT(defaultStoreLimit(dir), 0);
}

TEST(VersionStore, ListCellsOpenTheirCopies) {
    const QStringList copies = {"110203_140509_my_notes.txt", "260915_101010_table.mosa"};
    MosaDocument list = buildVersionList("/store", copies);
    EXPECT_EQ(list.columnCount(), 8);
    EXPECT_EQ(list.computedText({2, 2}), "#");
    EXPECT_EQ(list.computedText({6, 2}), "Time");
    EXPECT_EQ(list.computedText({7, 2}), "File name");
    EXPECT_EQ(list.styleSlot({3, 2}, 1), "AD");
    EXPECT_EQ(list.styleSlot({3, 2}, 7), "AB");
    EXPECT_EQ(list.computedText({2, 4}), "1");
    EXPECT_EQ(list.computedText({3, 4}), "2011");
    EXPECT_EQ(list.computedText({4, 5}), "Septmber");
    EXPECT_EQ(list.computedText({6, 4}), "14:05:09");  // copies of one day differ by their time
    EXPECT_EQ(list.computedText({7, 4}), "my_notes.txt");
    EXPECT_EQ(list.styleSlot({7, 4}, 1), "AF");
    EXPECT_EQ(list.columnWidth(7), 300);
    ASSERT_TRUE(ReadFunctions(list, FunctionTexts()));
    EXPECT_EQ(list.cellAction({7, 5}).actionName, "openfile");
    EXPECT_EQ(QUrl(list.cellAction({7, 5}).actionArg1).toLocalFile(), "/store/260915_101010_table.mosa");
}

TEST(VersionStore, AnyPathSurvivesTheListsOpenFunction) {
    for (const QString& dir : {QStringLiteral("/st,ore (1)/x,y"), QStringLiteral("/a%2Cb/\"quoted\"/Привет"),
                               QStringLiteral("/plain")}) {
        MosaDocument list = buildVersionList(dir, {"110203_140509_a,b (c).txt"});
        ASSERT_TRUE(ReadFunctions(list, FunctionTexts()));
        EXPECT_EQ(list.cellAction({kNameColumn, 4}).actionName, "openfile");
        EXPECT_EQ(QUrl(list.cellAction({kNameColumn, 4}).actionArg1, QUrl::StrictMode).toLocalFile(),
                  dir + "/110203_140509_a,b (c).txt");
    }
}

TEST(VersionStore, AFolderOfOthersIsNeverTakenOverUnasked) {
    Sandbox box;
    const QDateTime when(QDate(2026, 3, 1), QTime(9, 0, 0));
    QStringList likeCopies;
    for (int i = 0; i < 260; ++i) likeCopies << QStringLiteral("240101_12%1_holiday001.txt").arg(i, 4, 10, QChar(u'0'));
    struct Case {
        const char* name;
        QStringList files;
    } cases[] = {
        {"files named like copies", likeCopies},  // still the user's
        {"other files", {"photo1.jpg", "notes.txt"}},
        {"a hidden file only", {".profile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString user = box.path(QString::fromLatin1(c.name));
        QDir().mkpath(user);
        const QFileDevice::Permissions mode = QFile::permissions(user);
        for (const QString& f : c.files) writeBytes(user + u'/' + f, "mine");
        EXPECT_FALSE(prepareStore(user).value());
        EXPECT_FALSE(isMarkedStore(user));
        const Result<QString> refused = writeCopy(user, when, "notes.txt", "copy", {});
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.message().indexOf("did not put there"), -1) << refused.message().toStdString();
        EXPECT_FALSE(ensureStoreForCopies(user));
        EXPECT_EQ(cutBack(user), 0);
        EXPECT_EQ(QDir(user).entryList(QDir::Files | QDir::Hidden).size(), c.files.size());
        EXPECT_EQ(QFile::permissions(user), mode);

        // Given by the user: copies go there, and its own files are never removed.
        ASSERT_TRUE(adoptStore(user));
        EXPECT_TRUE(isMarkedStore(user));
        ASSERT_TRUE(writeCopy(user, when, "notes.txt", "copy", {}));
        EXPECT_EQ(cutBack(user), 0);
        for (const QString& f : c.files) EXPECT_EQ(readBytes(user + u'/' + f), "mine") << f.toStdString();
        EXPECT_EQ(recordedCopies(user), QStringList{copyName(when, "notes.txt")});
    }
}

TEST(VersionStore, AMissingOrEmptyFolderBecomesTheStore) {
    Sandbox box;
    const QString missing = box.path("a/b/store");
    const QString empty = box.path("empty");
    QDir().mkpath(empty);
    for (const QString& dir : {missing, empty}) {
        EXPECT_TRUE(prepareStore(dir).value()) << dir.toStdString();
        EXPECT_TRUE(isMarkedStore(dir));
        EXPECT_EQ(QFile::permissions(dir) & 0x0077, QFileDevice::Permissions());
    }
    // A file in the way is said, not written over.
    writeBytes(box.path("plain"), "x");
    EXPECT_FALSE(prepareStore(box.path("plain")));
    EXPECT_EQ(readBytes(box.path("plain")), "x");
}

TEST(VersionStore, AUsersFolderAsTheStoreIsAskedForAndLosesNothing) {
    struct Case {
        const char* name;
        bool use;
        int filesAfter;  // in the folder after the answer and two ticks
    } cases[] = {{"yes", true, 260 + 2 + 2}, {"no", false, 260}};  // two copies, the mark and the record
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.writeDefaultData();
        const QString folder = box.path("folder");
        QDir().mkpath(folder);
        for (int i = 0; i < 260; ++i)
            writeBytes(folder + QStringLiteral("/240101_12%1_holiday001.txt").arg(i, 4, 10, QChar(u'0')), "x");
        QDir().mkpath(box.programDir());
        writeBytes(box.programDir() + "options.ini", "[Other]\r\nBackToPastDir=" + folder.toUtf8() + "\r\n");
        FakeTextEditor editor;
        Shell shell;
        shell.text.setEditor(&editor);
        QStringList asked;
        QObject::connect(&shell.versions, &VersionKeeper::storeQuestionRequested,
                         [&asked](const QString& dir) { asked << dir; });
        shell.start({}, box.environment());
        ASSERT_EQ(shell.state().versionStoreDir, folder);
        const QString notes = box.path("docs/notes.txt");
        writeBytes(notes, "n");
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
        shell.versions.versionTimer().stop();  // the ticks are run by hand here
        shell.versions.WriteVersion();
        shell.versions.waitForVersionWrites();
        // Nothing is written or removed before the answer; the question is up.
        EXPECT_EQ(asked, QStringList{folder});
        EXPECT_EQ(shell.state().overlay, VersionKeeper::kStoreQuestion);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 260);
        shell.versions.WriteVersion();  // a tick while it is up asks nothing more
        EXPECT_EQ(asked.size(), 1);

        shell.versions.answerStoreQuestion(c.use);
        shell.versions.waitForVersionWrites();
        EXPECT_TRUE(shell.state().overlay.isEmpty());
        editor.contents = QStringLiteral("changed");
        shell.text.textEdited();
        shell.versions.WriteVersion();  // later ticks: no second question
        shell.versions.waitForVersionWrites();
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(isMarkedStore(folder), c.use);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), c.filesAfter);
        for (int i = 0; i < 260; ++i)
            ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/240101_12%1_holiday001.txt").arg(i, 4, 10, QChar(u'0'))));
        if (!c.use) {
            EXPECT_NE(shell.status().status.indexOf("Back to past is off"), -1);
        }
    }
}

TEST(VersionStore, CopiesAreNoMoreReadableThanTheirDocument) {
    StartedShell started;
    Shell& shell = started.shell;
    const QString store = shell.state().versionStoreDir;
    EXPECT_EQ(QFile::permissions(store) & 0x0077, QFileDevice::Permissions());  // created owner-only
    EXPECT_TRUE(isMarkedStore(store));
    const QString secret = started.file("secret.txt", "s");
    QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(shell.files.OpenSelectedFile(secret));
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    const QStringList copies = listCopies(store);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(QFile::permissions(store + u'/' + copies[0]) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {
// Counts how often the whole text is taken from the editor.
struct CountingEditor : FakeTextEditor {
    mutable int reads = 0;
    QString documentText() const override {
        ++reads;
        return FakeTextEditor::documentText();
    }
    QByteArray documentUtf8() const override {
        ++reads;
        return FakeTextEditor::documentUtf8();
    }
};

// A shell started on a sandbox whose editor counts how often its text is taken.
struct CountingShell {
    Sandbox box;
    CountingEditor editor;
    Shell shell;
    CountingShell() {
        box.writeDefaultData();
        shell.text.setEditor(&editor);
        shell.start({}, box.environment());
    }
};
}  // namespace

TEST(VersionStore, AnOpenedTextIsCopiedFromItsFileOnlyWhileTheFileIsAsItWasRead) {
    CountingShell started;
    Shell& shell = started.shell;
    const CountingEditor& editor = started.editor;
    const Sandbox& box = started.box;
    const QString notes = box.path("docs/notes.txt");
    const QByteArray first = "caf\xC3\xA9\r\nmixed\nends\r";
    struct Case {
        const char* name;
        QByteArray onDiskAtTheTick;  // empty: the file is left as it was read
    };
    const Case cases[] = {{"unchanged", ""}, {"rewritten by another program", "another program's text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens other bytes: a copy the same as the store's newest is not written.
        const QByteArray opened = first + c.name;
        writeBytes(notes, opened);
        ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
        shell.versions.versionTimer().stop();  // the ticks are run by hand here
        if (!c.onDiskAtTheTick.isEmpty()) writeBytes(notes, c.onDiskAtTheTick);
        const int reads = editor.reads;
        const QStringList before = listCopies(shell.state().versionStoreDir);
        QTest::qWait(1100);  // a new second gives the copy its own name
        shell.versions.WriteVersion();
        shell.versions.waitForVersionWrites();
        const QStringList after = listCopies(shell.state().versionStoreDir);
        ASSERT_EQ(after.size(), before.size() + 1);
        // Either way the copy is the document as it was opened.
        EXPECT_EQ(readBytes(shell.state().versionStoreDir + u'/' + after.last()), opened);
        EXPECT_EQ(editor.reads > reads, !c.onDiskAtTheTick.isEmpty());
    }
}

TEST(VersionStore, AnUnchangedDocumentIsNotReadAgainAndAFailedCopyIsRetried) {
    CountingShell started;
    Shell& shell = started.shell;
    const CountingEditor& editor = started.editor;
    const Sandbox& box = started.box;
    int messages = 0;
    QObject::connect(&shell, &Shell::message, [&messages](const QString&) { ++messages; });
    const QString notes = box.path("docs/notes.txt");
    writeBytes(notes, "first");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    shell.versions.versionTimer().stop();  // the ticks are run by hand here

    // The store cannot be made: a file stands where its parent should be.
    writeBytes(box.path("blocker"), "x");
    shell.state().versionStoreDir = box.path("blocker/store");
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(shell.status().status.startsWith("Back to past: "));
    shell.versions.WriteVersion();  // still failing: tried again, no second message
    shell.versions.waitForVersionWrites();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, 1);

    // Once the store can be written, the next tick writes the unchanged document.
    QFile::remove(box.path("blocker"));
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    QCoreApplication::processEvents();
    ASSERT_EQ(listCopies(shell.state().versionStoreDir).size(), 1);
    EXPECT_TRUE(isMarkedStore(shell.state().versionStoreDir));

    // Nothing changed since: the text is not taken from the editor at all.
    const int reads = editor.reads;
    shell.versions.WriteVersion();
    shell.versions.WriteVersion();
    EXPECT_EQ(editor.reads, reads);
    started.editor.contents += u'!';
    shell.text.textEdited();
    shell.versions.WriteVersion();  // in the same second: the copy takes the next free name
    shell.versions.waitForVersionWrites();
    EXPECT_EQ(listCopies(shell.state().versionStoreDir).size(), 2);
}

TEST(VersionStore, TimerCopiesTheDocumentAndSkipsUnchangedOnes) {
    StartedShell started;
    Shell& shell = started.shell;
    FakeTextEditor& editor = started.editor;
    const Sandbox& box = started.box;
    const QString notes = box.path("docs/notes.txt");
    writeBytes(notes, "first");
    ASSERT_TRUE(shell.files.OpenSelectedFile(notes));
    EXPECT_TRUE(shell.versions.versionTimer().isActive());
    EXPECT_EQ(shell.versions.versionTimer().interval(), 500);
    shell.versions.WriteVersion();
    shell.versions.WriteVersion();  // nothing changed: no second copy
    shell.versions.waitForVersionWrites();
    QStringList copies = listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].endsWith("_notes.txt"));
    EXPECT_EQ(readBytes(shell.state().versionStoreDir + u'/' + copies[0]), "first");

    // The version list is up: neither the timer nor Save writes it anywhere.
    ASSERT_TRUE(shell.copies.ShowVersionList());
    EXPECT_EQ(shell.state().statusWord, "BackToPast");
    EXPECT_EQ(shell.table.mosa.computedText({kNameColumn, 4}), "notes.txt");
    editor.contents = QStringLiteral("changed");
    shell.versions.WriteVersion();
    shell.markModified();
    ASSERT_TRUE(shell.files.SaveDocument());
    shell.versions.waitForVersionWrites();
    EXPECT_EQ(listCopies(shell.state().versionStoreDir).size(), 1);
    EXPECT_EQ(readBytes(notes), "first");
}

TEST(VersionStore, UntitledDocumentsAreNumbered) {
    StartedShell started;
    Shell& shell = started.shell;
    FakeTextEditor& editor = started.editor;
    editor.contents = QStringLiteral("one");
    shell.text.textEdited();  // as the editor reports every change
    shell.versions.WriteVersion();
    EXPECT_EQ(shell.state().currentFileName, "1");
    editor.contents = QStringLiteral("two");
    shell.text.textEdited();
    shell.versions.WriteVersion();
    EXPECT_EQ(shell.state().currentFileName, "2");
    shell.versions.waitForVersionWrites();
    const QStringList copies = listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_TRUE(copies[0].endsWith("_1"));
    EXPECT_TRUE(copies[1].endsWith("_2"));
}

TEST(VersionStore, TableCopiesAreWrittenLikeASaveAndOnlyWhenChanged) {
    StartedShell started;
    Shell& shell = started.shell;
    const Sandbox& box = started.box;
    const QString table = box.path("docs/t.mosa");
    const QByteArray fileBytes = "2\r\n2\r\nongrid\r\nx\r\n\r\n64\r\n24\r\n";  // older than a save writes
    writeBytes(table, fileBytes);
    ASSERT_TRUE(shell.files.OpenSelectedFile(table));
    shell.versions.versionTimer().stop();  // the ticks are run by hand here
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    ASSERT_EQ(listCopies(shell.state().versionStoreDir).size(), 1);
    // Unchanged since it was read, the table's first copy is its file as it is.
    EXPECT_EQ(readBytes(shell.state().versionStoreDir + u'/' + listCopies(shell.state().versionStoreDir)[0]),
              fileBytes);
    shell.table.mosa.setCellText({1, 1}, u"y");
    shell.markModified();  // as the table editor reports every change
    QTest::qWait(1100);  // a new second gives the copy its own name
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    const QStringList copies = listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    const QStringList lines = readLines(shell.state().versionStoreDir + u'/' + copies[1]);
    EXPECT_EQ(lines[3], "y");
    EXPECT_EQ(lines.size(), 3 + 1 + 1 + 1 + 1 + 7);
    EXPECT_EQ(shell.table.mosa.DocumentProperties[MosaDocument::DateChanged], "");  // the document is untouched
}

// A copy taken from a file on disk: whole, or not at all.
TEST(VersionStore, ACopyOfAFileIsWholeOrNotThere) {
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store"));
    const QString source = dir.filePath(QStringLiteral("doc.txt"));
    QByteArray bytes;
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) bytes += QByteArray::number(i) + " строка\n";
    writeBytes(source, bytes);
    const QDateTime when(QDate(2026, 12, 16), QTime(10, 0, 0));
    const Result<QString> copied = versionstore::writeCopyOfFile(store, when, "doc.txt", source, bytes.size(), source);
    ASSERT_TRUE(copied) << copied.message().toStdString();
    EXPECT_TRUE(readBytes(store + u'/' + copied.value()) == bytes);

    struct Case {
        const char* name;
        QString source;
        qint64 limit;
    } failures[] = {
        {"missing", dir.filePath(QStringLiteral("none.txt")), bytes.size()},
        {"over the limit", source, bytes.size() - 1},
    };
    for (const Case& c : failures) {
        const Result<QString> failed = versionstore::writeCopyOfFile(store, when.addSecs(100), "doc.txt", c.source,
                                                                     c.limit, c.source);
        EXPECT_FALSE(failed) << c.name;
        EXPECT_EQ(listCopies(store).size(), 1) << c.name;
    }
}

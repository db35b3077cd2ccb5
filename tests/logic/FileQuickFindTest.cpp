// The open-file panel's quick find: masks from the typed text, the walk's order,
// hidden directories and links, and the search off the window's thread.
#include "openpanel/FileQuickFind.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FileQuickFind, MasksFromTheTypedText) {
    struct Case {
        const char* text;
        const char* directory;
        const char* mask;
    };
    const Case cases[] = {
        {"rep", "/cur/", "rep*.*"},
        {"rep.txt", "/cur/", "rep*.txt"},
        {"/data/docs/rep.txt", "/data/docs/", "rep*.txt"},  // the stem never holds the extension
        {".txt", "/cur/", "*.txt"},
        {"/data/docs/", "/data/docs/", "*.*"},
        {"a.b.txt", "/cur/", "a.b*.txt"},
    };
    for (const Case& c : cases) {
        const quickfind::Request r = quickfind::parse(QString::fromUtf8(c.text), QStringLiteral("/cur"));
        ASSERT_TRUE(r.valid) << c.text;
        EXPECT_EQ(r.directory, QString::fromUtf8(c.directory)) << c.text;
        EXPECT_EQ(r.mask, QString::fromUtf8(c.mask)) << c.text;
    }
    EXPECT_FALSE(quickfind::parse(QString(), QStringLiteral("/cur")).valid);
    EXPECT_FALSE(quickfind::parse(quickfind::kRestingText, QStringLiteral("/cur")).valid);
}

TEST(FileQuickFind, WildcardsWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"Report.TXT", "rep*.txt", true}, {"report", "rep*.*", true},      {"report.doc", "rep*.*", true},
        {"prep.txt", "rep*.txt", false},  {"rep.txta", "rep*.txt", false}, {"x.txt", "*.txt", true},
        {"Отчёт.txt", "отч*.txt", true},  {"noext", "*.*", true},          {"a.txt", "?.txt", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quickfind::matches(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches)
            << c.name << " " << c.mask;
    }
}

// root/
//   rep1.txt  zeta.txt  rep.doc
//   b/ rep3.txt   a/ rep2.txt
//   .hidden/ rep9.txt
//   loop -> .  (a link back up)
struct Tree {
    Sandbox box;
    QString root = box.path(QStringLiteral("tree/"));
    Tree() {
        for (const char* f :
             {"rep1.txt", "zeta.txt", "rep.doc", "b/rep3.txt", "a/rep2.txt", ".hidden/rep9.txt"})
            writeBytes(root + QLatin1String(f), "x");
        QFile::link(root, root + QStringLiteral("loop"));
    }
};

QStringList walkAll(const QString& text, const QString& dir) {
    QStringList out;
    quickfind::walk(
        quickfind::parse(text, dir), [&out](const quickfind::Hit& h) { out << h.path(); },
        [] { return false; });
    return out;
}

TEST(FileQuickFind, DepthFirstInNameOrderPastHiddenDirectoriesAndLinks) {
    Tree t;
    const QString& r = t.root;
    EXPECT_EQ(walkAll(QStringLiteral("rep.txt"), r),
              (QStringList{r + "rep1.txt", r + "a/rep2.txt", r + "b/rep3.txt"}));
    // A text ending in '/' finds every entry, directories too; the hidden
    // directory is found by name but not entered, the link not followed.
    const QStringList all = walkAll(r, QStringLiteral("/elsewhere"));
    EXPECT_TRUE(all.contains(r + ".hidden"));
    EXPECT_FALSE(all.contains(r + ".hidden/rep9.txt"));
    EXPECT_TRUE(all.contains(r + "loop"));
    EXPECT_FALSE(all.contains(r + "loop/rep1.txt"));
    EXPECT_EQ(all.size(), 9);  // seven entries at the top, and one each in a/ and b/
}

TEST(FileQuickFind, AHitShowsItsNameAndDirectory) {
    const quickfind::Hit hit{QStringLiteral("/d/"), QStringLiteral("rep.txt")};
    EXPECT_EQ(hit.line(), QStringLiteral("rep.txt     ( /d/ )"));
    EXPECT_EQ(hit.path(), QStringLiteral("/d/rep.txt"));
}

TEST(FileQuickFind, TheStopIsHeardBetweenEntries) {
    Tree t;
    int found = 0;
    quickfind::walk(
        quickfind::parse(t.root, QString()), [&found](const quickfind::Hit&) { ++found; },
        [&found] { return found >= 2; });
    EXPECT_EQ(found, 2);
}

TEST(FileQuickFind, TheFinderStreamsHitsAndANewSearchReplacesTheRunningOne) {
    Tree t;
    FileQuickFinder finder;
    QSignalSpy finished(&finder, &FileQuickFinder::finished);
    QStringList shown;
    QObject::connect(&finder, &FileQuickFinder::found, [&shown](const QList<quickfind::Hit>& hits) {
        for (const quickfind::Hit& h : hits) shown << h.name;
    });
    finder.start(quickfind::parse(QStringLiteral("zeta"), t.root));
    finder.start(quickfind::parse(QStringLiteral("rep.txt"), t.root));  // typed on: the first stops
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(shown, (QStringList{"rep1.txt", "rep2.txt", "rep3.txt"}));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(finder.running());
}

}  // namespace

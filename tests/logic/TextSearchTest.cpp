// Find, Replace and Replace all on the editor's UTF-8, and the quick search's
// state between searches.
#include "support/RecordingApp.h"
#include "textmode/FindDialogLayout.h"
#include "textmode/TextFinder.h"
#include "textmode/TextSearch.h"

#include <gtest/gtest.h>

namespace {

using textsearch::Query;

// The editor as a byte string with a selection.
class FakeTarget : public SearchTarget {
public:
    explicit FakeTarget(const QString& initial) : text(initial.toUtf8()) {}
    QByteArrayView searchText() const override { return text; }
    qsizetype selectionStart() const override { return start; }
    qsizetype selectionEnd() const override { return end; }
    void selectRange(qsizetype s, qsizetype e) override { start = s, end = e; }
    void replaceRange(qsizetype s, qsizetype e, QByteArrayView with) override {
        text.replace(s, e - s, with);
        ++undoSteps;
    }
    QString selected() const { return QString::fromUtf8(text.mid(start, end - start)); }

    QByteArray text;
    qsizetype start = 0, end = 0;
    int undoSteps = 0;
};

struct Finder {
    RecordingApp app;
    FakeTarget target;
    TextFinder finder{app};
    explicit Finder(const QString& text) : target(text) { finder.setTarget(&target); }
};

TEST(TextSearch, MatchesWithoutRegardToCaseIncludingCyrillic) {
    struct Case {
        const char* text;
        const char* query;
        qsizetype from;
        qsizetype start;  // -1: none
        qsizetype length;
    };
    const Case cases[] = {
        {"xx ab", "Ab", 0, 3, 2},
        {"xx AB", "Ab", 0, 3, 2},
        {"xx aB", "ab", 0, 3, 2},
        {"ab ab", "ab", 1, 3, 2},         // from a later start
        {"ab", "abc", 0, -1, 0},          // shorter at the end of the text
        {"Привет МИР", "мир", 0, 13, 6},  // bytes of Cyrillic letters
        {"a\xff"
         "b AB",
         "ab", 0, 4, 2},  // a malformed byte matches nothing, and stops nothing
        {"no match here", "zz", 0, -1, 0},
        {"ab", "ab", 2, -1, 0},  // never wraps to the beginning
    };
    for (const Case& c : cases) {
        const QByteArray text(c.text);
        const textsearch::Match m = textsearch::findForward(text, c.from, Query(QString::fromUtf8(c.query)));
        EXPECT_EQ(m.start, c.start) << c.text << " / " << c.query;
        if (c.start >= 0) {
            EXPECT_EQ(m.length, c.length) << c.text;
        }
    }
}

// A large change is cut at match ends into pieces that, put in one after another,
// give the same text.
TEST(TextSearch, ALargeReplacementIsCutIntoPiecesAtMatchEnds) {
    const QByteArray text = QByteArray("xx a b\n").repeated(3 * textsearch::Replaced::kPieceBytes / 7);
    const textsearch::Replaced r = textsearch::replaceAll(text, Query(QStringLiteral("A")), "long");
    ASSERT_GE(r.cuts.size(), 2u);
    QByteArray rebuilt = text.first(r.changedStart);
    qsizetype old = r.changedStart, now = 0;
    for (const textsearch::Replaced::Cut& cut : r.cuts) {
        EXPECT_GE(cut.old - old, textsearch::Replaced::kPieceBytes);
        EXPECT_EQ(text.mid(cut.old - 1, 1), "a");  // just after a match
        QByteArray piece = text.mid(old, cut.old - old);
        piece.replace("a", "long");
        EXPECT_EQ(r.changed.mid(now, cut.now - now), piece);
        old = cut.old;
        now = cut.now;
    }
    QByteArray expected = text;
    expected.replace("a", "long");
    EXPECT_EQ(text.first(r.changedStart) + r.changed + text.sliced(r.changedEnd), expected);
}

TEST(TextSearch, ReplaceAllNeverScansTheTextItPutIn) {
    struct Case {
        const char* text;
        const char* query;
        const char* replacement;
        const char* result;
        qsizetype count;
    };
    const Case cases[] = {
        {"aa", "a", "ba", "baba", 2},
        {"aAa", "a", "aa", "aaaaaa", 3},
        {"xAbyaB", "ab", "-", "x-y-", 2},
        {"aaa", "aa", "b", "ba", 1},  // matches do not overlap
        {"кот Кот", "кот", "пёс", "пёс пёс", 2},
        {"none", "x", "y", "none", 0},
    };
    for (const Case& c : cases) {
        const QByteArray text = QByteArray(c.text);
        const textsearch::Replaced r =
            textsearch::replaceAll(text, Query(QString::fromUtf8(c.query)), QByteArray(c.replacement));
        QByteArray result = text;
        if (r.count > 0) result.replace(r.changedStart, r.changedEnd - r.changedStart, r.changed);
        EXPECT_EQ(result, QByteArray(c.result)) << c.text;
        EXPECT_EQ(r.count, c.count) << c.text;
    }
}

TEST(TextFinder, FindsEachMatchInTurnAndStopsAtTheEnd) {
    Finder f(QStringLiteral("ab x AB x aB"));
    for (qsizetype at : {0, 5, 10}) {
        ASSERT_TRUE(f.finder.find(QStringLiteral("Ab")));
        EXPECT_EQ(f.target.start, at);
        EXPECT_EQ(f.target.end, at + 2);
    }
    // Nothing after the last: the status line says so and the last match stays.
    EXPECT_FALSE(f.finder.find(QStringLiteral("Ab")));
    EXPECT_EQ(f.app.statusBar.status, findtext::notFound(QStringLiteral("Ab")));
    EXPECT_EQ(f.target.start, 10);
    EXPECT_EQ(f.target.end, 12);
}

TEST(TextFinder, AFindThatMatchesNothingSaysSoAndKeepsTheCaret) {
    Finder f(QStringLiteral("some text"));
    f.target.selectRange(3, 3);
    EXPECT_FALSE(f.finder.find(QStringLiteral("zebra")));
    EXPECT_EQ(f.app.statusBar.status, findtext::notFound(QStringLiteral("zebra")));
    EXPECT_TRUE(f.app.calls.contains("startStatusTimer"));
    EXPECT_EQ(f.target.start, 3);
    EXPECT_EQ(f.target.end, 3);
}

TEST(TextFinder, FindAgainAdvancesOneMatchAndNeedsASearchFirst) {
    Finder f(QStringLiteral("aaa"));
    EXPECT_FALSE(f.finder.findAgain());  // the caller offers the quick-search field
    ASSERT_TRUE(f.finder.find(QStringLiteral("aa")));
    EXPECT_EQ(f.target.start, 0);
    EXPECT_TRUE(f.finder.findAgain());
    EXPECT_EQ(f.target.start, 1);  // one character on, not past the whole match
    EXPECT_EQ(f.finder.lastSearchStart(), 1);
}

TEST(TextFinder, ReplaceAllWithoutSelectionIsOneUndoStepAndReportsItsCount) {
    Finder f(QStringLiteral("aa"));
    EXPECT_EQ(f.finder.replaceAll(QStringLiteral("a"), QStringLiteral("ba")), 2);
    EXPECT_EQ(f.target.text, "baba");
    EXPECT_EQ(f.target.undoSteps, 1);
    EXPECT_EQ(f.app.statusBar.status, findtext::replacedCount(2));
    EXPECT_EQ(f.finder.lastSearchStart(), 0);
    EXPECT_FALSE(f.finder.hasSearched());
}

TEST(TextFinder, ReplaceAllWithASelectionChangesOnlyTheSelectedPart) {
    Finder f(QStringLiteral("a|a a|a"));
    f.target.selectRange(2, 5);  // "a a"
    EXPECT_EQ(f.finder.replaceAll(QStringLiteral("A"), QStringLiteral("xy")), 2);
    EXPECT_EQ(f.target.text, "a|xy xy|a");
    EXPECT_EQ(f.target.selected(), QStringLiteral("xy xy"));
}

TEST(TextFinder, ReplaceAllThatMatchesNothingChangesNothingAndSaysSo) {
    Finder f(QStringLiteral("abc"));
    EXPECT_EQ(f.finder.replaceAll(QStringLiteral("z"), QStringLiteral("y")), 0);
    EXPECT_EQ(f.target.undoSteps, 0);
    EXPECT_EQ(f.app.statusBar.status, findtext::notFound(QStringLiteral("z")));
}

// On a large text the scan is a job: dense or sparse, it replaces as on a small
// one; stopped, it changes nothing and says so.
TEST(TextFinder, ReplaceAllOnALargeTextRunsAsAJobThatCanBeStopped) {
    const QString dense = QStringLiteral("word слово ").repeated(TextFinder::kReplaceJobBytes / 10);
    QString sparse(TextFinder::kReplaceJobBytes, u'.');
    sparse.replace(100, 5, QStringLiteral("слово"));
    for (const QString& text : {dense, sparse}) {
        Finder stopped(text);
        stopped.app.stopJobs = true;
        EXPECT_EQ(stopped.finder.replaceAll(QStringLiteral("СЛОВО"), QStringLiteral("x")), 0);
        EXPECT_EQ(stopped.target.undoSteps, 0);
        EXPECT_EQ(stopped.target.text, text.toUtf8());
        EXPECT_EQ(stopped.app.statusBar.status, QStringLiteral("Replace all was stopped: nothing was replaced"));

        Finder f(text);
        const qsizetype expected = text.count(QStringLiteral("слово"));
        EXPECT_EQ(f.finder.replaceAll(QStringLiteral("СЛОВО"), QStringLiteral("x")), expected);
        EXPECT_EQ(f.app.calls.count(QStringLiteral("job Replacing")), 1);
        EXPECT_EQ(f.target.undoSteps, 1);
        EXPECT_EQ(f.target.text, QString(text).replace(QStringLiteral("слово"), QStringLiteral("x")).toUtf8());
    }
}

TEST(TextFinder, ReplaceNeedsBothTextsAndASelection) {
    Finder f(QStringLiteral("one two"));
    EXPECT_FALSE(f.finder.replace(QStringLiteral("one"), QStringLiteral("1")));  // no selection
    f.target.selectRange(0, 3);
    EXPECT_FALSE(f.finder.replace(QString(), QStringLiteral("1")));
    EXPECT_FALSE(f.finder.replace(QStringLiteral("one"), QString()));
    EXPECT_TRUE(f.finder.replace(QStringLiteral("one"), QStringLiteral("1")));
    EXPECT_EQ(f.target.text, "1 two");
    EXPECT_EQ(f.target.selected(), QStringLiteral("1"));
}

}  // namespace

namespace {

TEST(FindDialogLayout, FieldsUnderTheirLabelsAndButtonsDownTheRightEdge) {
    const QSize panel = finddialog::panelSize(QSize(1200, 800));
    EXPECT_EQ(panel, QSize(400, 220));
    EXPECT_EQ(finddialog::panelSize(QSize(600, 800)).width(), finddialog::kLeastWidth);
    const QSize button(80, 25);
    const finddialog::Layout l = finddialog::layout(panel, 44, 24, 15, button, button, button, button);
    EXPECT_EQ(l.whatLabel, QPoint(24, 44));
    EXPECT_EQ(l.searchField, QRect(24, 44 + 15 + 10, 400 - 48 - 100, 20));
    EXPECT_EQ(l.whereinLabel, QPoint(24, l.searchField.bottom() + 11));
    EXPECT_EQ(l.replacementField.top(), l.searchField.bottom() + 1 + 20 + 15);
    EXPECT_EQ(l.find, QRect(400 - 10 - 80, 44, 80, 25));
    EXPECT_EQ(l.replace.top(), 44 + 25 + 10);
    EXPECT_EQ(l.replaceAll.top(), 44 + 2 * (25 + 10));
    EXPECT_EQ(l.cancel.bottom() + 1, 220 - 20);
    // Nothing overlaps: the fields end before the buttons begin.
    EXPECT_LT(l.searchField.right(), l.find.left());
    EXPECT_FALSE(l.replaceAll.intersects(l.cancel));
}

}  // namespace

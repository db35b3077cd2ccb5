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

TEST(TextFinder, FindsEachMatchInTurnAndWrapsPastTheEnd) {
    Finder f(QStringLiteral("ab x AB x aB"));
    for (qsizetype at : {0, 5, 10}) {
        ASSERT_TRUE(f.finder.find(QStringLiteral("Ab")));
        EXPECT_EQ(f.target.start, at);
        EXPECT_EQ(f.target.end, at + 2);
    }
    EXPECT_NE(f.app.statusBar.status, findtext::kWrappedToTop);
    // Nothing after the last: the search goes on from the top and says so.
    EXPECT_TRUE(f.finder.find(QStringLiteral("Ab")));
    EXPECT_EQ(f.app.statusBar.status, findtext::kWrappedToTop);
    EXPECT_EQ(f.target.start, 0);
    EXPECT_EQ(f.target.end, 2);
}

// Where the search starts, which way it goes, and what it finds and says.
TEST(TextFinder, WrapsRoundTheEndInEitherDirectionAndSaysSo) {
    using D = TextFinder::Direction;
    struct Case {
        const char* text;
        qsizetype selStart, selEnd;
        D direction;
        qsizetype found;     // -1: nothing anywhere
        const char* status;  // nullptr: the status line is left as it was
    };
    const QByteArray top = findtext::kWrappedToTop.toUtf8();
    const QByteArray bottom = findtext::kWrappedToBottom.toUtf8();
    const QByteArray none = findtext::notFound(QStringLiteral("FOX")).toUtf8();
    const Case cases[] = {
        {"a fox\nsome more text", 14, 14, D::Forward, 2, top},  // the caret below the only match
        {"a fox\nsome more text", 2, 5, D::Forward, 2, top},    // on the only match
        {"fox fox", 3, 3, D::Forward, 4, nullptr},
        {"fox fox", 4, 7, D::Backward, 0, nullptr},
        {"fox fox", 0, 3, D::Backward, 4, bottom},
        {"a fox b", 0, 0, D::Backward, 2, bottom},
        {"foxfox", 6, 6, D::Backward, 3, nullptr},
        {"no such thing", 5, 5, D::Forward, -1, none},
        {"no such thing", 5, 5, D::Backward, -1, none},
        {"no such thing", 0, 0, D::Forward, -1, none},
    };
    for (const Case& c : cases) {
        Finder f(QString::fromUtf8(c.text));
        f.target.selectRange(c.selStart, c.selEnd);
        const QString before = f.app.statusBar.status;
        EXPECT_EQ(f.finder.find(QStringLiteral("FOX"), c.direction), c.found >= 0) << c.text;
        if (c.found >= 0) {
            EXPECT_EQ(f.target.start, c.found) << c.text << " from " << c.selStart;
            EXPECT_EQ(f.target.end, c.found + 3) << c.text;
        } else {
            EXPECT_EQ(f.target.start, c.selStart) << c.text;  // the selection stays
            EXPECT_EQ(f.target.end, c.selEnd) << c.text;
        }
        EXPECT_EQ(f.app.statusBar.status, c.status ? QString::fromUtf8(c.status) : before) << c.text;
    }
}

TEST(TextSearch, BackwardFindsTheLastMatchStartingBeforeAPlaceOverlapsIncluded) {
    struct Case {
        const char* text;
        const char* query;
        qsizetype before;
        qsizetype start;  // -1: none
    };
    const Case cases[] = {
        {"aaa", "aa", 3, 1},  // overlapping matches: the later one
        {"aaa", "aa", 1, 0},
        {"aaa", "aa", 0, -1},
        {"Мир и мир", "МИР", 17, 10},  // byte offsets: two bytes a letter
        {"Мир и мир", "МИР", 10, 0},
        {"ab ab", "ab", 3, 0},  // a match starting at `before` is not before it
    };
    for (const Case& c : cases) {
        const textsearch::Match m =
            textsearch::findBackward(QByteArray(c.text), c.before, Query(QString::fromUtf8(c.query)));
        EXPECT_EQ(m.start, c.start) << c.text << " before " << c.before;
    }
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
    EXPECT_EQ(f.finder.replaceAll(QStringLiteral("A"), QStringLiteral("xy"), TextFinder::Scope::Selection), 2);
    EXPECT_EQ(f.target.text, "a|xy xy|a");
    EXPECT_EQ(f.target.selected(), QStringLiteral("xy xy"));
}

// Replace all covers the whole text unless the selection was asked for, whatever
// happens to be selected; an empty replacement deletes the matches.
TEST(TextFinder, ReplaceAllCoversWhatItWasAskedToWithAnyReplacement) {
    using S = TextFinder::Scope;
    struct Case {
        const char* text;
        qsizetype selStart, selEnd;
        S scope;
        const char* replacement;
        const char* result;
        qsizetype count;
    };
    const Case cases[] = {
        {"fox a fox", 0, 1, S::WholeText, "cat", "cat a cat", 2},  // a selection nobody noticed
        {"fox a fox", 6, 9, S::WholeText, "cat", "cat a cat", 2},  // a match found before
        {"a fox b fox", 0, 0, S::WholeText, "", "a  b ", 2},        // deleted
        {"fox|fox|fox", 3, 8, S::Selection, "", "fox||fox", 1},
        {"fox|fox|fox", 3, 8, S::Selection, "cat", "fox|cat|fox", 1},
    };
    for (const Case& c : cases) {
        Finder f(QString::fromUtf8(c.text));
        f.target.selectRange(c.selStart, c.selEnd);
        EXPECT_EQ(f.finder.replaceAll(QStringLiteral("FOX"), QString::fromUtf8(c.replacement), c.scope), c.count)
            << c.text << " -> " << c.result;
        EXPECT_EQ(f.target.text, QByteArray(c.result));
        EXPECT_EQ(f.target.undoSteps, 1) << c.result;
        EXPECT_EQ(f.app.statusBar.status, findtext::replacedCount(c.count));
    }
}

TEST(TextFinder, ReplaceAllInASelectionThatIsNotThereChangesNothingAndSaysWhy) {
    Finder f(QStringLiteral("fox fox"));
    f.target.selectRange(2, 2);
    EXPECT_EQ(f.finder.replaceAll(QStringLiteral("fox"), QStringLiteral("cat"), TextFinder::Scope::Selection), 0);
    EXPECT_EQ(f.target.text, "fox fox");
    EXPECT_EQ(f.target.undoSteps, 0);
    EXPECT_EQ(f.app.statusBar.status, findtext::kNoSelection);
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

// Replace changes a selection only when it is a match; any other selection stays
// and the press finds the next match instead, so that the next press replaces it.
TEST(TextFinder, ReplaceChangesOnlyAFoundMatchAndMovesToTheNext) {
    Finder f(QStringLiteral("one two one"));
    EXPECT_FALSE(f.finder.replace(QStringLiteral("one"), QStringLiteral("1")));  // only the caret
    EXPECT_EQ(f.target.text, "one two one");
    EXPECT_EQ(f.target.selected(), QStringLiteral("one"));
    f.target.selectRange(4, 7);  // "two": not what is searched for
    EXPECT_FALSE(f.finder.replace(QStringLiteral("one"), QStringLiteral("1")));
    EXPECT_EQ(f.target.text, "one two one");
    EXPECT_EQ(f.target.start, 8);
    EXPECT_FALSE(f.finder.replace(QString(), QStringLiteral("1")));
    EXPECT_EQ(f.target.text, "one two one");
    // On the match: replaced, and the next one (round the end) is selected.
    EXPECT_TRUE(f.finder.replace(QStringLiteral("ONE"), QStringLiteral("1")));
    EXPECT_EQ(f.target.text, "one two 1");
    EXPECT_EQ(f.target.start, 0);
    EXPECT_EQ(f.target.selected(), QStringLiteral("one"));
    // An empty replacement deletes the match.
    EXPECT_TRUE(f.finder.replace(QStringLiteral("one"), QString()));
    EXPECT_EQ(f.target.text, " two 1");
    EXPECT_EQ(f.target.undoSteps, 2);
    EXPECT_EQ(f.app.statusBar.status, findtext::notFound(QStringLiteral("one")));
}

// The replacement itself is never searched: "a" by "aa" moves on past what went in.
TEST(TextFinder, ReplaceLooksForTheNextMatchAfterWhatItPutIn) {
    Finder f(QStringLiteral("a-a"));
    f.target.selectRange(0, 1);
    EXPECT_TRUE(f.finder.replace(QStringLiteral("a"), QStringLiteral("aa")));
    EXPECT_EQ(f.target.text, "aa-a");
    EXPECT_EQ(f.target.start, 3);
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
    // "In selection" under the replacement field, above the panel's bottom.
    EXPECT_EQ(l.inSelection, QPoint(24, l.replacementField.bottom() + 1 + 10));
    EXPECT_LT(l.inSelection.y() + 20, 220);
}

}  // namespace

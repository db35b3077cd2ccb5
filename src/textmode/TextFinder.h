#pragma once

#include "app/AppContext.h"
#include "textmode/TextSearch.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// What searching needs of the text editor; the editor's view implements it.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    // The editor's text as UTF-8, where it lies: valid until the text next changes.
    virtual QByteArrayView searchText() const = 0;
    // The selection in bytes of that text; both are the caret when nothing is selected.
    virtual qsizetype selectionStart() const = 0;
    virtual qsizetype selectionEnd() const = 0;
    // Selects [start, end) and brings it into view.
    virtual void selectRange(qsizetype start, qsizetype end) = 0;
    // Puts `text` in place of [start, end) as one step of undo.
    virtual void replaceRange(qsizetype start, qsizetype end, QByteArrayView text) = 0;
    // Puts `text` in place of every match (in order, none overlapping) as one step
    // of undo. By default as one replaced stretch from the first to the last. A
    // target that takes long for many matches tells `progress` how many are done,
    // now and then, and carries on when it returns.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;
    virtual void replaceMatches(const std::vector<textsearch::Match>& matches, QByteArrayView text,
                                const Progress& progress = {});
    // Puts each stretch's text in place of its range (in order, none overlapping)
    // as one step of undo; `progress` as for replaceMatches. By default as one
    // replaced range from the first to the last.
    struct Stretch {
        qsizetype start;
        qsizetype end;
        QByteArrayView text;
    };
    virtual void replaceStretches(const std::vector<Stretch>& stretches, const Progress& progress = {});
    // A view-only text is searched but not changed.
    virtual bool isReadOnly() const { return false; }
};

// Find, Replace and Replace all of the find-and-replace dialog and the quick
// search, on the text editor. Matching is plain and without regard to case; a
// search that reaches the end of the text goes on from the other end, and says so.
class TextFinder {
public:
    enum class Direction { Forward, Backward };
    // Replace all works on the whole text unless the user asked for the selection:
    // a selection left over from some earlier work must not narrow it unseen.
    enum class Scope { WholeText, Selection };

    explicit TextFinder(AppContext& app) : app_(app) {}
    void setTarget(SearchTarget* target) { target_ = target; }

    // Searches for `query` and selects the match found. Forward: from the caret, or
    // from one character after the selection's start when the selection is a match
    // already (the previous one). Backward: the last match starting before the
    // selection. Past the end (the start) the search goes on from the other end
    // and the status line says it wrapped. A search that finds nothing at all says
    // so and leaves the selection where it was.
    bool find(const QString& query, Direction direction = Direction::Forward);
    // F3: the last search once more, one match on. False when nothing was searched
    // for yet (the caller then offers the quick-search field).
    bool findAgain();
    // Puts `replacement` (which may be empty: the match is deleted) in place of the
    // selection when the selection is a match of `query`, then selects the next
    // match. Any other selection is left as it is and the next match is selected,
    // so that a press never changes text the user did not see found.
    bool replace(const QString& query, const QString& replacement);
    // Every match in the whole text, or in the selection with Scope::Selection, as
    // one step of undo; an empty replacement deletes them. Returns how many, and
    // says so on the status line.
    qsizetype replaceAll(const QString& query, const QString& replacement, Scope scope = Scope::WholeText);

    // Replace all puts its matches in one by one while there is at most one to
    // this many bytes of text; denser ones go in as one changed stretch. One by
    // one, undo keeps only what was replaced, not a second copy of the text;
    // the stretch keeps the undo history short when nearly everything changes.
    static constexpr qsizetype kBytesPerSparseMatch = 256;
    // From this many bytes on, the scan of Replace all runs as a job (AppContext::runJob).
    static constexpr qsizetype kReplaceJobBytes = qsizetype(8) * 1024 * 1024;
    // Where the last search began; 0 at the start and after Replace all.
    qsizetype lastSearchStart() const { return lastSearchStart_; }
    bool hasSearched() const { return searched_; }
    const QString& lastQuery() const { return lastQuery_; }

private:
    void report(const QString& line);

    AppContext& app_;
    SearchTarget* target_ = nullptr;
    qsizetype lastSearchStart_ = 0;
    bool searched_ = false;
    QString lastQuery_;
};

namespace findtext {
QString notFound(const QString& query);
QString replacedCount(qsizetype count);
inline const QString kReadOnly = QStringLiteral("This text is view-only: nothing was replaced");
inline const QString kWrappedToTop = QStringLiteral("Search wrapped to the top");
inline const QString kWrappedToBottom = QStringLiteral("Search wrapped to the bottom");
inline const QString kNoSelection =
    QStringLiteral("\"In selection\" is on but nothing is selected: nothing was replaced");
}  // namespace findtext

#pragma once

#include "core/JobControl.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// Plain text search without regard to letter case, on the UTF-8 the editor keeps:
// the editor's own buffer is searched where it lies, with no copy and no
// conversion of a large text. Positions are byte offsets into that UTF-8.
namespace textsearch {

// A query ready to be compared character by character: each character of the text
// and of the query is turned to lower case before the comparison.
class Query {
public:
    explicit Query(const QString& text);
    bool isEmpty() const { return lowered_.empty(); }
    const QString& text() const { return text_; }
    // The length in bytes of the match at `pos`, or -1 when there is none there.
    qsizetype matchAt(QByteArrayView utf8, qsizetype pos) const;
    // Whether a character may start at a byte with this value and match the
    // query's first character: most bytes are passed over on this alone.
    bool mayStartWith(unsigned char byte) const { return startBytes_[byte] != 0; }

private:
    QString text_;
    std::vector<char32_t> lowered_;
    std::array<char, 256> startBytes_{};
};

struct Match {
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
    qsizetype end() const { return start + length; }
};

// The first match starting at `from` or later; none when there is none up to the
// end (wrapping round is the caller's choice).
Match findForward(QByteArrayView utf8, qsizetype from, const Query& query);
// The last match starting before `before`; none when there is none back to the start.
Match findBackward(QByteArrayView utf8, qsizetype before, const Query& query);

// The same for a run of searches, each from at or after where the previous one
// began: what the scan learnt about the text ahead is kept for the next.
class Scanner {
public:
    Scanner(QByteArrayView utf8, const Query& query);
    Match next(qsizetype from);

private:
    QByteArrayView utf8_;
    Query query_;  // a copy: the scanner may outlive the query it was given
    std::vector<unsigned char> starts_;
    std::vector<qsizetype> next_;
};

// Where the character after the one at `pos` starts (the end stays the end).
qsizetype nextCharacter(QByteArrayView utf8, qsizetype pos);

// Every match of `query` in `utf8`, each replaced by `replacement`. The scan goes
// on after the text it matched, never inside what it put in: a by ba in aa gives
// baba. The changed part runs from `changedStart` to `changedEnd` of the old text
// and reads `changed` now; the rest is as it was.
struct Replaced {
    qsizetype count = 0;
    qsizetype changedStart = 0;
    qsizetype changedEnd = 0;
    QByteArray changed;
    // Where the changed part may be cut into pieces that go in one after another:
    // each cut is at the end of a match, `old` in the old text and `now` in
    // `changed`; about one to kPieceBytes of old text, none at the ends.
    struct Cut {
        qsizetype old;
        qsizetype now;
    };
    std::vector<Cut> cuts;
    static constexpr qsizetype kPieceBytes = 4 * 1024 * 1024;
};
// With `control`, the scan tells it how far it has come and ends early when asked to stop.
Replaced replaceAll(QByteArrayView utf8, const Query& query, QByteArrayView replacement,
                    JobControl* control = nullptr);

}  // namespace textsearch

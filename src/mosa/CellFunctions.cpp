/*
 * Reads the small formulas stored in table cells and carries them out: arithmetic, quoted texts,
 * assignments to a named cell, document properties, and click or picture actions. FunctionReader
 * walks a formula character by character and gathers words, cell references, digits and operators
 * in its members; an "=", a closing quote, a finished word or an action's ")" makes it act. The
 * same walk serves the whole table, one cell and the editor's formula, told apart by ReadMode.
 * Over the whole table, readPlainAction first tries a shortcut that has to give the same result.
 */
#include "mosa/CellFunctions.h"

#include "mosa/StyleCodes.h"

#include "core/MessageText.h"

#include <algorithm>

#include <optional>

namespace {

// The mode decides which action names are known and what is recorded. Editor has no cell of its
// own, so record() and the helpers that write to the own cell do nothing in it.
enum class ReadMode { AllCells, OneCell, Editor };

// Words compared while reading; QString constants compare by size first.
namespace w {
const QString kTimes = QStringLiteral("*");
const QString kPlus = QStringLiteral("+");
const QString kMinus = QStringLiteral("-");
const QString kColon = QStringLiteral(":");
const QString kAssign = QStringLiteral(":=");
const QString kAut = QStringLiteral("aut");
const QString kClose = QStringLiteral("close");
const QString kDrawimg = QStringLiteral("drawimg");
const QString kDrawsrc = QStringLiteral("drawsrc");
const QString kGotop = QStringLiteral("gotop");
const QString kGotox = QStringLiteral("gotox");
const QString kGotoy = QStringLiteral("gotoy");
const QString kList = QStringLiteral("list");
const QString kMail = QStringLiteral("mail");
const QString kMosa = QStringLiteral("mosa");
const QString kOpenfile = QStringLiteral("openfile");
const QString kOpenurl = QStringLiteral("openurl");
const QString kQb = QStringLiteral("qb");
const QString kReadydir = QStringLiteral("readydir");
const QString kReadydisc = QStringLiteral("readydisc");
const QString kSet = QStringLiteral("set");
const QString kWebp = QStringLiteral("webp");
const QString kXaut = QStringLiteral("xaut");
const QString kXcomp = QStringLiteral("xcomp");
const QString kXmail = QStringLiteral("xmail");
const QString kXwebp = QStringLiteral("xwebp");
}  // namespace w

// A word being read. Only words up to a few letters long are ever matched, so the
// letters are kept in place; a longer word keeps its length and matches nothing.
class Word {
public:
    void operator+=(QChar c) {
        if (length_ < kCapacity) letters_[length_] = c.unicode();
        ++length_;
    }
    bool operator==(const QString& word) const {
        // The test against kCapacity keeps the comparison inside the array. A word of 13 letters
        // has 12 stored and length 13, so it equals nothing.
        return length_ == word.size() && length_ <= kCapacity &&
               std::equal(letters_, letters_ + length_, word.utf16());
    }
    bool operator!=(const QString& word) const { return !(*this == word); }
    void clear() { length_ = 0; }
    bool isEmpty() const { return length_ == 0; }
    qsizetype size() const { return length_; }

private:
    static constexpr qsizetype kCapacity = 12;
    char16_t letters_[kCapacity] = {};
    qsizetype length_ = 0;
};

// The action name constant a word spells, or null.
const QString* actionConstant(const Word& word) {
    for (const QString* name : {&w::kOpenfile, &w::kOpenurl, &w::kGotox, &w::kGotoy, &w::kGotop, &w::kList,
                                &w::kReadydir, &w::kReadydisc, &w::kDrawimg, &w::kDrawsrc}) {
        if (word == *name) return name;
    }
    return nullptr;
}



// Integer conversion as the rest of the program does it: 32-bit, decimal or "$" hex.
std::optional<qint64> toInteger(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1);
    }
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(u'$')) {
        v = t.mid(1).toLongLong(&ok, 16);
    } else {
        // After the first sign only digits may follow: toLongLong would take a second sign itself,
        // and "--5" would become 5.
        for (QChar c : t) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        v = t.toLongLong(&ok, 10);
    }
    if (!ok || t.isEmpty()) return std::nullopt;
    if (negative) v = -v;
    // Checked after the sign is applied, so that -2147483648 passes and 2147483648 does not. The
    // result is handed out in 64 bits: the product of two such values is at most 2 to the power 62
    // and cannot overflow.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

bool isActionName(const Word& word, ReadMode mode) {
    if (word.size() < 4 || word.size() > 9) return false;  // "list" .. "readydisc"
    const QString* name = actionConstant(word);
    if (!name) return false;
    switch (mode) {
    case ReadMode::AllCells: return true;
    case ReadMode::OneCell: return name != &w::kReadydisc;
    case ReadMode::Editor:
        return name != &w::kReadydisc && name != &w::kReadydir && name != &w::kDrawsrc && name != &w::kGotop;
    }
    return false;
}

class FunctionReader {
public:
    FunctionReader(MosaDocument& doc, const FunctionTexts& texts, ReadMode mode, CellRef cell)
        : doc_(doc), texts_(texts), mode_(mode), cell_(cell) {}

    // Reads `t`; a failed conversion stops the reading with its message.
    Status read(const QString& t);
    // Starts afresh on another cell, keeping the memory of its words.
    void reset(CellRef cell) {
        cell_ = cell;
        w_.clear();
        s_.clear();
        // A field that read() fills has to be emptied here; digits left in n1_ or an operator left
        // in op_ would otherwise count in the next cell's formula.
        for (QString* s : {&op_, &m_, &c1_, &r1_, &c2_, &r2_, &n1_, &n2_, &a1_, &a2_, &closeLetters_}) {
            if (!s->isEmpty()) s->resize(0);
        }
        a2Started_ = collectingClose_ = closeRequested_ = false;
    }
    bool closeRequested() const { return closeRequested_; }

private:
    bool hasCell() const { return mode_ != ReadMode::Editor; }
    Status reference(const QString& column, const QString& row, CellRef* out) const;
    void appendOwnGridText(const QString& s) {
        if (hasCell()) doc_.setGridText(cell_, doc_.gridText(cell_) + s);
    }
    void setOwnGridText(const QString& s) {
        if (hasCell()) doc_.setGridText(cell_, s);
    }
    void setOwnComputedText(const QString& s) {
        if (hasCell()) doc_.setComputedText(cell_, s);
    }
    QString fixedText(const Word& word) const;
    QString property(const Word& word) const;
    void record();
    Status letter(QChar ch);
    // Returns the index to go on at, or -1 when reading of the cell ends.
    qsizetype readArguments(const QString& t, qsizetype start);

    MosaDocument& doc_;
    const FunctionTexts& texts_;
    ReadMode mode_;
    CellRef cell_;

    // w_ is the word being read and s_ the word after "set"; op_ is the operator and m_ the last
    // of ":", ":=" or "=". c1_, r1_ and c2_, r2_ are two cell references, still as text, n1_ and
    // n2_ the digits before and after an operator, a1_ and a2_ the arguments of an action.
    Word w_, s_;
    QString op_, m_, c1_, r1_, c2_, r2_, n1_, n2_, a1_, a2_;
    bool a2Started_ = false;
    QString closeLetters_;  // letters after "qb", collected apart (editor only)
    bool collectingClose_ = false;
    bool closeRequested_ = false;
};

QString FunctionReader::fixedText(const Word& word) const {
    if (word == w::kXaut) return texts_.author;
    if (word == w::kXmail) return texts_.email;
    if (word == w::kXwebp) return texts_.webPage;
    if (word == w::kXcomp) return texts_.company;
    return {};
}

QString FunctionReader::property(const Word& word) const {
    if (word == w::kAut) return doc_.DocumentProperties[MosaDocument::Author];
    if (word == w::kWebp) return doc_.DocumentProperties[MosaDocument::WebPage];
    if (word == w::kMail) return doc_.DocumentProperties[MosaDocument::Email];
    return {};
}

// The column comes first: "[3,5]" is column 3, row 5. The texts are converted only here, so a
// reference that is never used cannot fail.
Status FunctionReader::reference(const QString& column, const QString& row, CellRef* out) const {
    const std::optional<qint64> c = toInteger(column);
    if (!c) return Status::failure(notAnIntegerMessage(column));
    const std::optional<qint64> r = toInteger(row);
    if (!r) return Status::failure(notAnIntegerMessage(row));
    *out = {int(*c), int(*r)};
    return Status::success();
}

void FunctionReader::record() {
    if (mode_ == ReadMode::Editor) return;  // the editor's formula has no cell to act on
    const QString* named = actionConstant(w_);
    if (!named) return;
    const QString& name = *named;
    const bool oneCell = mode_ == ReadMode::OneCell;
    // Only the whole-table reading heeds an earlier picture: the first drawsrc stays, and an
    // openfile or openurl after it becomes the click action beside the picture. In OneCell mode
    // the new action replaces the old one.
    const bool pictureAlready = doc_.actionName(cell_) == w::kDrawsrc;
    if (w_ == w::kDrawsrc || w_ == w::kDrawimg) {
        if (w_ == w::kDrawsrc && !oneCell && pictureAlready) return;
        doc_.setAction(cell_, name, a1_);
        doc_.setActionArg2(cell_, a2_);
        if (oneCell) doc_.picturesLoaded = false;
    } else if (w_ == w::kOpenfile || w_ == w::kOpenurl) {
        if (!oneCell && pictureAlready) {
            doc_.setClickAction(cell_, name, a1_);
        } else {
            doc_.setAction(cell_, name, a1_);
        }
    } else if (w_ == w::kGotoy || w_ == w::kGotox || w_ == w::kReadydir || w_ == w::kReadydisc) {
        doc_.setAction(cell_, name, a1_);
    } else if (w_ == w::kGotop) {
        doc_.setAction(cell_, name, a1_);
        doc_.setActionArg2(cell_, a2_);
    } else if (w_ == w::kList) {
        doc_.setAction(cell_, name, a1_);
        // When several cells have a list action, the last one read is left as the current cell.
        doc_.currentCell = cell_;
    }
}

qsizetype FunctionReader::readArguments(const QString& t, qsizetype j) {
    const qsizetype n = t.size();
    const bool oneCell = mode_ == ReadMode::OneCell;
    if (mode_ == ReadMode::Editor) {
        // One argument up to the next ")", commas included; nothing is recorded.
        const qsizetype close = t.indexOf(u')', j);
        if (close < 0) return -1;
        w_.clear();
        return close + 1;
    }
    while (j < n) {
        const QChar c = t[j];
        if (c == u')') {
            // For one cell an action is recorded at its own ")", wherever that stands in the text.
            if (oneCell) {
                record();
                w_.clear();
                a1_.clear();
                return j + 1;
            }
            // Over the whole table an action is recorded if its ")" ends the text. The step below
            // is the one exception: a first drawsrc is recorded at once and may be followed by
            // another action. In "drawsrc(a.png);openurl(b)" the picture is recorded, ";" is
            // skipped, and openurl then becomes the click action.
            if (j == n - 1) {
                record();
                return -1;
            }
            if (w_ == w::kDrawsrc && doc_.actionName(cell_) != w::kDrawsrc) {
                record();
                w_.clear();
                a1_.clear();
                a2_.clear();
                a2Started_ = false;
            }
            // The character right after ")" is a separator.
            return j + 2;
        }
        if (c == u',' && a2_.isEmpty()) {
            a2Started_ = true;
            // The character after the first comma is taken unseen, even "," or ")". So "gotop(1,)"
            // never finds its ")" and records nothing, and "a,,b" gives "a" and ",b".
            if (j + 1 < n) a2_ += t[j + 1];
            j += 2;
            continue;
        }
        if (!a2Started_) {
            if (c != u',' && !(oneCell && c == u'(')) a1_ += c;
        } else if (c != u'(' && c != u',') {
            // Later commas are dropped: "a,b,c" gives a2_ "bc".
            a2_ += c;
        }
        ++j;
    }
    return -1;  // no closing ")": nothing is recorded
}

Status FunctionReader::letter(QChar ch) {
    // After "qb" the letters are collected only to see whether they spell "close"; read() passes
    // over the signs between them, so "qb.close" is matched.
    if (collectingClose_) {
        closeLetters_ += ch;
        if (closeLetters_ == w::kClose) closeRequested_ = true;
        return Status::success();
    }
    // w_ stays "set" while the letters after it build the second word in s_.
    if (w_ == w::kSet && mode_ != ReadMode::Editor) {
        s_ += ch;
    } else {
        w_ += ch;
    }
    // A word acts as soon as its last letter is in, without waiting for a separator. That works
    // because no word matched here is the beginning of another.
    if (w_.size() > 5) return Status::success();  // longer than every word matched here
    const bool assigning = m_ == w::kAssign;
    if (mode_ == ReadMode::Editor) {
        if (assigning && w_ == w::kMosa) {
            closeRequested_ = true;
            w_.clear();
        } else if (!assigning && w_ == w::kQb) {
            collectingClose_ = true;
            w_.clear();
        } else if (w_ == w::kAut || w_ == w::kWebp || w_ == w::kMail) {
            w_.clear();  // read, and nothing comes of it
        }
    }
    if (assigning) {
        if (hasCell() && (w_ == w::kMail || w_ == w::kAut || w_ == w::kWebp)) {
            setOwnComputedText(property(w_));
            w_.clear();
        } else if (w_ == w::kXaut || w_ == w::kXmail || w_ == w::kXwebp) {
            // Fetched before w_ is cleared, as the word selects the text.
            const QString text = fixedText(w_);
            w_.clear();
            CellRef target;
            if (Status s = reference(c1_, r1_, &target); !s) return s;
            // In "[2,3]:=xaut" the author text goes into the grid at column 2, row 3 and becomes
            // the computed text of the formula's own cell. The target is written in Editor mode
            // too, where there is no own cell.
            doc_.setGridText(target, text);
            setOwnComputedText(text);
        }
        return Status::success();
    }
    if (mode_ == ReadMode::Editor) return Status::success();
    if (w_ == w::kSet) {
        // After "set", the texts for xmail and xaut change only the computed text; the same words
        // without "set" are also appended to the grid text further down.
        if (s_ == w::kXmail) {
            w_.clear();
            s_.clear();
            setOwnComputedText(texts_.email);
        } else if (s_ == w::kXaut) {
            w_.clear();
            s_.clear();
            setOwnComputedText(texts_.author);
        } else if (s_ == w::kXwebp) {
            w_.clear();
            s_.clear();
        }
    }
    if (w_ == w::kMail || w_ == w::kAut || w_ == w::kWebp) {
        setOwnComputedText(property(w_));
        w_.clear();
    } else if (w_ == w::kXaut || w_ == w::kXmail || w_ == w::kXwebp || w_ == w::kXcomp) {
        const QString text = fixedText(w_);
        w_.clear();
        appendOwnGridText(text);
        setOwnComputedText(text);
    }
    return Status::success();
}

Status FunctionReader::read(const QString& t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = t[i];
        if (ch == u'+' || ch == u'-' || ch == u'*') {
            // Digits go to n1_ until an operator has been read and to n2_ from then on. Outside
            // brackets, quotes and arguments a sign is an operator, not part of a number.
            op_ = ch;
            ++i;
            continue;
        }
        bool toArguments = false;
        if (ch == u':') {
            m_ = QStringLiteral(":");
            toArguments = true;
        } else if (ch == u'=') {
            if (m_ == w::kColon) m_ = QStringLiteral(":=");
            if (mode_ == ReadMode::Editor) {
                toArguments = true;  // no cell to compute into
            } else if (!c1_.isEmpty() && !c2_.isEmpty()) {
                // Two references: with 7 in the first cell and 5 in the second, "[1,2]+[1,3]="
                // appends "12" to the own grid text. An empty operand cell ends the reading
                // without a result and without an error; a text that is no integer is a failure.
                m_ = QStringLiteral("=");
                CellRef first, second;
                if (Status s = reference(c1_, r1_, &first); !s) return s;
                const QString v1 = doc_.gridText(first);
                if (v1.isEmpty()) return Status::success();
                if (Status s = reference(c2_, r2_, &second); !s) return s;
                const QString v2 = doc_.gridText(second);
                if (v2.isEmpty()) return Status::success();
                const std::optional<qint64> x = toInteger(v1);
                if (!x) return Status::failure(notAnIntegerMessage(v1));
                const std::optional<qint64> y = toInteger(v2);
                if (!y) return Status::failure(notAnIntegerMessage(v2));
                if (op_ == w::kPlus) appendOwnGridText(QString::number(*x + *y));
                else if (op_ == w::kMinus) appendOwnGridText(QString::number(*x - *y));
                else if (op_ == w::kTimes) appendOwnGridText(QString::number(*x * *y));
                // Cleared so that another pair of references can follow in the same formula.
                op_.clear();
                m_.clear();
                c1_.clear(), r1_.clear(), c2_.clear(), r2_.clear();
                ++i;
                continue;
            } else if (c1_.isEmpty() && r1_.isEmpty()) {
                // Plain numbers: "12*3=" has n1_ "12", op_ "*" and n2_ "3", and 36 replaces the
                // cell's grid text, where the branch above appends.
                m_ = QStringLiteral("=");
                if (!c2_.isEmpty() || n1_.isEmpty() || n2_.isEmpty()) return Status::success();
                const std::optional<qint64> x = toInteger(n1_);
                if (!x) return Status::failure(notAnIntegerMessage(n1_));
                const std::optional<qint64> y = toInteger(n2_);
                if (!y) return Status::failure(notAnIntegerMessage(n2_));
                const qint64 value = op_ == w::kPlus ? *x + *y : op_ == w::kMinus ? *x - *y : *x * *y;
                setOwnGridText(QString::number(value));
                if (i + 1 >= n) {
                    n1_.clear(), n2_.clear(), op_.clear(), m_.clear();
                }
                ++i;
                continue;
            } else {
                toArguments = true;
            }
        } else if (ch == u'"') {
            // The search skips the character right after the quote, so a quoted text has at least
            // one character. For "ab" starting at index 0, close is 3 and q takes two characters.
            const qsizetype close = t.indexOf(u'"', i + 2);
            if (i + 1 >= n || close < 0) return Status::success();  // no closing quote: nothing stored
            const QString q = t.mid(i + 1, close - i - 1);
            // Without ":=" the quoted text is added to the own cell. With it the text replaces
            // that of the referenced cell, and the reference is used up so that another assignment
            // can follow.
            if (m_ != w::kAssign) {
                appendOwnGridText(q);
            } else {
                CellRef target;
                if (Status s = reference(c1_, r1_, &target); !s) return s;
                doc_.setGridText(target, q);
                m_.clear();
                c1_.clear();
                r1_.clear();
            }
            i = close + 1;
            continue;
        } else if (ch == u'[') {
            const qsizetype comma = t.indexOf(u',', i + 1);
            if (comma < 0) return Status::success();
            const qsizetype bracket = t.indexOf(u']', comma + 1);
            if (bracket < 0) return Status::success();
            const QString column = t.mid(i + 1, comma - i - 1);
            const QString row = t.mid(comma + 1, bracket - comma - 1);
            // The first reference fills c1_ and r1_; a later one goes to c2_ and r2_, over what
            // was there.
            if (c1_.isEmpty()) {
                c1_ = column;
                r1_ = row;
            } else {
                c2_ = column;
                r2_ = row;
            }
            i = bracket + 1;
            continue;
        } else if (ch.isDigit() && ch.unicode() <= '9') {
            (op_.isEmpty() ? n1_ : n2_) += ch;
            ++i;
            continue;
        } else {
            toArguments = true;
        }

        // The word is tested before the current character could join it, so that character,
        // normally the "(", is used up as the opening and the arguments start after it.
        if (toArguments && !collectingClose_ && isActionName(w_, mode_)) {
            const qsizetype next = readArguments(t, i + 1);
            if (next < 0) return Status::success();
            i = next;
            continue;
        }
        // Only the letters a to z build words; other characters that get here are skipped.
        if (ch >= u'a' && ch <= u'z') {
            if (Status s = letter(ch); !s) return s;
            if (closeRequested_) return Status::success();
        }
        ++i;
    }
    return Status::success();
}

}  // namespace

QString notAnIntegerMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(escapedForMessage(text));
}

namespace {

// Most functions are one action and its arguments, "name(a)" or "name(a,b)". For those
// the reader's walk comes to a simple split, done here without it; the result is the
// one the walk gives (the tests run both ways).
bool readPlainAction(MosaDocument& doc, CellRef cell, QStringView t) {
    const qsizetype open = t.indexOf(u'(');
    if (open < 4 || t.back() != u')') return false;
    const QStringView name = t.first(open);
    // For "gotop(12,ab)" open is 5 and args is "12,ab", which gives a1 "12" and a2 "ab".
    const QStringView args = t.sliced(open + 1, t.size() - open - 2);
    if (args.contains(u'(') || args.contains(u')')) return false;
    const QString* action = nullptr;
    for (const QString* known : {&w::kOpenfile, &w::kOpenurl, &w::kGotox, &w::kGotoy, &w::kGotop, &w::kList,
                                 &w::kReadydir, &w::kReadydisc, &w::kDrawimg, &w::kDrawsrc}) {
        if (name == *known) {
            action = known;
            break;
        }
    }
    if (!action) return false;
    // A1 runs to the first comma; the character after it starts A2, which then takes
    // every character but commas.
    const qsizetype comma = args.indexOf(u',');
    // A comma right before the closing ")" takes the ")" as the start of A2: the
    // action is never closed and nothing is recorded.
    if (comma >= 0 && comma == args.size() - 1) return true;
    const QStringView a1 = comma < 0 ? args : args.first(comma);
    QString a2;
    if (comma >= 0) {
        // With a trailing comma already ruled out, comma + 1 is a valid index and comma + 2 is at
        // most the size, which sliced() allows.
        a2 += args[comma + 1];
        for (QChar c : args.sliced(comma + 2)) {
            if (c != u',') a2 += c;
        }
    }
    const bool pictureAlready = doc.actionName(cell) == w::kDrawsrc;
    if (action == &w::kDrawsrc || action == &w::kDrawimg) {
        if (action == &w::kDrawsrc && pictureAlready) return true;
        doc.setAction(cell, *action, a1);
        doc.setActionArg2(cell, a2);
    } else if (action == &w::kOpenfile || action == &w::kOpenurl) {
        if (pictureAlready) {
            doc.setClickAction(cell, *action, a1);
        } else {
            doc.setAction(cell, *action, a1);
        }
    } else if (action == &w::kGotop) {
        doc.setAction(cell, *action, a1);
        doc.setActionArg2(cell, a2);
    } else {
        doc.setAction(cell, *action, a1);
        if (action == &w::kList) doc.currentCell = cell;
    }
    return true;
}

}  // namespace

Status ReadFunctions(MosaDocument& doc, const FunctionTexts& texts) {
    const MosaDocument::TextHold hold(doc);
    FunctionReader reader(doc, texts, ReadMode::AllCells, {1, 1});
    QString t;  // one buffer for every cell: reading writes into the document
    // Column by column, top to bottom, leaving out column 0 and row 0. A sum reads its operands'
    // grid text as it stands at that moment, so it sees results from cells earlier in this order
    // and not from later ones.
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            const QStringView view = doc.functionTextView({c, r});
            if (view.isEmpty()) continue;
            // The hold keeps the store from moving texts, so the view stays good while
            // the action is written.
            if (readPlainAction(doc, {c, r}, view)) continue;
            t.resize(0);
            t.append(view);
            reader.reset({c, r});
            // The first failure ends the whole run; cells read before it keep what was written.
            if (Status s = reader.read(t); !s) return s;
        }
    }
    return Status::success();
}

Status ReadCellFunction(MosaDocument& doc, CellRef cell, const FunctionTexts& texts) {
    const QString t = doc.functionText(cell);
    // Neither case is an error: the document just stays as it is.
    if (t.isEmpty() || !doc.isDataCell(cell)) return Status::success();
    FunctionReader reader(doc, texts, ReadMode::OneCell, cell);
    return reader.read(t);
}

EditorFormulaResult ReadEditorFormula(MosaDocument& doc, const QString& text, const FunctionTexts& texts) {
    EditorFormulaResult result;
    if (text.size() < 2) return result;
    // The cell {0, 0} only fills the parameter, as Editor mode neither reads nor writes the own
    // cell. Cells that the formula names itself can still be written.
    FunctionReader reader(doc, texts, ReadMode::Editor, {0, 0});
    result.status = reader.read(text);
    result.closeRequested = reader.closeRequested();
    return result;
}

void ApplyDataTypes(MosaDocument& doc) {
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            const StyleSlots styles = doc.styleSlots({c, r});
            if (styles.isEmpty(stylecodes::kDataTypeSlot)) continue;
            const QString word = stylecodes::dataTypeWord(styles.styleSlot(stylecodes::kDataTypeSlot));
            // Replaces whatever text the cell had, so results of ReadFunctions in such cells are
            // lost if it ran before. A style code without a word changes nothing.
            if (!word.isEmpty()) doc.setGridText({c, r}, word);
        }
    }
}

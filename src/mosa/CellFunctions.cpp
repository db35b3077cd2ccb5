#include "mosa/CellFunctions.h"

#include "mosa/StyleCodes.h"

#include <optional>

namespace {

enum class ReadMode { AllCells, OneCell, Editor };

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
        for (QChar c : t) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        v = t.toLongLong(&ok, 10);
    }
    if (!ok || t.isEmpty()) return std::nullopt;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

bool isActionName(const QString& w, ReadMode mode) {
    static const QStringList kAll = cellActionNames();
    static const QStringList kOneCell = [] {
        QStringList l = cellActionNames();
        l.removeAll(QStringLiteral("readydisc"));
        return l;
    }();
    static const QStringList kEditor = {QStringLiteral("openfile"), QStringLiteral("openurl"),
                                        QStringLiteral("drawimg"),  QStringLiteral("gotoy"),
                                        QStringLiteral("gotox"),    QStringLiteral("list")};
    switch (mode) {
    case ReadMode::AllCells: return kAll.contains(w);
    case ReadMode::OneCell: return kOneCell.contains(w);
    case ReadMode::Editor: return kEditor.contains(w);
    }
    return false;
}

class FunctionReader {
public:
    FunctionReader(MosaDocument& doc, const FunctionTexts& texts, ReadMode mode, CellRef cell)
        : doc_(doc), texts_(texts), mode_(mode), cell_(cell) {}

    // Reads `t`; a failed conversion stops the reading with its message.
    Status read(const QString& t);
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
    QString fixedText(const QString& word) const;
    QString property(const QString& word) const;
    void record();
    Status letter(QChar ch);
    // Returns the index to go on at, or -1 when reading of the cell ends.
    qsizetype readArguments(const QString& t, qsizetype start);

    MosaDocument& doc_;
    const FunctionTexts& texts_;
    ReadMode mode_;
    CellRef cell_;

    QString w_, s_, op_, m_, c1_, r1_, c2_, r2_, n1_, n2_, a1_, a2_;
    bool a2Started_ = false;
    QString closeLetters_;  // letters after "qb", collected apart (editor only)
    bool collectingClose_ = false;
    bool closeRequested_ = false;
};

QString FunctionReader::fixedText(const QString& word) const {
    if (word == u"xaut") return texts_.author;
    if (word == u"xmail") return texts_.email;
    if (word == u"xwebp") return texts_.webPage;
    if (word == u"xcomp") return texts_.company;
    return {};
}

QString FunctionReader::property(const QString& word) const {
    if (word == u"aut") return doc_.DocumentProperties[MosaDocument::Author];
    if (word == u"webp") return doc_.DocumentProperties[MosaDocument::WebPage];
    if (word == u"mail") return doc_.DocumentProperties[MosaDocument::Email];
    return {};
}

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
    CellAction a = doc_.cellAction(cell_);
    const bool oneCell = mode_ == ReadMode::OneCell;
    if (w_ == u"drawsrc") {
        if (!oneCell && a.actionName == u"drawsrc") return;
        a.actionName = w_;
        a.actionArg1 = a1_;
        a.actionArg2 = a2_;
        if (oneCell) doc_.picturesLoaded = false;
    } else if (w_ == u"drawimg") {
        a.actionName = w_;
        a.actionArg1 = a1_;
        a.actionArg2 = a2_;
        if (oneCell) doc_.picturesLoaded = false;
    } else if (w_ == u"openfile" || w_ == u"openurl") {
        if (!oneCell && a.actionName == u"drawsrc") {
            a.clickName = w_;
            a.clickArg = a1_;
        } else {
            a.actionName = w_;
            a.actionArg1 = a1_;
        }
    } else if (w_ == u"gotoy" || w_ == u"gotox" || w_ == u"readydir" || w_ == u"readydisc") {
        a.actionName = w_;
        a.actionArg1 = a1_;
    } else if (w_ == u"gotop") {
        a.actionName = w_;
        a.actionArg1 = a1_;
        a.actionArg2 = a2_;
    } else if (w_ == u"list") {
        a.actionName = w_;
        a.actionArg1 = a1_;
        doc_.currentCell = cell_;
    } else {
        return;
    }
    doc_.setCellAction(cell_, a);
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
            if (oneCell) {
                record();
                w_.clear();
                a1_.clear();
                return j + 1;
            }
            if (j == n - 1) {
                record();
                return -1;
            }
            if (w_ == u"drawsrc" && doc_.cellAction(cell_).actionName != u"drawsrc") {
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
            if (j + 1 < n) a2_ += t[j + 1];
            j += 2;
            continue;
        }
        if (!a2Started_) {
            if (c != u',' && !(oneCell && c == u'(')) a1_ += c;
        } else if (c != u'(' && c != u',') {
            a2_ += c;
        }
        ++j;
    }
    return -1;  // no closing ")": nothing is recorded
}

Status FunctionReader::letter(QChar ch) {
    if (collectingClose_) {
        closeLetters_ += ch;
        if (closeLetters_ == u"close") closeRequested_ = true;
        return Status::success();
    }
    if (w_ == u"set" && mode_ != ReadMode::Editor) {
        s_ += ch;
    } else {
        w_ += ch;
    }
    const bool assigning = m_ == u":=";
    if (mode_ == ReadMode::Editor) {
        if (assigning && w_ == u"mosa") {
            closeRequested_ = true;
            w_.clear();
        } else if (!assigning && w_ == u"qb") {
            collectingClose_ = true;
            w_.clear();
        } else if (w_ == u"aut" || w_ == u"webp" || w_ == u"mail") {
            w_.clear();  // read, and nothing comes of it
        }
    }
    if (assigning) {
        if (hasCell() && (w_ == u"mail" || w_ == u"aut" || w_ == u"webp")) {
            setOwnComputedText(property(w_));
            w_.clear();
        } else if (w_ == u"xaut" || w_ == u"xmail" || w_ == u"xwebp") {
            const QString text = fixedText(w_);
            w_.clear();
            CellRef target;
            if (Status s = reference(c1_, r1_, &target); !s) return s;
            doc_.setGridText(target, text);
            setOwnComputedText(text);
        }
        return Status::success();
    }
    if (mode_ == ReadMode::Editor) return Status::success();
    if (w_ == u"set") {
        if (s_ == u"xmail") {
            w_.clear();
            s_.clear();
            setOwnComputedText(texts_.email);
        } else if (s_ == u"xaut") {
            w_.clear();
            s_.clear();
            setOwnComputedText(texts_.author);
        } else if (s_ == u"xwebp") {
            w_.clear();
            s_.clear();
        }
    }
    if (w_ == u"mail" || w_ == u"aut" || w_ == u"webp") {
        setOwnComputedText(property(w_));
        w_.clear();
    } else if (w_ == u"xaut" || w_ == u"xmail" || w_ == u"xwebp" || w_ == u"xcomp") {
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
            op_ = ch;
            ++i;
            continue;
        }
        bool toArguments = false;
        if (ch == u':') {
            m_ = QStringLiteral(":");
            toArguments = true;
        } else if (ch == u'=') {
            if (m_ == u":") m_ = QStringLiteral(":=");
            if (mode_ == ReadMode::Editor) {
                toArguments = true;  // no cell to compute into
            } else if (!c1_.isEmpty() && !c2_.isEmpty()) {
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
                if (op_ == u"+") appendOwnGridText(QString::number(*x + *y));
                else if (op_ == u"-") appendOwnGridText(QString::number(*x - *y));
                else if (op_ == u"*") appendOwnGridText(QString::number(*x * *y));
                op_.clear();
                m_.clear();
                c1_.clear(), r1_.clear(), c2_.clear(), r2_.clear();
                ++i;
                continue;
            } else if (c1_.isEmpty() && r1_.isEmpty()) {
                m_ = QStringLiteral("=");
                if (!c2_.isEmpty() || n1_.isEmpty() || n2_.isEmpty()) return Status::success();
                const std::optional<qint64> x = toInteger(n1_);
                if (!x) return Status::failure(notAnIntegerMessage(n1_));
                const std::optional<qint64> y = toInteger(n2_);
                if (!y) return Status::failure(notAnIntegerMessage(n2_));
                const qint64 value = op_ == u"+" ? *x + *y : op_ == u"-" ? *x - *y : *x * *y;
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
            const qsizetype close = t.indexOf(u'"', i + 2);
            if (i + 1 >= n || close < 0) return Status::success();  // no closing quote: nothing stored
            const QString q = t.mid(i + 1, close - i - 1);
            if (m_ != u":=") {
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

        if (toArguments && !collectingClose_ && isActionName(w_, mode_)) {
            const qsizetype next = readArguments(t, i + 1);
            if (next < 0) return Status::success();
            i = next;
            continue;
        }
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
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

Status ReadFunctions(MosaDocument& doc, const FunctionTexts& texts) {
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            const QString t = doc.functionText({c, r});
            if (t.isEmpty()) continue;
            FunctionReader reader(doc, texts, ReadMode::AllCells, {c, r});
            if (Status s = reader.read(t); !s) return s;
        }
    }
    return Status::success();
}

Status ReadCellFunction(MosaDocument& doc, CellRef cell, const FunctionTexts& texts) {
    const QString t = doc.functionText(cell);
    if (t.isEmpty() || !doc.isDataCell(cell)) return Status::success();
    FunctionReader reader(doc, texts, ReadMode::OneCell, cell);
    return reader.read(t);
}

EditorFormulaResult ReadEditorFormula(MosaDocument& doc, const QString& text, const FunctionTexts& texts) {
    EditorFormulaResult result;
    if (text.size() < 2) return result;
    FunctionReader reader(doc, texts, ReadMode::Editor, {0, 0});
    result.status = reader.read(text);
    result.closeRequested = reader.closeRequested();
    return result;
}

void ApplyDataTypes(MosaDocument& doc) {
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            const QString word = stylecodes::dataTypeWord(doc.styleSlot({c, r}, stylecodes::kDataTypeSlot));
            if (!word.isEmpty()) doc.setGridText({c, r}, word);
        }
    }
}

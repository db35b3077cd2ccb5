/*
 * Works out, from plain strings and key codes, what the text editor can correct or complete while
 * someone types; no control is touched here. Corrections and completions go the same way: a
 * character test tells where a word or token ends, and the text before the caret is matched
 * against a fixed table. TypedWord is the one piece that changes between calls: it is fed key by
 * key, and tagCompletion goes by the length of its text.
 */
#include "textmode/TextTyping.h"

#include <Qt>

const QList<AutoCorrectPair>& autoCorrectPairs() {
    static const QList<AutoCorrectPair> pairs = {
        {"<rb", "<br"},
        {"font color=", "font color = "},
        {"<ahref", "<a href = "},
        {"<ahref=", "<ahref = "},
        {"<a href=", "<a href = "},
        {"fontcolor", "font color"},
        {"fontcolor=", "font color = "},
    };
    return pairs;
}

bool endsWordForCorrection(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'>' || c == u'"' || c == u'\'';
}

// For "x <ahref" the typed form has 6 of the 8 characters, so start is 2 and the line becomes "x
// <a href = ". Forms that begin with "<" skip the test for a word's start, so they also fire right
// after a letter.
std::optional<Correction> findCorrection(const QString& before) {
    std::optional<Correction> best;
    for (const AutoCorrectPair& p : autoCorrectPairs()) {
        if (!before.endsWith(p.typed)) continue;
        const qsizetype start = before.size() - p.typed.size();
        // "fontcolor" inside "xfontcolor" is another word.
        if (start > 0 && p.typed.front().isLetterOrNumber() && before.at(start - 1).isLetterOrNumber())
            continue;
        // Only a strictly longer form takes over; between equal lengths the earlier pair stays.
        if (!best || p.typed.size() > best->length) best = Correction{start, p.typed.size(), p.replacement};
    }
    return best;
}

const QStringList& autoCompleteEntries() {
    static const QStringList entries = {
        "font color = ",
        "font size = ",
        "color = ",
        "size = ",
        "pre>",
        "/pre>",
        "center>",
        "/center>",
        "&nbsp",
        "br>",
        "hr>",
        "/font>",
        "li>",
        "u>",
        "/u>",
        "b>",
        "/b>",
        "i>",
        "/i>",
        "/li>",
        "/a>",
        "a name = ",
        "",
        "table>",
        "/table>",
        "tr>",
        "/tr>",
        "td>",
        "/td>",
        "p align = justify>",
        "p align = right>",
        "align=right",
    };
    return entries;
}

bool endsCompletionToken(QChar c) {
    // The list's own end-of-token characters, and the line's blanks and tag brackets,
    // so that "<fo" completes "fo".
    return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'.' || c == u' ' || c == u'\t' ||
           c == u'<' || c == u'>';
}

QString completionToken(const QString& before) {
    // For "<p al" the walk stops at 3, after the blank, and gives "al". Text that ends in an
    // end-of-token character gives an empty token.
    qsizetype i = before.size();
    while (i > 0 && !endsCompletionToken(before.at(i - 1))) --i;
    return before.mid(i);
}

QStringList completionsFor(const QString& token) {
    QStringList found;
    for (const QString& e : autoCompleteEntries()) {
        // Every string starts with an empty token, so that one finds all the non-empty entries;
        // "b" finds "br>" and "b>", in this order.
        if (!e.isEmpty() && e.startsWith(token, Qt::CaseSensitive)) found << e;
    }
    return found;
}

// Keys not named here, such as digits and arrows, leave the word as it is.
void TypedWord::key(int qtKey) {
    if (qtKey == Qt::Key_Space || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ||
        qtKey == Qt::Key_Backspace) {
        text_.clear();
    } else if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        text_ += QChar(u'a' + (qtKey - Qt::Key_A));
    } else if (qtKey == Qt::Key_Slash || qtKey == Qt::Key_Question) {
        // One key, with or without Shift.
        text_ += u'/';
    }
}

// Only the length typed is used, without comparing the letters: "ta" typed for "table" leaves
// "ble". A typed word as long as the tag or longer leaves nothing.
QString tagCompletion(const QString& tag, const TypedWord& typed) {
    return tag.mid(typed.text().size());
}

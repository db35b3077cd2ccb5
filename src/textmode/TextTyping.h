#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Help while typing in the text editor: the auto-correct pairs, the auto-complete
// list and the typed word that tag completion goes by.

struct AutoCorrectPair {
    QString typed;
    QString replacement;
};
const QList<AutoCorrectPair>& autoCorrectPairs();

// A correction fires when a character that ends a word is typed: the text before it
// that ends with one of the typed forms (at a word's start) is replaced.
bool endsWordForCorrection(QChar c);

struct Correction {
    qsizetype start = 0;  // in `before`, where the typed form starts
    qsizetype length = 0;
    QString replacement;
};
// `before` is the line's text up to the word-ending character just typed (without
// it). The longest typed form wins.
std::optional<Correction> findCorrection(const QString& before);

// The auto-complete list, in its order (an empty entry among them).
const QStringList& autoCompleteEntries();
// The characters that end the token being completed.
bool endsCompletionToken(QChar c);
// The token before the caret: what follows the last end-of-token character of `before`.
QString completionToken(const QString& before);
// The entries that complete `token` (case-sensitive, in the list's order; empty
// entries left out).
QStringList completionsFor(const QString& token);

// The word typed since the last word break, as tag completion reads it: letters in
// lower case whatever the shift state, and "/".
class TypedWord {
public:
    // A key pressed in the editor (a Qt::Key value).
    void key(int qtKey);
    const QString& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    QString text_;
};

// What Insert adds for the tag chosen in the tag list: the tag without the part
// already typed. Empty when no tag is chosen.
QString tagCompletion(const QString& tag, const TypedWord& typed);

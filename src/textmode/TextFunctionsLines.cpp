/*
 * Transliterates, sorts, reverses, changes case and trims, each function returning a new text.
 * sortLines and mirrorLines take the same route: splitLines cuts the text into lines, one joiner
 * and a possible final break, the list is reordered, and joinLines puts the parts together.
 * Holding the final break apart keeps it at the end whichever line comes last.
 */
#include "textmode/TextFunctionsLines.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>

namespace textfn {
namespace {

struct TranslitPair {
    char16_t lower;
    char16_t upper;
    // The lower-case form; transliterate derives the upper-case one from it.
    const char* latin;
};

// ъ, щ and э take a grave accent, ь an apostrophe, as the readers of such texts expect.
constexpr std::array<TranslitPair, 33> kTranslit = {{
    {u'а', u'А', "a"},  {u'б', u'Б', "b"},   {u'в', u'В', "v"},  {u'г', u'Г', "g"}, {u'д', u'Д', "d"},
    {u'е', u'Е', "e"},  {u'ё', u'Ё', "yo"},  {u'ж', u'Ж', "zh"}, {u'з', u'З', "z"}, {u'и', u'И', "i"},
    {u'й', u'Й', "j"},  {u'к', u'К', "k"},   {u'л', u'Л', "l"},  {u'м', u'М', "m"}, {u'н', u'Н', "n"},
    {u'о', u'О', "o"},  {u'п', u'П', "p"},   {u'р', u'Р', "r"},  {u'с', u'С', "s"}, {u'т', u'Т', "t"},
    {u'у', u'У', "u"},  {u'ф', u'Ф', "f"},   {u'х', u'Х', "x"},  {u'ц', u'Ц', "c"}, {u'ч', u'Ч', "ch"},
    {u'ш', u'Ш', "sh"}, {u'щ', u'Щ', "sh`"}, {u'ъ', u'Ъ', "`"},  {u'ы', u'Ы', "y"}, {u'ь', u'Ь', "'"},
    {u'э', u'Э', "e`"}, {u'ю', u'Ю', "yu"},  {u'я', u'Я', "ya"},
}};

// Splits into lines; a line break at the very end is no line of its own.
struct SplitLines {
    QStringList lines;
    // Empty when the text does not end in a line break.
    QString finalBreak;
    QString joiner;
};

// "b\r\na\n" gives the lines "b" and "a", the joiner "\r\n" and the final break "\n"; sorted and
// joined it reads "a\r\nb\n".
SplitLines splitLines(const QString& text) {
    SplitLines out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') continue;
        const qsizetype breakLength = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
        // The first break found joins the lines again; a text mixing them gets one style.
        if (out.joiner.isEmpty()) out.joiner = text.mid(i, breakLength);
        out.lines << text.mid(start, i - start);
        // Steps over the \n of a \r\n pair, which would otherwise count as a second break and add
        // an empty line.
        i += breakLength - 1;
        start = i + 1;
        if (start == text.size()) out.finalBreak = text.mid(i + 1 - breakLength, breakLength);
    }
    // Takes the last line when no break follows it. An empty text also passes, as one empty line.
    if (start < text.size() || out.finalBreak.isEmpty()) out.lines << text.mid(start);
    if (out.joiner.isEmpty()) out.joiner = QStringLiteral("\n");
    return out;
}

QString joinLines(const SplitLines& split) {
    return split.lines.join(split.joiner) + split.finalBreak;
}

// Takes in tabs, line breaks and the other control characters up to the space, but not the
// no-break space U+00A0.
bool isBlank(QChar c) {
    return c.unicode() <= 0x20;
}

}  // namespace

QString transliterate(const QString& text) {
    QString out;
    // A guess at the room needed, as some letters become two or three characters; the string still
    // grows past it.
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        const auto pair = std::find_if(kTranslit.begin(), kTranslit.end(), [c](const TranslitPair& p) {
            return p.lower == c.unicode() || p.upper == c.unicode();
        });
        if (pair == kTranslit.end()) {
            out += c;
            continue;
        }
        const QString latin = QString::fromLatin1(pair->latin);
        // Upper-casing by ASCII only: the grave accent and the apostrophe stay.
        out += pair->upper == c.unicode() ? latin.toUpper() : latin;
    }
    return out;
}

QString sortLines(const QString& text) {
    if (text.isEmpty()) return text;
    SplitLines split = splitLines(text);
    // The order follows the default locale, so the same lines may sort differently under another
    // one.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Lines that compare equal keep their order.
    std::stable_sort(split.lines.begin(), split.lines.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return joinLines(split);
}

// Turns round the order of the lines, not the characters in them: "a\nb\n" becomes "b\na\n".
QString mirrorLines(const QString& text) {
    if (text.isEmpty()) return text;
    SplitLines split = splitLines(text);
    std::reverse(split.lines.begin(), split.lines.end());
    return joinLines(split);
}

QString toUpperCase(const QString& text) {
    return QLocale().toUpper(text);
}

QString toLowerCase(const QString& text) {
    return QLocale().toLower(text);
}

// Cuts only the two ends of the whole string, not of each line: " a \n b " becomes "a \n b". When
// everything is blank, `from` meets `to` and the result is empty.
QString trimmed(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from))) ++from;
    while (to > from && isBlank(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}

}  // namespace textfn

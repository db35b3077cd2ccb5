/*
 * Converts between hexadecimal, decimal and Roman notation. The conversions trim the text before
 * reading it, and a failure carries a message quoting the text as it was given. One table of
 * numeral parts serves both Roman directions, and the reader checks its result by writing the
 * number out again, so a change to the table or to the writer also changes what is accepted.
 */
#include "textmode/TextFunctionsNumbers.h"

#include <algorithm>
#include <array>
#include <limits>

namespace textfn {
namespace {

struct RomanPair {
    int value;
    const char* numeral;
};

// The order must stay descending, with pairs such as "CM" as entries of their own: 1994 is then
// written M, CM, XC, IV in a single pass.
constexpr std::array<RomanPair, 13> kRoman = {{{1000, "M"},
                                               {900, "CM"},
                                               {500, "D"},
                                               {400, "CD"},
                                               {100, "C"},
                                               {90, "XC"},
                                               {50, "L"},
                                               {40, "XL"},
                                               {10, "X"},
                                               {9, "IX"},
                                               {5, "V"},
                                               {4, "IV"},
                                               {1, "I"}}};

// A whole document may be "the number": the message quotes only its start.
constexpr qsizetype kQuotedLength = 60;

QString romanOf(qint64 value) {
    QString out;
    for (const RomanPair& pair : kRoman) {
        // Thousands have no upper limit: a number of millions gives that many "M".
        const qint64 times = value / pair.value;
        if (times > 0) out += QString::fromLatin1(pair.numeral).repeated(times);
        value -= times * pair.value;
    }
    return out;
}

}  // namespace

QString notAnIntegerMessage(const QString& text) {
    QString quoted = text.left(kQuotedLength);
    if (quoted.size() < text.size()) quoted += QStringLiteral("...");
    // The text goes in through a single arg call, so a "%1" inside it stays as typed.
    return QStringLiteral("'%1' is not a valid integer value").arg(quoted);
}

Result<QString> hexToDecimal(const QString& text) {
    const QString digits = text.trimmed();
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // toULongLong takes a sign and "0x"; a hexadecimal number here is digits only.
    const bool onlyDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    // A number of 33 to 64 bits still parses, so the range needs its own test. "80000000" passes
    // and becomes -2147483648.
    if (!ok || !onlyDigits || value > std::numeric_limits<quint32>::max())
        return Result<QString>::failure(notAnIntegerMessage(text));
    return QString::number(qint32(quint32(value)));
}

Result<QString> decimalToRoman(const QString& text) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    if (!ok) return Result<QString>::failure(notAnIntegerMessage(text));
    return value > 0 ? romanOf(value) : QString();
}

Result<QString> romanToDecimal(const QString& text) {
    const QString numeral = text.trimmed().toUpper();
    qint64 value = 0;
    qsizetype at = 0;
    for (const RomanPair& pair : kRoman) {
        const QLatin1StringView part(pair.numeral);
        // `at` moves past each part taken: "MCMXCIV" adds 1000, 900, 90 and 4 and ends at 7, the
        // whole length.
        while (QStringView(numeral).mid(at).startsWith(part)) {
            value += pair.value;
            at += part.size();
            // Tested inside the loop, so that a very long run of "M" ends early and romanOf below
            // never has to write out a larger number.
            if (value > std::numeric_limits<qint32>::max())
                return Result<QString>::failure(notAnIntegerMessage(text));
        }
    }
    // Only the numeral the greedy way writes counts: "IIII" and "VX" are refused.
    if (numeral.isEmpty() || at != numeral.size() || romanOf(value) != numeral)
        return Result<QString>::failure(notAnIntegerMessage(text));
    return QString::number(value);
}

Result<QString> romanInterpretation(const QString& text) {
    Result<QString> roman = decimalToRoman(text);
    // Zero and negative numbers end here as well, since their empty numeral is a success.
    if (roman) return roman;
    Result<QString> back = romanToDecimal(text);
    return back ? back : roman;
}

}  // namespace textfn

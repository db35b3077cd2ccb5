/*
 * Turns cell values into the texts shown for them, and number texts back into doubles. A format id
 * or a format code is first mapped to a NumberLook, which then tells serialDateText how to write a
 * day serial. Finite numbers and percents pass through one rounding step before they are written,
 * so noise in the last binary digits does not show. Date and duration texts that do not fit their
 * pattern come back unchanged. Apart from the two compiled patterns, nothing is kept between
 * calls.
 */
#include "sheets/SheetNumbers.h"

#include <QDate>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace sheetnumbers {

namespace {

constexpr int kSecondsPerDay = 86400;
// 9999-12-31 is the last day a spreadsheet date reaches.
constexpr double kFirstSerialPastYear9999 = 2958466;
constexpr double kLargestPlainNumber = 1e15;
constexpr double kSmallestPlainNumber = 1e-9;

QString charsText(double value, std::chars_format format) {
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (error != std::errc()) return QString::number(value, 'g', 15);
    return QString::fromLatin1(buffer, end - buffer);
}

// One digit before the point and 14 after it make 15: 0.1 + 0.2, held as 0.30000000000000004, is
// written as 3.00000000000000e-01 and read back as 0.3.
double toSignificantDigits(double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // The start value is the fallback: the largest double rounds up to a text that is out of
    // range, and from_chars then leaves its target unchanged.
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// The width is a minimum: 5 gives "05", while 130 elapsed hours stay "130".
QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString clockText(qint64 hours, qint64 minutes, qint64 seconds) {
    QString text = twoDigits(hours) + u':' + twoDigits(minutes);
    if (seconds != 0) text += u':' + twoDigits(seconds);
    return text;
}

}  // namespace

QString numberText(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    const double rounded = toSignificantDigits(value);
    // Zero lies below the smallest plain number and would otherwise come out as "0E+00"; minus
    // zero is caught here as well.
    if (rounded == 0) return QStringLiteral("0");
    // The rounded value decides the notation: 999999999999999.9 becomes 1e15 first and is written
    // as "1E+15".
    const double magnitude = std::fabs(rounded);
    if (magnitude >= kLargestPlainNumber || magnitude < kSmallestPlainNumber) {
        return charsText(rounded, std::chars_format::scientific).toUpper();
    }
    return charsText(rounded, std::chars_format::fixed);
}

QString percentText(double value) {
    // The product is rounded after the multiplication: 0.07 * 100 is 7.000000000000001 in binary
    // and still gives "7%".
    return numberText(value * 100) + u'%';
}

QString serialDateText(double serial, bool date1904, NumberLook look) {
    if (!std::isfinite(serial) || serial < 0 || serial >= kFirstSerialPastYear9999) return QString();
    // Rounding to whole seconds comes before the split into day and time, so that a carry reaches
    // the day: 0.999999 is 86399.9 seconds, becomes 86400, and counts as day 1 at 00:00 rather
    // than as 23:59:60.
    const qint64 totalSeconds = std::llround(serial * kSecondsPerDay);
    const qint64 days = totalSeconds / kSecondsPerDay;
    const qint64 secondOfDay = totalSeconds % kSecondsPerDay;
    const qint64 seconds = secondOfDay % 60;
    const qint64 minutes = secondOfDay / 60 % 60;
    // The hours come from the whole count, not from the rest of the day: 108900 seconds are 30
    // hours and 15 minutes, "30:15".
    if (look == NumberLook::ElapsedTime) return clockText(totalSeconds / 3600, minutes, seconds);
    const QString time = clockText(secondOfDay / 3600, minutes, seconds);
    // Day 0 of the 1900 count is no day: a value below 1 is a time of day.
    if (look == NumberLook::Time || (days == 0 && !date1904)) return time;
    QString date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days).toString(u"yyyy-MM-dd");
    } else if (days == 60) {
        // The day that 1900 did not have, kept in the count for old spreadsheets' sake.
        date = QStringLiteral("1900-02-29");
    } else {
        // The false day 60 shifts the base by one: day 59 from 1899-12-31 is 1900-02-28, and day
        // 61 from 1899-12-30 is 1900-03-01.
        date = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days).toString(u"yyyy-MM-dd");
    }
    return secondOfDay == 0 ? date : date + u' ' + time;
}

QString dateTimeText(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(?:(\d{4}-\d{2}-\d{2}))?(?:(?:^\s*|[T ])(\d{1,2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    // Both halves of the pattern are optional, so a blank text matches with nothing captured and
    // has to be handed back here.
    if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(2))) return text.toString();
    const QString date = m.captured(1);
    if (!m.hasCaptured(2)) return date;
    const int hours = m.capturedView(2).toInt();
    const int minutes = m.capturedView(3).toInt();
    const int seconds = m.hasCaptured(4) ? m.capturedView(4).toInt() : 0;
    // This test must come before the one for midnight: a lone "00:00:00" gives "00:00", where the
    // next line would return its empty date.
    if (date.isEmpty()) return clockText(hours, minutes, seconds);
    if (hours == 0 && minutes == 0 && seconds == 0) return date;
    return date + u' ' + clockText(hours, minutes, seconds);
}

QString durationText(QStringView text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(-)?P(?:(\d+)D)?T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)(?:[.,]\d+)?S)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch()) return text.toString();
    // Days are folded into the hours, and a part that was not captured counts as 0: "P1DT6H15M"
    // gives 24 + 6 hours, "30:15".
    const qint64 hours = m.capturedView(2).toLongLong() * 24 + m.capturedView(3).toLongLong();
    const QString clock = clockText(hours, m.capturedView(4).toLongLong(), m.capturedView(5).toLongLong());
    return m.hasCaptured(1) ? u'-' + clock : clock;
}

bool parseNumber(QStringView text, double* value) {
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty()) return false;
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // from_chars takes a minus sign but no plus sign, so the plus is stepped over.
    if (*begin == '+') ++begin;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // Stopping before the end refuses texts such as "12 kg"; the finite test refuses "inf" and
    // "nan", which from_chars accepts. The caller's value is left as it was on failure.
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

NumberLook builtInNumberLook(int formatId) {
    if (formatId == 9 || formatId == 10) return NumberLook::Percent;
    // Format 22 shows a date with a time; the Date look serves for it, since serialDateText adds a
    // time that is not zero.
    if ((formatId >= 14 && formatId <= 17) || formatId == 22) return NumberLook::Date;
    if ((formatId >= 18 && formatId <= 21) || formatId == 45 || formatId == 47) return NumberLook::Time;
    if (formatId == 46) return NumberLook::ElapsedTime;
    return NumberLook::General;
}

// Gathers what the first section contains and decides at the end, because an "m" is a month or
// minutes depending on letters that may come later.
NumberLook formatCodeLook(QStringView code) {
    bool dayOrYear = false;
    bool month = false;  // or minutes, next to hours or seconds
    bool hourOrSecond = false;
    bool elapsed = false;
    bool percent = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar::toLower(code[i].unicode());
        if (c == u';') break;  // the first section decides
        if (c == u'"' || c == u'[') {
            const qsizetype close = code.indexOf(c == u'"' ? u'"' : u']', i + 1);
            // Without a closing mark the rest cannot be told from literal text, so what was found
            // up to here decides.
            if (close < 0) break;
            const QStringView inside = code.sliced(i + 1, close - i - 1);
            if (c == u'[' && !inside.isEmpty() && QStringView(u"hms").contains(inside.front().toLower())) {
                elapsed = true;
            }
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown as it is, or is padding
        } else if (c == u'd' || c == u'y') {
            dayOrYear = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            hourOrSecond = true;
        } else if (c == u'%') {
            percent = true;
        }
    }
    // The order settles mixed codes: "[h]:mm" is elapsed time, "yyyy-mm-dd hh:mm" a date, "mm:ss"
    // a time, and "mmm" alone a date.
    if (elapsed) return NumberLook::ElapsedTime;
    if (dayOrYear) return NumberLook::Date;
    if (hourOrSecond) return NumberLook::Time;
    if (month) return NumberLook::Date;
    return percent ? NumberLook::Percent : NumberLook::General;
}

}  // namespace sheetnumbers

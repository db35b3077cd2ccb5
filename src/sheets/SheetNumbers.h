#pragma once

#include <QString>
#include <QStringView>

// Numbers, dates and times of spreadsheet cells as the sheet shows them.
namespace sheetnumbers {

// How a cell's number format shows its value.
enum class NumberLook { General, Percent, Date, Time, ElapsedTime };

// 12.5, 1234567, 0.1, -3, 1E+20: the value to 15 significant digits (as far as
// spreadsheets keep), in the shortest text that reads back as that, with an
// exponent only from 1e15 up or below 1e-9.
QString numberText(double value);
// 0.125 → "12.5%".
QString percentText(double value);

// A day serial as a date: "2024-03-05", "2024-03-05 14:30", with ":ss" when the
// seconds are not zero; Time gives "14:30" for the time of day, ElapsedTime the
// hours in all ("30:15"). Serials count from 1900-01-01 as day 1 with the false
// 1900-02-29 as day 60, or from 1904-01-01 as day 0. Empty when the serial is no
// date (negative, past the year 9999, not a number).
QString serialDateText(double serial, bool date1904, NumberLook look);

// "2024-03-05T14:30:00" (or with a blank) → "2024-03-05 14:30"; a zero time is
// dropped, zero seconds too; "14:30:05" → "14:30:05". Anything else as it is.
QString dateTimeText(QStringView text);
// An ISO 8601 duration "PT14H30M00S" → "14:30"; anything else as it is.
QString durationText(QStringView text);

// The whole of `text` (blanks around allowed) as a finite number.
bool parseNumber(QStringView text, double* value);

// The look of a built-in number format of a workbook's styles (14 is a date, 9 a percent).
NumberLook builtInNumberLook(int formatId);
// The look of a format code: date and time letters outside quotes and brackets, or a percent sign.
NumberLook formatCodeLook(QStringView code);

}  // namespace sheetnumbers

/*
 * Checks how numbers, day serials, ISO date texts and format codes from a spreadsheet turn into
 * the text a cell shows. Each function is called on its own with a table of inputs and expected
 * results, so no spreadsheet file is needed.
 */
#include "sheets/SheetNumbers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sheetnumbers;

// Whole numbers stay plain up to 15 digits: 999999999999999 is written out, while 1e15 becomes
// "1E+15". Small values go the same way, with 0.000001 plain and 1e-10 in exponent form. Negative
// zero loses its sign.
TEST(SpreadsheetNumbers, NumbersAsTheGeneralFormatShowsThem) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {12.5, "12.5"},
        {1234567, "1234567"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},  // kept to 15 digits, as the sheet shows it
        {-3, "-3"},
        {-0.0, "0"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {-1.5e20, "-1.5E+20"},
        {0.000001, "0.000001"},
        {1e-10, "1E-10"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value).toStdString(), c.text) << c.value;
    EXPECT_EQ(percentText(0.125), QStringLiteral("12.5%"));
    EXPECT_EQ(percentText(0.07), QStringLiteral("7%"));
}

// The whole part of a serial counts days and the fraction is the time of day, so 45356.5 is noon.
// A midnight time is left out, and a Date serial below 1 shows its time alone. ElapsedTime does
// not wrap at a day: 1.25 * 24 gives "30:00". The 1904 count runs 1462 days behind, so 43894 there
// is the same day as 45356. Serials below zero or past 9999-12-31 give an empty text.
TEST(SpreadsheetNumbers, DaySerialsAsDatesAndTimes) {
    struct Case {
        double serial;
        bool date1904;
        NumberLook look;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, false, NumberLook::Date, "1900-01-01"},
        {59, false, NumberLook::Date, "1900-02-28"},
        {60, false, NumberLook::Date, "1900-02-29"},  // the day 1900 did not have
        {61, false, NumberLook::Date, "1900-03-01"},
        {45356, false, NumberLook::Date, "2024-03-05"},
        {45356.5, false, NumberLook::Date, "2024-03-05 12:00"},
        {45356.5 + 5.0 / 86400, false, NumberLook::Date, "2024-03-05 12:00:05"},
        {45356.99999999, false, NumberLook::Date, "2024-03-06"},  // rounds to the next midnight
        {0.75, false, NumberLook::Date, "18:00"},
        {45356.75, false, NumberLook::Time, "18:00"},
        {1.25, false, NumberLook::ElapsedTime, "30:00"},
        {0, true, NumberLook::Date, "1904-01-01"},
        {43894, true, NumberLook::Date, "2024-03-05"},
        {2958465, false, NumberLook::Date, "9999-12-31"},
        {2958466, false, NumberLook::Date, ""},
        {-1, false, NumberLook::Date, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serialDateText(c.serial, c.date1904, c.look).toStdString(), c.text) << c.serial;
    }
}

TEST(SpreadsheetNumbers, DateTextsAndFormatCodes) {
    struct Text {
        const char* in;
        const char* out;
    };
    // Midnight is dropped, seconds are shown only when they are not zero, fractions of a second
    // are cut, and text that is no date comes back unchanged.
    const std::vector<Text> dates = {
        {"2024-03-05T00:00:00", "2024-03-05"},
        {"2024-03-05 14:30:00", "2024-03-05 14:30"},
        {"2024-03-05T14:30:05.250", "2024-03-05 14:30:05"},
        {"14:30:00", "14:30"},
        {"2024-03-05", "2024-03-05"},
        {"soon", "soon"},
    };
    for (const Text& t : dates) EXPECT_EQ(dateTimeText(QString::fromUtf8(t.in)).toStdString(), t.out) << t.in;
    EXPECT_EQ(durationText(u"PT14H30M00S"), QStringLiteral("14:30"));
    // Days are folded into hours: 24 + 2 gives 26.
    EXPECT_EQ(durationText(u"P1DT2H0M5S"), QStringLiteral("26:00:05"));
    EXPECT_EQ(durationText(u"later"), QStringLiteral("later"));

    struct Code {
        const char* code;
        NumberLook look;
    };
    // The letter m means month or minute depending on its neighbours: "mmm-yy" is a date, "mm:ss"
    // a time. A code with both date and time parts counts as Date. Colour names in brackets are
    // not read as date letters, but [h] marks elapsed time.
    const std::vector<Code> codes = {
        {"yyyy-mm-dd", NumberLook::Date},
        {"mmm-yy", NumberLook::Date},
        {"d/m/yyyy h:mm", NumberLook::Date},
        {"h:mm AM/PM", NumberLook::Time},
        {"mm:ss", NumberLook::Time},
        {"[h]:mm:ss", NumberLook::ElapsedTime},
        {"0.0%", NumberLook::Percent},
        {"General", NumberLook::General},
        {"\"Qty: \"0", NumberLook::General},  // letters in quotes are shown, not dates
        {"0\\d", NumberLook::General},
        {"[Red]#,##0.00", NumberLook::General},
        {"#,##0;[Red]\"-\"yy", NumberLook::General},  // only the first section counts
    };
    for (const Code& c : codes) EXPECT_EQ(formatCodeLook(QString::fromUtf8(c.code)), c.look) << c.code;
    EXPECT_EQ(builtInNumberLook(14), NumberLook::Date);
    EXPECT_EQ(builtInNumberLook(21), NumberLook::Time);
    EXPECT_EQ(builtInNumberLook(10), NumberLook::Percent);
    EXPECT_EQ(builtInNumberLook(2), NumberLook::General);
}

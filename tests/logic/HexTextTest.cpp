/*
 * Checks the helpers that turn bytes into hex digits, pasted text into bytes, typed text into a
 * position and a byte into its shown character. Most of the tests run a table of cases through one
 * function and print the failing case.
 */
#include "hexmode/ByteTranslation.h"
#include "hexmode/HexText.h"

#include <gtest/gtest.h>

TEST(HexText, CopyGivesUpperCaseDigitPairs) {
    // The length is passed because a literal read without one would end at its zero byte.
    EXPECT_EQ(hextext::toHexDigits(QByteArray("\x00\xFF\x10", 3)), QStringLiteral("00FF10"));
    EXPECT_EQ(hextext::toHexDigits(QByteArray("H\n")), QStringLiteral("480A"));
    EXPECT_EQ(hextext::toHexDigits(QByteArray()), QString());
}

// Digits pair up across whatever is skipped: "a-B" is the one byte AB. A digit left without a
// partner is dropped, as the c of "abc" is.
TEST(HexText, PasteReadsDigitPairsAndSkipsTheRest) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"4a 0d, z1", QByteArray("\x4A\x0D")},
        {"abc", QByteArray("\xAB")},
        {"00FF10", QByteArray("\x00\xFF\x10", 3)},
        {"g h i", QByteArray()},
        {"a-B", QByteArray("\xAB")},
        {"7", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hextext::fromHexDigits(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

// Blanks may surround a number but not split it. 0xC0000000 is 3221225472, more than a signed
// 32-bit int holds, and a number too big for 64 bits gives no position.
TEST(HexText, GoToReadsDecimalAndHexPrefixes) {
    const struct {
        const char* text;
        std::optional<qint64> pos;
    } cases[] = {
        {"16", 16},
        {"0x10", 16},
        {"0X10", 16},
        {"$10", 16},
        {" 42 ", 42},
        {"$ff", 255},
        {"0xC0000000", qint64(0xC0000000)},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x1g", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hextext::parsePosition(QString::fromLatin1(c.text)), c.pos) << c.text;
}

// The same byte depends on the translation: 0xC0 is a Cyrillic letter in Ansi but a dot in Ascii.
TEST(ByteTranslation, EachTranslationShowsItsLetters) {
    const struct {
        HexTranslation t;
        unsigned char byte;
        char16_t shown;
    } cases[] = {
        {HexTranslation::Ansi, 0xC0, u'\u0410'},   {HexTranslation::Ansi, 0x41, u'A'},
        {HexTranslation::Ansi, 0x98, u'.'},        {HexTranslation::Ascii, 0xC0, u'.'},
        {HexTranslation::Ascii, 0x7A, u'z'},       {HexTranslation::Dos8, 0x80, u'\u0410'},
        {HexTranslation::Dos8, 0xE0, u'\u0440'},   {HexTranslation::Mac, 0x80, u'\u0410'},
        {HexTranslation::Mac, 0xDF, u'\u044F'},    {HexTranslation::Ebcdic, 0xC1, u'A'},
        {HexTranslation::Ebcdic, 0x81, u'a'},      {HexTranslation::Ebcdic, 0x40, u' '},
        {HexTranslation::Ebcdic, 0x41, u'\u00A0'}, {HexTranslation::Ansi, 0x00, u'.'},
        {HexTranslation::Ansi, 0x0A, u'.'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translatedByte(c.t, c.byte), QChar(c.shown)) << int(c.t) << " " << int(c.byte);
}

/*
 * Turns names and raw bytes into text that can stand in a message on one line without misleading
 * the reader, and puts counts with their nouns. Ordinary letters pass through unchanged, while
 * control characters, direction marks, broken surrogates and invalid UTF-8 become visible codes.
 */
#include "core/MessageText.h"

#include <gtest/gtest.h>

TEST(MessageText, CharactersThatBreakOrDisguiseAMessageAreEscaped) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("plain name.txt"), "plain name.txt"},
        {QStringLiteral("Привет.mosa"), "Привет.mosa"},
        {QStringLiteral("line\nbreak\r"), "line\\x0Abreak\\x0D"},
        {QString(QChar(0)) + QStringLiteral("nul"), "\\x00nul"},
        {QStringLiteral("\x1b[31mred\x7f"), "\\x1B[31mred\\x7F"},
        {QString(QChar(0x98)), "\\x98"},  // the byte Windows-1251 has no letter for
        {QStringLiteral("evil\u202Etxt.exe"), "evil\\u202Etxt.exe"},  // reads as "exe.txt"
        {QString(QChar(0xD800)) + QStringLiteral("x"), "\\uD800x"},   // half of a pair alone
        {QStringLiteral("😀"), "😀"},                                   // a whole pair is a character
        {QString(QChar(0xFFFF)), "\\uFFFF"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(escapedForMessage(in), QString::fromUtf8(out)) << out;
}

TEST(MessageText, BytesThatAreNotUtf8AreShownByValue) {
    // The literal with 0xFF is split because C++ would read "\xFFb" as one longer hex escape. Each
    // byte of a broken sequence gets its own code, while valid letters beside it stay readable.
    const std::pair<QByteArray, const char*> cases[] = {
        {"name.txt", "name.txt"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", "При"},
        {"a\xFF"
         "b",
         "a\\xFFb"},
        {"\xCF\xF0\xE8", "\\xCF\\xF0\\xE8"},  // Windows-1251 "При"
        {"\xE2\x82", "\\xE2\\x82"},           // a cut sequence
        {"\xC0\xAF", "\\xC0\\xAF"},           // an overlong "/"
        {"ok\x01\xD0\x9F", "ok\\x01П"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(escapedBytesForMessage(in), QString::fromUtf8(out)) << out;
}

TEST(MessageText, CountsTakeTheRightForm) {
    // Only 1 takes the singular, so 0 is plural, and 1000 is written without a separator.
    EXPECT_EQ(countedNoun(1, u"row", u"rows"), "1 row");
    EXPECT_EQ(countedNoun(0, u"row", u"rows"), "0 rows");
    EXPECT_EQ(countedNoun(2, u"column", u"columns"), "2 columns");
    EXPECT_EQ(countedNoun(1000, u"row", u"rows"), "1000 rows");
}

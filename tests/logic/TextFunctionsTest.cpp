/*
 * Checks the text functions one by one, without the menu or an editor. Most take a string and
 * return a new one, while the cipher and code page functions change the string they are given. The
 * number conversions return a Result, which must be tested before its value is read. Ciphers and
 * code pages work on Windows-1251 bytes held as characters, so their tests build input with
 * cp1251::decode and often run a change and its reverse to see that nothing is lost.
 */
#include "core/CodePage.h"
#include "textmode/TextFunctionsCipher.h"
#include "textmode/TextFunctionsCodePage.h"
#include "textmode/TextFunctionsLines.h"
#include "textmode/TextFunctionsLists.h"
#include "textmode/TextFunctionsNumbers.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace textfn;

namespace {
struct TextCase {
    const char* input;
    const char* expected;
};
// With a bracket, u8(...) calls this function; u8 directly before a quote would be the language's
// own literal prefix.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}
}  // namespace

// The result cannot always be turned back: both "Ъ" and "ъ" become "`". A capital that needs
// several letters has them all in capitals, as in "CH" for "Ч".
TEST(TextFunctions, Transliterates) {
    const TextCase cases[] = {
        {"Чай", "CHaj"},
        {"Ёж", "YOzh"},
        {"щука и Щука", "sh`uka i SH`uka"},
        {"съезд, ЪЬ, мышь", "s`ezd, `', mysh'"},
        {"Эхо юла Я", "E`xo yula YA"},
        {"Latin 123 і є", "Latin 123 і є"},  // not in the table: stays
    };
    for (const TextCase& c : cases) EXPECT_EQ(transliterate(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(TextFunctions, SortsAndMirrorsLines) {
    // Sorting ignores case: by character code "Banana" would come before "apple".
    const TextCase sorted[] = {
        {"Banana\napple\ncherry", "apple\nBanana\ncherry"},
        {"б\nА\nв\n", "А\nб\nв\n"},  // the final line break stays at the end
        {"b\r\na\r\n", "a\r\nb\r\n"},
        {"", ""},
    };
    for (const TextCase& c : sorted) EXPECT_EQ(sortLines(u8(c.input)), u8(c.expected)) << c.input;
    // A final line break ends the last line and does not start an empty one, so "1\n2\n" does not
    // come back with a blank line on top. Empty lines inside the text do count and move with the
    // rest.
    const TextCase mirrored[] = {
        {"один", "один"}, {"", ""}, {"1\n2\n3", "3\n2\n1"}, {"1\n2\n", "2\n1\n"}, {"a\n\nb", "b\n\na"},
    };
    for (const TextCase& c : mirrored) EXPECT_EQ(mirrorLines(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(TextFunctions, ChangesCaseAndTrims) {
    EXPECT_EQ(toUpperCase(u8("Привет, world ё")), u8("ПРИВЕТ, WORLD Ё"));
    EXPECT_EQ(toLowerCase(u8("ПРИВЕТ, World Ё")), u8("привет, world ё"));
    // Only the two ends are trimmed; the line break and the space in the middle stay.
    EXPECT_EQ(trimmed(u8("\r\n\t  два\n слова \t\r\n")), u8("два\n слова"));
    EXPECT_EQ(trimmed(u8(" \n ")), QString());
}

// The digits are read as a 32-bit pattern and shown as a signed number, so 7fffffff is the largest
// result and 80000000 the smallest.
TEST(TextFunctions, HexToDecimal) {
    const TextCase good[] = {
        {"ff", "255"},   {"FFFFFFFF", "-1"}, {"7fffffff", "2147483647"}, {"80000000", "-2147483648"},
        {" 1A\n", "26"}, {"0", "0"}};
    for (const TextCase& c : good) {
        const Result<QString> r = hexToDecimal(u8(c.input));
        ASSERT_TRUE(r) << c.input;
        EXPECT_EQ(r.value(), u8(c.expected)) << c.input;
    }
    // Signs and the "0x" prefix are refused, and so is 100000000, which needs a 33rd bit. The
    // message quotes the input.
    for (const char* bad : {"", "xyz", "100000000", "-1", "0x10", "+f", "ф"}) {
        const Result<QString> r = hexToDecimal(u8(bad));
        EXPECT_FALSE(r) << bad;
        EXPECT_EQ(r.message(), QStringLiteral("'%1' is not a valid integer value").arg(u8(bad))) << bad;
    }
    // A whole document is not quoted whole.
    EXPECT_LT(hexToDecimal(QString(5000, u'z')).message().size(), 100);
}

TEST(TextFunctions, RomanNumeralsBothWays) {
    // Zero and negative numbers succeed with an empty text, as they have no numeral. 49 is built
    // from XL and IX.
    const TextCase toRoman[] = {{"1994", "MCMXCIV"},   {"4000", "MMMM"}, {"0", ""},       {"-5", ""},
                                {"3999", "MMMCMXCIX"}, {"4", "IV"},      {"49\n", "XLIX"}};
    for (const TextCase& c : toRoman) {
        const Result<QString> r = decimalToRoman(u8(c.input));
        ASSERT_TRUE(r) << c.input;
        EXPECT_EQ(r.value(), u8(c.expected)) << c.input;
        // An empty numeral cannot be read back: romanInterpretation refuses it, as the list of bad
        // input below shows.
        if (r.value().isEmpty()) continue;
        const Result<QString> back = romanInterpretation(r.value());
        ASSERT_TRUE(back) << c.input;
        EXPECT_EQ(back.value(), QString::number(u8(c.input).trimmed().toInt())) << c.input;
    }
    EXPECT_EQ(romanInterpretation(u8("mcmxciv")).value(), u8("1994"));
    // Malformed numerals are refused rather than added up: "IC" is not a permitted way to write
    // 99, and "MCMC" has another C after CM. "MMMM" above is still accepted, although "IIII" is
    // not.
    for (const char* bad : {"", "12a", "IIII", "VX", "IC", "MCMC", "abc", "99999999999"}) {
        const Result<QString> r = romanInterpretation(u8(bad));
        EXPECT_FALSE(r) << bad;
        EXPECT_TRUE(r.message().contains(u8(bad))) << bad;
    }
    // No upper limit within the number's range, and the largest number does not
    // make the program stumble.
    EXPECT_EQ(decimalToRoman(u8("2147483647")).value().count(u'M'), 2147483);
}

TEST(TextFunctions, AdditionCipherRoundTripsEveryByte) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    // The tail adds characters that Windows-1251 lacks, one of them a surrogate pair, to show that
    // they come through both directions unharmed.
    const QString original = cp1251::decode(all) + u8("Привет 世界 😀");
    const QByteArray key = kDefaultCipherKey.toLatin1();
    QString text = original;
    addKey(text, key);
    // Without this check the round trip would also pass if neither function did anything.
    EXPECT_NE(text, original);
    subtractKey(text, key);
    EXPECT_EQ(text, original);
    // Nothing changes with an empty key.
    text = original;
    addKey(text, QByteArray());
    EXPECT_EQ(text, original);
}

TEST(TextFunctions, AdditionCipherTakesTheNextKeyByte) {
    // Byte 0 takes key byte 1, byte 2 wraps round to key byte 0.
    QString text = QStringLiteral("AAA");
    // "A" + 2 is "C", "A" + 3 is "D", and the last "A" takes key byte 0 and becomes "B".
    addKey(text, QByteArray("\x01\x02\x03"));
    EXPECT_EQ(text, QStringLiteral("CDB"));
    // Sums wrap at 256: 0xFF + 2 is 1; the character without a Windows-1251 form stays.
    text = QString(QChar(cp1251::toUnicode(0xFF))) + QChar(0x4E2D);
    addKey(text, QByteArray("\x01\x02"));
    EXPECT_EQ(text, QString(QChar(1)) + QChar(0x4E2D));
}

TEST(TextFunctions, PictureCipherDrawsEachCharacterInItsOwnColour) {
    const QString alphabet = accsAlphabet();
    EXPECT_EQ(alphabet.size(), 155);
    QSet<int> colours;
    for (QChar c : alphabet) colours.insert(accsColour(c));
    // As many colours as characters means that no two share one.
    EXPECT_EQ(colours.size(), 155);
    // White is the background, so a character drawn in it could not be seen.
    EXPECT_FALSE(colours.contains(0xFFFFFF));
    for (QChar c : u8("'[]{}\tё")) EXPECT_EQ(accsColour(c), -1) << int(c.unicode());
    EXPECT_NE(accsColour(u'№'), -1);

    // At width 1 only the first character of a line fits, so "b" is cut off. The first line of
    // text is drawn in row 2, below two blank rows, and the second in row 3.
    const QImage picture = accsPicture(u8("Ab\r\n[Я"), 1);
    EXPECT_EQ(picture.size(), QSize(1, 4));
    // QImage::pixel also returns the alpha byte; the mask leaves the red, green and blue that
    // accsColour gives.
    EXPECT_EQ(picture.pixel(0, 2) & 0xFFFFFF, QRgb(accsColour(u'A')));
    EXPECT_EQ(picture.pixel(0, 3) & 0xFFFFFF, 0xFFFFFFu);  // "[" is not drawn, "Я" is too far right
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(TextFunctions, CodePagesTurnIntoWindows1251) {
    struct Case {
        const char* name;
        QByteArray source;
        const char* expected;
    };
    // The source bytes are first read as Windows-1251, which shows them as wrong letters, and the
    // conversion puts that right. KOI8-R goes the other way: it takes proper Windows-1251 text and
    // gives the KOI8-R bytes.
    const Case cases[] = {
        {"RUSCII", "\x8F\xE0\xA8\xA2\xA5\xE2 \xF0 1", "Привет Ё 1"},
        {"KOI8-U", "\xF0\xD2\xC9\xD7\xC5\xD4 \xA6\xA4", "Привет іє"},
        {"ISO8859-5", "\xBF\xE0\xD8\xD2\xD5\xE2 \xF1", "Привет ё"},
        {"CP1251", "\xCF\xF0\xE8", "При"},
        {"KOI8-R", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xF0\xD2\xC9\xD7\xC5\xD4"},
    };
    for (const Case& c : cases) {
        QString text = cp1251::decode(c.source);
        ASSERT_TRUE(convertCodePage(QString::fromLatin1(c.name), text)) << c.name;
        // The expected bytes of the KOI8-R row are not UTF-8, so they are decoded like the source.
        // The string_view makes this compare the characters of the name and not two pointers.
        const QString expected =
            c.name == std::string_view("KOI8-R") ? cp1251::decode(QByteArray(c.expected)) : u8(c.expected);
        EXPECT_EQ(text, expected) << c.name;
    }
    QString text = u8("abc");
    EXPECT_FALSE(convertCodePage(QStringLiteral("EBCDIC"), text));
}

// Getting every text back requires that no two bytes map to the same one, also for bytes that are
// not letters. Characters outside Windows-1251, such as "世", have to come through as well.
TEST(TextFunctions, Koi8rRoundTripsEveryText) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString original = cp1251::decode(all) + u8("Ёлка ёж і Ј 世");
    QString text = original;
    ASSERT_TRUE(convertCodePage(QStringLiteral("KOI8-R"), text));
    // Latin letters, digits and signs stay.
    EXPECT_EQ(text.left(128), original.left(128));
    // The letters stand in a different order in the two pages, so no fixed offset would do: 0xC0
    // goes up to 0xE1 while 0xFE goes down to 0xC0.
    EXPECT_EQ(koi8rFromCp1251(0xA8), 0xB3);  // Ё
    EXPECT_EQ(koi8rFromCp1251(0xB8), 0xA3);  // ё
    EXPECT_EQ(koi8rFromCp1251(0xC0), 0xE1);  // А
    EXPECT_EQ(koi8rFromCp1251(0xFE), 0xC0);  // ю
    ASSERT_TRUE(convertCodePage(QStringLiteral("Windows-1251"), text));
    EXPECT_EQ(text, original);
}

TEST(TextFunctions, GeneratedLists) {
    const QStringList rows = letterRows(QStringLiteral("\n")).split(u'\n');
    // Four rows also means that no line break follows the last one, since that would add an empty
    // fifth.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(u8("A B C ")));
    EXPECT_TRUE(rows[0].endsWith(u8("Y Z ")));
    EXPECT_EQ(rows[1], u8("Z Y X W V U T S R Q P O N M L K J I H G F E D C B A   Letters: 26"));
    // 32 letters with a space after each; "Ё" is not among them.
    EXPECT_EQ(rows[2].size(), 64);
    EXPECT_TRUE(rows[2].startsWith(u8("А Б В ")));
    EXPECT_TRUE(rows[3].startsWith(u8("Я Ю Э ")));
    EXPECT_TRUE(rows[3].endsWith(u8("Б А   Letters: 32")));

    const QString symbols = ansiSymbols();
    // Codes 32 to 255, each followed by a space. The first is the space itself, hence the two
    // spaces at the start.
    EXPECT_EQ(symbols.size(), 224 * 2);
    EXPECT_TRUE(symbols.startsWith(u8("  ! \" #")));
    EXPECT_TRUE(symbols.endsWith(u8("я ")));

    // A line break goes before the added lines only if the text is not empty and does not already
    // end in one; each added line ends in its own.
    EXPECT_EQ(withLinesAdded(u8("text"), {u8("a"), u8("b")}, u8("\r\n")), u8("text\r\na\r\nb\r\n"));
    EXPECT_EQ(withLinesAdded(u8("text\n"), {u8("a")}, u8("\n")), u8("text\na\n"));
    EXPECT_EQ(withLinesAdded(QString(), {u8("a")}, u8("\n")), u8("a\n"));
}

TEST(TextFunctions, PasswordsTakeEveryLengthAndLetterFromTheSource) {
    // The bounds asked of the source and what it gives decide the password.
    QList<quint32> asked;
    quint32 next = 0;
    // The first answer is the length less one, the later ones pick letters. Here they are 0 and
    // then 51, which gives a single "Z".
    const QString lowest = password([&](quint32 bound) {
        asked << bound;
        return next++ == 0 ? 0u : bound - 1;
    });
    EXPECT_EQ(asked.first(), 19u);  // lengths 1 to 19
    EXPECT_EQ(lowest, u8("Z"));     // length 1, the last of the 52 letters
    // Both sources share this counter, so it must start again for the first answer to be taken as
    // the length.
    next = 0;
    const QString longest = password([&](quint32 bound) { return next++ == 0 ? bound - 1 : 0u; });
    EXPECT_EQ(longest, QString(19, u'a'));
    // The system's own source: letters only, 1 to 19 of them, and not the same each time.
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString p = password();
        EXPECT_GE(p.size(), 1);
        EXPECT_LE(p.size(), 19);
        for (QChar c : p) EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
        seen.insert(p);
    }
    // Not 20, because short passwords may repeat by chance: one in 19 has a single letter if the
    // lengths are evenly spread.
    EXPECT_GT(seen.size(), 10);
}

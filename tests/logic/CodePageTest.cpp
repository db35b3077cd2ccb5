/*
 * Checks the cp1251 conversion in both directions and the encoding chosen for own files.
 * decodeOwnFile takes bytes as UTF-8 when they are valid and as Windows-1251 otherwise. The
 * writing side, encodeOwnFile and OwnLineWriter, therefore turns to UTF-8 both when a character
 * has no Windows-1251 form and when the Windows-1251 bytes would be read back as UTF-8.
 */
#include "core/CodePage.h"
#include "core/OwnFileText.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(CodePage, EveryByteMapsToOneCharacterAndBack) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString text = cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    // Starts at the opposite of the expected value, so the check fails if encode never sets it.
    bool lossless = false;
    EXPECT_EQ(cp1251::encode(text, &lossless), all);
    EXPECT_TRUE(lossless);
    // Distinct bytes give distinct characters.
    QSet<QChar> seen(text.begin(), text.end());
    EXPECT_EQ(seen.size(), 256);
}

TEST(CodePage, KnownCharacters) {
    struct Case { unsigned char byte; char16_t ch; };
    // Windows-1251 assigns no character to 0x98. Mapping it to U+0098 keeps the table one to one,
    // which the round trip over all 256 bytes needs.
    const Case cases[] = {{0x00, 0x0000}, {0x41, u'A'}, {0x88, 0x20AC}, {0x98, 0x0098},
                          {0xA8, 0x0401}, {0xB9, 0x2116}, {0xC0, 0x0410}, {0xFF, 0x044F}};
    for (const Case& c : cases) {
        EXPECT_EQ(cp1251::toUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(cp1251::fromUnicode(c.ch), int(c.byte)) << int(c.byte);
    }
}

TEST(CodePage, CharacterWithoutAFormIsReported) {
    bool lossless = true;
    EXPECT_EQ(cp1251::encode(u"a\u4E2Db", &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(cp1251::canEncode(u"\u00E9"));  // é is not in Windows-1251
    EXPECT_TRUE(cp1251::canEncode(u"Привет №1"));
}

TEST(OwnFileText, ReadsUtf8WhenValidElseWindows1251) {
    const QString russian = QStringLiteral("Привет");
    OwnText fromUtf8 = decodeOwnFile(russian.toUtf8());
    EXPECT_EQ(fromUtf8.text, russian);
    EXPECT_EQ(fromUtf8.encoding, OwnEncoding::Utf8);

    OwnText fromBom = decodeOwnFile("\xEF\xBB\xBF" + russian.toUtf8());
    EXPECT_EQ(fromBom.text, russian);

    // These bytes begin with CF F0. CF opens a two-byte UTF-8 sequence and F0 cannot continue one,
    // so the fallback is taken.
    OwnText from1251 = decodeOwnFile(cp1251::encode(russian));
    EXPECT_EQ(from1251.text, russian);
    EXPECT_EQ(from1251.encoding, OwnEncoding::Cp1251);
}

TEST(OwnFileText, WritesWindows1251WhenItHoldsEveryCharacterElseUtf8) {
    OwnEncoding used;
    EXPECT_EQ(encodeOwnFile(QStringLiteral("Мир"), OwnEncoding::Cp1251, &used), cp1251::encode(u"Мир"));
    EXPECT_EQ(used, OwnEncoding::Cp1251);
    EXPECT_EQ(encodeOwnFile(QStringLiteral("Мир 世界"), OwnEncoding::Cp1251, &used),
              QStringLiteral("Мир 世界").toUtf8());
    EXPECT_EQ(used, OwnEncoding::Utf8);
    // A file read as UTF-8 stays UTF-8.
    EXPECT_EQ(encodeOwnFile(QStringLiteral("Мир"), OwnEncoding::Utf8, &used), QStringLiteral("Мир").toUtf8());
}

TEST(OwnFileText, LinesSplitOnAnyBreakAndJoinWithCrLf) {
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), QStringList({"a", "b", "c", "d"}));
    // A break ends its line and does not open another, so two breaks give two lines, not three.
    // Joining likewise puts a break after the last line.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\n\r\n")), QStringList({"a", ""}));
    EXPECT_EQ(splitLines(QString()), QStringList());
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
}

TEST(OwnFileText, Windows1251BytesThatLookLikeUtf8AreWrittenAsUtf8) {
    // "Ð°" in Windows-1251 is D0 B0, which is also "а" in UTF-8.
    const QString tricky = QStringLiteral("Ð°");
    OwnEncoding used;
    const QByteArray bytes = encodeOwnFile(tricky, OwnEncoding::Cp1251, &used);
    EXPECT_EQ(used, OwnEncoding::Utf8);
    EXPECT_EQ(decodeOwnFile(bytes).text, tricky);

    OwnLineWriter writer;
    // One line that needs UTF-8 decides for the whole output, including the plain "x".
    writer << tricky << QStringLiteral("x");
    const QByteArray lines = writer.take();
    EXPECT_EQ(writer.encoding(), OwnEncoding::Utf8);
    EXPECT_EQ(decodeOwnFile(lines).text, tricky + "\r\nx\r\n");
}

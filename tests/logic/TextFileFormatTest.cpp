/*
 * Checks how the bytes of a file become text and how the text becomes bytes again.
 * decodeTextDocument() returns the text with the format it found, and encodeTextDocument() needs
 * that same format to write an untouched file back byte for byte. A reading that could not be
 * written back is given up for another, and content that still holds NUL characters is reported as
 * binary. When an edit no longer fits the old encoding, the encoder moves to UTF-8 and says so.
 */
#include "core/CodePage.h"
#include "core/TextFileFormat.h"

#include <gtest/gtest.h>

TEST(TextFileFormat, DetectsEncodingAndLineEnds) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray encoding;
        bool bom;
        LineEnd lineEnd;
        QString text;
    };
    const QString russian = QStringLiteral("Привет, мир\r\nвторая");
    // Text with NUL bytes is given with its length, because a QByteArray made from a bare literal
    // ends at the first NUL. Literals are also split after an escape such as \xBF when a letter
    // like "a" follows, which would otherwise be read as another hex digit. The case without any
    // break shows the default line end, Lf.
    const Case cases[] = {
        {"utf8 bom", "\xEF\xBB\xBF" "ab\r\ncd", "UTF-8", true, LineEnd::CrLf, "ab\r\ncd"},
        {"utf16le bom", QByteArray("\xFF\xFE" "a\0\n\0", 6), "UTF-16LE", true, LineEnd::Lf, "a\n"},
        {"utf16be bom", QByteArray("\xFE\xFF\0a\0\r", 6), "UTF-16BE", true, LineEnd::Cr, "a\r"},
        {"plain utf8", QStringLiteral("é\nx").toUtf8(), "UTF-8", false, LineEnd::Lf, "é\nx"},
        {"ascii", "no break", "UTF-8", false, LineEnd::Lf, "no break"},
        {"windows-1251", cp1251::encode(russian), "windows-1251", false, LineEnd::CrLf, russian},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeTextDocument(c.bytes);
        EXPECT_EQ(d.format.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.format.byteOrderMark, c.bom) << c.name;
        EXPECT_EQ(d.format.lineEnd, c.lineEnd) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
    }
}

TEST(TextFileFormat, SaveWritesTheBytesBackUnchanged) {
    // The last entry mixes all three kinds of line end. It can only come back unchanged if the
    // text keeps its own breaks and the single lineEnd of the format is not applied to them.
    const QByteArray files[] = {
        "\xEF\xBB\xBF" "ab\r\ncd\r\n",
        QByteArray("\xFF\xFE" "a\0\n\0", 6),
        cp1251::encode(u"Съешь же ещё этих мягких французских булок\r\n"),
        "mixed\r\nends\nhere\r",
    };
    for (const QByteArray& bytes : files) {
        const DecodedText d = decodeTextDocument(bytes);
        const EncodedText e = encodeTextDocument(d.text, d.format);
        EXPECT_EQ(e.bytes, bytes);
        EXPECT_FALSE(e.switchedToUtf8);
    }
}

TEST(TextFileFormat, CharacterTheCodePageCannotHoldSwitchesToUtf8) {
    const DecodedText d = decodeTextDocument(cp1251::encode(u"Привет"));
    ASSERT_EQ(d.format.encoding, "windows-1251");
    // Windows-1251 has no Chinese characters, so the old encoding cannot hold this text without
    // loss.
    const QString edited = d.text + QStringLiteral(" 世界");
    const EncodedText e = encodeTextDocument(edited, d.format);
    EXPECT_TRUE(e.switchedToUtf8);
    // The result carries its own format, which now differs from the one passed in. The bytes are
    // plain UTF-8 without a mark.
    EXPECT_EQ(e.format.encoding, "UTF-8");
    EXPECT_EQ(e.bytes, edited.toUtf8());
}

TEST(TextFileFormat, OnlyAReadingThatRoundTripsIsTaken) {
    // A reading the editor cannot keep falls back; UTF-16 that has none left is
    // refused as binary (its NUL bytes), so it is never saved as text.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool refused = false;
    };
    // After a doubled mark the second one would become the first character of the text, and the
    // editor would drop it. The UTF-8 case can fall back to another reading and still returns its
    // bytes, while the UTF-16 cases contain NUL bytes and are refused. The same holds for half a
    // surrogate pair: D800 and DC00 each bring a zero byte.
    const Case cases[] = {
        {"utf8 mark before bytes that are not utf8", "\xEF\xBB\xBF" "caf\xE9 \xC0\xFF"},
        {"utf8 mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" "x"},
        {"utf16le mark twice", QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6), true},
        {"utf16be mark twice", QByteArray("\xFE\xFF\xFE\xFF\0a", 6), true},
        {"utf16le odd length", "\xFF\xFE" "a\0b"},
        {"utf16le unpaired surrogate", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), true},
        {"utf16be lone low surrogate", QByteArray("\xFE\xFF\xDC\x00", 4), true},
        {"western bytes a code page leaves undefined", "Caf\xE9 \x81\x8D\x8F\x90\x9D na\xEFve r\xE9sum\xE9"},
        {"mixed line ends", "a\r\nb\nc\rd\r\n\r"},
        {"lone high bytes", "\x98\xFF\x80"},
        {"mark only", "\xEF\xBB\xBF"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeTextDocument(c.bytes);
        EXPECT_EQ(d.binary, c.refused) << c.name;
        // Binary content has no text to write back, so the round trip applies only to the readings
        // that were accepted.
        if (c.refused) continue;
        const EncodedText e = encodeTextDocument(d.text, d.format);
        EXPECT_EQ(e.bytes, c.bytes) << c.name << " read as " << d.format.encoding.constData();
        // The editor holds UTF-8: it would drop a leading mark and half a surrogate pair.
        EXPECT_EQ(QString::fromUtf8(d.text.toUtf8()), d.text) << c.name;
        EXPECT_FALSE(d.text.startsWith(QChar(0xFEFF))) << c.name;
        EXPECT_FALSE(e.switchedToUtf8) << c.name;
    }
}

TEST(TextFileFormat, NulBytesMakeAFileBinaryUnlessUtf16SaysOtherwise) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool binary;
    };
    // The NUL behind 100000 letters shows that the whole content is examined and not just its
    // beginning. The zero bytes of UTF-16 are accepted only with a mark in front, and even then a
    // decoded character that is itself NUL makes the file binary.
    const Case cases[] = {
        {"nul in a text", QByteArray("abc\0def", 7), true},
        {"nul far into the file", QByteArray(100000, 'a') + QByteArray(1, '\0'), true},
        {"utf16 without a mark", QByteArray("h\0i\0", 4), true},
        {"utf16le with its mark", QByteArray("\xFF\xFEh\0i\0", 6), false},
        {"utf16le holding a NUL character", QByteArray("\xFF\xFEh\0\0\0", 6), true},
        {"plain text", "plain", false},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeTextDocument(c.bytes).binary, c.binary) << c.name;
}

/*
 * Checks the reader and writer of Kiva files against fixtures and hand-made bytes. ReadKiva turns
 * bytes into properties and text lines, WriteKiva turns them back, and most checks send a document
 * through one and then the other. Variants of one fixture show which endings count as the trailer
 * and which as text. The rest covers the choice of encoding, the quick check on a file's first
 * bytes, and the messages given when reading or writing is refused.
 */
#include "core/CodePage.h"
#include "kiva/KivaFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace kiva;
using namespace Qt::StringLiterals;

namespace {

// QUILLBOX_FIXTURES has to be a string literal, because it is joined with "/kiva/" at compile
// time.
QByteArray fixture(const char* name) {
    return readBytes(QStringLiteral(QUILLBOX_FIXTURES "/kiva/") + QLatin1String(name));
}

// The text of cyrillic.kiva: a "</body>" line inside it, two empty lines at its end.
const QStringList kFixtureText = {u"Первая строка текста"_s,
                                  u"  отступ и <i>тег</i>"_s,
                                  u"</body>"_s,
                                  u"после закрывающего тега"_s,
                                  QString(),
                                  QString()};

// The brackets make blanks and empty lines visible in a failure message. A list without lines and
// a list of one empty line both show as [].
std::string show(const QStringList& lines) {
    return ('[' + lines.join(QStringLiteral("]\n[")) + ']').toStdString();
}

}  // namespace

TEST(KivaFile, FixtureGivesItsPropertiesAndEveryLineOfItsText) {
    const Result<KivaDocument> doc = ReadKiva(fixture("cyrillic.kiva"));
    ASSERT_TRUE(doc.ok()) << doc.message().toStdString();
    const KivaProperties& p = doc->properties;
    EXPECT_EQ(p[0], u"Поездка на Байкал"_s);
    EXPECT_EQ(p[1], u"Иван Петров"_s);
    EXPECT_EQ(p[2], u"<b>bold</b> & Co"_s);  // a tag stays as it was written
    EXPECT_EQ(p[5], u"01.02.2024 9:05:07"_s);
    EXPECT_EQ(p[7], u"скрытое поле 7"_s);  // slots without a label are kept too
    EXPECT_EQ(p[14], u"последнее скрытое 14"_s);
    EXPECT_EQ(p[15], u"лето 2023"_s);
    EXPECT_EQ(p[22], u"Фотограф Ёлкин"_s);  // the row with two leading blanks
    EXPECT_EQ(p[44], u"P44 «последний» №44"_s);
    // An unset slot reads as an empty string, not as an error.
    EXPECT_EQ(p[8], QString());
    EXPECT_EQ(doc->lines, kFixtureText) << show(doc->lines);
}

TEST(KivaFile, FixturesAreWrittenBackByteForByte) {
    for (const char* name : {"cyrillic.kiva", "empty_text.kiva"}) {
        const QByteArray bytes = fixture(name);
        const Result<KivaDocument> doc = ReadKiva(bytes);
        ASSERT_TRUE(doc.ok()) << name << ": " << doc.message().toStdString();
        // The writer leaves both dates alone; a stamp made here would change the bytes and fail
        // the comparison.
        const Result<QByteArray> written = WriteKiva(doc.value());
        ASSERT_TRUE(written.ok()) << name << ": " << written.message().toStdString();
        EXPECT_EQ(written.value(), bytes) << name;
    }
}

TEST(KivaFile, DocumentsReadBackAsTheyWereWritten) {
    KivaProperties full;
    // The number makes each value different, so two swapped slots would show. The blanks at both
    // ends and the tags check that values are neither trimmed nor escaped for good.
    for (int i = 0; i < kSlots; ++i) full[size_t(i)] = QStringLiteral("  p%1 <td>x</td>  ").arg(i);
    struct Case {
        const char* name;
        QStringList lines;
        // The default lets a row leave the properties out, which gives a document with every slot
        // empty.
        KivaProperties properties = {};
    };
    // The first two rows must stay apart: a text of no lines reads back as no lines, not as one
    // empty line.
    const Case cases[] = {
        {"no text", {}},
        {"one empty line", {QString()}},
        {"only empty lines", {QString(), QString(), QString()}},
        {"every property set", {u"текст"_s}, full},
        // The text's own closing tags are text; only the last three lines are the trailer.
        {"text ending like the trailer", {u"a"_s, QString(), u"</body>"_s, u"</html>"_s}},
        {"tags and blanks", {u"</body>"_s, u"  </html>  "_s, u"<!--"_s, u"Kiva"_s, u"\t"_s}},
        {"control characters", {QString(QChar(0)) + u"\x01\x7f"_s, QString(QChar(0x98))}},
        // Windows-1251 bytes that are also valid UTF-8 ("Р°" is D0 B0, UTF-8 for "а").
        {"bytes that look like UTF-8", {u"Р°"_s}},
    };
    for (const Case& c : cases) {
        const KivaDocument doc{c.properties, c.lines};
        const Result<QByteArray> bytes = WriteKiva(doc);
        ASSERT_TRUE(bytes.ok()) << c.name << ": " << bytes.message().toStdString();
        // The writer puts its own empty line before the closing tags, whatever the text ends with.
        // The reader takes that line off again, which is how trailing empty lines of the text
        // survive.
        EXPECT_TRUE(bytes->endsWith("\r\n\r\n</body>\r\n</html>\r\n")) << c.name;
        const Result<KivaDocument> back = ReadKiva(bytes.value());
        ASSERT_TRUE(back.ok()) << c.name << ": " << back.message().toStdString();
        EXPECT_EQ(back->lines, doc.lines) << c.name << "\n" << show(back->lines);
        EXPECT_TRUE(back->properties == doc.properties) << c.name;
    }
}

TEST(KivaFile, TextIsWrittenInWindows1251UnlessItWouldReadBackAsOtherLetters) {
    const Result<QByteArray> plain = WriteKiva({{}, {u"Ёж"_s}});
    ASSERT_TRUE(plain.ok());
    // A8 E6 is "Ёж" in Windows-1251, alone on its line.
    EXPECT_TRUE(plain->contains("\r\n\xA8\xE6\r\n"));
    const Result<QByteArray> ambiguous = WriteKiva({{}, {u"Р°"_s}});
    ASSERT_TRUE(ambiguous.ok());
    // In Windows-1251 this text would be D0 B0 and read back as one other letter. The writer
    // therefore changes to UTF-8 with a byte-order mark, where the same two characters are D0 A0
    // and C2 B0.
    EXPECT_TRUE(ambiguous->startsWith("\xEF\xBB\xBF<!DOCTYPE"));
    EXPECT_TRUE(ambiguous->contains("\r\n\xD0\xA0\xC2\xB0\r\n"));
}

TEST(KivaFile, FilesEditedElsewhereKeepEveryLineOfTheirText) {
    const QByteArray original = fixture("cyrillic.kiva");
    const QByteArray trailer = "\r\n</body>\r\n</html>\r\n";
    ASSERT_TRUE(original.endsWith(trailer));
    // The head still ends with the line break that closes the text's last empty line, so each row
    // below adds its own ending straight after it.
    const QByteArray head = original.chopped(trailer.size());  // up to the writer's empty line
    QByteArray lf = original;
    lf.replace("\r\n", "\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList text;
    };
    // An empty line directly before the closing tags belongs to the trailer, and just one is
    // taken. With "\r\n\r\n\r\n</html>" after the head, three empty lines follow the fixture's
    // text: one is the trailer's, two are text. When another line follows the tags there is no
    // trailer, so the empty line and both tags become text.
    const Case cases[] = {
        {"no final line break", original.chopped(2), kFixtureText},
        {"LF line ends", lf, kFixtureText},
        {"tags in capitals and a line break more", head + "\r\n</BODY>\r\n</HTML>\r\n\r\n", kFixtureText},
        {"tags with blanks", head + "\r\n  </body> \r\n\t</html>", kFixtureText},
        {"both tags on one line", head + "\r\n</body></html>\r\n", kFixtureText},
        {"</body> alone", head + "\r\n</body>\r\n", kFixtureText},
        {"</html> alone", head + "\r\n</html>\r\n", kFixtureText},
        {"blank lines before </html> alone", head + "\r\n\r\n\r\n</html>",
         kFixtureText + QStringList{QString(), QString()}},
        // Without any trailer every line from the text's start is the text.
        {"no trailer", head, kFixtureText},
        {"no trailer, no last line break", head.chopped(2), kFixtureText.first(5)},
        {"other last line", head + "\r\n</body>\r\n</html>\r\n<p>tail</p>\r\n",
         kFixtureText + QStringList{QString(), u"</body>"_s, u"</html>"_s, u"<p>tail</p>"_s}},
    };
    for (const Case& c : cases) {
        const Result<KivaDocument> doc = ReadKiva(c.bytes);
        ASSERT_TRUE(doc.ok()) << c.name << ": " << doc.message().toStdString();
        EXPECT_EQ(doc->lines, c.text) << c.name << "\n" << show(doc->lines);
        // The last slot shows that the different endings and line breaks do not shift the
        // properties.
        EXPECT_EQ(doc->properties[44], u"P44 «последний» №44"_s) << c.name;
    }
}

TEST(KivaFile, UTF8FilesAreReadAndWrittenBackInWindows1251) {
    const QByteArray cp1251Bytes = fixture("cyrillic.kiva");
    const QByteArray utf8 = cp1251::decode(cp1251Bytes).toUtf8();
    // The same text is read without and with a byte-order mark, so UTF-8 has to be recognised from
    // the bytes alone as well.
    for (const QByteArray& bytes : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const Result<KivaDocument> doc = ReadKiva(bytes);
        ASSERT_TRUE(doc.ok()) << doc.message().toStdString();
        EXPECT_EQ(doc->properties[1], u"Иван Петров"_s);
        EXPECT_EQ(doc->lines, kFixtureText);
        // The header says windows-1251; the file is brought back to it.
        const Result<QByteArray> written = WriteKiva(doc.value());
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(written.value(), cp1251Bytes);
    }
}

TEST(KivaFile, FilesThatAreNoKivaDocumentsAreRefusedWithAMessage) {
    QByteArray thirteen;
    for (int i = 0; i < 13; ++i) thirteen += i == 11 ? "Kiva\r\n" : "\r\n";
    QByteArray shortHead;  // passes the check, but stops before the first property
    for (int i = 0; i < 14; ++i) shortHead += i == 11 ? "Kiva\r\n" : i == 13 ? "100" : "\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // Two kinds of refusal are kept apart: bytes that fail the head check are "not a Kiva
    // document", while those that pass it but end too early are "cut short", with the number of
    // lines found. The size row is one byte over the limit.
    const Case cases[] = {
        {"marker in lower case", fixture("marker_lowercase.kiva"), "not a Kiva document"},
        {"120 lines", fixture("short.kiva"), "cut short: it has 120 lines, its properties need 181"},
        {"14 lines", shortHead, "cut short: it has 14 lines"},
        {"13 lines", thirteen, "not a Kiva document"},
        {"empty", QByteArray(), "not a Kiva document"},
        {"an ordinary page", "<html>\r\n<body>\r\n</body>\r\n</html>\r\n", "not a Kiva document"},
        {"too large", QByteArray(kMaxKivaBytes + 1, '\n'), "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        const Result<KivaDocument> doc = ReadKiva(c.bytes);
        EXPECT_FALSE(doc.ok()) << c.name;
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_TRUE(doc.message().contains(QLatin1String(c.message)))
            << c.name << ": " << doc.message().toStdString();
    }
}

TEST(KivaFile, HeadCheckWorksOnTheFirstBytesOfAFile) {
    const QByteArray file = fixture("cyrillic.kiva");
    QByteArray lf = file;
    lf.replace("\r\n", "\n");
    QByteArray cr = file;
    cr.replace("\r\n", "\r");
    // The blank makes the line "100 ", which must not match: the version line is compared whole,
    // without trimming.
    QByteArray blankAfterVersion = file;
    blankAfterVersion.replace("\r\n100\r\n", "\r\n100 \r\n");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool kiva;
    };
    const Case cases[] = {
        {"first kilobyte", file.first(1024), true},
        {"line 13 ends the bytes", file.first(file.indexOf("100\r\n") + 3), true},
        {"LF line ends", lf.first(600), true},
        {"CR line ends", cr.first(600), true},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF") + file.first(600), true},
        {"cut inside line 13", file.first(file.indexOf("100\r\n") + 2), false},
        {"marker in lower case", fixture("marker_lowercase.kiva").first(1024), false},
        {"a blank after the version", blankAfterVersion.first(1024), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isKivaHead(c.bytes), c.kiva) << c.name;
}

TEST(KivaFile, WhatCannotBeWrittenIsRefusedNamingWhy) {
    KivaDocument withBreak;
    withBreak.properties[1] = u"Иван\nПетров"_s;
    KivaDocument hiddenBreak;
    hiddenBreak.properties[9] = u"a\rb"_s;
    struct Case {
        const char* name;
        KivaDocument doc;
        QString message;
    };
    const Case cases[] = {
        {"characters Windows-1251 lacks",
         {{}, {u"ok"_s, u"smile 😀 and ∑, 😀 again"_s}},
         u"The Kiva document cannot be saved in Windows-1251: 😀 ∑"_s},
        {"in a property", {{u"€ ∞"_s}, {}}, u"The Kiva document cannot be saved in Windows-1251: ∞"_s},
        {"line break in a property", withBreak,
         u"The Kiva document is not saved: its property \"Author\" holds a line break"_s},
        {"line break in a hidden slot", hiddenBreak,
         u"The Kiva document is not saved: its property P9 holds a line break"_s},
        {"line break in the text",
         {{}, {u"a"_s, u"b\nc"_s}},
         u"The Kiva document is not saved: line 2 of its text holds a line break"_s},
    };
    for (const Case& c : cases) {
        const Result<QByteArray> bytes = WriteKiva(c.doc);
        EXPECT_FALSE(bytes.ok()) << c.name;
        EXPECT_EQ(bytes.message(), c.message) << c.name;
    }
}

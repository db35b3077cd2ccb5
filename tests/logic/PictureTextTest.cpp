/*
 * Checks a code that stores text as coloured pixels: a table pairs colours with characters, the
 * encoder gives each line of text a row of the picture, and the decoder turns the rows back into
 * lines. The table is tested first, since both directions rest on it. The later tests send text
 * through encoder and decoder together, or paint pixels by hand to try the decoder alone.
 */
#include "pictures/PictureText.h"

#include <QBuffer>
#include <QSet>

#include <gtest/gtest.h>

TEST(PictureText, TableHas162DistinctColoursForLettersDigitsAndSigns) {
    const QList<quint32>& values = picturetext::tableValues();
    ASSERT_EQ(values.size(), 162);
    EXPECT_EQ(QSet<quint32>(values.begin(), values.end()).size(), 162);
    for (const quint32 v : values) {
        EXPECT_LE(v, 0xFFFFFFu);
        EXPECT_NE(v, 0xFFFFFFu);  // white carries nothing
        EXPECT_NE(v, 0u);
    }
    const QString& chars = picturetext::tableCharacters();
    for (const QString& needed : {QStringLiteral("ЁЖЯёжя"), QStringLiteral("AZaz"),
                                  QStringLiteral("0123456789"), QStringLiteral(" .,!?№")}) {
        for (const QChar c : needed) EXPECT_TRUE(chars.contains(c)) << QString(c).toStdString();
    }
    // A few characters have two values, and both read as the character.
    int doubled = 0;
    // Values and characters are paired by index. indexOf gives the first place of a character, so
    // a different index marks a repeat.
    for (int i = 0; i < chars.size(); ++i) {
        if (chars.indexOf(chars.at(i)) != i) ++doubled;
        EXPECT_EQ(picturetext::characterOf(values.at(i)), chars.at(i));
    }
    EXPECT_GT(doubled, 0);
    EXPECT_TRUE(picturetext::characterOf(0xFFFFFF).isNull());
}

TEST(PictureText, EncodedTextDecodesToTheSameLines) {
    const QString text = QStringLiteral(
        "Привет, мир! № 42\n\nHello (world) \"quoted\" 'x' 5% a/b+c=d*e_f#g@h&i<j>[k]{l}\\m|n~o\nЁлка ёж");
    Result<QImage> picture = EncodeTextPicture(text);
    ASSERT_TRUE(picture.ok());
    // Three line breaks make four lines, the empty one included, and each takes one row.
    EXPECT_EQ(picture->height(), picturetext::kFirstRow + 4);
    EXPECT_EQ(DecodePictureText(picture.value()).join(u'\n'), text);

    // Through a lossless file format and back.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture->save(&buffer, "PNG"));
    EXPECT_EQ(DecodePictureText(QImage::fromData(png, "PNG")).join(u'\n'), text);

    // A text ending with a line break keeps its empty last line; an empty text is one empty line.
    EXPECT_EQ(DecodePictureText(EncodeTextPicture(QStringLiteral("a\r\nb\n")).value()),
              QStringList({"a", "b", ""}));
    EXPECT_EQ(DecodePictureText(EncodeTextPicture(QString()).value()), QStringList({""}));
}

TEST(PictureText, CharactersOutsideTheTableAreLeftOutAndCounted) {
    // Starts at -1, which no count can be, so an output that was never set would show.
    int leftOut = -1;
    Result<QImage> picture = EncodeTextPicture(QStringLiteral("a€b\tc😀"), &leftOut);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(DecodePictureText(picture.value()), QStringList({"abc"}));
    EXPECT_EQ(leftOut, 4);  // the euro, the tab and the two halves of the face
}

TEST(PictureText, APictureWithoutTableColoursGivesOneEmptyLineARowFromRowTwo) {
    QImage plain(5, 7, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    plain.setPixel(1, 3, qRgb(0, 0, 0));
    // The picture is 7 rows high and reading starts at row 2, which leaves 5 lines. The black
    // pixel in row 3 stands for no character and adds nothing.
    EXPECT_EQ(DecodePictureText(plain), QStringList(5, QString()));
    EXPECT_TRUE(DecodePictureText(QImage()).isEmpty());
    // Rows 0 and 1 are never read.
    const quint32 a = quint32(picturetext::valueOf(u'a'));
    // A table value keeps red in its lowest byte and blue in its highest, the reverse of qRgb's
    // packing, so it is taken apart here: 0x030201 would become qRgb(1, 2, 3).
    plain.setPixel(0, 0, qRgb(a & 0xFF, (a >> 8) & 0xFF, a >> 16));
    plain.setPixel(4, 2, qRgb(a & 0xFF, (a >> 8) & 0xFF, a >> 16));
    EXPECT_EQ(DecodePictureText(plain).value(0), QStringLiteral("a"));
}

TEST(PictureText, ATextTooLargeForAPictureIsRefused) {
    // The longest line has 20,000 letters and there are 5,001 lines, so one pixel a letter would
    // need about 100 million pixels.
    const QString text = QString(20'000, u'a') + QString(5000, u'\n');
    Result<QImage> picture = EncodeTextPicture(text);
    ASSERT_FALSE(picture.ok());
    EXPECT_TRUE(picture.message().contains(u"too large"));
}

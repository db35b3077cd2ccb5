/*
 * Checks the functions that work on a Kiva document in memory: flattening line breaks, stamping
 * dates, and building a document from plain text. Literal inputs go in and results are compared
 * field by field, with no file or editor involved.
 */
#include "kiva/KivaDocument.h"

#include <gtest/gtest.h>

using namespace kiva;
using namespace Qt::StringLiterals;

// CR LF counts as one break and gives one blank, while "\n\n" gives two.
TEST(KivaDocument, OneLineTurnsEachLineBreakIntoOneBlank) {
    const std::pair<QString, QString> cases[] = {
        {u"plain"_s, u"plain"_s},    {u"a\r\nb"_s, u"a b"_s},
        {u"a\n\nb\r"_s, u"a  b "_s}, {u"a\rb\u2028c\u2029d"_s, u"a b c d"_s},
        {u"\r\n\r\n"_s, u"  "_s},    {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(oneLine(in), out) << in.toStdString();
}

TEST(KivaDocument, SavingStampsTheChangeAndFillsAnEmptyCreation) {
    const QDateTime now(QDate(2026, 12, 8), QTime(4, 5, 9));
    KivaProperties fresh;
    // Blanks alone count as no creation date, so the stamp replaces them.
    fresh[kDateCreated] = u"  "_s;
    stampDates(fresh, now);
    EXPECT_EQ(fresh[kDateCreated], u"08.12.2026 4:05:09"_s);
    EXPECT_EQ(fresh[kDateChanged], u"08.12.2026 4:05:09"_s);

    KivaProperties older;
    older[kDateCreated] = u"01.01.2020 10:00:00"_s;
    older[kDateChanged] = u"02.01.2020 10:00:00"_s;
    // Ten hours after 4:05:09 is 14:05:09 on the same day; only the change date may move.
    stampDates(older, now.addSecs(3600 * 10));
    EXPECT_EQ(older[kDateCreated], u"01.01.2020 10:00:00"_s);
    EXPECT_EQ(older[kDateChanged], u"08.12.2026 14:05:09"_s);
}

TEST(KivaDocument, PlainTextBecomesTheTextWithItsFirstLineAsCaption) {
    const QString longLine = QString(150, u'x');
    // The emoji takes UTF-16 units 99 and 100. A cut after 100 units would keep half of it, so the
    // caption stops at 99.
    const QString emojiAtTheCut = QString(99, u'y') + u"😀z"_s;
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
        QString caption;
    };
    const Case cases[] = {
        {"empty", QString(), {QString()}, QString()},
        {"blank lines first",
         u"\n \t\r\n  Заголовок  \nbody"_s,
         {QString(), u" \t"_s, u"  Заголовок  "_s, u"body"_s},
         u"Заголовок"_s},
        {"final line break", u"a\r\n"_s, {u"a"_s, QString()}, u"a"_s},
        {"only blanks", u"  \n\t"_s, {u"  "_s, u"\t"_s}, QString()},
        {"long first line", longLine, {longLine}, QString(100, u'x')},
        {"pair at the cut", emojiAtTheCut, {emojiAtTheCut}, QString(99, u'y')},
    };
    for (const Case& c : cases) {
        const KivaDocument doc = kivaFromText(c.text);
        EXPECT_EQ(doc.lines, c.lines) << c.name;
        EXPECT_EQ(doc.properties[kCaption], c.caption) << c.name;
        for (int i = 1; i < kSlots; ++i) EXPECT_TRUE(doc.properties[size_t(i)].isEmpty()) << c.name << i;
    }
}

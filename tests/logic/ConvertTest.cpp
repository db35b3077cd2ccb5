/*
 * Calls runConversion on files in a sandbox: first on a complete table, which must come out
 * unchanged but for its date line, then on input it has to turn down. Zero means success; any
 * other result comes with the reason in error.
 */
#include "app/Convert.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

TEST(Convert, MosaToMosaLaysOutAndStampsTheSaveDate) {
    Sandbox box;
    const QString in = QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa");
    const QString out = box.path(QStringLiteral("out.mosa"));
    QString error;
    ASSERT_EQ(runConversion(in, out, FunctionTexts(), &error), 0) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    QStringList lines = readLines(out);
    QStringList expected = readLines(in);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[18], QDate::currentDate().toString("ddMMyy"));
    // The nineteenth line holds the save date, which differs from the fixture's, so it is checked
    // alone and then taken out of both lists.
    lines.removeAt(18);
    expected.removeAt(18);
    EXPECT_EQ(lines, expected);
}

TEST(Convert, BadInputIsReportedAndOutputLeftAlone) {
    Sandbox box;
    const QString in = box.path(QStringLiteral("bad.mosa"));
    const QString out = box.path(QStringLiteral("out.mosa"));
    writeBytes(in, "2\r\n2\r\nongrid\r\nx\r\n\r\nwide\r\n");
    // The output exists beforehand, to show that a failed conversion neither empties nor replaces
    // it.
    writeBytes(out, "precious");
    QString error;
    EXPECT_NE(runConversion(in, out, FunctionTexts(), &error), 0);
    EXPECT_EQ(error, in + ": line 6: the width of column 1 is 'wide', not a size in pixels (0 to 100000)");
    EXPECT_EQ(readBytes(out), "precious");

    writeBytes(in, "600\r\n2\r\n");
    EXPECT_NE(runConversion(in, box.path(QStringLiteral("new.mosa")), FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains("at most 500 columns"));
    EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("new.mosa"))));

    EXPECT_NE(runConversion(box.path(QStringLiteral("missing.mosa")), out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains("missing.mosa"));
    EXPECT_NE(runConversion(in, box.path(QStringLiteral("x.doc")), FunctionTexts(), &error), 0);
}

/*
 * Runs whole conversions from an INI file to another INI file or to a .mosa table, and checks the
 * resulting files and the error texts. The output's extension chooses the format. Because INI to
 * INI also passes through the table, a byte-for-byte copy shows that the table loses nothing.
 */
#include "app/Convert.h"
#include "mosa/MosaFile.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Seven lines of awkward input: a section without its closing bracket, blanks around a name and
// value, an empty line, a bare semicolon, a name without "=", a value containing "=", and no line
// break at the end.
const QByteArray kIni = "# made on Linux\n[General\n  Name = My program \n\n;\nflag\nPath=C:\\a=b";

}  // namespace

TEST(ConvertIni, IniToIniGoesThroughTheTableAndComesBackByteForByte) {
    Sandbox box;
    const QString in = box.path(QStringLiteral("in.ini"));
    const QString out = box.path(QStringLiteral("out.INI"));
    writeBytes(in, kIni);
    QString error;
    ASSERT_EQ(runConversion(in, out, FunctionTexts(), &error), 0) << error.toStdString();
    EXPECT_EQ(readBytes(out), kIni);
    // ".inf" is an INI file too.
    ASSERT_EQ(runConversion(in, box.path(QStringLiteral("out.inf")), FunctionTexts(), &error), 0);
    EXPECT_EQ(readBytes(box.path(QStringLiteral("out.inf"))), kIni);
}

TEST(ConvertIni, IniToMosaWritesTheTable) {
    Sandbox box;
    const QString in = box.path(QStringLiteral("setup.ini"));
    const QString out = box.path(QStringLiteral("setup.mosa"));
    writeBytes(in, kIni);
    QString error;
    ASSERT_EQ(runConversion(in, out, FunctionTexts(), &error), 0) << error.toStdString();
    Result<mosafile::Loaded> table = OpenMosaFile(out, FunctionTexts(), nullptr);
    ASSERT_TRUE(table.ok()) << table.message().toStdString();
    const MosaDocument& doc = table->document;
    EXPECT_EQ(doc.rowCount(), 7 + 5);
    EXPECT_EQ(doc.cellText({3, 2}), "Parameter");
    EXPECT_EQ(doc.cellText({2, 4}), "#");
    EXPECT_EQ(doc.cellText({2, 5}), "General");
    EXPECT_EQ(doc.cellText({3, 6}), "  Name ");
    // The blanks around "=" stay in the cells, since trimming them would change the file on the
    // way back.
    EXPECT_EQ(doc.cellText({4, 6}), " My program ");
    EXPECT_EQ(doc.cellText({4, 10}), "C:\\a=b");
    EXPECT_EQ(doc.columnWidth(3), 250);
}

TEST(ConvertIni, FailuresAreSaidAndLeaveTheOutputAlone) {
    Sandbox box;
    const QString out = box.path(QStringLiteral("out.ini"));
    writeBytes(out, "precious");
    QString error;

    const QString tooLong = box.path(QStringLiteral("long.ini"));
    // One line over the limit of 997.
    writeBytes(tooLong, QByteArray("k=v\n").repeated(998));
    EXPECT_NE(runConversion(tooLong, out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains(tooLong) && error.contains("998 lines") && error.contains("at most 997"))
        << error.toStdString();
    EXPECT_NE(runConversion(tooLong, box.path(QStringLiteral("long.mosa")), FunctionTexts(), &error), 0);
    EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("long.mosa"))));

    const QString binary = box.path(QStringLiteral("binary.ini"));
    writeBytes(binary, QByteArray("k=v\n\0\1\2", 7));
    // Cleared so that a message from the previous failure cannot satisfy the next check.
    error.clear();
    EXPECT_NE(runConversion(binary, out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains("not a text file")) << error.toStdString();

    error.clear();
    EXPECT_NE(runConversion(box.path(QStringLiteral("missing.ini")), out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains("missing.ini")) << error.toStdString();

    const QString good = box.path(QStringLiteral("good.ini"));
    writeBytes(good, kIni);
    error.clear();
    const QString unwritable = box.path(QStringLiteral("no/such/dir/out.ini"));
    EXPECT_NE(runConversion(good, unwritable, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains(unwritable)) << error.toStdString();

    error.clear();
    EXPECT_NE(runConversion(good, box.path(QStringLiteral("out.png")), FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains("cannot convert")) << error.toStdString();

    // The first, third and fourth failing conversions all named this file as their output.
    EXPECT_EQ(readBytes(out), "precious");
}

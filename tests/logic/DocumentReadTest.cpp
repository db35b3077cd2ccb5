#include "core/CodePage.h"
#include "files/DocumentRead.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A table's text is read as the table reader reads the table, whatever a guess
// at the code page says: "Ёж" in Windows-1251 looks like IBM866 to a guesser.
TEST(DocumentRead, TableTextIsReadInTheTablesOwnEncoding) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray encoding;
    };
    const QString cell = QStringLiteral("Ёж");
    auto table = [&](const QByteArray& text) {
        return "2\r\n2\r\nongrid\r\n" + text + "\r\n\r\n64\r\n24\r\n";
    };
    const Case cases[] = {
        {"windows-1251", table(cp1251::encode(cell)), "windows-1251"},
        {"utf-8", table(cell.toUtf8()), "UTF-8"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mosa"));
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        const Result<DocumentRead> read = readDocumentForView(path, {}, false);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.message().toStdString();
        // The text is decoded only when the table is shown as text.
        ASSERT_EQ(read->undecoded, c.bytes) << c.name;
        const DecodedText text = decodeTableText(read->undecoded);
        EXPECT_EQ(text.format.encoding, c.encoding) << c.name;
        EXPECT_TRUE(text.text.contains(cell)) << c.name;
        EXPECT_EQ(text.format.lineEnd, LineEnd::CrLf) << c.name;
        ASSERT_TRUE(read->table.has_value()) << c.name;
        EXPECT_EQ(read->table->document.cellText({1, 1}), cell) << c.name;
    }
}

TEST(DocumentRead, TableWithNulBytesIsRefusedAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mosa"));
    static constexpr char kBytes[] = "2\r\n2\r\nongrid\r\na\0b\r\n\r\n64\r\n24\r\n";
    writeBytes(path, QByteArray(kBytes, sizeof kBytes - 1));
    const Result<DocumentRead> read = readDocumentForView(path, {}, false);
    EXPECT_FALSE(read.ok());
}

// The fourth line says a table is kept as text at a start from the command line,
// whatever mark or line ends come before it.
TEST(DocumentRead, TheHeadLinesAreReadPastAByteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mosa"));
    const QByteArray cases[] = {
        "2\r\n2\r\nongrid\r\nText\r\n\r\n64\r\n24\r\n",
        "\xEF\xBB\xBF" "2\n2\nongrid\nText\n\n64\n24\n",
        "2\r2\rongrid\rText\r\r64\r24\r",
    };
    for (const QByteArray& bytes : cases) {
        writeBytes(path, bytes);
        const Result<DocumentRead> kept = readDocumentForView(path, {}, true);
        ASSERT_TRUE(kept.ok()) << bytes.toStdString();
        EXPECT_FALSE(kept->table.has_value()) << bytes.toStdString();
        EXPECT_TRUE(kept->text.text.contains(QStringLiteral("Text"))) << bytes.toStdString();
        const Result<DocumentRead> table = readDocumentForView(path, {}, false);
        ASSERT_TRUE(table.ok()) << bytes.toStdString();
        EXPECT_TRUE(table->table.has_value()) << bytes.toStdString();
    }
}

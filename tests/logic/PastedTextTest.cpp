// Text from the clipboard, put there by this program or any other, going into cells:
// its lines, a cell's limit, and an empty clipboard that must not empty a cell.
#include "support/TableEditorFixture.h"
#include "tableeditor/PastedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

TEST(PastedText, LinesEndAtAnyLineBreakAndTheLastBreakEndsTheLastLine) {
    struct Case {
        const char* text;
        QStringList lines;
    } const cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\n", {"one"}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},  // old Mac line ends
        {"a\r\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pastedtext::splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST(PastedText, ClippingKeepsWholeCharacters) {
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x98\x80");  // a, b and one character of two
    EXPECT_EQ(pastedtext::clipped(emoji, 10), emoji);
    EXPECT_EQ(pastedtext::clipped(emoji, 4), emoji);
    EXPECT_EQ(pastedtext::clipped(emoji, 3), "ab");  // not half of the last one
    EXPECT_EQ(pastedtext::clipped(emoji, 0), "");
    // Whatever a cell holds fits one line of the file in the widest encoding.
    EXPECT_LE(qint64(pastedtext::kMaxCellLength) * 3, mosafile::kMaxLineBytes);
}

namespace {
struct PasteTest : TableEditorFixture {
    void SetUp() override {
        TableEditorFixture::SetUp();
        doc.setCellText({1, 1}, u"kept");
        doc.currentCell = {1, 1};
    }
    static void putOnClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
};
}  // namespace

// Another program may leave the clipboard empty or holding a picture: the cell keeps
// its text and the status line says why nothing was pasted.
TEST_F(PasteTest, NoTextOnTheClipboardLeavesTheCellAndSaysSo) {
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    putOnClipboard(picture);
    editor.pasteCell();
    EXPECT_EQ(doc.cellText({1, 1}), "kept");
    EXPECT_FALSE(editor.history.canUndo());
    EXPECT_EQ(app.statusBar.status, "The clipboard holds no text to paste");

    QGuiApplication::clipboard()->clear();
    app.statusBar.status.clear();
    editor.pasteCell();
    EXPECT_EQ(doc.cellText({1, 1}), "kept");
    EXPECT_EQ(app.statusBar.status, "The clipboard holds no text to paste");
    EXPECT_EQ(editor.textToPasteIntoEditor(QString(), 100), "");
}

TEST_F(PasteTest, PlainTextFromAnyProgramBecomesTheCellsText) {
    struct Case {
        const char* name;
        QString clipboard;
        QString cell;
    } const cases[] = {
        {"plain", QStringLiteral("from elsewhere"), QStringLiteral("from elsewhere")},
        {"with its line end", QStringLiteral("line\r\n"), QStringLiteral("line")},
        {"with a lone CR", QStringLiteral("mac\r"), QStringLiteral("mac")},
        {"other alphabets", QString::fromUtf8("\xD0\x96\xD1\x83\xD0\xBA \xE2\x82\xAC"),
         QString::fromUtf8("\xD0\x96\xD1\x83\xD0\xBA \xE2\x82\xAC")},
    };
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        // As another program offers it: plain text and, beside it, a richer form.
        data->setText(c.clipboard);
        data->setHtml(QStringLiteral("<b>") + c.clipboard + QStringLiteral("</b>"));
        putOnClipboard(data);
        editor.pasteCell();
        EXPECT_EQ(doc.cellText({1, 1}), c.cell) << c.name;
        EXPECT_TRUE(app.messages.isEmpty()) << c.name;
    }
}

TEST_F(PasteTest, TextLongerThanACellIsCutAtItsLimitWithAMessage) {
    const QString tooLong = QString(pastedtext::kMaxCellLength + 5, u'x');
    QGuiApplication::clipboard()->setText(tooLong);
    editor.pasteCell();
    EXPECT_EQ(doc.cellText({1, 1}).size(), pastedtext::kMaxCellLength);
    ASSERT_EQ(app.messages.size(), 1);
    EXPECT_TRUE(app.messages[0].contains(QString::number(pastedtext::kMaxCellLength))) << app.messages[0].toStdString();
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc.cellText({1, 1}), "kept");

    // Lines pasted down the column are cut the same way, each in its own cell.
    app.messages.clear();
    editor.pasteLines({QStringLiteral("short"), tooLong}, false);
    EXPECT_EQ(doc.cellText({1, 1}), "short");
    EXPECT_EQ(doc.cellText({1, 2}).size(), pastedtext::kMaxCellLength);
    EXPECT_EQ(app.messages.size(), 1);

    // Into the open editor: only what is left of the cell's room.
    app.messages.clear();
    EXPECT_EQ(editor.textToPasteIntoEditor(QStringLiteral("abcdef"), 4), "abcd");
    EXPECT_EQ(app.messages.size(), 1);
    EXPECT_EQ(editor.textToPasteIntoEditor(QStringLiteral("two\r\nlines\r\n"), 100), "two lines");
}

TEST_F(PasteTest, LinesBeyondTheTablesCapacityAreRefusedWithAMessage) {
    QStringList lines;
    for (int i = 0; i <= MosaDocument::kMaxDataRows; ++i) lines << QStringLiteral("l%1").arg(i);
    editor.pasteLines(lines, true);
    EXPECT_EQ(doc.cellText({1, 1}), "kept");
    EXPECT_EQ(doc.rowCount(), 6);
    EXPECT_FALSE(editor.history.canUndo());
    EXPECT_EQ(app.messages.size(), 1);
}

// A text file kept as UTF-8 for the editor, and the scans made over large texts.
#include "core/LongLines.h"
#include "core/TextFileFormat.h"
#include "support/TestSupport.h"
#include "textmode/TextSearch.h"

#include <gtest/gtest.h>

TEST(DecodeForEditor, KeepsUtf8AsItsBytesAndDecodesEverythingElseAsBefore) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"UTF-8 Cyrillic, CR LF", QStringLiteral("Привет\r\nмир\r\n").toUtf8(), true},
        {"ASCII, CR", "a\rb", true},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" "abc\n", false},
        {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2\n", false},
        {"UTF-16LE with a mark", QByteArray("\xFF\xFEh\0i\0", 6), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const DecodedText plain = decodeTextDocument(c.bytes);
        DecodedText kept = decodeForEditor(c.bytes);
        EXPECT_EQ(!kept.utf8.isEmpty(), c.kept) << c.name;
        if (c.kept) {
            EXPECT_EQ(kept.utf8, c.bytes) << c.name;
            EXPECT_TRUE(kept.text.isEmpty()) << c.name;
        }
        EXPECT_EQ(kept.format.encoding, plain.format.encoding) << c.name;
        EXPECT_EQ(kept.format.byteOrderMark, plain.format.byteOrderMark) << c.name;
        EXPECT_EQ(kept.format.lineEnd, plain.format.lineEnd) << c.name;
        EXPECT_EQ(kept.binary, plain.binary) << c.name;
        decodeKeptUtf8(kept);
        EXPECT_EQ(kept.text, plain.text) << c.name;
        EXPECT_TRUE(kept.utf8.isNull()) << c.name;
    }
    // NUL bytes still make a file binary.
    EXPECT_TRUE(decodeForEditor(QByteArray("a\0b", 3)).binary);
}

TEST(LongLinesUtf8, CountsCharactersNotBytes) {
    const QString cyr(kPlainLineChars, QChar(u'ж'));  // twice as many bytes as characters
    struct Case {
        const char* name;
        QString text;
        LongLines mode;
    } cases[] = {
        {"short lines", "ab\ncd\r\nef", LongLines::None},
        {"Cyrillic at the limit", cyr + "\nx", LongLines::None},
        {"Cyrillic one over", cyr + QChar(u'ж'), LongLines::Plain},
        {"CR ends lines", QString(cyr + "\r").repeated(3), LongLines::None},
        {"long last line", "a\n" + QString(kViewOnlyLineChars + 1, u'x'), LongLines::ViewOnly},
        {"long first line", QString(kPlainLineChars + 1, u'x') + "\n\n", LongLines::Plain},
        {"empty", "", LongLines::None},
    };
    for (const Case& c : cases) {
        const QByteArray utf8 = c.text.toUtf8();
        EXPECT_EQ(longLinesForUtf8(utf8), c.mode) << c.name;
        EXPECT_EQ(longLinesFor(c.text), c.mode) << c.name;
        EXPECT_EQ(longestLineLengthUtf8(utf8), longestLineLength(c.text)) << c.name;
    }
}

TEST(TextScan, ReplaceAllFindsEveryMatchWhenACaseFormIsMissingFromTheText) {
    // Only lower-case p's: the scan for the capital is answered once, not per match.
    QByteArray text;
    for (int i = 0; i < 20000; ++i) text += "path Path pa p\n";
    const textsearch::Replaced r =
        textsearch::replaceAll(text, textsearch::Query(QStringLiteral("PATH")), "x");
    EXPECT_EQ(r.count, 40000);
    QByteArray expected = text;
    expected.replace("path", "x").replace("Path", "x");
    EXPECT_EQ(text.left(r.changedStart) + r.changed + text.mid(r.changedEnd), expected);
    // A run of searches gives what single searches give.
    textsearch::Scanner scan(text, textsearch::Query(QStringLiteral("pA ")));
    for (qsizetype from : {0, 1, 9, 10, 100, 299985}) {
        const textsearch::Match a = scan.next(from);
        const textsearch::Match b =
            textsearch::findForward(text, from, textsearch::Query(QStringLiteral("pA ")));
        EXPECT_EQ(a.start, b.start) << from;
        EXPECT_EQ(a.length, b.length) << from;
    }
}

TEST(TextOpen, AUtf8FileReachesTheEditorByteForByte) {
    StartedShell s;
    const QByteArray bytes = QStringLiteral("Привет\r\nмир\r\n").toUtf8();
    ASSERT_TRUE(s.shell.openDocument(s.file(QStringLiteral("a.txt"), bytes), OpenRoute::Path));
    EXPECT_EQ(s.editor.documentUtf8(), bytes);
    EXPECT_EQ(s.shell.text.textFormat.lineEnd, LineEnd::CrLf);
    EXPECT_EQ(s.shell.text.textFormat.encoding, "UTF-8");
}

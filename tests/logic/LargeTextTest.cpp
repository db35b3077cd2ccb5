// A text file kept as UTF-8 for the editor, and the scans made over large texts.
#include "core/LongLines.h"
#include "core/TextFileFormat.h"
#include "files/DocumentRead.h"
#include "files/StreamedText.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"
#include "textmode/TextKind.h"
#include "textmode/TextSearch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// decodeForEditor fills either utf8 or text. Plain UTF-8 without a mark stays as bytes; everything
// else is decoded at once. Format and binary flag must agree with decodeTextDocument in both
// cases.
TEST(DecodeForEditor, KeepsUtf8AsItsBytesAndDecodesEverythingElseAsBefore) {
    // The literal of the marked row is split because "\xBFabc" would be read as one longer hex
    // escape. The UTF-16 row gives its length, since its NUL bytes would otherwise end the string
    // early.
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
        // Decoding later must give the same text as decoding at once. Where nothing was kept, the
        // call leaves the text as it is.
        decodeKeptUtf8(kept);
        EXPECT_EQ(kept.text, plain.text) << c.name;
        EXPECT_TRUE(kept.utf8.isNull()) << c.name;
    }
    // NUL bytes still make a file binary.
    EXPECT_TRUE(decodeForEditor(QByteArray("a\0b", 3)).binary);
}

TEST(LongLinesUtf8, CountsCharactersNotBytes) {
    // A line of exactly kPlainLineChars is still ordinary, and one character more is too long.
    // Counting bytes would put this line at twice the limit.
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
        // The count over UTF-8 and the count over UTF-16 have to agree on the same text.
        const QByteArray utf8 = c.text.toUtf8();
        EXPECT_EQ(longLinesForUtf8(utf8), c.mode) << c.name;
        EXPECT_EQ(longLinesFor(c.text), c.mode) << c.name;
        EXPECT_EQ(longestLineLengthUtf8(utf8), longestLineLength(c.text)) << c.name;
    }
}

TEST(TextScan, ReplaceAllFindsEveryMatchWhenACaseFormIsMissingFromTheText) {
    // Only lower-case p's: the scan for the capital is answered once, not per match.
    QByteArray text;
    // A line has 15 bytes and two matches, "path" and "Path", so 20000 lines give 40000. The lone
    // "pa" and "p" start like a match but are none.
    for (int i = 0; i < 20000; ++i) text += "path Path pa p\n";
    const textsearch::Replaced r =
        textsearch::replaceAll(text, textsearch::Query(QStringLiteral("PATH")), "x");
    EXPECT_EQ(r.count, 40000);
    QByteArray expected = text;
    expected.replace("path", "x").replace("Path", "x");
    // The result holds only the changed stretch. changedStart and changedEnd are offsets into the
    // old text, which supplies the parts before and after it.
    EXPECT_EQ(text.left(r.changedStart) + r.changed + text.mid(r.changedEnd), expected);
    // A run of searches gives what single searches give.
    textsearch::Scanner scan(text, textsearch::Query(QStringLiteral("pA ")));
    // In each 15-byte line "pa " starts at offset 10. Searching from 0, 1 or 9 must find 10; from
    // 10 and 100 the match starts right there; 299985 is the start of the last line, so its match
    // is at 299995. One scanner serves all searches, with offsets that only rise.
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
    // The CR LF pairs reach the editor unchanged; the line end is recorded in the format as well.
    EXPECT_EQ(s.editor.documentUtf8(), bytes);
    EXPECT_EQ(s.shell.text.textFormat.lineEnd, LineEnd::CrLf);
    EXPECT_EQ(s.shell.text.textFormat.encoding, "UTF-8");
}

namespace {

// What a loader was given, piece by piece.
struct Collected : TextLoader {
    QByteArray bytes;
    int pieces = 0;
    bool refuse = false;  // as when memory runs out
    // Returning false tells the reader that the piece was not taken. A refused piece is neither
    // stored nor counted.
    bool add(QByteArrayView utf8) override {
        if (refuse) return false;
        bytes.append(utf8);
        ++pieces;
        return true;
    }
};

}  // namespace

// Where streaming succeeds, text, format and longest line must match a reading of the whole file.
// Bytes that are not UTF-8 end with NotUtf8 rather than Failed, so a caller can still read the
// file another way; a NUL is a failure with a message.
TEST(StreamedText, ReadsUtf8PieceByPieceAsTheWholeReadingWould) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    const QString longLine(300, u'ж');
    struct Case {
        const char* name;
        QByteArray bytes;
        StreamEnd end;
    } cases[] = {
        {"Cyrillic, CR LF", QString("Привет\r\n" + longLine + "\r\nмир 😀\r\n").toUtf8(), StreamEnd::Done},
        {"LF, no break at the end", QStringLiteral("ab\ncd ёж").toUtf8(), StreamEnd::Done},
        {"CR", "a\rbb\rccc", StreamEnd::Done},
        {"a mark", "\xEF\xBB\xBF" + QStringLiteral("ёж\nx").toUtf8(), StreamEnd::Done},
        {"a second mark after the first", "\xEF\xBB\xBF\xEF\xBB\xBFx", StreamEnd::NotUtf8},
        {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2\n\xec\xe8\xf0", StreamEnd::NotUtf8},
        {"cut off in a character", QStringLiteral("abcж").toUtf8().chopped(1), StreamEnd::NotUtf8},
        {"an overlong form", "ab\xC0\xAF", StreamEnd::NotUtf8},
        {"NUL", QByteArray("ab\ncd\0ef", 8), StreamEnd::Failed},
        {"empty", "", StreamEnd::Done},
    };
    // Pieces of every small size cut characters, marks and CR LF pairs apart.
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        // With pieces of one byte every character of several bytes is split. 4096 is larger than
        // any of these files, so each then arrives in a single piece.
        for (const qsizetype piece : {1, 2, 3, 5, 4096}) {
            Collected into;
            JobControl control;
            const StreamedText read = streamUtf8File(path, 1 << 20, into, control, piece);
            const QString label = QStringLiteral("%1, pieces of %2").arg(QLatin1String(c.name)).arg(piece);
            ASSERT_EQ(read.end, c.end) << label.toStdString();
            if (c.end == StreamEnd::Failed) {
                EXPECT_EQ(read.message, notTextMessage(path)) << label.toStdString();
            }
            // A reading that broke off may already have handed over some pieces, so only complete
            // ones are compared.
            if (c.end != StreamEnd::Done) continue;
            const DecodedText whole = decodeTextDocument(c.bytes);
            EXPECT_EQ(QString::fromUtf8(into.bytes), whole.text) << label.toStdString();
            EXPECT_EQ(read.format.encoding, whole.format.encoding) << label.toStdString();
            EXPECT_EQ(read.format.byteOrderMark, whole.format.byteOrderMark) << label.toStdString();
            EXPECT_EQ(read.format.lineEnd, whole.format.lineEnd) << label.toStdString();
            EXPECT_EQ(read.longLines, longLinesFor(whole.text)) << label.toStdString();
            EXPECT_EQ(read.fileSize, c.bytes.size()) << label.toStdString();
            // An empty file has no bytes to count, so its progress stays at 0.
            EXPECT_EQ(control.percent(), c.bytes.isEmpty() ? 0 : 100) << label.toStdString();
        }
    }
}

TEST(StreamedText, StopsWhenAskedAndSaysWhyItCannotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    writeBytes(path, QByteArray(10000, 'a'));
    {
        Collected into;
        JobControl control;
        // The stop is asked for before the reading starts, so not a single piece may reach the
        // loader.
        control.requestStop();
        EXPECT_EQ(streamUtf8File(path, 1 << 20, into, control, 100).end, StreamEnd::Stopped);
        EXPECT_EQ(into.pieces, 0);
    }
    {
        Collected into;
        // A loader that refuses a piece ends the reading as a failure, reported as a lack of
        // memory.
        into.refuse = true;
        JobControl control;
        const StreamedText read = streamUtf8File(path, 1 << 20, into, control, 100);
        EXPECT_EQ(read.end, StreamEnd::Failed);
        EXPECT_TRUE(read.message.contains(QStringLiteral("not enough memory"))) << read.message.toStdString();
    }
    // The last row sets the limit one byte below the file's 10000 bytes. None of these reads may
    // end as NotUtf8, which would hide the real reason.
    struct Case {
        const char* name;
        QString path;
        qint64 limit;
        const char* says;
    } failures[] = {
        {"missing", dir.filePath(QStringLiteral("none.txt")), 1 << 20, "No such file"},
        {"a directory", dir.path(), 1 << 20, "a directory"},
        {"over the limit", path, 9999, "larger than"},
    };
    for (const Case& c : failures) {
        Collected into;
        JobControl control;
        const StreamedText read = streamUtf8File(c.path, c.limit, into, control, 100);
        EXPECT_EQ(read.end, StreamEnd::Failed) << c.name;
        EXPECT_TRUE(read.message.contains(QLatin1String(c.says))) << c.name << ": " << read.message.toStdString();
    }
}

TEST(LongestLineScan, CountsAcrossPiecesAsOverTheWhole) {
    // The longest line is the 70 letters "ё", 140 bytes long, so both counting bytes and starting
    // again at each piece would give a wrong length.
    const QByteArray text = QString(QStringLiteral("ab\r\nжжжж\rx\n\n") + QString(70, u'ё') + "\nend").toUtf8();
    // The last round takes the whole text as one piece.
    for (qsizetype piece = 1; piece <= text.size(); ++piece) {
        LongestLineScan scan;
        // Pieces end between characters, as the reader cuts them.
        qsizetype at = 0;
        while (at < text.size()) {
            // A byte of the form 10xxxxxx continues a character, so the end moves past it. A piece
            // of 1 that starts at "ё" (D1 91) therefore takes both bytes.
            qsizetype end = std::min(text.size(), at + piece);
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            scan.add(QByteArrayView(text).sliced(at, end - at));
            at = end;
        }
        EXPECT_EQ(scan.longest(), longestLineLengthUtf8(text)) << "pieces of " << piece;
    }
}

// Opening a large text: it is read straight into the editor as a job; a text that
// is not UTF-8 is read whole as before; a refused or stopped open changes nothing.
TEST(TextOpen, ALargeTextIsReadIntoTheEditorAndAFailedOneLeavesTheDocument) {
    StartedShell s;
    const QString first = s.file(QStringLiteral("first.txt"), "kept\n");
    ASSERT_TRUE(s.shell.openDocument(first, OpenRoute::Selected));
    const QByteArray line = QStringLiteral("строка текста, line of text\r\n").toUtf8();
    // The division rounds down, so one more line makes the text longer than kStreamedTextFrom
    // whatever the length of a line.
    const QByteArray large = line.repeated(kStreamedTextFrom / line.size() + 1);
    const QString largePath = s.file(QStringLiteral("large.txt"), large);

    // A NUL past the start that is looked at: refused, the document on screen stays.
    const Status binary =
        s.shell.openDocument(s.file(QStringLiteral("nul.txt"), large + QByteArray("\0", 1)), OpenRoute::Selected);
    EXPECT_FALSE(binary);
    EXPECT_TRUE(binary.message().contains(QStringLiteral("not a text file"))) << binary.message().toStdString();
    EXPECT_EQ(s.editor.contents, QStringLiteral("kept\n"));
    EXPECT_EQ(s.shell.appState.currentFile, first);
    // The NUL is the very last byte, so everything before it was readable text. Even so, no load
    // may count as finished.
    EXPECT_EQ(s.editor.loadedTexts, 0);

    ASSERT_TRUE(s.shell.openDocument(largePath, OpenRoute::Selected));
    EXPECT_EQ(s.editor.loadedTexts, 1);
    EXPECT_EQ(s.editor.documentUtf8(), large);
    EXPECT_EQ(s.shell.text.textFormat.lineEnd, LineEnd::CrLf);
    EXPECT_EQ(s.shell.appState.currentFile, largePath);
    // The progress gauge must be gone once the job has ended.
    EXPECT_FALSE(s.shell.statusBar.gaugeVisible);
    // Unchanged, it is its own file: the version copy can be the file itself.
    EXPECT_EQ(s.shell.text.unchangedSource(), largePath);

    // A large single-byte text is decoded whole, as a small one is.
    QByteArray cp1251 = QByteArray(kStreamedTextFrom, 'a');
    cp1251 += "\n\xcf\xf0\xe8\xe2\xe5\xf2";
    const QString cpPath = s.file(QStringLiteral("cp.txt"), cp1251);
    ASSERT_TRUE(s.shell.openDocument(cpPath, OpenRoute::Selected));
    // The count is still the one from the large UTF-8 file, so this text came in by the other way.
    EXPECT_EQ(s.editor.loadedTexts, 1);
    EXPECT_EQ(s.shell.text.textFormat.encoding, "windows-1251");
    EXPECT_TRUE(s.editor.contents.endsWith(QStringLiteral("\nПривет")));
}

TEST(TextOpen, AStoppedOpenLeavesTheDocumentAsItWas) {
    Sandbox box;
    box.writeDefaultData();
    // The parts are put together by hand here so that the app can be one that stops its jobs.
    // Later objects take references to earlier ones, so the order of these declarations matters.
    RecordingApp app;
    FakeTextEditor editor;
    TextDocument text(app);
    text.setEditor(&editor);
    editor.contents = QStringLiteral("kept");
    TablePage table(app);
    Navigation navigation(app);
    VersionKeeper versions(app, text, table);
    HexDocument hex(app);
    DocumentFiles files(app, text, table, navigation, versions, hex);
    // loadByType chooses among the kinds that were added; the text kind is the one this file
    // needs.
    files.addKind(std::make_unique<TextKind>(app, text));
    const QString path = box.path(QStringLiteral("large.txt"));
    // A file of exactly kStreamedTextFrom bytes is already read as a job, so the threshold itself
    // counts as large.
    writeBytes(path, QByteArray(kStreamedTextFrom, 'x'));
    app.stopJobs = true;
    const Status s = files.loadByType(path);
    ASSERT_FALSE(s);
    // A stop comes back as a failed status with its own message, so the caller can tell that
    // nothing was opened.
    EXPECT_TRUE(s.message().contains(QStringLiteral("was stopped"))) << s.message().toStdString();
    EXPECT_EQ(editor.contents, QStringLiteral("kept"));
    EXPECT_EQ(editor.loadedTexts, 0);
    // This proves that the open really went through a job; without it, the checks above could pass
    // for another reason. The job's title has the file's name without its folder.
    EXPECT_TRUE(app.calls.contains(QStringLiteral("job Opening large.txt")));
}

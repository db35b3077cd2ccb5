// The program's own files are refused by their size before they are read and by a
// line over the limit as soon as it has been read, without holding the file.
#include "core/CommandFile.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"
#include "files/DocumentRead.h"
#include "mosa/MosaFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Kilobytes of a /proc/self/status field.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // For a line such as "VmRSS:    5120 kB" the text after the field is trimmed and its first
        // word, 5120, is returned.
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    // Reached when the field is not there; a file that cannot be opened gives the same -1.
    return -1;
}

// How far the resident memory rose above where it was while `work` ran, in MB:
// the peak mark is reset first, so earlier work does not count.
qint64 peakGrowthMb(const std::function<void()>& work) {
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs makes Linux set the peak resident size back to the present one.
    EXPECT_TRUE(reset.open(QIODevice::WriteOnly) && reset.write("5") == 1) << "cannot reset the peak mark";
    // QFile buffers the write, so the reset reaches the kernel with this close at the latest; it
    // has to come before the first measurement.
    reset.close();
    const qint64 before = statusKb("VmRSS:");
    work();
    // Peak minus start, from kilobytes to whole megabytes: a rise from 10240 to 30720 gives 20.
    // Memory that `work` has freed again still counts.
    return (statusKb("VmHWM:") - before) / 1024;
}

// Writes `head`, then `fill` bytes of `filler`, then `tail`, a piece at a time.
void writeFile(const QString& path, const QByteArray& head, qint64 fill, char filler,
               const QByteArray& tail) {
    QFile f(path);
    // A failing ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head);
    // Large files are made from this one piece of 1 MB, and the last write is cut to what is left:
    // 2.5 MB go out as 1, 1 and 0.5.
    const QByteArray piece(1 << 20, filler);
    for (qint64 left = fill; left > 0; left -= piece.size())
        f.write(piece.constData(), std::min<qint64>(left, piece.size()));
    f.write(tail);
}

QString tableWithCell(const QTemporaryDir& dir, const char* name, qint64 cellBytes) {
    const QString path = dir.filePath(QLatin1String(name));
    writeFile(path, "2\r\n2\r\nongrid\r\n", cellBytes, 'a', "\r\n\r\n64\r\n24\r\n");
    return path;
}

}  // namespace

TEST(BoundedRead, OversizedTablesAreRefusedWithoutBeingHeld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Never written: the file system holds no data for it, the reader would.
    const QString sparse = dir.filePath(QStringLiteral("sparse.mosa"));
    {
        QFile f(sparse);
        // One byte over the limit, so the size alone must lead to the refusal.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(mosafile::kMaxFileBytes + 1));
    }
    // A table whose first cell is one line of 32 MB, within the file limit.
    const QString oneLine = tableWithCell(dir, "oneline.mosa", 32 << 20);
    // Both ways to open a table are held to the same limits, messages and memory.
    const std::pair<const char*, std::function<Status(const QString&)>> readers[] = {
        {"for the view",
         [](const QString& p) { return readDocumentForView(p, FunctionTexts(), false).status(); }},
        {"as a table", [](const QString& p) { return OpenMosaFile(p, FunctionTexts(), nullptr).status(); }},
    };
    const std::pair<QString, const char*> cases[] = {
        {sparse, "larger than 64 MB"},
        {oneLine, "line 4 is longer than 1 MB"},
    };
    for (const auto& [name, read] : readers) {
        for (const auto& [path, why] : cases) {
            Status s = Status::success();
            // Only the read is measured; the result leaves the lambda through `s`.
            const qint64 growth = peakGrowthMb([&] { s = read(path); });
            ASSERT_FALSE(s) << name << " " << why;
            EXPECT_TRUE(s.message().contains(path) && s.message().contains(QLatin1String(why)))
                << name << ": " << s.message().toStdString();
            // The long line alone has 32 MB, so a reader that held it before refusing would go
            // well past 8.
            EXPECT_LT(growth, 8) << name << " " << why;
        }
    }
    // A line of the limit is still a table.
    const QString longest = tableWithCell(dir, "longest.mosa", mosafile::kMaxLineBytes);
    Result<DocumentRead> read = readDocumentForView(longest, FunctionTexts(), false);
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_TRUE(read->table);
    // The text is plain ASCII, one byte a character, so the number of characters equals the limit
    // in bytes.
    EXPECT_EQ(read->table->document.cellTextView({1, 1}).size(), mosafile::kMaxLineBytes);
}

TEST(BoundedRead, ALineOverTheLimitIsRefusedByItsNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 kPiece = 1 << 20;  // how much the reader reads at a time
    const QByteArray shortLines =
        QByteArray("ab\r\n").repeated(kPiece / 4 - 1);  // ends 4 bytes before a piece
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 limit;
        qint64 refusedLine;  // 0: read
    };
    // The limit counts a line without its end: with 4, "abcd" passes and "abcde" is refused. LF,
    // CR LF and a lone CR each end one line, also in a mixed file, and an unended last line is
    // measured too.
    const Case cases[] = {
        {"within", "abc\r\nabcd\nabc\r", 4, 0},
        {"after LF", "abc\nabcde\n", 4, 2},
        {"after a lone CR", "a\ra\rabcde", 4, 3},
        {"CR LF is one end", "a\r\n\r\nabcde\r\n", 4, 3},
        {"last line without an end", "abcd\r\nabcde", 4, 2},
        {"across two pieces", shortLines + QByteArray(10, 'x') + "\r\n", 8, kPiece / 4},
        {"lone CRs across two pieces", QByteArray("abc\r").repeated(kPiece / 2), 8, 0},
        {"a long line after lone CRs", QByteArray("ab\r").repeated(10) + QByteArray(9, 'x'), 8, 11},
        {"exactly at the limit", QByteArray("ab\n") + QByteArray(8, 'x') + "\r" + QByteArray(8, 'y'), 8, 0},
        {"no limit", QByteArray(100, 'x'), 0, 0},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        writeFile(path, c.bytes, 0, 0, {});
        const Result<QByteArray> read = readWholeFile(path, kMaxOwnFileBytes, c.limit);
        // The check on bytes in memory must agree with the reader. A limit of 0 means none to
        // readWholeFile, so the size limit for own files takes its place here.
        EXPECT_EQ(firstOverlongLine(c.bytes, c.limit > 0 ? c.limit : kMaxOwnFileBytes), c.refusedLine)
            << c.name;
        if (c.refusedLine == 0) {
            ASSERT_TRUE(read) << c.name << ": " << read.message().toStdString();
            // Reading changes nothing: the mixed line ends come back as they were written.
            EXPECT_EQ(read.value(), c.bytes) << c.name;
            continue;
        }
        ASSERT_FALSE(read) << c.name;
        EXPECT_TRUE(read.message().contains(path) &&
                    read.message().contains(
                        QStringLiteral("line %1 is longer than %2 bytes").arg(c.refusedLine).arg(c.limit)))
            << c.name << ": " << read.message().toStdString();
    }
}

TEST(BoundedRead, LoadMosaStopsAtALineOverTheLimit) {
    // One byte over the limit; the cases place it as a cell's text, after a "!" on the next line,
    // and behind the sizes.
    const QByteArray line(mosafile::kMaxLineBytes + 1, 'x');
    const std::pair<const char*, QByteArray> cases[] = {
        {"f: line 4: the line is longer than 1 MB", "2\r\n2\r\nongrid\r\n" + line + "\r\n\r\n64\r\n24\r\n"},
        {"f: line 5: the line is longer than 1 MB", "2\r\n2\r\nongrid\r\na\r\n!" + line + "\r\n64\r\n24\r\n"},
        // Past the sizes the table is complete: the long property is refused all the same.
        {"f: line 8: the line is longer than 1 MB",
         "2\r\n2\r\nongrid\r\na\r\n\r\n64\r\n24\r\n" + line + "\r\n"},
    };
    for (const auto& [expected, bytes] : cases) {
        // The bytes come from memory. "f" is just the name that the messages begin with.
        const Result<mosafile::Loaded> loaded = LoadMosa(bytes, QStringLiteral("f"));
        ASSERT_FALSE(loaded) << expected;
        EXPECT_TRUE(loaded.message().startsWith(QLatin1String(expected))) << loaded.message().toStdString();
    }
}

TEST(BoundedRead, ATableThatCouldNotBeOpenedAgainIsNotSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.mosa"));
    // Known content, to show afterwards that the refused save did not touch the file.
    writeFile(path, "old", 0, 0, {});
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 3));
    // One character too many. The refusal must come while saving, because LoadMosa would turn such
    // a line down and the table could not be opened again.
    doc.setCellText({2, 1}, QString(mosafile::kMaxLineBytes + 1, u'x'));
    const QDate date(2026, 1, 2);
    const Status saved = SaveMosaFile(doc, path, date);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.message().contains(QLatin1String("the text of cell 2,1 is longer than 1 MB")))
        << saved.message().toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old bytes are still there, so the check came before the file was replaced.
    EXPECT_EQ(f.readAll(), "old");
    // A line of the limit is written and reads back.
    doc.setCellText({2, 1}, QString(mosafile::kMaxLineBytes, u'x'));
    // The same document can be saved once the cell is shortened by one character; the refusal left
    // nothing behind that blocks it.
    ASSERT_TRUE(SaveMosaFile(doc, path, date));
    const Result<mosafile::Loaded> back = LoadMosaFile(path);
    ASSERT_TRUE(back) << back.message().toStdString();
    EXPECT_EQ(back->document.cellTextView({2, 1}).size(), mosafile::kMaxLineBytes);
}

TEST(BoundedRead, OwnListsAreRefusedBySizeAndByLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sparse = dir.filePath(QStringLiteral("lastfiles_full.vorn"));
    {
        QFile f(sparse);
        // Again a single byte over the limit, with a size but no written data.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(kMaxOwnListBytes + 1));
    }
    const QString longLine = dir.filePath(QStringLiteral("menu.vorn"));
    writeFile(longLine, "Menu\r\nItem:=", kMaxOwnListLineBytes, 'x', "\r\n");
    const std::pair<QString, const char*> cases[] = {
        {sparse, "larger than 16 MB"},
        {longLine, "line 2 is longer than 64 KB"},
    };
    for (const auto& [path, why] : cases) {
        const Result<commandfile::Parsed> parsed =
            commandfile::ReadCommandFile(path, commandfile::ValueSet::Menu, 1000, 10);
        ASSERT_FALSE(parsed) << why;
        // The message must hold both the path and the reason, so that the user can tell which of
        // the program's lists was refused.
        EXPECT_TRUE(parsed.message().contains(path) && parsed.message().contains(QLatin1String(why)))
            << parsed.message().toStdString();
    }
}

TEST(BoundedRead, OwnLinesSplitFromBytesAsFromTheWholeText) {
    const QByteArray cases[] = {
        "",
        "one",
        "a\r\nb\nc\rd\r\n",
        "\r\n\r\n",
        "\xEF\xBB\xBFHistory\r\n\xD0\x94\xD0\xB0\r\n",  // UTF-8 with its mark
        "\xEF\xBB\xBF\xEF\xBB\xBFtwo marks\r\n",        // the second mark is text
        "\xEF\xBB\xBF\xC4\xE0\r\n",                     // a mark on Windows-1251 bytes stays text
        "\xC4\xE0\r\n\xCD\xE5\xF2",                     // Windows-1251
    };
    for (const QByteArray& bytes : cases) {
        // Decoding the whole text and then splitting it is the yardstick. splitOwnFile works from
        // the bytes and must give the same lines, including for empty input, blank lines and a
        // last line without an end.
        const OwnText whole = decodeOwnFile(bytes);
        const OwnLines lines = splitOwnFile(bytes);
        EXPECT_EQ(lines.lines, splitLines(whole.text)) << bytes.toStdString();
        // Equal lines are not enough: plain ASCII reads the same in both encodings, so the
        // detected encoding is compared as well.
        EXPECT_EQ(lines.encoding, whole.encoding) << bytes.toStdString();
    }
}

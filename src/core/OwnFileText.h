#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's own files (settings, history, command files, table documents, the
// hand-off file) are read as UTF-8 when their bytes are valid UTF-8 and as
// Windows-1251 otherwise, and written with CR LF in Windows-1251 when every
// character has a form there, in UTF-8 when not: no character is ever lost.
enum class OwnEncoding { Cp1251, Utf8 };

struct OwnText {
    QString text;
    OwnEncoding encoding = OwnEncoding::Cp1251;
};

bool isValidUtf8(QByteArrayView bytes);

OwnText decodeOwnFile(QByteArrayView bytes);
// `preferred` is the encoding the file was read in: a UTF-8 file stays UTF-8, a
// Windows-1251 file stays so while its characters allow.
QByteArray encodeOwnFile(const QString& text, OwnEncoding preferred = OwnEncoding::Cp1251,
                         OwnEncoding* used = nullptr);

// Splits on CR LF, LF or a lone CR. A final line break does not start another line.
QStringList splitLines(const QString& text);
// Every line followed by CR LF, as the program always wrote its lists.
QString joinLinesCrLf(const QStringList& lines);

// Builds a file line by line in its final bytes, each line followed by CR LF:
// Windows-1251 while every character fits, switching the whole file to UTF-8 at the
// first one that does not. Large files never exist twice as text in memory.
class OwnLineWriter {
public:
    explicit OwnLineWriter(OwnEncoding preferred = OwnEncoding::Cp1251) : encoding_(preferred) {}
    // A whole line.
    OwnLineWriter& operator<<(QStringView line) {
        append(line);
        endLine();
        return *this;
    }
    // Part of a line, for lines built from pieces.
    void append(QStringView text);
    void endLine();
    OwnEncoding encoding() const { return encoding_; }
    QByteArray take();

private:
    void reserveFor(qsizetype moreBytes);

    QByteArray bytes_;
    OwnEncoding encoding_;
    char16_t pendingHigh_ = 0;  // the first half of a pair split between two pieces
};

struct OwnLines {
    QStringList lines;
    OwnEncoding encoding = OwnEncoding::Cp1251;
};

// The lists read by readOwnLines (history, favorites, command files, the hand-off
// file) hold a path and a few words a line: a path is at most 4 KB, 8 KB with its
// quotes doubled, and no list keeps more than a thousand lines. Larger files or
// lines are damage, refused before they cost memory.
inline constexpr qint64 kMaxOwnListBytes = qint64(16) * 1024 * 1024;
inline constexpr qint64 kMaxOwnListLineBytes = qint64(64) * 1024;

// The lines of such a file's bytes, as decodeOwnFile and splitLines would give
// them, without the whole text in memory once more.
OwnLines splitOwnFile(QByteArrayView bytes);
// Refuses a file over kMaxOwnListBytes by its size, and one with a line over
// kMaxOwnListLineBytes as soon as that line has been read.
Result<OwnLines> readOwnLines(const QString& path);
Status writeOwnLines(const QString& path, const QStringList& lines,
                     OwnEncoding preferred = OwnEncoding::Cp1251);

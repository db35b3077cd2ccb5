#pragma once

#include "core/OwnFileText.h"
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One of the program's own line files (settings, the hand-off file, the launcher's
// files), changed line by line. A write keeps what it did not change: the other
// lines, each line's own end (CR LF, LF or CR), a missing end after the last line,
// the UTF-8 byte-order mark and the encoding, as far as the new text allows (a
// character Windows-1251 lacks turns the file into UTF-8, as everywhere). Lines
// that are added take the file's first line end; a new file gets CR LF.
class LineFile {
public:
    // Settings-type files are small; anything beyond these is refused before it is
    // read, so a damaged or hostile file costs neither time nor memory.
    static constexpr qint64 kMaxBytes = qint64(4) * 1024 * 1024;
    static constexpr qsizetype kMaxLineChars = 64 * 1024;

    LineFile() = default;  // empty, CR LF, Windows-1251 while it fits
    static LineFile fromBytes(QByteArrayView bytes);
    // Refuses, with a message naming the file and the reason, what cannot be read,
    // what is not a regular file, a file over kMaxBytes and a line over kMaxLineChars.
    static Result<LineFile> read(const QString& path);

    const QStringList& lines() const { return lines_; }
    qsizetype size() const { return lines_.size(); }
    OwnEncoding encoding() const { return encoding_; }
    bool hasByteOrderMark() const { return bom_; }

    // Line breaks inside `text` would split the line on the next read; they are
    // refused here rather than written.
    Status setLine(qsizetype index, const QString& text);
    Status insertLine(qsizetype index, const QString& text);
    Status appendLine(const QString& text) { return insertLine(size(), text); }

    QByteArray toBytes() const;
    Status write(const QString& path) const;

private:
    enum class End : quint8 { None, CrLf, Lf, Cr };

    QStringList lines_;
    QList<End> ends_;
    End newEnd_ = End::CrLf;
    bool bom_ = false;
    OwnEncoding encoding_ = OwnEncoding::Cp1251;
};

// True when `text` can stand on one line of such a file.
bool fitsOnOneLine(QStringView text);

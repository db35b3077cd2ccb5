#pragma once

#include "core/JobControl.h"
#include "core/LongLines.h"
#include "core/TextFileFormat.h"
#include "core/TextLoader.h"

#include <QDateTime>
#include <QString>

// From this size on a text file is read piece by piece on another thread while
// the window shows how far it has come.
inline constexpr qint64 kStreamedTextFrom = qint64(8) * 1024 * 1024;

// How reading a file straight into the editor ended.
enum class StreamEnd {
    Done,     // the whole file is in the loader
    NotUtf8,  // the file is not UTF-8 (or is, in a way the editor would not save back): read it whole and decode it
    Stopped,  // the user stopped it
    Failed,   // it cannot be opened as text; `message` says why
};

struct StreamedText {
    StreamEnd end = StreamEnd::Failed;
    QString message;
    TextFormat format;
    LongLines longLines = LongLines::None;
    // The file as it was before it was read; size -1 when it changed meanwhile.
    qint64 fileSize = -1;
    QDateTime fileModified;
};

// Reads the UTF-8 text file `path` (at most `maxBytes`) into `into` a piece at a
// time, checking each piece as it passes: valid UTF-8 (an optional mark at the
// start is taken off), no NUL characters, the line-end style of its first line
// break and the length of its longest line. Runs on any thread; `control` gets
// the bytes read and is asked between pieces whether to stop.
StreamedText streamUtf8File(const QString& path, qint64 maxBytes, TextLoader& into, JobControl& control,
                            qsizetype pieceBytes = qsizetype(4) * 1024 * 1024);

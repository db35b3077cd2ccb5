#pragma once

#include <QDateTime>

#include "core/LongLines.h"
#include "core/Result.h"
#include "core/TextFileFormat.h"
#include "core/TextLoader.h"
#include "inieditor/IniTable.h"
#include "mosa/CellFunctions.h"
#include "mosa/MosaFile.h"

#include <QString>

#include <any>
#include <memory>
#include <optional>

// A document read from disk and checked, not shown yet. Opening reads first and
// changes what is on screen only when the whole read succeeded, so a file that
// cannot be opened leaves the open document, its name and its state as they were.
struct DocumentRead {
    QString path;
    DecodedText text;                      // the file as the text editor shows it
    // Instead of the text (only its format is set then): a large text read
    // straight into the editor's loader, shown in one step.
    std::unique_ptr<TextLoader> loaded;
    std::optional<mosafile::Loaded> table;  // set for a table document
    std::optional<initable::Loaded> ini;    // set for an INI or INF file shown as a table
    QString notice;                        // said once the document is shown
    QString functionError;                 // a table's functions that could not be read
    bool oldTableFormat = false;           // a table without the "Mosa" head line
    LongLines longLines = LongLines::None;  // how the editor can show the text's longest line
    // A table's bytes, not yet decoded for the text editor: that happens only when
    // the table is shown as text (`text` is empty then).
    QByteArray undecoded;
    // The file as it was before it was read: a later look that finds it so
    // still knows the file holds exactly these bytes.
    qint64 fileSize = -1;
    QDateTime fileModified;
    // Set when the file is not for the text editor (binary, or too large): it is
    // shown in hex mode instead, and this says why. Nothing else is read then.
    QString hexReason;
    // What a kind reads besides the fields above (a Kiva document's properties, a
    // picture): set by that kind's read, taken by its show.
    std::any content;
};

// A table is the program's own file: UTF-8 when its bytes are valid UTF-8,
// Windows-1251 otherwise, as the table reader takes it. Its text is read the same
// way, so that the text mode shows the letters the table holds; a guess from a
// sample of mostly digits and Latin words would often take another code page.
DecodedText decodeTableText(const QByteArray& bytes);

// Why `path` was refused: it holds NUL characters.
QString notTextMessage(const QString& path);

// The largest file the text editor takes.
inline constexpr qint64 kMaxTextFileBytes = qint64(512) * 1024 * 1024;

// Reads a file as a text document. Files that are not text are refused: the
// text editor would cut them at the first NUL and a save would destroy them.
// With `forEditor` a UTF-8 file is kept as its bytes (decodeForEditor).
Result<DocumentRead> readTextDocument(const QString& path, bool forEditor = false);

// How much of a file's start is looked at for NUL bytes.
inline constexpr qint64 kBinarySniffBytes = 64 * 1024;

// Why `path` goes to hex mode rather than the text editor: NUL bytes in its start
// (and no UTF-16 or UTF-32 mark), or more bytes than the text editor takes.
// Empty for a text, and for a file that cannot be read (its read says why).
QString hexReasonFor(const QString& path);

// Reads `path` for the view its extension asks for: ".mosa" as a table (unless
// `keepTextTables` and its fourth line is "Text"), everything else as text, or
// for hex mode (`hexReason`) when the text editor cannot hold it.
Result<DocumentRead> readDocumentForView(const QString& path, const FunctionTexts& texts, bool keepTextTables);

#pragma once

#include "core/AtomicWrite.h"
#include "core/OwnFileText.h"
#include "core/Result.h"
#include "mosa/CellFunctions.h"
#include "mosa/MosaDocument.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The .mosa file: counts, grid word, every cell text and style string column by
// column, the column widths, the row heights and up to seven property lines,
// each line ended by CR LF.
namespace mosafile {

// A table at full capacity (500 x 1000 cells of ordinary text, styles and some
// functions) takes about 12 MB; 64 MB leaves room for long texts in every cell.
// One line holds one cell's text, style string or function, a count, a size or a
// property. A cell's text is drawn as a single line (a cell is at most 100000
// pixels wide: some 50000 characters, 200 KB even as 4-byte UTF-8) and a function
// names at most a path, so 1 MB a line is far above both. Anything larger is
// damage or not a table, and is refused before it costs time or memory.
inline constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
inline constexpr qint64 kMaxLineBytes = qint64(1024) * 1024;
inline constexpr int kMaxTrackSize = 100000;  // pixels; keeps every page size within range

struct Loaded {
    MosaDocument document;
    OwnEncoding encoding = OwnEncoding::Cp1251;
};

}  // namespace mosafile

// Reads a table document from the file's bytes into a new document, so that a
// file that cannot be read leaves whatever the caller holds untouched. The
// message names the file, the line and what was wrong; a line over kMaxLineBytes
// stops the reading there.
Result<mosafile::Loaded> LoadMosa(const QByteArray& bytes, const QString& fileName);
// The file is refused by its size before it is read and by its first line over
// kMaxLineBytes as soon as that line has been read.
Result<mosafile::Loaded> LoadMosaFile(const QString& path);
// The file's bytes within those limits.
Result<QByteArray> readMosaBytes(const QString& path);

// LoadMosa, then the cell functions and the types of data, and the layout. A
// function that cannot be read leaves the document loaded; its message comes back
// in `functionError`.
Result<mosafile::Loaded> OpenMosaFile(const QString& path, const FunctionTexts& texts, QString* functionError);
// The same from the file's bytes, already read; `fileName` names it in messages.
Result<mosafile::Loaded> OpenMosaBytes(const QByteArray& bytes, const QString& fileName, const FunctionTexts& texts,
                                       QString* functionError);

// The document as file bytes; property 4 becomes the save date ("ddmmyy").
QByteArray SaveMosa(MosaDocument& doc, const QDate& saveDate, OwnEncoding preferred = OwnEncoding::Cp1251);
Status SaveMosaFile(MosaDocument& doc, const QString& path, const QDate& saveDate,
                    OwnEncoding preferred = OwnEncoding::Cp1251);
// The same through writeFile's options, telling whether the file was written in place.
// A document whose file would be over the reading limits is not written: the
// file could not be opened again.
Result<WriteOutcome> SaveMosaFile(MosaDocument& doc, const QString& path, const QDate& saveDate,
                                  OwnEncoding preferred, const WriteOptions& options);

// The grid stores as file bytes: the grid texts (values a function produced are
// left out), the style strings, the sizes, and no property lines.
QByteArray SaveMosaFromGrid(const MosaDocument& doc, OwnEncoding preferred = OwnEncoding::Cp1251);

// The save date as the file writes it.
QString mosaSaveDate(const QDate& date);

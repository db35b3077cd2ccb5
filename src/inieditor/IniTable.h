#pragma once

#include "core/Result.h"
#include "core/TextFileFormat.h"
#include "mosa/MosaDocument.h"

#include <QString>

#include <vector>

// An INI or INF file as a table: one row per line, the section in column 2, the
// parameter in column 3 and its value in column 4. Lines the table cannot show
// (blank lines, lines without "=", odd spacing) and the file's own encoding and
// line ends are kept beside the table, so that the file comes back byte for byte
// when it is saved unchanged and an edit rewrites only the lines it touches.
namespace initable {

inline constexpr int kHeaderRow = 2;
inline constexpr int kFirstRow = 4;  // line 0 of the file
inline constexpr int kSectionColumn = 2;
inline constexpr int kParameterColumn = 3;
inline constexpr int kValueColumn = 4;
inline constexpr int kCommandsColumn = 5;
// The rows from kFirstRow to the table's last data row.
inline constexpr int kMaxLines = MosaDocument::kMaxDataRows - kFirstRow + 1;

// What one row of the table stood for in the file: its text, written back as it
// is while the row's cells are still the ones recorded here.
struct SourceRow {
    QString text;  // the row's line(s), line ends included; empty for a row that had none
    QString section, parameter, value;
    // The blanks the line has before and after its "=", kept for a value typed anew.
    QString blanksBeforeEquals, blanksAfterEquals;
    friend bool operator==(const SourceRow&, const SourceRow&) = default;
};

// What a save needs beyond the cells to write the file as it was.
struct Source {
    // The file's encoding, byte-order mark and line end (for lines written anew).
    // A table that never was a file is written as Windows-1251 with CR LF.
    TextFormat format{"windows-1251", false, LineEnd::CrLf};
    std::vector<SourceRow> rows;  // rows[i] is the table's row kFirstRow + i
};

struct Loaded {
    MosaDocument document;
    Source source;
    int lineCount = 0;
};

// The table of a file's decoded text. A text of more lines than the table holds
// is refused with a message naming the limit: nothing of it may be cut off.
Result<Loaded> loadIni(const DecodedText& text);

// The table's layout for `lineCount` lines: headers, styles, column widths and the
// size; no line content.
MosaDocument iniLayout(int lineCount);

struct Written {
    QString text;   // the whole file
    Source source;  // what the file holds once `text` is in it
};
// The file's text from the table: unchanged rows as they were read, changed rows
// from their cells.
Written writeIni(const MosaDocument& doc, const Source& source);

// The encoded file. When the file's code page cannot hold a new character the
// whole file becomes UTF-8 (the result says so) rather than lose it.
struct Encoded {
    EncodedText encoded;
    Source source;  // with the format actually written
};
Encoded encodeIni(const MosaDocument& doc, const Source& source);

}  // namespace initable

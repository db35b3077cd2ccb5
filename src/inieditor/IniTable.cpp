#include "inieditor/IniTable.h"

#include "mosa/StyleSlots.h"

#include <algorithm>

namespace initable {

namespace {

constexpr int kColumnCount = 6;  // column 5, the commands column, has to exist
constexpr int kSpareRows = 1;    // one empty row below the last line, room for a new one
// Narrow enough that the four headings show whole beside the row numbers in a window
// of 800 pixels: wider columns put "Commands" and the button below it past the page's
// right edge in the default 1000-pixel window. Longer values spill into the commands
// column, which holds nothing but the button in its first row.
constexpr int kSectionWidth = 150, kParameterWidth = 250, kValueWidth = 170, kCommandsWidth = 110;
const QString kSectionStyle = QStringLiteral("AC");  // red text
const QString kCommentStyle = QStringLiteral("AF");  // blue text

void setStyleString(MosaDocument& doc, CellRef cell, QStringView codes) {
    doc.setStyleSlots(cell, stylesFromString(codes));
}

// Comments start with ";" (Windows) or "#" (common in files made on Linux).
bool isCommentMark(QChar c) {
    return c == u';' || c == u'#';
}

QString lineEnd(LineEnd end) {
    switch (end) {
        case LineEnd::CrLf:
            return QStringLiteral("\r\n");
        case LineEnd::Cr:
            return QStringLiteral("\r");
        case LineEnd::Lf:
            break;
    }
    return QStringLiteral("\n");
}

bool endsWithBreak(QStringView text) {
    return text.endsWith(u'\n') || text.endsWith(u'\r');
}

// The lines of a text, each with its own line end (CR LF, LF or CR); the last has
// none when the file does not end with one.
std::vector<QStringView> linesWithEnds(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        if (text[i] == u'\n' || text[i] == u'\r') {
            lines.push_back(text.sliced(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.sliced(start));
    return lines;
}

QStringView withoutEnd(QStringView line) {
    while (!line.isEmpty() && (line.back() == u'\n' || line.back() == u'\r')) line.chop(1);
    return line;
}

// Puts one line into row `row`. Nothing is trimmed: blanks stay where they are.
void putLine(MosaDocument& doc, int row, QStringView line) {
    if (line.isEmpty()) return;
    if (isCommentMark(line.front())) {
        doc.setCellText({kSectionColumn, row}, line.first(1));
        for (int column = kSectionColumn; column <= kValueColumn; ++column)
            doc.setStyleSlot({column, row}, 1, kCommentStyle);
        const QStringView rest = line.sliced(1);
        const qsizetype eq = rest.indexOf(u'=');
        doc.setCellText({kParameterColumn, row}, eq < 0 ? rest : rest.first(eq));
        if (eq >= 0) doc.setCellText({kValueColumn, row}, rest.sliced(eq + 1));
    } else if (line.front() == u'[') {
        // The name runs to the closing bracket; a line without one keeps all of it.
        const QStringView rest = line.sliced(1);
        const qsizetype close = rest.lastIndexOf(u']');
        doc.setCellText({kSectionColumn, row}, close < 0 ? rest : rest.first(close));
        doc.setStyleSlot({kSectionColumn, row}, 1, kSectionStyle);
    } else if (const qsizetype eq = line.indexOf(u'='); eq >= 0) {
        doc.setCellText({kParameterColumn, row}, line.first(eq));
        doc.setCellText({kValueColumn, row}, line.sliced(eq + 1));
    }
}

struct RowCells {
    QStringView section, parameter, value;
    bool operator==(const RowCells&) const = default;
};

RowCells cellsOf(const MosaDocument& doc, int row) {
    return {doc.cellTextView({kSectionColumn, row}), doc.cellTextView({kParameterColumn, row}),
            doc.cellTextView({kValueColumn, row})};
}

qsizetype leadingBlanks(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && (text[n] == u' ' || text[n] == u'\t')) ++n;
    return n;
}

qsizetype trailingBlanks(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && (text[text.size() - 1 - n] == u' ' || text[text.size() - 1 - n] == u'\t')) ++n;
    return n;
}

// A value typed over in the cell editor replaces the cell's whole text, blanks
// included, so "name = Alpha" would come back as "name =Beta". The blanks the line
// had around its "=" are the file's layout, not part of the value: a new parameter
// or value without blanks of its own gets the line's old ones back.
struct SpacedCells {
    QString parameter, value;
};
SpacedCells keepSpacing(QStringView parameter, QStringView value, const SourceRow& was) {
    SpacedCells out{parameter.toString(), value.toString()};
    if (!out.parameter.isEmpty() && trailingBlanks(out.parameter) == 0)
        out.parameter += was.blanksBeforeEquals;
    if (!out.value.isEmpty() && leadingBlanks(out.value) == 0) out.value.prepend(was.blanksAfterEquals);
    return out;
}

SourceRow sourceRow(QString text, QStringView section, QStringView parameter, QStringView value,
                    QStringView writtenParameter, QStringView writtenValue) {
    return {std::move(text),
            section.toString(),
            parameter.toString(),
            value.toString(),
            writtenParameter.right(trailingBlanks(writtenParameter)).toString(),
            writtenValue.left(leadingBlanks(writtenValue)).toString()};
}

// The lines of a row from its cells alone.
QString rowLines(const RowCells& cells, const QString& end) {
    QString out;
    if (!cells.section.isEmpty() && isCommentMark(cells.section.front())) {
        out += cells.section;
        out += cells.parameter;
        if (!cells.value.isEmpty()) {
            out += u'=';
            out += cells.value;
        }
        return out + end;
    }
    if (!cells.section.isEmpty()) out += u'[' + cells.section.toString() + u']' + end;
    if (!cells.parameter.isEmpty() || !cells.value.isEmpty())
        out += cells.parameter.toString() + u'=' + cells.value.toString() + end;
    return out;
}

}  // namespace

MosaDocument iniLayout(int lineCount) {
    MosaDocument doc;
    const int rows = std::min(kFirstRow + lineCount + kSpareRows, MosaDocument::kMaxDataRows + 1);
    (void)doc.resize(kColumnCount, rows);
    doc.gridWord = QStringLiteral("offgrid");
    doc.gridLabel = QString();
    doc.gridVertical = doc.gridHorizontal = false;
    doc.gridLineWidth = 0;
    const QString headers[] = {QStringLiteral("Section"), QStringLiteral("Parameter"),
                               QStringLiteral("Importance"), QStringLiteral("Commands")};
    const int widths[] = {kSectionWidth, kParameterWidth, kValueWidth, kCommandsWidth};
    for (int column = kSectionColumn; column <= kCommandsColumn; ++column) {
        doc.setColumnWidth(column, widths[column - kSectionColumn]);
        doc.setCellText({column, kHeaderRow}, headers[column - kSectionColumn]);
        // Green, centred, with a line below.
        setStyleString(doc, {column, kHeaderRow}, u"AD        ABAB");
    }
    doc.setCellText({kCommandsColumn, kFirstRow}, u"Turn all sections");
    setStyleString(doc, {kCommandsColumn, kFirstRow}, u"AF  AD");
    return doc;
}

Result<Loaded> loadIni(const DecodedText& text) {
    const std::vector<QStringView> lines = linesWithEnds(text.text);
    if (qsizetype(lines.size()) > kMaxLines) {
        return Result<Loaded>::failure(QStringLiteral("The file has %1 lines; the INI table holds at most %2")
                                           .arg(lines.size())
                                           .arg(kMaxLines));
    }
    Loaded loaded;
    loaded.lineCount = int(lines.size());
    loaded.document = iniLayout(loaded.lineCount);
    loaded.source.format = text.format;
    loaded.source.rows.reserve(lines.size());
    MosaDocument& doc = loaded.document;
    for (int i = 0; i < loaded.lineCount; ++i) {
        const int row = kFirstRow + i;
        putLine(doc, row, withoutEnd(lines[size_t(i)]));
        // The cells as the table holds them: the save compares against these.
        const RowCells cells = cellsOf(doc, row);
        loaded.source.rows.push_back(sourceRow(lines[size_t(i)].toString(), cells.section, cells.parameter,
                                               cells.value, cells.parameter, cells.value));
    }
    return loaded;
}

Written writeIni(const MosaDocument& doc, const Source& source) {
    Written out;
    out.source.format = source.format;
    const QString end = lineEnd(source.format.lineEnd);
    const SourceRow none;
    for (int row = kFirstRow; row < doc.rowCount(); ++row) {
        const size_t i = size_t(row - kFirstRow);
        const SourceRow& was = i < source.rows.size() ? source.rows[i] : none;
        const RowCells cells = cellsOf(doc, row);
        SourceRow now = was;
        if (cells != RowCells{was.section, was.parameter, was.value}) {
            const SpacedCells spaced = keepSpacing(cells.parameter, cells.value, was);
            QString piece = rowLines({cells.section, spaced.parameter, spaced.value}, end);
            // The file's last line had no line end: an edit of it keeps it so.
            if (!was.text.isEmpty() && !endsWithBreak(was.text) && piece.endsWith(end))
                piece.chop(end.size());
            now = sourceRow(std::move(piece), cells.section, cells.parameter, cells.value, spaced.parameter,
                            spaced.value);
        }
        const QString& piece = now.text;
        // A line that was last without a line end gets one when another follows it.
        if (!piece.isEmpty() && !out.text.isEmpty() && !endsWithBreak(out.text)) {
            out.text += end;
            for (auto it = out.source.rows.rbegin(); it != out.source.rows.rend(); ++it) {
                if (!it->text.isEmpty()) {
                    it->text += end;
                    break;
                }
            }
        }
        out.text += piece;
        out.source.rows.push_back(std::move(now));
    }
    // Empty rows at the end stand for nothing.
    while (!out.source.rows.empty() && out.source.rows.back().text.isEmpty() &&
           out.source.rows.back().section.isEmpty() && out.source.rows.back().parameter.isEmpty() &&
           out.source.rows.back().value.isEmpty())
        out.source.rows.pop_back();
    return out;
}

Encoded encodeIni(const MosaDocument& doc, const Source& source) {
    Written written = writeIni(doc, source);
    Encoded out;
    out.encoded = encodeTextDocument(written.text, source.format);
    out.source = std::move(written.source);
    out.source.format = out.encoded.format;
    return out;
}

}  // namespace initable

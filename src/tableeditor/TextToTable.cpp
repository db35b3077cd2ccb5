/*
 * Builds a new table from plain text, putting each line into its own cell down the first column,
 * and refuses a text with too many lines before any table is made.
 */
#include "tableeditor/TextToTable.h"

#include <QStringList>

Result<MosaDocument> textToTable(const QString& text, int columnWidth) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    // Three lines of text give rows = 5: row 0 is the band, row 1 stays empty, rows 2 to 4 take
    // the text.
    const qsizetype rows = lines.size() + 2;  // the header band and an empty first line
    if (rows - 1 > MosaDocument::kMaxDataRows) {
        return Result<MosaDocument>::failure(
            QStringLiteral("The text has %1 lines; a table holds %2 below its first line. Nothing was saved.")
                .arg(lines.size())
                .arg(MosaDocument::kMaxDataRows - 1));
    }
    MosaDocument doc;
    if (Status s = doc.resize(doc.columnCount(), int(rows)); !s) return s;
    doc.setColumnWidth(1, std::max(MosaDocument::kDefaultColumnWidth, columnWidth));
    for (int i = 0; i < lines.size(); ++i) doc.setCellText({1, 2 + i}, lines.at(i));
    doc.currentCell = {1, 2};
    return doc;
}

#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>

class QPagedPaintDevice;

// A table leaving the program: as an HTML page, as plain text, as pictures of its
// pages, as a PDF file.
namespace tableexport {

// What a cell shows on the page: its text, and after it what its function computed.
QString shownCellText(const MosaDocument& doc, CellRef cell);

// The HTML page, one entry per line: a table of R + 1 rows of C + 1 cells (counts
// with the header band), each cell with its width, alignment, background, font
// colour and size. Cell texts are escaped, so that "<" and "&" show as written.
// `progress` is told each finished row (0-based) when given.
QStringList ExportHtml(MosaDocument& doc, const std::function<void(int)>& progress = {});

// Row r of the table as line r - 1, its cells from left to right joined by five
// blanks; a row without text is an empty line.
QStringList ExportText(const MosaDocument& doc);

// Lines as file bytes, each ending in CR LF: Windows-1251 when every character has a
// form there, UTF-8 otherwise (with a byte-order mark when `markUtf8`, which
// browsers need to read an HTML page right).
QByteArray encodeLines(const QStringList& lines, bool markUtf8);

// The picture of page `printPage` (1-based) of the whole-page picture: page 1 is the
// whole picture, page n the picture from line (n - 1) * kPrintPageHeight up, the
// same size, white where the page has ended.
QImage PreparePagePicture(const QImage& pageBitmap, int printPage);

// The pages of the printed table: rectangles of the page, kPrintGuideX wide and
// kPrintPageHeight high (less where the page ends), down the page and then across
// when it is wider.
QList<QRect> pageRects(MosaDocument& doc);

// Draws the pages in `pages` of the laid-out `doc` on `device`, one sheet each,
// text kept as text: scaled so that a page's width fills the sheet, or, with
// `scale`, each page pixel taking that many device dots across and down. Fails
// when the device cannot be painted on.
Status paintPages(const MosaDocument& doc, QPagedPaintDevice& device, const QList<QRect>& pages,
                  std::optional<QSizeF> scale = std::nullopt);

// The whole table as a PDF file of A4 pages; nothing is written on failure.
Status writePdf(MosaDocument& doc, const QString& path, const QString& title);

}  // namespace tableexport

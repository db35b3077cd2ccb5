#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// A Zeb page: a header line and one record per line (a line, a text or a picture)
// placed on a white page. `lines[0]` holds the header's fields, every later line
// one record's fields; field 1 of the file is index 0 here.
struct ZebPage {
    QList<QStringList> lines;
};

namespace zeb {
inline constexpr int kPageWidth = 997;
inline constexpr int kPageHeight = 1408;
// The format's own limits; a file beyond them is refused rather than cut, so that
// a page is never shown with records silently missing.
inline constexpr int kMaxLines = 1000;
inline constexpr int kMaxFields = 500;
// A page description is a few kilobytes; anything this large is not one.
inline constexpr qsizetype kMaxBytes = qsizetype(4) * 1024 * 1024;
// A text record's font size is kept to what a page can show, in points.
inline constexpr int kMinFontPoints = 1;
inline constexpr int kMaxFontPoints = 500;

// Reads the picture of an "Image" record; `path` is already resolved. A failure's
// message is shown, and the page goes on with its later records.
using PictureSource = std::function<Result<QImage>(const QString& path)>;
// The pictures through the size-limited picture reader.
PictureSource filePictures();
}  // namespace zeb

// Splits a Zeb file into fields. The file is text in UTF-8 or Windows-1251, as the
// program's own files are.
Result<ZebPage> LoadZebPage(const QByteArray& bytes);
// The file at `path` read and split; a failure's message names the file.
Result<ZebPage> readZebFile(const QString& path);

// Draws the records in file order in black. A number field that is not an integer
// stops the drawing at that record with "'%s' is not a valid integer value"; what
// was drawn stays. A picture that cannot be read does not stop it: the later
// records are still drawn, and the failure says which picture was missing.
// Relative picture paths are taken from `baseDir`, the Zeb file's folder.
Status DrawZebPage(const ZebPage& page, QPainter& painter, const QString& baseDir);
Status DrawZebPage(const ZebPage& page, QPainter& painter, const QString& baseDir,
                   const zeb::PictureSource& pictures);

// The whole page, 997 x 1408 white pixels with the records drawn on it. When the
// page could not be drawn whole, `message` says why (the picture still holds what
// was drawn); it is emptied otherwise.
QImage renderZebPage(const ZebPage& page, const QString& baseDir, QString* message);
QImage renderZebPage(const ZebPage& page, const QString& baseDir, QString* message,
                     const zeb::PictureSource& pictures);

#pragma once

#include "mosa/CellFunctions.h"

#include <QImage>
#include <QString>

// "quillbox --convert IN OUT": converts a document without a display. Returns the
// process exit status; a failure writes one line naming the file and the problem
// to `error` and leaves OUT as it was.
// The whole page at 1:1, as the bitmap export writes it; a null picture (with the
// message in `error`) when the page is too large for one picture.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;
QImage renderPagePicture(MosaDocument& doc, QString* error);
// The page picture written to `path` as PNG or BMP (by `format`), atomically.
Status savePagePicture(MosaDocument& doc, const QString& path, const char* format);

// A table written in another form, by the extension `ext` of `path` (".html",
// ".htm", ".txt", ".bmp", ".png", ".pdf"), atomically; anything else is refused.
Status exportTable(MosaDocument& doc, const QString& path, const QString& ext);
bool isTableExportExtension(const QString& ext);

int runConversion(const QString& input, const QString& output, const FunctionTexts& texts, QString* error);

// The maker's texts of the "x" words, from options.ini [Maker].
class ProfileFile;
FunctionTexts readFunctionTexts(const ProfileFile& options);

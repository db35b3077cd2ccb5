#pragma once

#include "mosa/CellFunctions.h"

#include <QString>

// "quillbox --convert IN OUT": converts a document without a display. Returns the
// process exit status; a failure writes one line naming the file and the problem
// to `error` and leaves OUT as it was.
int runConversion(const QString& input, const QString& output, const FunctionTexts& texts, QString* error);

// The maker's texts of the "x" words, from options.ini [Maker].
class ProfileFile;
FunctionTexts readFunctionTexts(const ProfileFile& options);

#pragma once

#include "core/CommandFile.h"
#include "core/Result.h"

#include <QString>

namespace initable {

// The INI editor's description file in the program directory, read each time an
// INI or INF file opens as a table. The table does not depend on what it says,
// but a description that cannot be read stops the open with the reason.
inline constexpr int kDescriptionEntries = 99;
inline constexpr int kDescriptionFields = 10;
QString descriptionPath(const QString& programDir);
Result<commandfile::Parsed> ReadIniDescription(const QString& programDir);

}  // namespace initable

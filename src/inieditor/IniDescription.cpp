/*
 * Reads the INI editor's description from the program directory with the header's entry and field
 * numbers, and hands on the Result, failure included.
 */
#include "inieditor/IniDescription.h"

#include <QDir>

namespace initable {

QString descriptionPath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("inieditor.vorn"));
}

Result<commandfile::Parsed> ReadIniDescription(const QString& programDir) {
    return commandfile::ReadCommandFile(descriptionPath(programDir), commandfile::ValueSet::IniEditor,
                                        kDescriptionEntries, kDescriptionFields);
}

}  // namespace initable

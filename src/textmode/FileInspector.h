#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The File Inspector: the value chooser with the text editor as its target. It
// offers the editor's properties, then the values of the one chosen; the value is
// applied by EditorOptions::applyChoice under the property's word.
namespace fileinspector {

// The properties as the chooser lists them.
QStringList propertyLabels();
// The chooser's word of a property label ("textsize", "colortext", "colorfon",
// "fontstyle"); nothing for a label that is not one.
std::optional<QString> propertyWord(const QString& label);
// The values offered for a property word; empty for a word that is not one.
QStringList values(const QString& word);

}  // namespace fileinspector

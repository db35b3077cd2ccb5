#pragma once

#include "core/Result.h"
#include "textmode/TextFunctionMenu.h"
#include "textmode/TextFunctionsLists.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace textfn {

// What a function works on, taken from the editor and the settings.
struct TextFunctionInput {
    QString text;
    QString selection;  // empty when nothing is selected
    QString lineBreak = QStringLiteral("\n");
    QByteArray cipherKey;
    QString codePage;   // ConvertCodePage
    QString systemDir;  // `windowsDir`
    std::function<QStringList()> programs = [] { return QStringList(); };
    std::function<QStringList()> volumes = [] { return QStringList(); };
    std::function<QStringList()> fonts = [] { return QStringList(); };
    RandomBelow random;  // the password's source; empty for the system's own
};

// What replaces what: the whole text, the selection, or nothing (with a message
// when the text could not be taken).
struct TextFunctionOutput {
    enum Target { Nothing, WholeText, Selection } target = Nothing;
    QString text;
    QString error;
};

// Runs one function on the input. The picture cipher writes a file and is run by
// savePicture instead.
TextFunctionOutput runTextFunction(TextFunction function, const TextFunctionInput& in);

// The cipher key of the addition method, from its setting (default "mirthend"),
// as the Windows-1251 bytes it is added in.
QByteArray cipherKeyBytes(const QString& setting);

// The text drawn by the picture cipher into a BMP file at `path` (an existing file
// is replaced).
Status savePicture(const QString& text, int columns, const QString& path);

// The change between two texts as one replaced stretch: `removed` bytes from
// `start` of `before` give way to `inserted`. The ends are whole UTF-8 characters,
// so an editor can apply it in place and keep its caret and undo small.
struct ByteSplice {
    qsizetype start = 0;
    qsizetype removed = 0;
    QByteArray inserted;
};
ByteSplice spliceBetween(const QByteArray& before, const QByteArray& after);

}  // namespace textfn

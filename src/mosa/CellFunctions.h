#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QString>

// The fixed texts of the "x" words.
struct FunctionTexts {
    QString author = QStringLiteral("Ivo Brask");
    QString email;
    QString webPage;
    QString company = QStringLiteral("Company Norvane");
};

// Reads the function of every data cell, column by column. A value that is not an
// integer where one is needed stops the pass with "'%s' is not a valid integer
// value"; the cells read before it keep their results.
Status ReadFunctions(MosaDocument& doc, const FunctionTexts& texts);

// Reads the function of one cell after it was edited: every ")" records the action
// at once, a picture action is always re-recorded (and the pictures reloaded), and
// click actions become the cell's own action.
Status ReadCellFunction(MosaDocument& doc, CellRef cell, const FunctionTexts& texts);

// Reads the cell editor's text as a command: assignments to cells take effect,
// and "qbclose" or ":=mosa" ask the application to close. Nothing else is kept.
struct EditorFormulaResult {
    bool closeRequested = false;
    Status status = Status::success();
};
EditorFormulaResult ReadEditorFormula(MosaDocument& doc, const QString& text, const FunctionTexts& texts);

// Writes the display word of every cell's type of data (slot 8) into its grid text.
void ApplyDataTypes(MosaDocument& doc);

// The message a conversion to an integer fails with.
QString notAnIntegerMessage(const QString& text);

#pragma once

#include <QString>

// The additional functions that work on lines and characters of the text. Each
// takes the text (or the selection) and gives the text that replaces it.
namespace textfn {

// Cyrillic letters written with Latin ones: "Чай" becomes "CHaj", "Ёж" "YOzh".
QString transliterate(const QString& text);

// The lines in ascending order, case ignored, by the user's locale. A line break
// at the end stays at the end.
QString sortLines(const QString& text);
// The lines in reverse order; a line break at the end stays at the end.
QString mirrorLines(const QString& text);

// Upper or lower case by the user's locale (Cyrillic included).
QString toUpperCase(const QString& text);
QString toLowerCase(const QString& text);
// Without the blanks and control characters (line breaks too) at either end; the
// lines inside are left as they are.
QString trimmed(const QString& text);

}  // namespace textfn

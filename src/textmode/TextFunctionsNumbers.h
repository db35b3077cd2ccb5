#pragma once

#include "core/Result.h"

#include <QString>

// The number conversions of the additional functions. A text that is not a number
// of the kind asked for gives the conversion error naming it, and no value.
namespace textfn {

// "'%1' is not a valid integer value" for `text` (shortened when it is long).
QString notAnIntegerMessage(const QString& text);

// The text read as a hexadecimal 32-bit number, written in decimal: "ff" gives
// "255", "FFFFFFFF" gives "-1" (the bits read as a signed number). Blanks around
// the number are allowed; more than 32 bits is an error.
Result<QString> hexToDecimal(const QString& text);

// The text read as a decimal 32-bit number, written in Roman numerals: "1994" gives
// "MCMXCIV", "4000" "MMMM"; zero and negative numbers give an empty text.
Result<QString> decimalToRoman(const QString& text);
// A Roman numeral read back as a decimal number, for the way back: "MCMXCIV" gives
// "1994". Only numerals the way above writes are taken ("IIII" and "IC" are not).
Result<QString> romanToDecimal(const QString& text);
// Decimal to Roman, or Roman to decimal when the text is a Roman numeral.
Result<QString> romanInterpretation(const QString& text);

}  // namespace textfn

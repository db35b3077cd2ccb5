#pragma once

#include <QChar>

// How the character column shows a byte.
enum class HexTranslation { Ansi, Ascii, Dos8, Mac, Ebcdic };

// The letter a byte stands for in `translation` (Windows-1251, 7-bit ASCII,
// DOS Cyrillic CP866, Macintosh Cyrillic, EBCDIC CP037); a dot for a control
// byte or one the translation has no letter for.
QChar translatedByte(HexTranslation translation, unsigned char byte);

// The byte that shows as `ch` in `translation` (typing in the character column),
// or -1 when there is none.
int byteForLetter(HexTranslation translation, QChar ch);

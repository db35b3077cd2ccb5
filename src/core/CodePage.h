#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1251 through our own 256-entry table: every byte maps to exactly one
// character and back (0x98, which has no letter, is U+0098), so byte-wise text
// functions round-trip exactly, NUL and control bytes included.
namespace cp1251 {

char16_t toUnicode(unsigned char byte);
// The byte for a character, or -1 when Windows-1251 has none.
int fromUnicode(char16_t ch);

QString decode(QByteArrayView bytes);
// Characters without a Windows-1251 form become '?'; *lossless says whether any did.
QByteArray encode(QStringView text, bool* lossless = nullptr);
bool canEncode(QStringView text);

}  // namespace cp1251

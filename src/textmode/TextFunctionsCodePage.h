#pragma once

#include <QString>
#include <QStringList>

// The code-page conversions of the additional functions. They work byte by byte
// on the text's Windows-1251 form; characters that have none stay as they are.
namespace textfn {

// The names the code-page chooser offers, in its order.
QStringList codePageNames();

// Converts the text by the code page `name`: "RUSCII", "KOI8-U", "CP1251" and
// "ISO8859-5" read the text as that code page and give it in Windows-1251;
// "KOI8-R" turns Windows-1251 letters into KOI8-R, "Windows-1251" turns them back.
// False (and the text untouched) for a name that is none of these.
bool convertCodePage(const QString& name, QString& text);

// The KOI8-R byte for a Windows-1251 byte, and back. Only the 66 Russian letters
// move; the two bytes whose places Ё and ё take move to theirs, so that one
// conversion undoes the other for every text.
unsigned char koi8rFromCp1251(unsigned char byte);
unsigned char cp1251FromKoi8r(unsigned char byte);

}  // namespace textfn

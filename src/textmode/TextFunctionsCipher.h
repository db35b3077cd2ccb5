#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The two ciphers of the additional functions.
namespace textfn {

inline const QString kDefaultCipherKey = QStringLiteral("mirthend");

// The addition of the text and a key, byte by byte on the text's Windows-1251 form
// (characters without one stay as they are): text byte i gets key byte (i + 1) mod n
// added, or taken away when deciphering. Deciphering with the same key gives the
// text back exactly, control characters included. An empty key changes nothing.
void addKey(QString& text, const QByteArray& key);
void subtractKey(QString& text, const QByteArray& key);

// The characters that the picture cipher draws, 155 of them.
QString accsAlphabet();
// The colour value a character is drawn in: a small number, distinct for every
// character of the alphabet; -1 for a character outside it.
int accsColour(QChar c);
// The text drawn as a picture, one pixel per character on white: the character in
// column x (from 0) of line y (from 0) at (x, y + 2). The picture is `columns`
// wide and (lines + 2) high; characters further right are not drawn.
QImage accsPicture(const QString& text, int columns);

}  // namespace textfn

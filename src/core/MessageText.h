#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Pieces of messages that come from outside the program (file names, lines of a
// file, command-line arguments) may hold anything. Shown as they are, control
// characters cut or break the message, and direction overrides make a name read as
// another one; these helpers show such characters as escapes ("\x01", "\u202E").

// Control characters (C0, DEL, C1), direction controls, lone surrogates and
// non-characters escaped; every other character as it is.
QString escapedForMessage(QStringView text);
// Bytes that should be UTF-8: valid sequences as their characters (escaped as
// above), each byte that is not part of one as "\xNN".
QString escapedBytesForMessage(QByteArrayView bytes);

// "1 row", "2 rows", "0 rows".
QString countedNoun(qint64 count, QStringView singular, QStringView plural);

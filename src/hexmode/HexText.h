#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text forms of bytes in hex mode: the clipboard and the "Go to" answer.
namespace hextext {

// Two upper-case hex digits per byte, high digit first, no separators: 00 FF 10
// gives "00FF10".
QString toHexDigits(QByteArrayView bytes);

// Pairs of hex digits (either case), high digit first; every other character is
// skipped and a last digit without a partner is dropped: "4a 0d, z1" gives 4A 0D.
QByteArray fromHexDigits(QStringView text);

// A position typed for "Go to": decimal, or hexadecimal after "0x"/"0X" or "$".
// Nothing for anything else (blanks around the number are allowed), for a
// negative number and for one too large for a file offset.
std::optional<qint64> parsePosition(QStringView text);

}  // namespace hextext

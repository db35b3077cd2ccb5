#pragma once

#include "core/Result.h"
#include "kiva/KivaDocument.h"

#include <QByteArray>
#include <QByteArrayView>

// Reading and writing Kiva files (.kiva): a Windows-1251 HTML page with CR LF line
// ends whose properties and text stand at fixed line numbers.
namespace kiva {

// A Kiva text goes whole into the text editor and each line into a string; past
// this a file is damage or not meant for this editor, and is refused unread.
inline constexpr qint64 kMaxKivaBytes = qint64(64) * 1024 * 1024;

// Whether a file starting with these bytes is a Kiva document: more than 13 lines,
// line 11 exactly "Kiva" and line 13 exactly "100". The first kilobyte of a file is
// plenty; line ends may be CR LF, LF or CR.
bool isKivaHead(QByteArrayView start);

// The document in a Kiva file. Refused with a message: a file over kMaxKivaBytes,
// one that fails isKivaHead, and one cut short before its last property line.
// Read as UTF-8 when the bytes are valid UTF-8 (a byte-order mark allowed), as
// Windows-1251 otherwise. The text runs from line 186 up to the trailer the writer
// puts last (an empty line, "</body>", "</html>"); a file whose end was changed
// elsewhere keeps every line but a trailer that can still be told.
Result<KivaDocument> ReadKiva(const QByteArray& bytes);

// The file of a document, in Windows-1251 with CR LF. Refused with a message, and
// nothing written: a character Windows-1251 lacks (the message names them), a line
// break inside a property or a text line (it would move every later line), and a
// file that would be over kMaxKivaBytes. Windows-1251 bytes that happen to be valid
// UTF-8 would read back as other letters; such a document is written as UTF-8 with
// a byte-order mark, which browsers and ReadKiva both honour over the header.
Result<QByteArray> WriteKiva(const KivaDocument& doc);

}  // namespace kiva

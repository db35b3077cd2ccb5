#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

// How a text document was stored, so that a save writes it back the same way.
enum class LineEnd { CrLf, Lf, Cr };

struct TextFormat {
    QByteArray encoding = "UTF-8";  // canonical name: "UTF-8", "UTF-16LE", "UTF-16BE",
                                    // "windows-1251" or another single-byte code page
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::Lf;
};

struct DecodedText {
    QString text;  // line ends kept exactly as they were in the file
    // Instead of `text` (which is then empty): a UTF-8 file without a mark, kept
    // as its bytes for the text editor, which holds UTF-8 too (decodeForEditor).
    QByteArray utf8;
    TextFormat format;
    // The bytes are not text (they hold NUL characters): the text editor would cut
    // them at the first one, so such a file must not be shown or saved as text.
    bool binary = false;
};

// Byte-order mark, else valid UTF-8, else a guess among single-byte Cyrillic and
// Western code pages, Windows-1251 when unsure. A reading is only taken when
// encoding the text again in that format gives back the very same bytes, so an
// unchanged document always saves as it was read; Windows-1251 maps every byte
// and is the last resort. The first line break found decides the line-end style
// (LF for a file without one).
DecodedText decodeTextDocument(const QByteArray& bytes);

// The same reading for the text editor: a file of valid UTF-8 without a mark is
// not decoded at all but kept as it is in `utf8` (no UTF-16 copy of a large file
// is ever made); every other file is decoded into `text` as above.
DecodedText decodeForEditor(const QByteArray& bytes);
// `text` of either form: decodes what decodeForEditor kept as UTF-8.
void decodeKeptUtf8(DecodedText& text);

struct EncodedText {
    QByteArray bytes;
    TextFormat format;          // the format actually written
    bool switchedToUtf8 = false;  // a character did not fit the document's code page
};

// Encodes `text` in `format`; when the code page cannot hold a character the
// document is written as UTF-8 instead and the result says so.
EncodedText encodeTextDocument(const QString& text, const TextFormat& format);

LineEnd detectLineEnd(const QString& text, LineEnd fallback = LineEnd::Lf);
LineEnd detectLineEnd(QByteArrayView utf8, LineEnd fallback = LineEnd::Lf);

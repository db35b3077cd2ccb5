// Text documents: decoding on open, encoding on save.
// Input: the file's bytes.
// Properties: a file that opens as text and is saved unchanged gives back its bytes
// exactly, in the format it was read in; the decoded text is valid Unicode, so it
// passes unchanged through the editor, which keeps its text as UTF-8.
#include "FuzzSupport.h"

#include "core/TextFileFormat.h"

namespace {

QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.left(64).toHex(' ')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decodeTextDocument(bytes);
    if (decoded.binary) return 0;  // not opened as text, so never saved as text
    const EncodedText saved = encodeTextDocument(decoded.text, decoded.format);
    FUZZ_CHECK(!saved.switchedToUtf8 && saved.bytes == bytes,
               QStringLiteral("read as %1%2, saved as %3\nin:  %4\nout: %5")
                   .arg(QString::fromLatin1(decoded.format.encoding), decoded.format.byteOrderMark ? " with BOM" : "",
                        QString::fromLatin1(saved.format.encoding), hex(bytes), hex(saved.bytes)));

    // The text editor holds its text as UTF-8: what was decoded must survive that,
    // or the first save after opening writes other bytes.
    FUZZ_CHECK(QString::fromUtf8(decoded.text.toUtf8()) == decoded.text,
               QStringLiteral("read as %1: the text is not valid Unicode\nin:  %2")
                   .arg(QString::fromLatin1(decoded.format.encoding), hex(bytes)));
    return 0;
}

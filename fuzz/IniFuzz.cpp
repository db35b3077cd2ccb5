// INI files as tables: loading into the table and saving back.
// Input: the file's bytes.
// Properties: a file that opens as a table and is saved unchanged gives back its
// bytes exactly; after the first row's value is changed, saved and read again,
// every row below it reads as it did.
#include "FuzzSupport.h"

#include "inieditor/IniTable.h"

namespace {

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.left(64).toHex(' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decodeTextDocument(bytes);
    if (decoded.binary) return 0;  // never opened as a table
    Result<initable::Loaded> loaded = initable::loadIni(decoded);
    if (!loaded) return 0;  // too many lines: opened as text
    const initable::Encoded saved = initable::encodeIni(loaded->document, loaded->source);
    FUZZ_CHECK(!saved.encoded.switchedToUtf8 && saved.encoded.bytes == bytes,
               QStringLiteral("in:  %1\nout: %2").arg(hex(bytes), hex(saved.encoded.bytes)));

    // An edit of the first line's value leaves the other rows as they were.
    MosaDocument& doc = loaded->document;
    const int row = initable::kFirstRow;
    doc.setCellText({initable::kValueColumn, row}, u"edited");
    const initable::Encoded edited = initable::encodeIni(doc, loaded->source);
    const DecodedText reread = decodeTextDocument(edited.encoded.bytes);
    // Read back in another code page (a guess that the new line tipped), the
    // letters differ anyway; a section that gained a line may pass the limit.
    if (reread.format.encoding != decoded.format.encoding) return 0;
    Result<initable::Loaded> again = initable::loadIni(reread);
    if (!again) return 0;
    for (int r = row + 1; r < doc.rowCount() && r < again->document.rowCount(); ++r) {
        for (int c = initable::kSectionColumn; c <= initable::kValueColumn; ++c) {
            const int shifted = r + (again->document.rowCount() - doc.rowCount());
            FUZZ_CHECK(again->document.cellText({c, shifted}) == doc.cellText({c, r}),
                       QStringLiteral("row %1 column %2\nin:  %3\nout: %4")
                           .arg(r)
                           .arg(c)
                           .arg(hex(bytes), hex(edited.encoded.bytes)));
        }
    }
    return 0;
}

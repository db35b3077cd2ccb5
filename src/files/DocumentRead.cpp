#include "files/DocumentRead.h"

#include "core/CodePage.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"

#include <QFileInfo>

namespace {

// A table is the program's own file: UTF-8 when its bytes are valid UTF-8,
// Windows-1251 otherwise, as the table reader takes it. Its text is read the same
// way, so that the text mode shows the letters the table holds; a guess from a
// sample of mostly digits and Latin words would often take another code page.
DecodedText decodeTableText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return decodeTextDocument(bytes);
    DecodedText out;
    if (isValidUtf8(bytes)) {
        out.format = {"UTF-8", false};
        out.text = QString::fromUtf8(bytes);
    } else {
        out.format = {"windows-1251", false};
        out.text = cp1251::decode(bytes);
    }
    out.binary = bytes.contains('\0');
    out.format.lineEnd = detectLineEnd(out.text);
    return out;
}

Result<DocumentRead> decoded(const QString& path, const QByteArray& bytes, bool table) {
    DocumentRead read;
    read.path = path;
    read.text = table ? decodeTableText(bytes) : decodeTextDocument(bytes);
    if (read.text.binary) {
        return Result<DocumentRead>::failure(
            QStringLiteral("\"%1\" is not a text file: it holds binary data, which the text editor cannot keep. "
                           "It was not opened.")
                .arg(path));
    }
    read.longLines = longLinesFor(read.text.text);
    return read;
}

}  // namespace

Result<DocumentRead> readTextDocument(const QString& path) {
    Result<QByteArray> bytes = readWholeFile(path, kMaxTextFileBytes);
    if (!bytes) return bytes.status();
    return decoded(path, bytes.value(), false);
}

Result<DocumentRead> readDocumentForView(const QString& path, const FunctionTexts& texts, bool keepTextTables) {
    const bool table = QFileInfo(path).suffix().compare(QLatin1String("mosa"), Qt::CaseInsensitive) == 0;
    if (!table) return readTextDocument(path);
    Result<QByteArray> bytes = readWholeFile(path, mosafile::kMaxFileBytes);
    if (!bytes) return bytes.status();
    Result<DocumentRead> read = decoded(path, bytes.value(), true);
    if (!read) return read;
    const QStringList head = splitLines(read->text.text.left(4096));
    const QString first = head.value(0), fourth = head.value(3);
    read->oldTableFormat = first != u"Mosa" && fourth != u"Text" && fourth != u"Table";
    if (keepTextTables && fourth == u"Text") return read;
    Result<mosafile::Loaded> loaded = OpenMosaBytes(bytes.value(), path, texts, &read->functionError);
    if (!loaded) return loaded.status();
    read->table = std::move(loaded.value());
    return read;
}

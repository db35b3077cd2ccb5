#include "files/DocumentRead.h"

#include "core/FileRead.h"
#include "core/OwnFileText.h"

#include <QFileInfo>

namespace {

QString tooLarge(const QString& path, qint64 size, qint64 limit, const char* what) {
    return QStringLiteral("\"%1\" is too large to open as %2 (%3 MB; the limit is %4 MB)")
        .arg(path, QLatin1String(what))
        .arg(size / (1024 * 1024))
        .arg(limit / (1024 * 1024));
}

Result<QByteArray> readDocumentBytes(const QString& path, qint64 limit, const char* what) {
    const QFileInfo info(path);
    if (info.isDir()) return Result<QByteArray>::failure(QStringLiteral("\"%1\" is a directory, not a file").arg(path));
    if (info.exists() && info.size() > limit) return Result<QByteArray>::failure(tooLarge(path, info.size(), limit, what));
    return readWholeFile(path, limit);
}

Result<DocumentRead> decoded(const QString& path, const QByteArray& bytes) {
    DocumentRead read;
    read.path = path;
    read.text = decodeTextDocument(bytes);
    if (read.text.binary) {
        return Result<DocumentRead>::failure(
            QStringLiteral("\"%1\" is not a text file: it holds binary data, which the text editor cannot keep. "
                           "It was not opened.")
                .arg(path));
    }
    return read;
}

}  // namespace

Result<DocumentRead> readTextDocument(const QString& path) {
    Result<QByteArray> bytes = readDocumentBytes(path, kMaxTextFileBytes, "text");
    if (!bytes) return bytes.status();
    return decoded(path, bytes.value());
}

Result<DocumentRead> readDocumentForView(const QString& path, const FunctionTexts& texts, bool keepTextTables) {
    const bool table = QFileInfo(path).suffix().compare(QLatin1String("mosa"), Qt::CaseInsensitive) == 0;
    if (!table) return readTextDocument(path);
    Result<QByteArray> bytes = readDocumentBytes(path, mosafile::kMaxFileBytes, "a table");
    if (!bytes) return bytes.status();
    Result<DocumentRead> read = decoded(path, bytes.value());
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

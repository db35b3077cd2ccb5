#include "files/DocumentRead.h"

#include "core/CodePage.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

QString notTextMessage(const QString& path) {
    return QStringLiteral("\"%1\" is not a text file: it holds binary data, which the text editor cannot keep. "
                          "It was not opened.")
        .arg(path);
}

namespace {

Result<DocumentRead> decoded(const QString& path, const QByteArray& bytes, bool table,
                             bool forEditor = false) {
    DocumentRead read;
    read.path = path;
    read.text = table       ? decodeTableText(bytes)
                : forEditor ? decodeForEditor(bytes)
                            : decodeTextDocument(bytes);
    if (read.text.binary) {
        return Result<DocumentRead>::failure(notTextMessage(path));
    }
    read.longLines =
        read.text.utf8.isNull() ? longLinesFor(read.text.text) : longLinesForUtf8(read.text.utf8);
    return read;
}

}  // namespace

Result<DocumentRead> readTextDocument(const QString& path, bool forEditor) {
    const QFileInfo before(path);
    Result<QByteArray> bytes = readWholeFile(path, kMaxTextFileBytes);
    if (!bytes) return bytes.status();
    Result<DocumentRead> read = decoded(path, bytes.value(), false, forEditor);
    if (read && before.size() == bytes->size()) {
        read->fileSize = before.size();
        read->fileModified = before.lastModified();
    }
    return read;
}

QString hexReasonFor(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return QString();
    if (file.size() > kMaxTextFileBytes) {
        return QStringLiteral("larger than the text editor takes (%1 MB): shown in hex mode")
            .arg(kMaxTextFileBytes / (1024 * 1024));
    }
    const QByteArray start = file.read(kBinarySniffBytes);
    if (!start.contains('\0')) return QString();
    // A UTF-16 text has NUL bytes in every other place; its mark says so.
    const bool wide = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
    if (wide && file.size() % 2 == 0) return QString();
    return QStringLiteral("not a text file (it holds NUL bytes): shown in hex mode");
}

Result<DocumentRead> readDocumentForView(const QString& path, const FunctionTexts& texts, bool keepTextTables) {
    const bool table = QFileInfo(path).suffix().compare(QLatin1String("mosa"), Qt::CaseInsensitive) == 0;
    // A table is judged by the table reader, which says what is wrong with it.
    if (QString why = table ? QString() : hexReasonFor(path); !why.isEmpty()) {
        DocumentRead read;
        read.path = path;
        read.hexReason = std::move(why);
        return read;
    }
    if (!table) return readTextDocument(path, true);
    // Refused by its size, or by its first overlong line, before it is decoded.
    Result<QByteArray> bytes = readMosaBytes(path);
    if (!bytes) return bytes.status();
    // A file with NUL bytes is judged as a text is (refused unless a UTF-16 mark
    // says otherwise); any other table is decoded for the editor only when needed.
    if (bytes->contains('\0')) {
        Result<DocumentRead> text = decoded(path, bytes.value(), true);
        if (!text) return text;
    }
    DocumentRead read;
    read.path = path;
    // The head lines say which kind of table this is; they are plain ASCII words,
    // read as they are without a guess at the encoding.
    QByteArrayView start = QByteArrayView(bytes.value()).first(std::min<qsizetype>(bytes->size(), 4096));
    if (start.startsWith("\xEF\xBB\xBF")) start = start.sliced(3);
    const QStringList head = splitLines(QString::fromLatin1(start));
    const QString first = head.value(0), fourth = head.value(3);
    read.oldTableFormat = first != u"Mosa" && fourth != u"Text" && fourth != u"Table";
    if (keepTextTables && fourth == u"Text") {
        Result<DocumentRead> text = decoded(path, bytes.value(), true);
        if (text) text->oldTableFormat = read.oldTableFormat;
        return text;
    }
    Result<mosafile::Loaded> loaded = OpenMosaBytes(bytes.value(), path, texts, &read.functionError);
    if (!loaded) return loaded.status();
    read.table = std::move(loaded.value());
    read.undecoded = std::move(bytes.value());
    return read;
}

/*
 * Converts documents between file formats without a window, and holds the table export and page
 * picture code this needs. runConversion picks a route by the two extensions alone: INI files,
 * spreadsheets and Zeb pages have routes of their own, and any other input must be a .mosa table.
 * Each route reads and converts the input before it writes the output. The status is 0 when the
 * output was written, 1 when reading, drawing or writing failed, and 2 for a pair of extensions
 * that is not supported.
 */
#include "app/Convert.h"

#include "core/AtomicWrite.h"
#include "core/ProfileFile.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "inieditor/IniTable.h"
#include "mosa/MosaFile.h"
#include "mosa/PageRenderer.h"
#include "mosa/TableExport.h"
#include "pictures/ZebPage.h"
#include "tableeditor/SpreadsheetImport.h"

#include <QBuffer>

#include <QDate>
#include <QFileInfo>

FunctionTexts readFunctionTexts(const ProfileFile& options) {
    FunctionTexts texts;
    const QString maker = QStringLiteral("Maker");
    texts.email = options.readString(maker, QStringLiteral("Mail"), QStringLiteral("quillbox@example.org"));
    texts.webPage = options.readString(maker, QStringLiteral("WebPage"), QStringLiteral("https://example.org/quillbox"));
    return texts;
}

QImage renderPagePicture(MosaDocument& doc, QString* error) {
    // The page size is asked for right below, so the layout has to come first.
    doc.layOut();
    // The product is taken in 64 bits, since a page of 100000 x 100000 would overflow an int. The
    // limit itself is allowed: 10000 x 10000 passes.
    const qint64 pixels = qint64(doc.pageWidth()) * doc.pageHeight();
    if (pixels > kMaxPicturePixels) {
        *error = QStringLiteral("The page is %1 x %2 pixels, too large for one picture (at most %3 million pixels)")
                     .arg(doc.pageWidth())
                     .arg(doc.pageHeight())
                     .arg(kMaxPicturePixels / 1'000'000);
        return {};
    }
    PageRenderer renderer;
    renderer.prepare(doc);
    return renderer.renderWholePage(doc, PageMarks(), kMaxPicturePixels);
}

Status savePagePicture(MosaDocument& doc, const QString& path, const char* format) {
    QString error;
    const QImage page = renderPagePicture(doc, &error);
    if (page.isNull()) return Status::failure(error);
    // The picture is encoded in memory first, so a failed encoding never touches the file at the
    // path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!page.save(&buffer, format)) {
        return Status::failure(QStringLiteral("%1: the picture could not be encoded").arg(path));
    }
    return writeFileAtomically(path, bytes);
}

bool isTableExportExtension(const QString& ext) {
    // The list has to match the branches of exportTable: an extension found only here would pass
    // the check in runConversion and then be refused there.
    static const QStringList kExports{QStringLiteral(".html"), QStringLiteral(".htm"),
                                      QStringLiteral(".txt"),  QStringLiteral(".bmp"),
                                      QStringLiteral(".png"),  QStringLiteral(".pdf")};
    return kExports.contains(ext.toLower());
}

Status exportTable(MosaDocument& doc, const QString& path, const QString& ext) {
    const QString e = ext.toLower();
    if (e == u".html" || e == u".htm")
        return writeFileAtomically(path, tableexport::encodeLines(tableexport::ExportHtml(doc), true));
    if (e == u".txt")
        return writeFileAtomically(path, tableexport::encodeLines(tableexport::ExportText(doc), false));
    if (e == u".bmp") return savePagePicture(doc, path, "BMP");
    if (e == u".png") return savePagePicture(doc, path, "PNG");
    if (e == u".pdf") {
        QString title = doc.DocumentProperties[MosaDocument::Caption];
        // A table without a caption takes its title from the output name up to the last dot:
        // "a.b.pdf" gives "a.b".
        if (title.isEmpty()) title = QFileInfo(path).completeBaseName();
        return tableexport::writePdf(doc, path, title);
    }
    return Status::failure(
        QStringLiteral(
            "A table cannot be saved as %1 (it can be saved as .mosa, .html, .htm, .txt, .bmp, .png or .pdf)")
            .arg(ext));
}

namespace {

// An INI file through the INI table: written back with the INI saver, or as a table.
int convertIni(const QString& input, const QString& output, const QString& outExt, QString* error) {
    Result<DocumentRead> read = readTextDocument(input);
    if (!read) {
        *error = read.message();
        return 1;
    }
    Result<initable::Loaded> loaded = initable::loadIni(read->text);
    if (!loaded) {
        *error = QStringLiteral("%1: %2").arg(input, loaded.message());
        return 1;
    }
    // outExt comes without its dot, so one is put in front for the check. Any other output here is
    // .mosa, since runConversion lets nothing else through.
    if (isIniExtension(u'.' + outExt)) {
        const initable::Encoded ini = initable::encodeIni(loaded->document, loaded->source);
        if (Status s = writeFileAtomically(output, ini.encoded.bytes); !s) {
            *error = s.message();
            return 1;
        }
        return 0;
    }
    // A table keeps the INI file's encoding where its own format has it.
    const OwnEncoding encoding =
        read->text.format.encoding == "UTF-8" ? OwnEncoding::Utf8 : OwnEncoding::Cp1251;
    if (Status s = SaveMosaFile(loaded->document, output, QDate::currentDate(), encoding); !s) {
        *error = s.message();
        return 1;
    }
    return 0;
}

// A Zeb page drawn as a picture. A page that could not be drawn whole (a number
// that is none, a picture that is missing) writes nothing: a picture with records
// left out would pass for the page.
int convertZeb(const QString& input, const QString& output, const char* format, QString* error) {
    Result<ZebPage> page = readZebFile(input);
    if (!page) {
        *error = page.message();
        return 1;
    }
    QString problem;
    const QImage picture = renderZebPage(page.value(), QFileInfo(input).absolutePath(), &problem);
    // Problems may stand on several lines; they are joined because the error has to stay one line,
    // so the lines "a" and "b" become "a; b".
    if (!problem.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(input, problem.replace(u'\n', QStringLiteral("; ")));
        return 1;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format)) {
        *error = QStringLiteral("%1: the picture could not be encoded").arg(output);
        return 1;
    }
    if (Status s = writeFileAtomically(output, bytes); !s) {
        *error = s.message();
        return 1;
    }
    return 0;
}

}  // namespace

int runConversion(const QString& input, const QString& output, const FunctionTexts& texts, QString* error) {
    const QString inExt = QFileInfo(input).suffix().toLower();
    const QString outExt = QFileInfo(output).suffix().toLower();
    // Both ends have to fit: an .ini file with an .html output is not taken here and falls through
    // to the refusal below.
    if (isIniExtension(u'.' + inExt) && (isIniExtension(u'.' + outExt) || outExt == u"mosa"))
        return convertIni(input, output, outExt, error);
    const bool picture = outExt == u"png" || outExt == u"bmp";
    if (sheetimport::isSpreadsheetExtension(u'.' + inExt) && outExt == u"mosa") {
        Result<sheetimport::Imported> imported = sheetimport::importSpreadsheet(input);
        if (!imported) {
            *error = imported.message();
            return 1;
        }
        if (Status s = SaveMosaFile(imported->table, output, QDate::currentDate(), OwnEncoding::Cp1251); !s) {
            *error = s.message();
            return 1;
        }
        // What was left out is said; the table itself is written.
        if (!imported->notes.isEmpty())
            *error = QStringLiteral("%1: %2").arg(input, imported->notes.join(u' '));
        // Status 0 can go with text in error, here a notice about the import, so a caller has to
        // go by the status and not by whether error is empty.
        return 0;
    }
    if (inExt == u"zeb" && picture) return convertZeb(input, output, outExt == u"png" ? "PNG" : "BMP", error);
    const bool exported = isTableExportExtension(u'.' + outExt);
    // A .mosa to .mosa pair passes and is written anew by the saver. For "a.csv" to "b.png" the
    // input is not "mosa", so 2 is returned before any file is read.
    if (inExt != u"mosa" || (outExt != u"mosa" && !exported)) {
        *error =
            QStringLiteral(
                "%1: cannot convert a .%2 file to .%3 (supported: .mosa to .mosa, .html, .htm, .txt, .bmp, "
                ".png or .pdf; .ini or .inf to .ini, .inf or .mosa; .zeb to .png or .bmp; "
                ".xls, .xlsx, .ods or .csv to .mosa)")
                .arg(input, inExt, outExt);
        return 2;
    }
    QString functionError;
    Result<mosafile::Loaded> loaded = OpenMosaFile(input, texts, &functionError);
    if (!loaded) {
        *error = loaded.message();
        return 1;
    }
    // This does not stop the conversion: the text stays in error with status 0, unless a later
    // failure replaces it with its own message.
    if (!functionError.isEmpty()) {
        // The document itself is whole; only a computed value could not be made.
        *error = QStringLiteral("%1: %2").arg(input, functionError);
    }
    if (exported) {
        MosaDocument& doc = loaded->document;
        // The pictures are loaded here because exportTable is given only the document and the
        // output path and does not know the input's folder.
        PageRenderer::loadCellPictures(doc, QFileInfo(input).absolutePath());
        if (Status s = exportTable(doc, output, u'.' + outExt); !s) {
            *error = s.message();
            return 1;
        }
        return 0;
    }
    // Only .mosa output is left at this point. It is saved with the encoding that loading
    // reported, whereas the spreadsheet route has none to pass on and names Cp1251.
    if (Status s = SaveMosaFile(loaded->document, output, QDate::currentDate(), loaded->encoding); !s) {
        *error = s.message();
        return 1;
    }
    return 0;
}

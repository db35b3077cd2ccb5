/*
 * Opens INI and INF files as a table and writes them back. A read decodes the file as text first
 * and then tries to build the table from that text; whether it worked travels in the read's `ini`,
 * by which show() picks the table page or the text kind. The page's `iniSource` ties a load to its
 * saves: it describes the lines the file holds, so a successful write must replace it.
 */
#include "inieditor/IniTableKind.h"

#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "inieditor/IniDescription.h"
#include "mosa/TableKind.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"
#include "textmode/TextKind.h"

bool IniTableKind::takes(const FileProbe& file) const {
    return file.iniTables && isIniExtension(file.ext);
}

Result<DocumentRead> IniTableKind::read(const FileProbe& file) {
    const AppState& state = app_.state();
    // With the plain layout off, a description that cannot be read ends the open before the file
    // itself is read. Only success matters here; the parsed result is not kept.
    if (state.plainLayout == words::kOff) {
        if (Result<commandfile::Parsed> d = initable::ReadIniDescription(state.programDir); !d)
            return d.status();
    }
    Result<DocumentRead> read = readTextDocument(file.path, true);
    if (!read) return read;
    decodeKeptUtf8(read->text);
    Result<initable::Loaded> ini = initable::loadIni(read->text);
    if (ini) {
        read->ini = std::move(ini.value());
    } else {
        // Cut to the table, the rest of the file would be lost at the next save.
        read->notice = QStringLiteral("%1: %2, so it is opened as text").arg(file.path, ini.message());
    }
    return read;
}

Status IniTableKind::show(DocumentRead&& read) {
    // A refused table leaves the decoded text whole in `read`, so the text kind can show it
    // without reading the file again.
    if (!read.ini) return asText_.show(std::move(read));
    app_.noteTextRead(read.path);
    // Only `text` and `ini` are moved out of `read`, so its path, size and time are still good in
    // the next call.
    text_.putText(std::move(read.text), read.longLines);
    text_.setSource(read.path, read.fileSize, read.fileModified);
    table_.showIni(std::move(*read.ini));
    TableKind::showTablePage(app_);
    return Status::success();
}

bool IniTableKind::isShown(const AppState& state) const {
    return state.docKind == words::kMosa && isIniExtension(state.currentExt);
}

Result<bool> IniTableKind::save(DocumentFiles& files, const SaveRequest& request) {
    const AppState& state = app_.state();
    // A result of false is not an error: it tells the caller that nothing was written, here
    // because a new name has to be asked for first.
    if (request.noFile) {
        files.requestSaveAs();
        return false;
    }
    if (files.questionBeforeWrite(request)) return false;
    bool toUtf8 = false;
    const Result<WriteOutcome> written =
        writeIniTable(table_, state.currentFile, files.documentWriteOptions(), &toUtf8);
    if (!written) return written.status();
    // Reached only once the write succeeded, so a failed save leaves the document's changed state
    // alone.
    app_.markSaved();
    if (toUtf8) files.noteSavedAsUtf8(state.currentFile);
    files.noteWriteInPlace(written.value(), state.currentFile);
    return true;
}

Result<bool> IniTableKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext, bool) {
    return TableKind::saveTablePageAs(table_, files, target, ext);
}

Result<WriteOutcome> IniTableKind::writeIniTable(TablePage& table, const QString& path,
                                                 const WriteOptions& options, bool* switchedToUtf8) {
    // Rows are compared with the lines last read or written. If the write fails, `iniSource` stays
    // as it was and the next save starts from the same comparison.
    initable::Encoded ini = initable::encodeIni(table.mosa, table.iniSource);
    Result<WriteOutcome> written = writeFile(path, ini.encoded.bytes, options);
    if (!written) return written;
    // The file now holds these lines: the next save compares against them.
    table.iniSource = std::move(ini.source);
    *switchedToUtf8 = ini.encoded.switchedToUtf8;
    return written;
}

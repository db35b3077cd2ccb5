/*
 * Carries a table file from reading to the page and back to disk. What read() returns is handed to
 * show(), which fills the text side first, then gives the table to the page, then switches the
 * view over. The save paths tell DocumentFiles about a write only after it has succeeded. The page
 * can hold an INI table too, so the document kind alone does not tell which format is meant, and
 * the extension is checked as well.
 */
#include "mosa/TableKind.h"

#include "app/Convert.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "inieditor/IniTableKind.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDate>

Result<DocumentRead> TableKind::read(const FileProbe& file) {
    return readDocumentForView(file.path, table_.functionTexts, file.keepTextTables);
}

Status TableKind::show(DocumentRead&& read) {
    AppState& state = app_.state();
    app_.noteTextRead(read.path);
    // Undecoded bytes go over together with their decoder; without them the text has already been
    // decoded and is moved in, along with the file's size and time.
    if (read.table && !read.undecoded.isNull()) {
        text_.putLater(read.undecoded, decodeTableText);
    } else {
        text_.putText(std::move(read.text), read.longLines);
        text_.setSource(read.path, read.fileSize, read.fileModified);
    }
    if (read.oldTableFormat) state.formatVersion = QStringLiteral("0");
    if (!read.table) {
        // Only a start from the command line keeps a text table as text.
        app_.refresh();
        return Status::success();
    }
    table_.show(std::move(*read.table), read.path, read.functionError, read.undecoded);
    showTablePage(app_);
    return Status::success();
}

void TableKind::showTablePage(AppContext& app) {
    AppState& state = app.state();
    ViewState& view = app.view();
    view.textEditor = false;
    view.gutterHandle = false;
    view.linesLabel = false;
    view.hexEditor = false;
    view.pageArea = true;
    view.focus = QStringLiteral("page");
    state.docKind = words::kMosa;
    state.inspectorTarget = words::kMosa;
    state.mosaOpen = QStringLiteral("1");
    app.refresh();
}

// An INI table on the page has the same docKind, because showTablePage() sets it for both; only
// the extension tells them apart.
bool TableKind::isShown(const AppState& state) const {
    return state.docKind == words::kMosa && !isIniExtension(state.currentExt);
}

// True means saved or nothing to save here, false that the save now waits for the user, and a
// failed status that the write went wrong.
Result<bool> TableKind::save(DocumentFiles& files, const SaveRequest& request) {
    const AppState& state = app_.state();
    // The page may hold a list (history, favorites) rather than a table file.
    if (state.currentExt != u".mosa" || state.mosaOpen != u"1") return true;
    if (request.noFile) {
        files.requestSaveAs();
        return false;
    }
    if (files.questionBeforeWrite(request)) return false;
    const Result<WriteOutcome> written = SaveMosaFile(table_.mosa, state.currentFile, QDate::currentDate(),
                                                      table_.mosaEncoding, files.documentWriteOptions());
    if (!written) return written.status();
    // Reached only after a successful write, so a failed save does not mark the document as saved.
    app_.markSaved();
    files.noteWriteInPlace(written.value(), state.currentFile);
    return true;
}

Result<bool> TableKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext, bool) {
    return saveTablePageAs(table_, files, target, ext);
}

// The extension chooses the way out. A .mosa or INI target becomes the document's own file through
// becomeSavedAs(); with any other extension the table is exported and the open document keeps its
// name.
Result<bool> TableKind::saveTablePageAs(TablePage& table, DocumentFiles& files, const QString& target,
                                        const QString& ext) {
    if (ext == u".mosa") {
        const Result<WriteOutcome> written = SaveMosaFile(table.mosa, target, QDate::currentDate(),
                                                          table.mosaEncoding, files.documentWriteOptions());
        if (!written) return written.status();
        files.becomeSavedAs(target);
        files.noteWriteInPlace(written.value(), target);
        return true;
    }
    if (isIniExtension(ext)) {
        bool toUtf8 = false;
        const Result<WriteOutcome> written =
            IniTableKind::writeIniTable(table, target, files.documentWriteOptions(), &toUtf8);
        if (!written) return written.status();
        files.becomeSavedAs(target);
        if (toUtf8) files.noteSavedAsUtf8(target);
        files.noteWriteInPlace(written.value(), target);
        return true;
    }
    if (Status s = exportTable(table.mosa, target, ext); !s) return s;
    files.noteExported(target);
    return true;
}

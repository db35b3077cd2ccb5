// Opening and saving by file type.
#include "app/Convert.h"
#include "app/HandOffFile.h"
#include "app/Shell.h"
#include "core/AtomicWrite.h"
#include "core/OwnFileText.h"
#include "core/SystemOpen.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "files/History.h"
#include "files/HistoryPages.h"
#include "mosa/MosaFile.h"
#include "mosa/PageScroll.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Nothing on screen changes until the file has been read: a failed read returns before `mosa` is
// assigned, so the earlier table stays. On success only the table, its encoding and the editing
// state are replaced; the file name and the save state are the caller's concern.
Status Shell::loadTableFile(const QString& path) {
    QString functionError;
    Result<mosafile::Loaded> loaded = OpenMosaFile(path, functionTexts, &functionError);
    if (!loaded) return loaded.status();
    mosa = std::move(loaded->document);
    mosaEncoding = loaded->encoding;
    // Entering the page: the first cell is current and marked.
    mosa.currentCell = {1, 1};
    currentCellMarker = true;
    tableEdit = TableEditState();
    PageRenderer::loadCellPictures(mosa, QFileInfo(path).absolutePath());
    emit pageChanged();
    // An error in the functions does not stop the load. The table is already in place, and the
    // text only goes out as a message beside the successful result.
    if (!functionError.isEmpty()) emit message(QStringLiteral("%1: %2").arg(path, functionError));
    return Status::success();
}

// The file is read completely before `showDocument` touches the view. Callers depend on this: they
// set the current file and the title only after success, so a failure leaves the old document with
// its own name.
Status Shell::loadByType(const QString& path, bool keepTextTables) {
    Result<DocumentRead> read = readDocumentForView(path, functionTexts, keepTextTables);
    if (!read) return read.status();
    showDocument(std::move(read.value()), keepTextTables);
    return Status::success();
}

// Puts a finished read on screen and cannot fail. The text editor is filled for every document, a
// table included; then the suffix decides between text mode and the page. `read` is consumed,
// since the table is moved out of it.
void Shell::showDocument(DocumentRead&& read, bool keepTextTables) {
    startVersionTimer();
    putInTextEditor(read);
    // The suffix is compared without regard to case, so "PLAN.MOSA" also takes the table path.
    if (QFileInfo(read.path).suffix().compare(QLatin1String("mosa"), Qt::CaseInsensitive) != 0) {
        state.mosaOpen = QStringLiteral("0");
        showTextMode();
        return;
    }
    if (read.oldTableFormat) state.formatVersion = QStringLiteral("0");
    if (!read.table) {
        // Only a start from the command line keeps a text table as text.
        Q_ASSERT(keepTextTables);
        emit changed();
        return;
    }
    mosa = std::move(read.table->document);
    mosaEncoding = read.table->encoding;
    // Entering the page: the first cell is current and marked.
    mosa.currentCell = {1, 1};
    currentCellMarker = true;
    tableEdit = TableEditState();
    // Works on the `mosa` assigned above and gets the folder of the file just read, not
    // `state.currentDir`, because `OpenPath` and `OpenSelectedFile` call `setCurrentFile` only
    // after this returns.
    PageRenderer::loadCellPictures(mosa, QFileInfo(read.path).absolutePath());
    emit pageChanged();
    if (!read.functionError.isEmpty()) emit message(QStringLiteral("%1: %2").arg(read.path, read.functionError));
    view.textEditor = false;
    view.gutterHandle = false;
    view.linesLabel = false;
    view.hexEditor = false;
    view.pageArea = true;
    view.focus = QStringLiteral("page");
    // `SaveDocument` writes a table only when `docKind` is kMosa, the extension is ".mosa" and
    // `mosaOpen` is "1", so these fields have to change together with the visible page.
    state.docKind = words::kMosa;
    state.inspectorTarget = words::kMosa;
    state.mosaOpen = QStringLiteral("1");
    emit changed();
}

// Goes by `state.currentExt` alone, so it has to run after the current file has been set. A type
// without a label or a highlighter keeps the value shown before, as both are optional in the
// type's entry.
void Shell::ApplyFileType() {
    view.kivaConvertItem = false;
    if (state.currentExt.isEmpty()) return;
    const FileTypeInfo info = fileTypeFor(state.currentExt);
    if (info.label) status.fileType = *info.label;
    if (info.highlighter) view.highlighter = *info.highlighter;
    view.kivaConvertItem = state.currentExt == u".txt";
    showHtmlItems();
    emit changed();
}

void Shell::showHtmlItems() {
    // The tag list and the sibling items belong to HTML files; the siblings only
    // when their marker files say they are installed.
    const bool html = state.currentExt == u".htm" || state.currentExt == u".html";
    view.htmlTagListItem = html;
    // The marker is looked up on each call and only for HTML files, so a sibling installed while
    // the program runs shows up with the next file type applied.
    view.tagsmithItem = html && QFileInfo::exists(state.windowsDir + QStringLiteral("/Tagsmith.txt"));
    view.pageglassItems = html && QFileInfo::exists(state.windowsDir + QStringLiteral("/Pageglass.txt"));
}

// When the save question comes up, this returns success with nothing opened yet, and the callback
// runs the whole method again after the answer. The callback holds its own copy of `path`, because
// the caller's string may be gone by then.
Status Shell::OpenSelectedFile(const QString& path) {
    if (askBeforeReplacing([this, path] { reportFailure(OpenSelectedFile(path)); })) return Status::success();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (isVersionCopyPath(absolute)) return openVersionCopy(absolute);
    // Everything below assumes a loaded document. A failed load leaves before the last directory,
    // the history or the current file is touched.
    if (Status s = loadByType(absolute); !s) return s;
    state.pageView = words::kDrawMosa;
    (void)settings.options.writeString(QStringLiteral("Other"), QStringLiteral("LastDir"),
                                       QFileInfo(absolute).absolutePath());
    state.statusWord = words::kEditFile;
    view.overlayPanel = false;
    state.overlay.clear();
    recordOpen(absolute);
    setCurrentFile(state, absolute);
    markReplaced();
    fileBrowserDir = state.currentDir;
    view.commandBarText = absolute;
    readFileAttributes();
    showDocumentTitle(true);
    setStatusForEditing();
    view.zebViewerItem = false;
    ApplyFileType();
    statusTimer_.start();
    emit changed();
    return Status::success();
}

// The plainer way to open: unlike `OpenSelectedFile` it does not call `recordOpen`, store the last
// directory or set the address bar. Walking the history depends on that, because recording each
// visited file would shift the entries `historyPointer` counts. Callers that want the editing
// status call `setStatusForEditing` themselves.
Status Shell::OpenPath(const QString& path) {
    if (askBeforeReplacing([this, path] { reportFailure(OpenPath(path)); })) return Status::success();
    if (isVersionCopyPath(path)) return openVersionCopy(QFileInfo(path).absoluteFilePath());
    if (Status s = loadByType(path); !s) return s;
    state.statusWord = words::kEditFile;
    setCurrentFile(state, path);
    markReplaced();
    fileBrowserDir = state.currentDir;
    showDocumentTitle(false);
    readFileAttributes();
    ApplyFileType();
    return Status::success();
}

// Success does not prove that a file was written. It is also returned when the version list is up,
// when the document has no file and "Save as" is requested instead, and when a text has no
// changes. A table is written even when unmodified, a text only when `modified` is 1.
Status Shell::SaveDocument() {
    if (state.statusWord == words::kBackToPast) {
        // The page shows the version list, not the document the file name belongs to.
        setStatusText(QStringLiteral("The version list is not saved; open a copy or a file first"));
        statusTimer_.start();
        return Status::success();
    }
    if (showsVersionCopy()) {
        return Status::failure(
            QStringLiteral("This is a copy from the version store: \"Restore this version\" "
                           "puts it back over its original, \"Save as ...\" keeps it under a new name"));
    }
    // The stencils word can stand in `currentFile` in place of a path, so it counts as having no
    // file and must not be used as a write target.
    const bool noFile = state.currentFile.isEmpty() || state.currentFile == words::kStencils;
    Status result = Status::success();
    if (state.docKind == words::kMosa && state.currentExt == u".mosa" && state.mosaOpen == u"1") {
        if (noFile) {
            emit saveAsRequested();
            return Status::success();
        }
        const Result<WriteOutcome> written =
            SaveMosaFile(mosa, state.currentFile, QDate::currentDate(), mosaEncoding, documentWriteOptions());
        if (!written) return written.status();
        markSaved();
        noteWriteInPlace(written.value(), state.currentFile);
    } else if (state.docKind == words::kText && state.currentExt != u".mosa") {
        if (state.modified == 1) {
            if (noFile) {
                emit saveAsRequested();
                return Status::success();
            }
            if (!textEditor_) return Status::failure(QStringLiteral("Nothing to save"));
            const EncodedText encoded = encodeTextDocument(textEditor_->documentText(), textFormat);
            const Result<WriteOutcome> written =
                writeFile(state.currentFile, encoded.bytes, documentWriteOptions());
            if (!written) return written.status();
            // Taken over only after the write succeeded. When the text had to be switched to
            // UTF-8, the next save then starts from UTF-8 and not from the code page that could
            // not hold it.
            textFormat = encoded.format;
            markSaved();
            if (encoded.switchedToUtf8) {
                status.status = QStringLiteral("Saved as UTF-8: the file's code page cannot hold every character: ") +
                                state.currentFile;
            }
            noteWriteInPlace(written.value(), state.currentFile);
        }
    } else if (state.docKind == words::kText && state.modified == 1) {
        // A table file shown as its text is not written by "Save": it would have to
        // be read back as a table. "Save as ..." writes it under any name.
        status.status = QStringLiteral("A table shown as text is saved with \"Save as ...\"");
        statusTimer_.start();
    }
    view.saveEnabled = false;
    emit changed();
    return result;
}

// There are three results: true means written, false means the target exists and the overwrite
// question is now up with nothing written, and a failure carries the reason. After a yes the
// caller has to call again with `overwrite` set.
Result<bool> Shell::CommitSaveAs(const QString& chosen, bool overwrite) {
    QString target = chosen;
    // Done before the existence check, so a text saved as "notes" is tested and written as
    // "notes.txt". A table gets no default: "plan" leaves `ext` as "." and ends in the failure for
    // unsupported types.
    if (state.docKind == words::kText && QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".txt");
    const QString ext = QStringLiteral(".") + QFileInfo(target).suffix().toLower();
    if (QFileInfo::exists(target) && !overwrite) {
        state.overlay = QStringLiteral("wantoverwrite");
        emit changed();
        return false;
    }
    state.overlay.clear();
    // Makes the written file the document's own, so it may run only after a successful write. The
    // results of the history calls are dropped on purpose: the file is saved even if the lists
    // cannot be updated. `ApplyFileType` follows `setCurrentFile` because the extension may have
    // changed.
    auto savedAs = [&](const QString& path) {
        if (state.plainLayout == words::kOff) {
            (void)history::RecordRecentDir(state.programDir, QFileInfo(path).absolutePath());
            (void)history::RecordHistory(state.programDir, path, QDateTime::currentDateTime());
        }
        setCurrentFile(state, path);
        fileBrowserDir = state.currentDir;
        markSaved();
        view.saveEnabled = false;
        ApplyFileType();
        emit changed();
    };
    if (state.docKind == words::kMosa) {
        if (ext == u".mosa") {
            const Result<WriteOutcome> written =
                SaveMosaFile(mosa, target, QDate::currentDate(), mosaEncoding, documentWriteOptions());
            if (!written) return written.status();
            savedAs(target);
            noteWriteInPlace(written.value(), target);
            return true;
        }
        if (ext == u".bmp") {
            if (Status s = savePagePicture(mosa, target, "BMP"); !s) return s;
            state.modified = 0;
            status.saved = QStringLiteral("Saved");
            status.status = QStringLiteral("Save the file: ") + target;
            statusTimer_.start();
            emit changed();
            return true;
        }
        return Result<bool>::failure(QStringLiteral("A table cannot be saved as %1 yet").arg(ext));
    }
    if (state.docKind == words::kText) {
        if (ext == u".mosa" || ext == u".kiva") {
            return Result<bool>::failure(QStringLiteral("A text cannot be saved as %1 yet").arg(ext));
        }
        if (!textEditor_) return Result<bool>::failure(QStringLiteral("Nothing to save"));
        const EncodedText encoded = encodeTextDocument(textEditor_->documentText(), textFormat);
        const Result<WriteOutcome> written = writeFile(target, encoded.bytes, documentWriteOptions());
        if (!written) return written.status();
        textFormat = encoded.format;
        savedAs(target);
        noteWriteInPlace(written.value(), target);
        return true;
    }
    return Result<bool>::failure(QStringLiteral("This view cannot be saved under another name yet"));
}

// Failures to record are ignored, so an unwritable list never turns a successful open into an
// error.
void Shell::recordOpen(const QString& path) {
    // History and recent lists are kept only with the settings (not in plain layout).
    if (state.plainLayout != words::kOff) return;
    (void)history::RecordHistory(state.programDir, path, QDateTime::currentDateTime());
    (void)history::RecordRecentFile(state.programDir, path);
    (void)history::RecordRecentDir(state.programDir, QFileInfo(path).absolutePath());
    // Read back from the store and not patched in memory, so the menu shows what was really kept.
    recentDirs = history::LoadRecentDirs(state.programDir);
}

// Callers tell two kinds of failure apart by the message. An empty one means the entry or its file
// does not exist, which `Back` and `Forward` treat as harmless; a text means that reading the
// history or opening the file went wrong.
Status Shell::openHistoryEntry() {
    Result<QList<history::HistoryEntry>> entries = history::LoadHistory(state.programDir);
    if (!entries) return entries.status();
    // `value()` returns a default entry for an index outside the list, so a pointer past the end,
    // as in a history of one entry with the pointer at 1, gives an empty path and not an invalid
    // access.
    const QString path = entries->value(historyPointer).path;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return Status::failure(QString());
    if (Status s = OpenPath(path); !s) return s;
    setStatusForEditing();
    emit changed();
    return Status::success();
}

// The question comes before the pointer moves, so declining to go on does not use up a step; the
// repeated call makes the move. The pointer goes from 999 to 0, then to 1, and stays at 1 on
// further calls.
Status Shell::Back() {
    if (askBeforeReplacing([this] { reportFailure(Back()); })) return Status::success();
    if (historyPointer == 999) historyPointer = 0;
    else if (historyPointer == 0) historyPointer = 1;
    Status opened = openHistoryEntry();
    // The newest entry is usually the file on screen; its neighbour is tried once.
    if (!opened && opened.message().isEmpty() && historyPointer == 0) {
        historyPointer = 1;
        opened = openHistoryEntry();
    }
    // The empty failure becomes a note in the status line and a success, so the caller has no
    // error without text to show.
    if (!opened && opened.message().isEmpty()) {
        setStatusText(QStringLiteral("Back: the file of that history entry no longer exists"));
        statusTimer_.start();
        return Status::success();
    }
    return opened;
}

Status Shell::Forward() {
    // Checked before the save question, so the user is not asked about a step that cannot happen:
    // at 999 no `Back` has been made, and at 0 the newest entry is reached.
    if (historyPointer == 999 || historyPointer <= 0) return Status::success();
    if (askBeforeReplacing([this] { reportFailure(Forward()); })) return Status::success();
    --historyPointer;
    const Status opened = openHistoryEntry();
    // A vanished file is passed over silently, but the pointer has still moved. Other failures
    // keep their message.
    return opened || !opened.message().isEmpty() ? opened : Status::success();
}

namespace {

// The files of a directory in the order the file list shows them.
QStringList directoryFiles(const QString& dir) {
    return QDir(dir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

// The folder is listed afresh on each call, so files added or removed meanwhile count. With a, b,
// c and b open, `i` is 1 and a is opened. The first file (0) and a file no longer listed (-1) both
// end here without wrapping round.
Status Shell::BackFile() {
    if (state.currentFile.isEmpty()) return Status::success();
    const QStringList files = directoryFiles(state.currentDir);
    const qsizetype i = files.indexOf(state.currentFileName);
    if (i <= 0) return Status::success();
    return OpenSelectedFile(state.currentDir + files[i - 1]);
}

Status Shell::NextFile() {
    if (state.currentFile.isEmpty()) return Status::success();
    const QStringList files = directoryFiles(state.currentDir);
    const qsizetype i = files.indexOf(state.currentFileName);
    // The -1 of a file no longer listed needs its own test: `i + 1` would be 0 and the first file
    // of the folder would open.
    if (i < 0 || i + 1 >= files.size()) return Status::success();
    return OpenSelectedFile(state.currentDir + files[i + 1]);
}

Status Shell::Reload() {
    if (askBeforeReplacing([this] { reportFailure(Reload()); })) return Status::success();
    // The current cell is copied before the load, because `loadTableFile` replaces `mosa` and puts
    // the mark on cell 1, 1.
    if (state.docKind == words::kMosa && state.currentExt == u".mosa") {
        // The file as it is on disk now: a fresh load, never mixed with what was shown.
        const CellRef current = mosa.currentCell;
        if (Status s = loadTableFile(state.currentFile); !s) return s;
        // The file may have become smaller on disk. A position that is no longer a data cell is
        // dropped, and the mark stays on 1, 1.
        if (mosa.isDataCell(current)) mosa.currentCell = current;
        emit pageChanged();
        return Status::success();
    }
    if (state.docKind == words::kText && !state.currentFile.isEmpty()) {
        if (Status s = loadTextFile(state.currentFile); !s) return s;
        markReplaced();
        showDocumentTitle(true);
    }
    return Status::success();
}

// Runs the action stored in the current cell. `actionName` is compared first and `clickName`
// counts only for opening files and addresses, so a cell with a scroll or fold action never
// reaches its click action. The scroll actions only change `scroll`; redrawing is left to the
// caller.
void Shell::runCellAction(PageScroll& scroll) {
    const CellRef current = mosa.currentCell;
    const CellAction a = mosa.cellAction(current);
    // Numbers outside the document are brought to its nearest edge.
    const int lastColumn = std::max(1, mosa.columnCount() - 1), lastRow = std::max(1, mosa.rowCount() - 1);
    // Text that is not a number becomes 0 and is raised to 1. With a `columnCount()` of 10 the
    // highest value is 9, so "40" gives 9.
    auto column = [&](const QString& t) { return std::clamp(t.toInt(), 1, lastColumn); };
    auto row = [&](const QString& t) { return std::clamp(t.toInt(), 1, lastRow); };
    const QString& name = a.actionName;
    if (name == u"gotoy") {
        // Offsets are zero or negative. A cell at y 325 gives 25 - 325 = -300, which brings its
        // top to 25; a cell at y 10 would give 15 and is held at 0, so the page is not pushed
        // below its start.
        scroll.scrollY = std::min(0, 25 - mosa.cellGeometry({current.column, row(a.actionArg1)}).y);
    } else if (name == u"gotox") {
        scroll.scrollX = std::min(0, 25 - mosa.cellGeometry({column(a.actionArg1), current.row}).x);
    } else if (name == u"gotop") {
        // Here the first argument is the column and the second the row.
        scroll.scrollY = std::min(0, 25 - mosa.cellGeometry({current.column, row(a.actionArg2)}).y);
        scroll.scrollX = std::min(0, 25 - mosa.cellGeometry({column(a.actionArg1), current.row}).x);
    } else if (name == u"list") {
        // The number of rows to fold under the current one, cut at the last row: with the current
        // row 3 and `lastRow` 9, "20" gives 6. Zero, a negative number or plain text leaves the
        // page alone.
        const int n = std::clamp(a.actionArg1.toInt(), 0, lastRow - current.row);
        if (n <= 0) return;
        // The first row below the current one stands for the whole group: its state decides
        // whether all `n` rows are folded or unfolded.
        const bool folded = mosa.cellGeometry({current.column, current.row + 1}).folded;
        if (!folded) {
            int removed = 0;
            // The heights are added up before the next loop sets them to 0. Two rows of 20 under
            // the current row give 40, so a row after them at y 100 moves to 60.
            for (int r = current.row + 1; r <= current.row + n; ++r) removed += mosa.cellGeometry({1, r}).height;
            for (int r = current.row + 1; r <= mosa.rowCount(); ++r) {
                const CellGeometry g = mosa.cellGeometry({1, r});
                const bool inFold = r <= current.row + n;
                mosa.setRowLayout(r, g.y - removed, inFold ? 0 : g.height);
                if (inFold) mosa.setRowFolded(r, true);
            }
        } else {
            // Unfolding adds nothing up: each row returns to its saved y. Only the `n` rows of the
            // group also take their saved height back; the rows below them kept theirs.
            for (int r = current.row + 1; r <= mosa.rowCount(); ++r) {
                const CellGeometry g = mosa.cellGeometry({1, r});
                mosa.setRowLayout(r, g.savedY, r <= current.row + n ? g.savedHeight : g.height);
                if (r <= current.row + n) mosa.setRowFolded(r, false);
            }
        }
        emit pageRedrawRequested();
        return;
    } else if (name == u"openfile" || a.clickName == u"openfile") {
        QString file = name == u"openfile" ? a.actionArg1 : a.clickArg;
        // A file address carries any path, commas and brackets included (the version list).
        if (file.startsWith(QLatin1String("file://"))) file = QUrl(file, QUrl::StrictMode).toLocalFile();
        // Done after the file address has been decoded, so both forms of path reach the checks
        // with forward slashes.
        file.replace(u'\\', u'/');
        // A relative path counts from the open document's folder. The plain joining needs
        // `currentDir` to end with a separator, as in `BackFile` and `NextFile`.
        if (!QFileInfo(file).isAbsolute()) file = state.currentDir + file;
        if (!QFileInfo(file).isFile()) {
            emit message(QStringLiteral("The file \"%1\" does not exist").arg(file));
            return;
        }
        // While the version list is on the page its cells point to stored copies, which must open
        // as copies and not as ordinary documents.
        if (state.statusWord == words::kBackToPast) {
            if (Status s = openVersionCopy(file); !s) emit message(s.message());
            emit changed();
            return;
        }
        if (Status s = OpenPath(file); !s) {
            emit message(s.message());
            return;
        }
        if (state.currentFile == file) setStatusForEditing();  // not while the save question is up
        emit changed();
        return;
    } else if (name == u"openurl" || a.clickName == u"openurl") {
        const QString target = name == u"openurl" ? a.actionArg1 : a.clickArg;
        // The system's opener runs launchers and scripts: only what runs nothing goes there.
        const Result<QUrl> url = systemOpenTarget(target, state.currentDir);
        if (url) QDesktopServices::openUrl(url.value());
        else emit message(url.message());
        return;
    } else {
        return;
    }
}

// The hand-off file is a list of lines used by position: index 2 is passed along at the start, 3
// is the program, 4 receives the current file and 5 the command. Without an open HTML file nothing
// is written and the result is still success.
Status Shell::handToSibling(const QString& handOffName, const QString& command) {
    const bool html = state.currentExt == u".htm" || state.currentExt == u".html";
    if (!html || state.currentFile.isEmpty()) return Status::success();
    // A line break in the name would push the command out of its place in the file.
    if (Status s = handoff::refuseBreaks(QStringLiteral("The file name"), state.currentFile); !s) return s;
    const QString file = state.windowsDir + u'/' + handOffName;
    Result<OwnLines> read = readOwnLines(file);
    if (!read) return read.status();
    QStringList lines = read->lines;
    while (lines.size() < 6) lines << QString();
    lines[4] = state.currentFile;
    lines[5] = command;
    // Written before the program starts, so the request is there when the sibling looks for it.
    // The file keeps its encoding and its other lines. If the program then turns out to be
    // missing, the new request stays in the file.
    if (Status s = writeOwnLines(file, lines, read->encoding); !s) return s;
    // Starting the sibling is the point; but only a program that is really there.
    const QFileInfo program(lines[3]);
    if (!program.isFile() || !program.isExecutable()) {
        return Status::failure(QStringLiteral("The program \"%1\" named in %2 cannot be started").arg(lines[3], file));
    }
    // The starter is optional; without one the request is still written and the call succeeds.
    if (startProcess_) startProcess_(program.absoluteFilePath(), {}, lines[2]);
    return Status::success();
}

// Callers fill their list first, as the redraw requested here shows it. `docKind` is left alone,
// because `closeListPage` uses it to decide whether the table or the text editor comes back.
void Shell::showListPage(const QString& pageWord) {
    state.pageView = pageWord;
    view.pageArea = true;
    view.textEditor = false;
    view.hexEditor = false;
    view.focus = QStringLiteral("page");
    emit pageRedrawRequested();
    emit changed();
}

void Shell::showFavoritesPage() {
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(state.programDir);
    // A favorites file that cannot be read is shown as an empty page, without a message. This list
    // is also what `openListRow` and `deleteBookmark` index by row, so it has to match the drawn
    // page.
    favorites = loaded ? loaded.value() : QList<history::Favorite>();
    showListPage(QStringLiteral("vorn_favorites"));
}

void Shell::showHistoryPage() {
    Result<QList<history::HistoryEntry>> loaded = history::LoadHistory(state.programDir);
    historyEntries = loaded ? loaded.value() : QList<history::HistoryEntry>();
    showListPage(QStringLiteral("vorn_historyfull"));
}

void Shell::closeListPage() {
    state.pageView = words::kDrawMosa;
    if (state.docKind == words::kMosa) {
        view.pageArea = true;
        emit pageRedrawRequested();
    } else {
        view.pageArea = false;
        view.textEditor = true;
        view.focus = QStringLiteral("text");
    }
    emit changed();
}

// A click beside the rows, or on an entry whose file is gone, does nothing and counts as success.
// Opening goes through `OpenSelectedFile`, so the save question and the recording apply as for a
// file picked in the panel.
Status Shell::openListRow(int rowTop) {
    QString path;
    if (state.pageView == u"vorn_favorites") {
        const int index = history::favoriteIndexAt(rowTop);
        if (index >= 0 && index < favorites.size()) path = favorites[index].path;
    } else if (state.pageView == u"vorn_historyfull") {
        const int index = historyEntryAtRowTop(rowTop);
        if (index >= 0 && index < historyEntries.size()) path = historyEntries[index].path;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) return Status::success();
    return OpenSelectedFile(path);
}

Status Shell::addBookmark() {
    if (state.currentFile.isEmpty()) return Status::success();
    if (!history::fitsOnOneLine(state.currentFile)) {
        return Status::failure(
            QStringLiteral("\"%1\" holds a line break and cannot be a bookmark").arg(state.currentFile));
    }
    // The file as it is now, not the list last shown: the page may never have been
    // drawn in this run, and another window may have changed the file since.
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(state.programDir);
    if (!loaded) return loaded.status();
    QList<history::Favorite> next = loaded.value();
    history::AddBookmark(next, state.currentFileName, state.currentFile);
    if (Status s = history::SaveFavorites(state.programDir, next); !s) return s;
    // The list in memory changes only after the file is saved; a failed save leaves the page as it
    // was.
    favorites = next;
    emit pageRedrawRequested();
    return Status::success();
}

Status Shell::deleteBookmark(int y) {
    const int index = history::favoriteIndexAt(y);
    if (index < 0 || index >= favorites.size()) return Status::success();
    // The entry shown on that row is removed from the file as it is now.
    const history::Favorite shown = favorites[index];
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(state.programDir);
    if (!loaded) return loaded.status();
    QList<history::Favorite> next = loaded.value();
    // The same position is tried first, so that among equal entries the clicked one goes. If
    // another window put an entry on top, the one shown at 2 is now at 3 and is found by search.
    // If it is gone altogether, `at` is -1.
    qsizetype at = index < next.size() && next[index] == shown ? index : next.indexOf(shown);
    if (!history::DeleteBookmark(next, int(at))) {
        // Nothing was there to delete, so nothing is saved, but the page takes over the list just
        // read.
        favorites = next;
        emit pageRedrawRequested();
        return Status::success();
    }
    if (Status s = history::SaveFavorites(state.programDir, next); !s) return s;
    favorites = next;
    emit pageRedrawRequested();
    return Status::success();
}

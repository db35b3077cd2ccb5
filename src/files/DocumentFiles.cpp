/*
 * Opens files into the view of the kind that takes them, and reloads, steps through and drops
 * files by the same path. An open that may replace unsaved work first calls `askBeforeReplacing`;
 * `loadByType` then reads and shows the file, `nameOpened` makes it the current one, and
 * `markReplaced` resets the saved state. The title, lists and menu items are set after that,
 * because they are taken from the new current file. Failures come back as a `Status` or are shown
 * as a message, and they return before the file is named.
 */
#include "files/DocumentFiles.h"

#include "app/CommandIds.h"
#include "core/FileRead.h"
#include "core/MessageText.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "files/Navigation.h"
#include "files/VersionKeeper.h"
#include "files/VersionStore.h"
#include "hexmode/HexDocument.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDir>
#include <QFileInfo>

DocumentFiles::DocumentFiles(AppContext& app, TextDocument& text, TablePage& table, Navigation& navigation,
                             VersionKeeper& versions, HexDocument& hex, QObject* parent)
    : QObject(parent),
      app_(app),
      text_(text),
      table_(table),
      navigation_(navigation),
      versions_(versions),
      hex_(hex) {}

// A command has no caller to take its `Status`, so those that can fail pass it to `app_.report`.
void DocumentFiles::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::Save, [this] { app_.report(SaveDocument()); });
    commands.add(cmd::BackFile, [this] { app_.report(BackFile()); });
    commands.add(cmd::NextFile, [this] { app_.report(NextFile()); });
    commands.add(cmd::Reload, [this] { app_.report(Reload()); });
    commands.add(cmd::EditWithTagsmith, [this] {
        app_.report(handToSibling(QStringLiteral("Tagsmith.txt"), QStringLiteral("open file")));
    });
    commands.add(cmd::ConvertToKiva, [this] {
        // The text becomes a Kiva document once it has a .kiva name: Save as asks for it.
        if (app_.state().docKind != words::kText) return;
        app_.setStatusText(
            QStringLiteral("Save as .kiva: the text becomes a Kiva document with its own properties"));
        requestSaveAs(QStringLiteral(".kiva"));
    });
    commands.add(cmd::OpenNewWindow, [this] { openNewWindow(); });
    commands.add(cmd::DuplicateInNewWindow, [this] { duplicateInNewWindow(); });
    commands.add(cmd::OpenInNewWindow, [this] { duplicateInNewWindow(); });
}

// The kind is chosen and the whole file read before any view state is touched, so an unreadable
// file returns early with the screen as it was. The caller must still name the document and mark
// it as replaced.
Status DocumentFiles::loadByType(const QString& path, bool keepTextTables) {
    removeLeftoversOfSaves(path);
    const FileProbe file(path, keepTextTables, app_.state().iniEditorOn == 1);
    DocumentKind* kind = kinds_.kindFor(file);
    if (!kind)
        return Status::failure(QStringLiteral("Cannot open \"%1\": no view takes this file").arg(path));
    Result<DocumentRead> read = kind->read(file);
    if (!read) return read.status();
    // Only a complete read replaces what is on screen.
    // The new document takes the screen: whatever the overlay panel showed goes
    // (a picture kind puts its view there again).
    app_.view().overlayPanel = false;
    app_.state().overlay.clear();
    emit replacingDocument();
    // The note is taken out before `show`, so that one set by the new kind is kept and the old one
    // does not linger; if showing fails, the old one is put back.
    const QString hexNote = std::exchange(app_.view().hexNote, QString());
    if (Status shown = kind->show(std::move(read.value())); !shown) {
        app_.view().hexNote = hexNote;
        return shown;
    }
    // Set only after the kind has shown the document, because `nameOpened` calls `opened` on this
    // kind.
    openedKind_ = kind;
    versions_.startVersionTimer();
    return Status::success();
}

// The kind's `opened` runs last, so it can replace the status word or the names set just before
// it.
void DocumentFiles::nameOpened(const QString& path) {
    AppState& state = app_.state();
    state.statusWord = words::kEditFile;
    setCurrentFile(state, path);
    if (openedKind_) openedKind_->opened(state);
}

void DocumentFiles::removeLeftoversOfSaves(const QString& path) {
    const QStringList removed = removeAbandonedTemporaries(path);
    if (removed.isEmpty()) return;
    QStringList names;
    for (const QString& r : removed) names << QFileInfo(r).fileName();
    app_.showMessage(QStringLiteral("A save of \"%1\" was cut off before it finished (the file itself was "
                                    "left as it was before that save). Its temporary file was removed: %2")
                         .arg(path, names.join(QStringLiteral(", "))));
}

// Works from `currentExt`, so the new file must already be named. A type without a label or
// highlighter leaves the present one in place, while the convert item is cleared first and so is
// off for a document without an extension.
void DocumentFiles::ApplyFileType() {
    AppState& state = app_.state();
    ViewState& view = app_.view();
    view.kivaConvertItem = false;
    if (state.currentExt.isEmpty()) return;
    const FileTypeInfo info = fileTypeFor(state.currentExt);
    if (info.label) app_.status().fileType = *info.label;
    if (info.highlighter) view.highlighter = *info.highlighter;
    view.kivaConvertItem = state.currentExt == u".txt";
    showHtmlItems();
    app_.refresh();
}

void DocumentFiles::showHtmlItems() {
    // The tag list and the sibling items belong to HTML files; the siblings only
    // when their marker files say they are installed.
    const AppState& state = app_.state();
    ViewState& view = app_.view();
    const bool html = state.currentExt == u".htm" || state.currentExt == u".html";
    view.htmlTagListItem = html;
    view.tagsmithItem = html && QFileInfo::exists(state.windowsDir + QStringLiteral("/Tagsmith.txt"));
    view.pageglassItems = html && QFileInfo::exists(state.windowsDir + QStringLiteral("/Pageglass.txt"));
}

Status DocumentFiles::OpenSelectedFile(const QString& path) {
    // A pipe or a device is refused before the open document is asked about (a
    // folder is listed by the explorer).
    if (const QString refused = notRegularFileText(path); !refused.isEmpty() && !QFileInfo(path).isDir())
        return Status::failure(refused);
    // When the question is put, the whole open is kept as the step to run after the answer, and
    // success is returned because nothing has failed yet. `path` is captured by value since the
    // answer comes after this call has returned.
    if (askBeforeReplacing([this, path] { app_.report(OpenSelectedFile(path)); })) return Status::success();
    AppState& state = app_.state();
    ViewState& view = app_.view();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A copy from the version store takes its own route before anything is loaded, so it is not
    // recorded here as an ordinary open.
    if (versionstore::isCopyInStore(state.versionStoreDir, absolute))
        return app_.openDocument(absolute, OpenRoute::VersionCopy);
    if (Status s = loadByType(absolute); !s) return s;
    state.pageView = words::kDrawMosa;
    (void)app_.settings().options.writeString(QStringLiteral("Other"), QStringLiteral("LastDir"),
                                              QFileInfo(absolute).absolutePath());
    // Reached only after a successful load, so a file that cannot be opened is not recorded.
    navigation_.recordOpen(absolute);
    nameOpened(absolute);
    markReplaced();
    view.fileBrowserDir = state.currentDir;
    view.commandBarText = absolute;
    app_.readFileAttributes();
    app_.showDocumentTitle(true);
    app_.setStatusForEditing();
    view.zebViewerItem = state.docKind == words::kZeb;
    // Needs the extension that came with `nameOpened`; called earlier it would set the items for
    // the previous file.
    ApplyFileType();
    app_.startStatusTimer();
    app_.refresh();
    return Status::success();
}

Status DocumentFiles::OpenPath(const QString& path) {
    if (askBeforeReplacing([this, path] { app_.report(OpenPath(path)); })) return Status::success();
    AppState& state = app_.state();
    // Only a version copy is made absolute here; other paths are loaded and named as they were
    // given.
    if (versionstore::isCopyInStore(state.versionStoreDir, path))
        return app_.openDocument(QFileInfo(path).absoluteFilePath(), OpenRoute::VersionCopy);
    if (Status s = loadByType(path); !s) return s;
    nameOpened(path);
    markReplaced();
    app_.view().fileBrowserDir = state.currentDir;
    app_.showDocumentTitle(false);
    app_.readFileAttributes();
    ApplyFileType();
    return Status::success();
}

// Puts no save question, unlike the other opens, and shows its failures as messages itself because
// it returns nothing.
void DocumentFiles::openCommandLineFile(const QString& path) {
    AppState& state = app_.state();
    ViewState& view = app_.view();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The file is read first, so that one that cannot be opened leaves the window
    // waiting; kinds whose views do not exist yet open as text.
    if (!QFileInfo::exists(absolute)) {
        app_.showMessage(
            QStringLiteral("Cannot open \"%1\": the file does not exist").arg(escapedForMessage(absolute)));
        return;
    }
    if (Status s = loadByType(absolute, true); !s) {
        app_.showMessage(s.message());
        return;
    }
    app_.startStatusTimer();
    nameOpened(absolute);
    app_.showDocumentTitle(true);
    app_.readFileAttributes();
    view.fileBrowserDir = state.currentDir;
    (void)app_.settings().options.writeString(QStringLiteral("Other"), QStringLiteral("LastDir"),
                                              state.currentDir);

    if (state.currentExt == u".zeb") view.zebViewerItem = true;
    view.commandBarText = absolute;
    ApplyFileType();
}

namespace {

// The files of a directory in the order the file list shows them.
QStringList directoryFiles(const QString& dir) {
    // Hidden files are not listed, so a hidden current file is not found by the two methods below.
    return QDir(dir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

Status DocumentFiles::BackFile() {
    const AppState& state = app_.state();
    if (state.currentFile.isEmpty()) return Status::success();
    const QStringList files = directoryFiles(state.currentDir);
    const qsizetype i = files.indexOf(state.currentFileName);
    // Covers both the first file and one no longer in the list (index -1), so stepping back does
    // not wrap round. With a.txt, b.txt and c.txt, b.txt at index 1 leads to a.txt, and a.txt
    // stays.
    if (i <= 0) return Status::success();
    // The directory and the name are joined as they are, so `currentDir` has to end with a
    // separator.
    return OpenSelectedFile(state.currentDir + files[i - 1]);
}

Status DocumentFiles::NextFile() {
    const AppState& state = app_.state();
    if (state.currentFile.isEmpty()) return Status::success();
    const QStringList files = directoryFiles(state.currentDir);
    const qsizetype i = files.indexOf(state.currentFileName);
    // The test for -1 is needed on its own: without it a file missing from the list would give
    // index 0 and open the first file.
    if (i < 0 || i + 1 >= files.size()) return Status::success();
    return OpenSelectedFile(state.currentDir + files[i + 1]);
}

// Chooses the way back by what the page holds: a folder list, a table file, an ini file shown as a
// table, or a text. The order matters, since the folder list has the same `docKind` as a table and
// must be tested first. Any other document is left alone and counts as success.
Status DocumentFiles::Reload() {
    if (askBeforeReplacing([this] { app_.report(Reload()); })) return Status::success();
    const AppState& state = app_.state();
    if (state.statusWord == words::kExplorer && state.docKind == words::kMosa)
        return loadByType(state.currentFile);  // the folder as it is now
    if (state.docKind == words::kMosa && state.currentExt == u".mosa") {
        // The table reads its own file again here, without going through the kinds, so
        // `replacingDocument` is not emitted and the version timer is not started again.
        if (Status s = table_.reload(state.currentFile); !s) return s;
        app_.noteFileRead();
        return Status::success();
    }
    // `kStencils` in `currentFile` is excluded, so that page is not loaded as a file.
    if (state.docKind == words::kMosa && isIniExtension(state.currentExt) && !state.currentFile.isEmpty() &&
        state.currentFile != words::kStencils) {
        if (Status s = loadByType(state.currentFile); !s) return s;
        markReplaced();
        app_.showDocumentTitle(true);
        return Status::success();
    }
    if (state.docKind == words::kText && state.currentExt == u".mosa" && !state.currentFile.isEmpty()) {
        // A table shown as its text is read again as text.
        if (Status s = text_.loadTextFile(state.currentFile); !s) return s;
        markReplaced();
        app_.showDocumentTitle(true);
    } else if (state.docKind == words::kText && !state.currentFile.isEmpty()) {
        // Read again by its kind: a Kiva document must come back as one, never as
        // the page around it.
        if (Status s = loadByType(state.currentFile); !s) return s;
        markReplaced();
        app_.showDocumentTitle(true);
    }
    return Status::success();
}

// Only the first path is opened, cut to 4096 characters; the others are ignored. The step kept for
// the save question holds that one path too.
void DocumentFiles::dropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString first = paths.first().left(4096);
    if (askBeforeReplacing([this, first] { dropFiles({first}); })) return;
    // A drop changes neither the title nor the status label nor the lists.
    if (Status s = loadByType(first); !s) {
        app_.showMessage(s.message());
        return;
    }
    // Remembered before `nameOpened`, which sets the word to `kEditFile`.
    const QString statusWord = app_.state().statusWord;
    nameOpened(first);
    // The earlier word returns only if the kind left `kEditFile` in place, so a word chosen by the
    // kind stands. After the explorer it is not restored, since the page no longer holds the
    // folder list and `Reload` would take the file for one.
    if (app_.state().statusWord == words::kEditFile && statusWord != words::kExplorer)
        app_.state().statusWord = statusWord;
    markReplaced();
    app_.refresh();
}

// Call it only after a load has succeeded: a failed read leaves the old document on screen, and
// clearing `modified` then would hide its unsaved changes. The flag, the label and the Save item
// are set together so that they agree.
void DocumentFiles::markReplaced() {
    app_.noteFileRead();
    app_.state().modified = 0;
    app_.status().saved = QStringLiteral("Saved");
    app_.view().saveEnabled = false;
}

/*
 * Joins the subsystems around one shared state and carries out the routines they call back for.
 * Construction registers the document kinds and the commands; later a key press is turned into
 * command ids, which the registry runs. The routines update the title, status and save marks and
 * then mostly emit changed, so that the window can follow. The stamp of the current file, renewed
 * on reading and saving, lets a change by another program be told from our own.
 */
#include "app/Shell.h"

#include "app/CommandIds.h"
#include "core/FileAttributes.h"
#include "hexmode/HexKind.h"
#include "inieditor/IniTableKind.h"
#include "kiva/KivaKind.h"
#include "mosa/TableKind.h"
#include "textmode/TextKind.h"

#include <QFileInfo>

Shell::Shell(QObject* parent) : QObject(parent) {
    statusTimer_.setSingleShot(true);
    // Starting a running QTimer begins its interval again, so a second save within the 2000 ms
    // keeps its message for the full time.
    statusTimer_.setInterval(kStatusTimeoutMs);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { restoreStatusLine(); });
    registerDocumentKinds();
    registerCommands();
    tableEditor.registerCommands(commands);
    // A cell edit still open is committed when a write is announced, before the table's contents
    // go to the file.
    connect(&files, &DocumentFiles::aboutToWrite, &tableEditor, &TableEditor::commitEdit);
    navigation.registerCommands(commands);
    files.registerCommands(commands);
    copies.registerCommands(commands);
    explorer.registerCommands(commands);
    connect(&tableEditor, &TableEditor::cursorMoved, &explorer, &Explorer::currentCellChanged);
    // The browser menu's folders are shown in the explorer.
    navigation.showDirectory = [this](const QString& dir) { report(explorer.showFolder(dir)); };
    hex.registerCommands(commands);
    editorOptions.registerCommands(commands);
    commandMenus.registerCommands(commands);
}

void Shell::registerDocumentKinds() {
    // Asked in this order: the first kind that takes a file opens it. Kinds that
    // know their files by name or by their first bytes come before hex, which takes
    // any binary file, and text, which takes the rest.
    auto asText = std::make_unique<TextKind>(*this, text);
    // The reference is taken here because the kinds added below need the text kind, while it must
    // itself be added last. Moving the unique_ptr at the end hands over ownership but leaves the
    // object at its address, so the reference stays valid.
    TextKind& textKind = *asText;
    // A folder is listed by the explorer on the table page, before tables take it.
    files.addKind(std::make_unique<ExplorerKind>(*this, text, table, explorer.settings));
    files.addKind(std::make_unique<TableKind>(*this, text, table));
    files.addKind(std::make_unique<KivaKind>(*this, text, textKind));
    files.addKind(std::make_unique<FontKind>(*this, text, pictureScreen, runtimeFonts));
    files.addKind(std::make_unique<PictureKind>(*this, text, pictureScreen));
    files.addKind(std::make_unique<ZebKind>(*this, text, pictureScreen));
    files.addKind(std::make_unique<HexKind>(*this, text, hex));
    files.addKind(std::make_unique<IniTableKind>(*this, text, table, textKind));
    files.addKind(std::move(asText));
    versions.setShownKind([this] { return files.shownKind(); });
    // A font added for a preview is let go when another document takes the screen.
    connect(&files, &DocumentFiles::replacingDocument, this, [this] { runtimeFonts.releaseAll(); });
}

void Shell::registerCommands() {
    // Commands that lead to the text view go through backToText, so that bytes changed in the hex
    // view are asked about and a file saved in another view is read again. nextMode does this
    // itself, which is why its commands call it directly.
    commands.add(cmd::ShowTextMode, [this] { backToText([this] { showTextMode(); }); });
    commands.add(cmd::ShowTableMode, [this] { switchToTableMode(); });
    commands.add(cmd::ShowHexMode, [this] { showHexMode(); });
    commands.add(cmd::ShowZebMode, [this] { showZebMode(); });
    commands.add(cmd::NextMode, [this] { nextMode(); });
    commands.add(cmd::NextModeHideOverlay, [this] {
        viewState.overlayPanel = false;
        appState.overlay.clear();
        nextMode();
    });
    commands.add(cmd::GoToTextEditor, [this] { backToText([this] { goToTextEditor(); }); });
    commands.add(cmd::HexTextEditorItem, [this] { backToText([this] { hexTextEditorItem(); }); });
    commands.add(cmd::TogglePlainLayout, [this] { togglePlainLayout(); });
    commands.add(cmd::PopupMenu, [this] { emit popupMenuRequested(MenuId::TextEditor); });
    commands.add(cmd::ViewAsText, [this] { viewTableAsText(); });
    commands.add(cmd::HistoryForward, [this] { report(navigation.Forward()); });
}

void Shell::viewTableAsText() {
    // The path is copied because the closure may run after this function has returned, when a
    // reference to currentFile could name another document.
    const QString path = appState.currentFile;
    if (appState.docKind != words::kMosa || path.isEmpty() || path == words::kStencils) return;
    // The file as it is on disk: unsaved changes of the table are asked about first.
    auto show = [this, path] {
        if (Status s = text.loadTextFile(path); !s) {
            showMessage(s.message());
            return;
        }
        // The switch to text comes before markSaved, which looks at docKind: by then it is text,
        // so the table editor's save point is left alone and only the text's is set.
        showTextMode();
        markSaved();
    };
    // False means that there was nothing to ask, and the switch is made at once. On true the
    // closure has been handed over and must not be run here as well.
    if (!askBeforeReplacing(show)) show();
}

Status Shell::openDocument(const QString& path, OpenRoute route) {
    switch (route) {
        case OpenRoute::Selected:
            return files.OpenSelectedFile(path);
        case OpenRoute::Path:
            return files.OpenPath(path);
        case OpenRoute::VersionCopy:
            return copies.openVersionCopy(path);
    }
    return Status::success();
}

bool Shell::askBeforeReplacing(std::function<void()> replace) {
    return files.askBeforeReplacing(std::move(replace));
}

void Shell::startProcess(const QString& program, const QStringList& arguments, const QString& dir) {
    // Without a starter set by setProcessStarter the request is dropped silently.
    if (startProcess_) startProcess_(program, arguments, dir);
}

// This sets the mark and the label but not saveEnabled; enableSaveIfModified does that in a
// separate step.
void Shell::markModified() {
    table.noteChange();  // whichever document it is: a table copy is due at the next tick
    appState.modified = 1;
    statusBar.saved = QStringLiteral("Modified");
    emit changed();
}

void Shell::enableSaveIfModified() {
    if (appState.modified != 1) return;
    viewState.saveEnabled = true;
    emit changed();
}

void Shell::showDocumentTitle(bool saved) {
    // For a version copy the saved argument has no effect, as its title comes from the store.
    if (showsVersionCopy()) {
        // A copy from the store says so: its name alone reads like a document.
        title = copies.versionCopyTitle();
        trayText = QStringLiteral("Quillbox - ") + title;
        emit changed();
        return;
    }
    title = documentTitle(appState, saved);
    trayText = trayHint(appState, saved);
    emit changed();
}

// Call this after the file has been written or read: the stamp taken here is the state that
// changedOnDisk compares with, and one taken earlier would make our own save look like a foreign
// change. The title comes last because showDocumentTitle emits changed, which then covers the
// fields set above. The status message stays until the timer calls restoreStatusLine.
void Shell::markSaved() {
    text.markSavePoint();
    if (appState.docKind == words::kMosa) tableEditor.markSavePoint();
    stampCurrentFile();
    appState.modified = 0;
    statusBar.status = QStringLiteral("Save the file: ") + appState.currentFile;
    startStatusTimer();
    statusBar.saved = QStringLiteral("Saved");
    showDocumentTitle(true);
}

void Shell::setStatusText(const QString& line) {
    statusBar.status = line;
    emit changed();
}

void Shell::restoreStatusLine() {
    if (appState.statusWord == words::kEditFile) {
        statusBar.status = editingStatus();
    } else if (appState.statusWord == words::kWaiting) {
        statusBar.status = QStringLiteral("Status: Waiting");
    } else {
        // With another status word there is no standing line to go back to, so the message stays.
        return;
    }
    emit changed();
}

void Shell::showStatusHelp(StatusLabel label) {
    switch (label) {
        case StatusLabel::Status:
        case StatusLabel::Lines:
            statusBar.status = appState.docKind == words::kMosa ? QStringLiteral("Help: Coordinates")
                                                                : QStringLiteral("Help: Lines");
            break;
        case StatusLabel::Saved:
            statusBar.status = QStringLiteral("Help: Text change/not change");
            break;
        case StatusLabel::FileType:
            statusBar.status = QStringLiteral("Help: Format file");
            break;
        case StatusLabel::AutoFunctions:
            statusBar.status = QStringLiteral("Help: \tAutomatic functions");
            break;
        case StatusLabel::Attribute:
            // This label has no help text; the line is kept and no change is signalled.
            return;
    }
    emit changed();
}

void Shell::stampCurrentFile() {
    stampedFile_ = appState.currentFile;
    // The stamp is empty when the file cannot be stamped, and changedOnDisk then answers false.
    stamp_ = readFileStamp(stampedFile_);
}

// Answers true only for a file that is still there with a different stamp; a deleted file gives
// false. syncTextWithFile relies on this comparison: if the text was left at stamp A and the hex
// view saved B, it puts A back into stamp_, so A against B reads as changed.
bool Shell::changedOnDisk() const {
    if (appState.currentFile.isEmpty() || appState.currentFile != stampedFile_ || !stamp_) return false;
    const std::optional<FileStamp> now = readFileStamp(stampedFile_);
    return now && *now != *stamp_;
}

void Shell::readFileAttributes() {
    // Reading the attributes also renews the stamp, so an earlier outside change is no longer
    // reported by changedOnDisk afterwards.
    stampCurrentFile();
    // A file whose attributes cannot be read counts as read-only.
    const std::optional<FileAttributes> a =
        appState.currentFile == words::kStencils ? std::nullopt : ::readFileAttributes(appState.currentFile);
    // A stencil takes the path of an unreadable file: no attributes, hence 1 for read-only.
    appState.fileReadOnly = (!a || a->readOnly) ? 1 : 0;
    statusBar.attribute = appState.fileReadOnly ? QStringLiteral("Only Read") : QStringLiteral("Read/Write");
    emit changed();
}

void Shell::toggleReadOnlyAttribute() {
    const bool makeReadOnly = appState.fileReadOnly == 0;
    (void)applyFileAttributes(appState.currentFile, FileAttributes{makeReadOnly});
    appState.fileReadOnly = makeReadOnly ? 1 : 0;
    statusBar.attribute = makeReadOnly ? QStringLiteral("Only Read") : QStringLiteral("Read/Write");
    emit changed();
}

// Sets the fields without emitting changed, so the caller has to signal. For a folder statusWord
// is left as it was.
void Shell::setStatusForEditing() {
    // A folder in the explorer is listed, not edited.
    if (explorer.shown()) {
        statusBar.status = QStringLiteral("Status: ") + appState.currentFile;
        return;
    }
    appState.statusWord = words::kEditFile;
    statusBar.status = editingStatus();
}

// The note goes in brackets after the name: for /a/b.txt and the note "x" the line is "Status:
// Editing file /a/b.txt (x)". Without a note the brackets are left out.
QString Shell::editingStatus() const {
    const QString note =
        appState.docKind == words::kHex ? viewState.hexNote : longLinesNote(viewState.textLongLines);
    // A document without a file of its own (a new one, a copy of a template).
    const bool unnamed = appState.currentFile.isEmpty() || appState.currentFile == words::kStencils;
    const QString editing = unnamed ? QStringLiteral("Status: New document")
                                    : QStringLiteral("Status: Editing file ") + appState.currentFile;
    return note.isEmpty() ? editing : editing + QStringLiteral(" (") + note + u')';
}

// Ctrl and Alt are only recorded and return false, so the focused control still gets them. For
// other keys the menu of the document kind is tried first, and a match there ends the search
// before the window keys.
bool Shell::handleKeyPress(const KeyStroke& stroke, bool cellEditing) {
    if (stroke.key == Qt::Key_Control) {
        ctrlHeld_ = true;
        TableEditState& edit = table.tableEdit;
        edit.ctrlState = QStringLiteral("down");
        // An empty multiple selection starts with the current cell, so that cells added while Ctrl
        // is down join it; a selection already begun is kept.
        if (edit.multiSelection.isEmpty()) edit.multiSelection.append(table.mosa.currentCell);
        return false;
    }
    if (stroke.key == Qt::Key_Alt) {
        altHeld_ = true;
        return false;
    }
    MenuId menu;
    if (contextMenuFor(appState.docKind, &menu)) {
        const QString id = menuShortcutCommand(menu, stroke, commands);
        if (!id.isEmpty()) {
            commands.run(id);
            // The key counts as taken once a menu command matched, whatever run returns.
            return true;
        }
    }
    bool ran = false;
    // One stroke can map to several commands. The |= runs every one of them, where a short-circuit
    // || would stop after the first that ran.
    for (const QString& id : windowKeyCommands(stroke, {appState, cellEditing})) ran |= commands.run(id);
    return ran;
}

// Both the flag and the table's ctrlState must fall together here, as they were set together on
// the press.
void Shell::handleKeyRelease(int key) {
    if (key == Qt::Key_Control) {
        ctrlHeld_ = false;
        table.tableEdit.ctrlState = QStringLiteral("up");
    } else if (key == Qt::Key_Alt) {
        altHeld_ = false;
    }
}

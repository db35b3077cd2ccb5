#include "app/Shell.h"

#include "app/CommandIds.h"
#include "app/HandOffFile.h"
#include "core/AtomicWrite.h"
#include "core/FileAttributes.h"
#include "files/DocumentRead.h"

#include <QFileInfo>

Shell::Shell(QObject* parent) : QObject(parent) {
    versionPool_.setMaxThreadCount(1);
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(kStatusTimeoutMs);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { restoreStatusLine(); });
    registerCommands();
}

void Shell::registerCommands() {
    commands.add(cmd::Save, [this] { reportFailure(SaveDocument()); });
    commands.add(cmd::BackFile, [this] { reportFailure(BackFile()); });
    commands.add(cmd::NextFile, [this] { reportFailure(NextFile()); });
    commands.add(cmd::Reload, [this] { reportFailure(Reload()); });
    commands.add(cmd::Back, [this] { reportFailure(Back()); });
    commands.add(cmd::EditWithTagsmith, [this] {
        reportFailure(handToSibling(QStringLiteral("Tagsmith.txt"), QStringLiteral("open file")));
    });
    commands.add(cmd::Favorites, [this] { showFavoritesPage(); });
    commands.add(cmd::ShowDetailedHistory, [this] { showHistoryPage(); });
    commands.add(cmd::AddBookmark, [this] { reportFailure(addBookmark()); });
    commands.add(cmd::DeleteBookmark, [this] { reportFailure(deleteBookmark(bookmarkMenuY)); });
    commands.add(cmd::BackToPast, [this] { reportFailure(ShowVersionList()); });
    commands.add(cmd::RestoreVersion, [this] { reportFailure(restoreVersion()); });
    commands.add(cmd::OpenProgramDir, [this] { fileBrowserDir = state.programDir; });
    commands.add(cmd::OpenRootDir, [this] { fileBrowserDir = QStringLiteral("/"); });
    commands.add(cmd::FurtherDir8, [this] {
        const QString dir = history::LoadRecentDirs(state.programDir).value(7);
        if (QFileInfo(dir).isDir()) fileBrowserDir = dir;
    });
    const char* recent[] = {cmd::RecentDir1, cmd::RecentDir2, cmd::RecentDir3, cmd::RecentDir4, cmd::RecentDir5};
    for (int i = 0; i < 5; ++i) {
        commands.add(recent[i], [this, i] {
            const QString dir = recentDirs.value(i);
            if (QFileInfo(dir).isDir()) fileBrowserDir = dir;
        });
    }
    commands.add(cmd::ShowTextMode, [this] { showTextMode(); });
    commands.add(cmd::ShowTableMode, [this] { showTableMode(); });
    commands.add(cmd::ShowHexMode, [this] { showHexMode(); });
    commands.add(cmd::ShowZebMode, [this] { showZebMode(); });
    commands.add(cmd::NextMode, [this] { nextMode(); });
    commands.add(cmd::NextModeHideOverlay, [this] {
        view.overlayPanel = false;
        state.overlay.clear();
        nextMode();
    });
    commands.add(cmd::GoToTextEditor, [this] { goToTextEditor(); });
    commands.add(cmd::HexTextEditorItem, [this] { hexTextEditorItem(); });
    commands.add(cmd::TogglePlainLayout, [this] { togglePlainLayout(); });
    commands.add(cmd::OpenNewWindow, [this] { openNewWindow(); });
    commands.add(cmd::DuplicateInNewWindow, [this] { duplicateInNewWindow(); });
    commands.add(cmd::OpenInNewWindow, [this] { duplicateInNewWindow(); });
    commands.add(cmd::PopupMenu, [this] { emit popupMenuRequested(MenuId::TextEditor); });
}

void Shell::markModified() {
    ++editGeneration_;
    state.modified = 1;
    status.saved = QStringLiteral("Modified");
    emit changed();
}

void Shell::enableSaveIfModified() {
    if (state.modified != 1) return;
    view.saveEnabled = true;
    emit changed();
}

void Shell::showDocumentTitle(bool saved) {
    if (showsVersionCopy()) {
        // A copy from the store says so: its name alone reads like a document.
        title = versionCopyTitle();
        trayText = QStringLiteral("Quillbox - ") + title;
        emit changed();
        return;
    }
    title = documentTitle(state, saved);
    trayText = trayHint(state, saved);
    emit changed();
}

void Shell::markSaved() {
    state.modified = 0;
    status.status = QStringLiteral("Save the file: ") + state.currentFile;
    statusTimer_.start();
    status.saved = QStringLiteral("Saved");
    showDocumentTitle(true);
}

void Shell::setStatusText(const QString& text) {
    status.status = text;
    emit changed();
}

void Shell::restoreStatusLine() {
    if (state.statusWord == words::kEditFile) {
        status.status = editingStatus();
    } else if (state.statusWord == words::kWaiting) {
        status.status = QStringLiteral("Status: Waiting");
    } else {
        return;
    }
    emit changed();
}

void Shell::showStatusHelp(StatusLabel label) {
    switch (label) {
    case StatusLabel::Status:
    case StatusLabel::Lines:
        status.status = state.docKind == words::kMosa ? QStringLiteral("Help: Coordinates")
                                                      : QStringLiteral("Help: Lines");
        break;
    case StatusLabel::Saved: status.status = QStringLiteral("Help: Text change/not change"); break;
    case StatusLabel::FileType: status.status = QStringLiteral("Help: Format file"); break;
    case StatusLabel::AutoFunctions: status.status = QStringLiteral("Help: \tAutomatic functions"); break;
    case StatusLabel::Attribute: return;
    }
    emit changed();
}

void Shell::readFileAttributes() {
    // A file whose attributes cannot be read counts as read-only.
    const std::optional<FileAttributes> a =
        state.currentFile == words::kStencils ? std::nullopt : ::readFileAttributes(state.currentFile);
    state.fileReadOnly = (!a || a->readOnly) ? 1 : 0;
    status.attribute = state.fileReadOnly ? QStringLiteral("Only Read") : QStringLiteral("Read/Write");
    emit changed();
}

void Shell::toggleReadOnlyAttribute() {
    const bool makeReadOnly = state.fileReadOnly == 0;
    (void)applyFileAttributes(state.currentFile, FileAttributes{makeReadOnly});
    state.fileReadOnly = makeReadOnly ? 1 : 0;
    status.attribute = makeReadOnly ? QStringLiteral("Only Read") : QStringLiteral("Read/Write");
    emit changed();
}

void Shell::setStatusForEditing() {
    state.statusWord = words::kEditFile;
    status.status = editingStatus();
}

QString Shell::editingStatus() const {
    const QString note = longLinesNote(view.textLongLines);
    const QString editing = QStringLiteral("Status: Editing file ") + state.currentFile;
    return note.isEmpty() ? editing : editing + QStringLiteral(" (") + note + u')';
}

Status Shell::loadTextFile(const QString& path) {
    Result<DocumentRead> read = readTextDocument(path);
    if (!read) return read.status();
    putInTextEditor(read.value());
    emit changed();
    return Status::success();
}

void Shell::putInTextEditor(const DocumentRead& read) {
    textFormat = read.text.format;
    ++editGeneration_;  // another text in the editor, even under the same name
    view.textLongLines = read.longLines;
    if (!textEditor_) return;
    textEditor_->setDocumentText(read.text.text, read.text.format.lineEnd);
    status.lines = QStringLiteral("Lines: %1").arg(textEditor_->lineCount());
}

PageMarks Shell::pageMarks() const {
    PageMarks marks;
    marks.currentCell = mosa.currentCell;
    marks.currentCellMarker = currentCellMarker;
    marks.multiSelection = tableEdit.multiSelection;
    marks.textStyleSetting =
        settings.options.readString(QStringLiteral("EditorMosa"), QStringLiteral("TextStyle"), QStringLiteral("Normal"));
    return marks;
}

void Shell::textEdited() {
    markModified();
    enableSaveIfModified();
    showDocumentTitle(false);
    if (textEditor_) status.lines = QStringLiteral("Lines: %1").arg(textEditor_->lineCount());
}

void Shell::dropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString first = paths.first().left(4096);
    if (askBeforeReplacing([this, first] { dropFiles({first}); })) return;
    // A drop changes neither the title nor the status label nor the lists.
    if (Status s = loadByType(first); !s) {
        emit message(s.message());
        return;
    }
    setCurrentFile(state, first);
    markReplaced();
    emit changed();
}

void Shell::openNewWindow() {
    fileBrowserDir = state.programDir;
    if (startProcess_) startProcess_(env_.executable, {}, state.programDir);
}

void Shell::duplicateInNewWindow() {
    if (state.currentFile.isEmpty()) return;
    if (Status s = handoff::putFileSlot(state.windowsDir, state.currentFile); !s) {
        emit message(s.message());
        return;
    }
    // Always this installation's own program: the shared file must not be able to
    // name another program to run.
    if (startProcess_) startProcess_(env_.executable, {}, state.programDir);
}

bool Shell::requestClose() {
    return !askBeforeReplacing([this] { emit closeApproved(); });
}

bool Shell::askBeforeReplacing(std::function<void()> replace) {
    if (state.modified != 1 || replaceApproved_) return false;
    const bool asking = static_cast<bool>(pendingReplace_);
    pendingReplace_ = std::move(replace);  // the newest request is the one answered
    if (asking) return true;
    state.overlay = state.fileReadOnly == 1 ? words::kWantSaveRO : words::kWantSave;
    emit changed();
    emit saveQuestionRequested(state.overlay);
    return true;
}

void Shell::answerSaveQuestion(bool save, bool discard) {
    state.overlay.clear();
    std::function<void()> replace = std::move(pendingReplace_);
    pendingReplace_ = nullptr;
    if (save) {
        if (Status s = SaveDocument(); !s) {
            emit message(s.message());
            emit changed();
            return;
        }
        // A document without a file went to "Save as ..."; one that is still not
        // saved (the name was not given, or it cannot be saved) is kept.
        if (state.modified == 1) {
            emit changed();
            return;
        }
    } else if (!discard) {
        emit changed();
        return;
    }
    if (replace) {
        replaceApproved_ = true;
        replace();
        replaceApproved_ = false;
    }
    emit changed();
}

void Shell::reportFailure(const Status& s) {
    if (!s) emit message(s.message());
}

void Shell::markReplaced() {
    // The document on screen is the one just read: nothing in it is unsaved.
    state.modified = 0;
    status.saved = QStringLiteral("Saved");
    view.saveEnabled = false;
}

bool Shell::handleKeyPress(const KeyStroke& stroke, bool cellEditing) {
    if (stroke.key == Qt::Key_Control) {
        ctrlHeld_ = true;
        tableEdit.ctrlState = QStringLiteral("down");
        if (tableEdit.multiSelection.isEmpty()) tableEdit.multiSelection.append(tableEdit.currentCell);
        return false;
    }
    if (stroke.key == Qt::Key_Alt) {
        altHeld_ = true;
        return false;
    }
    MenuId menu;
    if (contextMenuFor(state.docKind, &menu)) {
        const QString id = menuShortcutCommand(menu, stroke, commands);
        if (!id.isEmpty()) {
            commands.run(id);
            return true;
        }
    }
    bool ran = false;
    for (const QString& id : windowKeyCommands(stroke, {state, cellEditing})) ran |= commands.run(id);
    return ran;
}

void Shell::handleKeyRelease(int key) {
    if (key == Qt::Key_Control) {
        ctrlHeld_ = false;
        tableEdit.ctrlState = QStringLiteral("up");
    } else if (key == Qt::Key_Alt) {
        altHeld_ = false;
    }
}

// The mode switches: which view the editor area shows.
#include "app/Shell.h"

#include "core/MessageText.h"

#include <utility>

void Shell::showTextMode() {
    text.showPending();
    viewState.overlayPanel = false;
    appState.overlay.clear();
    viewState.gutterHandle = true;
    viewState.linesLabel = true;
    viewState.textEditor = true;
    viewState.hexEditor = false;
    viewState.focus = QStringLiteral("text");
    viewState.pageArea = false;
    appState.docKind = words::kText;
    emit changed();
}

void Shell::showTableMode() {
    noteLeavingText();
    viewState.gutterHandle = false;
    viewState.linesLabel = false;
    viewState.textEditor = false;
    viewState.hexEditor = false;
    appState.docKind = words::kMosa;
    appState.inspectorTarget = words::kMosa;
    if (appState.tableView == words::kDrawMosa && appState.statusWord != words::kBackToPast &&
        appState.statusWord != words::kExplorer) {
        appState.mosaOpen = QStringLiteral("1");
        viewState.pageArea = true;
        viewState.focus = QStringLiteral("page");
    }
    emit changed();
}

// The page holds the open document when that is a table or an INI table (shown
// now, or as its text or bytes). Over any other document it would show a table
// left from before under this document's name, and Save would write that table.
void Shell::switchToTableMode() {
    if (appState.docKind == words::kMosa || appState.mosaOpen == u"1") {
        showTableMode();
        return;
    }
    const QString& name = appState.currentFileName;
    showMessage(
        name.isEmpty()
            ? QStringLiteral("MosaEditor shows table documents: open one, or make one with New file (Ctrl+N)")
            : QStringLiteral("MosaEditor shows table documents; \"%1\" is not one. Open a table, or make "
                             "one with New file (Ctrl+N)")
                  .arg(escapedForMessage(name)));
}

void Shell::showHexMode() {
    // Hex mode shows the file as it is on disk, and its Save writes those bytes:
    // unsaved changes of the text or table are asked about first, or they would
    // be lost without a word.
    const QString path = appState.currentFile;
    auto show = [this, path] {
        if (Status s = hex.load(path); !s) {
            showMessage(s.message());
            return;
        }
        noteLeavingText();
        hex.enterMode();
    };
    if (appState.docKind == words::kHex || !askBeforeReplacing(show)) show();
}

void Shell::showZebMode() {
    if (appState.currentExt != QLatin1String(".zeb") || appState.currentFile.isEmpty()) return;
    // The page is drawn again from its file, as the Zeb kind opens it.
    report(files.loadByType(appState.currentFile));
    emit changed();
}

void Shell::nextMode() {
    if (appState.docKind == words::kText) {
        // A text that is no table's goes on to its bytes.
        if (appState.mosaOpen == u"1" || appState.currentFile.isEmpty())
            switchToTableMode();
        else
            showHexMode();
    } else if (appState.docKind == words::kMosa) {
        showHexMode();
    } else if (appState.docKind == words::kHex || appState.docKind == words::kGraphic) {
        backToText([this] { showTextMode(); });
    }
}

// The text view keeps the text as it was read or last saved as text, while the hex
// and table views of the same file save it their own way. Coming back to the text
// after one of them changed the file, an unchanged text is read again from the
// file; a text with changes of its own is kept, and Save then asks before writing
// over the file, as for a change by another program. Without this the text view
// showed the old text, and its next save wrote the other view's changes away.
void Shell::noteTextRead(const QString& path) {
    textLeft_ = {path, readFileStamp(path), false};
}

void Shell::noteLeavingText() {
    if (appState.docKind != words::kText) return;
    const QString& file = appState.currentFile;
    textLeft_ = {file, file.isEmpty() || file == words::kStencils ? std::nullopt : readFileStamp(file),
                 appState.modified == 1};
}

void Shell::backToText(const std::function<void()>& show) {
    auto go = [this, show] {
        syncTextWithFile();
        show();
    };
    // Bytes changed in the hex view and not saved are asked about, as the text's
    // are on the way there: leaving would drop them without a word.
    if (appState.docKind == words::kHex && askBeforeReplacing(go)) return;
    go();
}

void Shell::syncTextWithFile() {
    const TextLeft left = std::exchange(textLeft_, TextLeft());
    if (appState.docKind == words::kText || !left.stamp || left.file != appState.currentFile) return;
    const std::optional<FileStamp> now = readFileStamp(left.file);
    if (!now || *now == *left.stamp) return;
    if (left.modified) {
        // The text's own changes stay; the file as the text knew it is the one
        // Save compares with, so writing over the other view's changes is asked.
        stampedFile_ = left.file;
        stamp_ = left.stamp;
        appState.modified = 1;
        statusBar.saved = QStringLiteral("Modified");
        return;
    }
    if (Status s = text.loadTextFile(left.file); !s) {
        showMessage(s.message());
        return;
    }
    text.markSavePoint();
    files.markReplaced();
    statusBar.status = QStringLiteral("The text is read again: the file was saved in another view");
}

void Shell::goToTextEditor() {
    text.showPending();
    viewState.gutterHandle = true;
    viewState.overlayPanel = false;
    appState.overlay.clear();
    appState.docKind = words::kText;
    viewState.hexEditor = false;
    viewState.pictureView = false;
    viewState.textEditor = true;
    viewState.focus = QStringLiteral("text");
    emit changed();
}

void Shell::hexTextEditorItem() {
    text.showPending();
    viewState.gutterHandle = true;
    appState.docKind = words::kText;
    viewState.hexEditor = false;
    viewState.textEditor = true;
    viewState.focus = QStringLiteral("text");
    emit changed();
}

void Shell::togglePlainLayout() {
    if (appState.plainLayout == words::kOff) {
        appState.plainLayout = words::kOn;
        viewState.plainLayoutApplied = true;
    } else {
        appState.plainLayout = words::kOff;
    }
    emit changed();
}

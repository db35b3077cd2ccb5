// The mode switches: which view the editor area shows.
#include "app/Shell.h"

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
        hex.enterMode();
    };
    if (appState.docKind == words::kHex || !askBeforeReplacing(show)) show();
}

void Shell::showZebMode() {
    if (appState.currentExt != QLatin1String(".zeb")) return;
    appState.docKind = words::kZeb;
    viewState.pictureView = true;
    viewState.textEditor = false;
    emit changed();
}

void Shell::nextMode() {
    if (appState.docKind == words::kText) {
        showTableMode();
    } else if (appState.docKind == words::kMosa) {
        showHexMode();
    } else if (appState.docKind == words::kHex || appState.docKind == words::kGraphic) {
        showTextMode();
    }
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

// The mode switches: which view the editor area shows.
#include "app/Shell.h"

void Shell::showTextMode() {
    view.overlayPanel = false;
    state.overlay.clear();
    view.gutterHandle = true;
    view.linesLabel = true;
    view.textEditor = true;
    view.hexEditor = false;
    view.focus = QStringLiteral("text");
    view.pageArea = false;
    state.docKind = words::kText;
    emit changed();
}

void Shell::showTableMode() {
    view.gutterHandle = false;
    view.linesLabel = false;
    view.textEditor = false;
    view.hexEditor = false;
    state.docKind = words::kMosa;
    state.inspectorTarget = words::kMosa;
    if (state.tableView == words::kDrawMosa && state.statusWord != words::kBackToPast &&
        state.statusWord != words::kExplorer) {
        state.mosaOpen = QStringLiteral("1");
        view.pageArea = true;
        view.focus = QStringLiteral("page");
    }
    emit changed();
}

void Shell::showHexMode() {
    view.gutterHandle = false;
    state.docKind = words::kHex;
    view.hexEditor = true;
    view.pageArea = false;
    view.overlayPanel = false;
    state.overlay.clear();
    state.inspectorTarget = words::kMosa;
    view.focus = QStringLiteral("hex");
    emit changed();
}

void Shell::showZebMode() {
    if (state.currentExt != QLatin1String(".zeb")) return;
    state.docKind = words::kZeb;
    view.pictureView = true;
    view.textEditor = false;
    emit changed();
}

void Shell::nextMode() {
    if (state.docKind == words::kText) {
        showTableMode();
    } else if (state.docKind == words::kMosa) {
        showHexMode();
    } else if (state.docKind == words::kHex || state.docKind == words::kGraphic) {
        showTextMode();
    }
}

void Shell::goToTextEditor() {
    view.gutterHandle = true;
    view.overlayPanel = false;
    state.overlay.clear();
    state.docKind = words::kText;
    view.hexEditor = false;
    view.pictureView = false;
    view.textEditor = true;
    view.focus = QStringLiteral("text");
    emit changed();
}

void Shell::hexTextEditorItem() {
    view.gutterHandle = true;
    state.docKind = words::kText;
    view.hexEditor = false;
    view.textEditor = true;
    view.focus = QStringLiteral("text");
    emit changed();
}

void Shell::togglePlainLayout() {
    if (state.plainLayout == words::kOff) {
        state.plainLayout = words::kOn;
        view.plainLayoutApplied = true;
    } else {
        state.plainLayout = words::kOff;
    }
    emit changed();
}

#include "hexmode/HexKind.h"

#include "core/MessageText.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "hexmode/HexDocument.h"
#include "textmode/TextDocument.h"

#include <QFileInfo>

Result<DocumentRead> HexKind::read(const FileProbe& file) {
    // The bytes stay in the file: the hex view reads them as it shows them.
    DocumentRead read;
    read.path = file.path;
    read.hexReason = file.hexReason();
    return read;
}

Status HexKind::show(DocumentRead&& read) {
    if (Status s = hex_.load(read.path); !s) return s;
    app_.view().hexNote = read.hexReason;
    text_.holdNoText();
    app_.state().mosaOpen = QStringLiteral("0");
    hex_.enterMode();
    return Status::success();
}

Result<bool> HexKind::save(DocumentFiles& files, const SaveRequest& request) {
    const AppState& state = app_.state();
    if (request.noFile) {
        files.requestSaveAs();
        return false;
    }
    // The bytes not changed here are read from the file as it is now: over a
    // file changed since, they would make a mixture of the two.
    if (app_.changedOnDisk()) {
        return Result<bool>::failure(
            QStringLiteral("\"%1\" was changed by another program since it was opened; it is not "
                           "written over. Open it again to see the changes.")
                .arg(escapedForMessage(state.currentFile)));
    }
    if (files.questionBeforeReadOnlyWrite(request)) return false;
    // `SaveHexDocument`: its Save item stays enabled.
    const Result<WriteOutcome> written = hex_.save(files.hexWriteOptions());
    if (!written) return written.status();
    files.noteWriteInPlace(written.value(), state.currentFile);
    return false;
}

Result<bool> HexKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext, bool) {
    if (ext == u".mosa") return Result<bool>::failure(QStringLiteral("Hex data is not saved as a table"));
    const Result<WriteOutcome> written = hex_.writeTo(target, files.hexWriteOptions());
    if (!written) return written.status();
    files.becomeSavedAs(target);
    app_.view().focus = QStringLiteral("hex");
    files.noteWriteInPlace(written.value(), target);
    return true;
}

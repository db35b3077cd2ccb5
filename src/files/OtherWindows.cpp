// Handing the document on: to a new window of this program, or to a sibling program.
#include "files/DocumentFiles.h"

#include "app/HandOffFile.h"
#include "core/OwnFileText.h"

#include <QFileInfo>

void DocumentFiles::openNewWindow() {
    const AppState& state = app_.state();
    app_.view().fileBrowserDir = state.programDir;
    app_.startProcess(executable_, {}, state.programDir);
}

void DocumentFiles::duplicateInNewWindow() {
    const AppState& state = app_.state();
    if (state.currentFile.isEmpty()) return;
    if (Status s = handoff::putFileSlot(state.windowsDir, state.currentFile); !s) {
        app_.showMessage(s.message());
        return;
    }
    // Always this installation's own program: the shared file must not be able to
    // name another program to run.
    app_.startProcess(executable_, {}, state.programDir);
}

Status DocumentFiles::handToSibling(const QString& handOffName, const QString& command) {
    const AppState& state = app_.state();
    const bool html = state.currentExt == u".htm" || state.currentExt == u".html";
    if (!html || state.currentFile.isEmpty()) return Status::success();
    if (Status s = handoff::refuseBreaks(QStringLiteral("The file name"), state.currentFile); !s) return s;
    const QString file = state.windowsDir + u'/' + handOffName;
    Result<OwnLines> read = readOwnLines(file);
    if (!read) return read.status();
    QStringList lines = read->lines;
    while (lines.size() < 6) lines << QString();
    lines[4] = state.currentFile;
    lines[5] = command;
    if (Status s = writeOwnLines(file, lines, read->encoding); !s) return s;
    // Starting the sibling is the point; but only a program that is really there.
    const QFileInfo program(lines[3]);
    if (!program.isFile() || !program.isExecutable()) {
        return Status::failure(
            QStringLiteral("The program \"%1\" named in %2 cannot be started").arg(lines[3], file));
    }
    app_.startProcess(program.absoluteFilePath(), {}, lines[2]);
    return Status::success();
}

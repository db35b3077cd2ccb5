#include "files/view/FileDialogs.h"

#include "app/CommandIds.h"
#include "panels/view/OverlayPanel.h"

#include <QFileInfo>
#include <QWidget>

#include <utility>

FileDialogs::FileDialogs(DocumentFiles& files, AppContext& app, OverlayPanel& overlay, QWidget* window)
    : QObject(window), files_(files), app_(app), overlay_(overlay), window_(window) {
    connect(&files_, &DocumentFiles::saveQuestionRequested, this, &FileDialogs::showSaveQuestion);
    connect(&files_, &DocumentFiles::overwriteQuestionRequested, this, &FileDialogs::showOverwriteQuestion);
    connect(&files_, &DocumentFiles::diskChangeQuestionRequested, this, [this](const QString& path) {
        overlay_.openDialog(dialogs::diskChangeQuestion(QFileInfo(path).fileName()));
    });
    connect(&files_, &DocumentFiles::readOnlyQuestionRequested, this, [this](const QString& path) {
        overlay_.openDialog(dialogs::readOnlySaveQuestion(QFileInfo(path).fileName()));
    });
    connect(&files_, &DocumentFiles::encodingQuestionRequested, this,
            [this](const QString& path, const QString& encoding, const QString& characters) {
                overlay_.openDialog(encodingQuestion(QFileInfo(path).fileName(), encoding, characters));
            });
    connect(&overlay_, &OverlayPanel::buttonChosen, this, &FileDialogs::answer);
    connect(&overlay_, &OverlayPanel::dismissed, this, &FileDialogs::dismissed);
}

DialogSetup FileDialogs::encodingQuestion(const QString& fileName, const QString& encoding,
                                          const QString& characters) {
    DialogSetup setup;
    setup.word = DocumentFiles::kEncodingQuestion;
    setup.headline = QStringLiteral("File \"%1\" is in %2").arg(fileName, encoding);
    setup.message = QStringLiteral("%1 cannot hold \"%2\". Save the file as UTF-8? "
                                   "No keeps %1 and saves nothing.")
                        .arg(encoding, characters);
    setup.warning = true;
    setup.buttons = 2;
    setup.overwriteLayout = true;
    // Nothing is selected at first: Enter alone must not change the file's encoding.
    setup.initialFocus = -1;
    return setup;
}

void FileDialogs::registerCommands(CommandRegistry& c) {
    auto pageglass = [this] {
        const QRect g = window_->geometry();
        const QString area =
            QStringLiteral("WinArea:=%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
        app_.report(files_.handToSibling(QStringLiteral("Pageglass.txt"), area));
    };
    c.add(cmd::ViewWithPageglass, pageglass);
    c.add(cmd::SaveAndViewWithPageglass, [this, pageglass] {
        if (Status s = files_.SaveDocument(); !s) {
            app_.showMessage(s.message());
            return;
        }
        // Saving waits for an answer (another program's changes, a read-only file).
        if (app_.state().overlay == words::kDiskChanged || app_.state().overlay == words::kSaveReadOnly ||
            app_.state().overlay == DocumentFiles::kEncodingQuestion)
            return;
        pageglass();
    });
}

void FileDialogs::showSaveQuestion(const QString& overlayWord) {
    // A document without a file has only the version store's number as its name.
    const AppState& state = app_.state();
    const bool named = !state.currentFile.isEmpty() && state.currentFile != words::kStencils;
    DialogSetup setup = dialogs::saveQuestion(overlayWord, named ? state.currentFileName : QString());
    // The strip's title names what asked: only a close is "Closing Quillbox".
    if (!files_.questionClosesWindow()) setup.title.clear();
    // Asked again for another request while it is up: the question is redrawn for
    // it, and the one it replaces is not a Cancel.
    askingAgain_ = true;
    overlay_.openDialog(setup);
    askingAgain_ = false;
}

void FileDialogs::showOverwriteQuestion(const QString& target) {
    overwriteTarget_ = target;
    overwriteConfirmed_ = nullptr;
    overlay_.openDialog(dialogs::overwriteQuestion());
}

void FileDialogs::askOverwrite(const QString& target, std::function<void()> confirmed) {
    overwriteTarget_ = target;
    overlay_.openDialog(dialogs::overwriteQuestion());
    overwriteConfirmed_ = std::move(confirmed);
}

namespace {
bool isSaveQuestion(const QString& word) {
    return word == words::kWantSave || word == words::kWantSaveRO;
}
}  // namespace

void FileDialogs::answer(int button) {
    const QString word = overlay_.dialog().word;
    if (isSaveQuestion(word)) {
        overlay_.closeOverlay();
        files_.answerSaveQuestion(button == 0, button == 1);
    } else if (word == words::kWantOverwrite) {
        overlay_.closeOverlay();
        const QString target = std::exchange(overwriteTarget_, QString());
        const auto confirmed = std::exchange(overwriteConfirmed_, nullptr);
        if (button != 0) return;  // No: nothing is written, the file panel stays as it was
        if (confirmed) {
            confirmed();
            return;
        }
        if (Result<bool> written = files_.CommitSaveAs(target, true); !written)
            app_.showMessage(written.message());
    } else if (word == DocumentFiles::kEncodingQuestion) {
        overlay_.closeOverlay();
        files_.answerEncodingQuestion(button == 0);
    } else if (word == words::kDiskChanged || word == words::kSaveReadOnly) {
        // The questions Save puts before writing over a file: No writes nothing and
        // the document stays modified; Yes writes. The read-only one comes after any
        // change by another program was asked about, and that answer stands.
        overlay_.closeOverlay();
        app_.state().overlay.clear();
        const bool readOnly = word == words::kSaveReadOnly;
        if (button != 0) {
            app_.setStatusText(readOnly
                                   ? QStringLiteral("Not saved: the file is read-only")
                                   : QStringLiteral("Not saved: the file was changed by another program"));
            app_.startStatusTimer();
            return;
        }
        if (Status s = files_.SaveDocument(true, readOnly); !s) app_.showMessage(s.message());
    }
}

void FileDialogs::dismissed() {
    const QString word = overlay_.closedDialog().word;
    // A save question put away unanswered keeps the document: it counts as Cancel.
    if (isSaveQuestion(word) && !askingAgain_) files_.answerSaveQuestion(false, false);
    if (word == words::kWantOverwrite) {
        overwriteTarget_.clear();
        overwriteConfirmed_ = nullptr;
    }
    // Put away unanswered: the file keeps its encoding and nothing is written.
    if (word == DocumentFiles::kEncodingQuestion) files_.answerEncodingQuestion(false);
    if (word == words::kDiskChanged || word == words::kSaveReadOnly) app_.state().overlay.clear();
}

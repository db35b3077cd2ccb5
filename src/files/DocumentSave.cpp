// Writing documents: "Save", "Save as", the save question, and how files are written.
#include "files/DocumentFiles.h"

#include "app/Convert.h"
#include "core/MessageText.h"
#include "core/TextEncodingFit.h"
#include "files/FileTypes.h"
#include "files/History.h"
#include "files/KeepCopy.h"
#include "hexmode/HexDocument.h"
#include "mosa/MosaFile.h"
#include "mosa/TablePage.h"
#include "tableeditor/TextToTable.h"
#include "textmode/TextDocument.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <utility>

Status DocumentFiles::SaveDocument(bool overChanged, bool overReadOnly) {
    emit aboutToWrite();
    AppState& state = app_.state();
    if (state.statusWord == words::kBackToPast) {
        // The page shows the version list, not the document the file name belongs to.
        app_.setStatusText(QStringLiteral("The version list is not saved; open a copy or a file first"));
        app_.startStatusTimer();
        return Status::success();
    }
    if (app_.showsVersionCopy()) {
        return Status::failure(
            QStringLiteral("This is a copy from the version store: \"Restore this version\" "
                           "puts it back over its original, \"Save as ...\" keeps it under a new name"));
    }
    const bool noFile = state.currentFile.isEmpty() || state.currentFile == words::kStencils;
    if (DocumentKind* kind = shownKind()) {
        const Result<bool> saved = kind->save(*this, SaveRequest{overChanged, overReadOnly, noFile});
        if (!saved) return saved.status();
        // A question or the Save as panel is up instead, or the Save item stays on.
        if (!saved.value()) return Status::success();
    }
    app_.view().saveEnabled = false;
    app_.refresh();
    return Status::success();
}

bool DocumentFiles::questionBeforeReadOnlyWrite(const SaveRequest& request) {
    // The save replaces the file whole, which its missing write permission does
    // not stop: a file marked read-only is not written over unasked.
    AppState& state = app_.state();
    if (request.overReadOnly || state.fileReadOnly != 1 || !QFileInfo(state.currentFile).isFile())
        return false;
    state.overlay = words::kSaveReadOnly;
    app_.refresh();
    emit readOnlyQuestionRequested(state.currentFile);
    return true;
}

bool DocumentFiles::questionBeforeWrite(const SaveRequest& request) {
    // Another program's changes to the file are not written over unasked.
    AppState& state = app_.state();
    if (!request.overChanged && app_.changedOnDisk()) {
        state.overlay = words::kDiskChanged;
        app_.refresh();
        emit diskChangeQuestionRequested(state.currentFile);
        return true;
    }
    return questionBeforeReadOnlyWrite(request);
}

Result<bool> DocumentFiles::CommitSaveAs(const QString& chosen, bool overwrite) {
    emit aboutToWrite();
    AppState& state = app_.state();
    DocumentKind* kind = shownKind();
    if (!kind)
        return Result<bool>::failure(QStringLiteral("This view cannot be saved under another name yet"));
    QString target = chosen;
    if (QFileInfo(target).suffix().isEmpty()) target += kind->bareNameExtension();
    const QString ext = QStringLiteral(".") + QFileInfo(target).suffix().toLower();
    if (QFileInfo::exists(target) && !overwrite) {
        state.overlay = words::kWantOverwrite;
        app_.refresh();
        emit overwriteQuestionRequested(target);
        return false;
    }
    state.overlay.clear();
    return kind->saveAs(*this, target, ext, overwrite);
}

void DocumentFiles::noteSavedAsUtf8(const QString& path) {
    app_.status().status =
        QStringLiteral("Saved as UTF-8: the file's code page cannot hold every character: ") + path;
    app_.refresh();
}

void DocumentFiles::notePictureSaved(const QString& path) {
    app_.state().modified = 0;
    app_.status().saved = QStringLiteral("Saved");
    app_.status().status = QStringLiteral("Save the file: ") + path;
    app_.startStatusTimer();
    app_.refresh();
    emit savedAs(path);
}

void DocumentFiles::noteExported(const QString& path) {
    app_.status().status = QStringLiteral("Exported to: ") + path;
    app_.startStatusTimer();
    app_.refresh();
    emit savedAs(path);
}

void DocumentFiles::becomeSavedAs(const QString& path) {
    AppState& state = app_.state();
    if (state.plainLayout == words::kOff) {
        (void)history::RecordRecentDir(state.programDir, QFileInfo(path).absolutePath());
        (void)history::RecordHistory(state.programDir, path, QDateTime::currentDateTime());
    }
    setCurrentFile(state, path);
    // The new file has attributes of its own (a copy of a read-only file is not).
    app_.readFileAttributes();
    app_.view().fileBrowserDir = state.currentDir;
    app_.view().commandBarText = path;  // the address bar shows the new name
    app_.markSaved();
    app_.view().saveEnabled = false;
    ApplyFileType();
    app_.refresh();
    emit savedAs(path);
}

Result<bool> DocumentFiles::saveTextAsTable(const QString& target) {
    // Each line of the text becomes a cell of the first column; the text stays as it
    // was, and the new table is opened from its file.
    Result<MosaDocument> table = textToTable(text_.text(), kTextTableColumnWidth);
    if (!table) return table.status();
    const Result<WriteOutcome> written = SaveMosaFile(table.value(), target, QDate::currentDate(),
                                                      OwnEncoding::Cp1251, documentWriteOptions());
    if (!written) return written.status();
    app_.markSaved();
    if (Status opened = app_.openDocument(target, OpenRoute::Selected); !opened) return opened;
    emit savedAs(target);
    return true;
}

WriteOptions DocumentFiles::documentWriteOptions(
    std::function<Status(const QString& file, const QString& copy)> whenKept) const {
    WriteOptions options;
    options.keepCurrentContent = [store = app_.state().versionStoreDir,
                                  whenKept = std::move(whenKept)](const QString& file) {
        QString copy;
        Status kept = versionstore::keepFileCopy(store, file, QDateTime::currentDateTime(), &copy);
        if (!kept || !whenKept) return kept;
        return whenKept(file, copy);
    };
    return options;
}

WriteOptions DocumentFiles::hexWriteOptions() {
    // The hex view reads the bytes it did not change from the file itself: before
    // that file is overwritten in place, they must come from the copy.
    return documentWriteOptions(
        [this](const QString& file, const QString& copy) { return hex_.keptBeforeOverwrite(file, copy); });
}

void DocumentFiles::noteWriteInPlace(const WriteOutcome& outcome, const QString& path) {
    if (!outcome.inPlace) return;
    const QString note =
        QStringLiteral("Saved in place (%1); the earlier content is in the version store: %2")
            .arg(outcome.whyInPlace, path);
    // Another note of this save (a change of encoding) stays beside it.
    QString& status = app_.status().status;
    const bool plain = status == QStringLiteral("Save the file: ") + path;
    status = plain ? note : note + QStringLiteral(". ") + status;
    app_.stopStatusTimer();
    app_.refresh();
}

bool DocumentFiles::requestClose() {
    return !ask([this] { emit closeApproved(); }, true);
}

bool DocumentFiles::askBeforeReplacing(std::function<void()> replace) {
    return ask(std::move(replace), false);
}

bool DocumentFiles::ask(std::function<void()> replace, bool closing) {
    AppState& state = app_.state();
    if (state.modified != 1 || replaceApproved_) return false;
    // The newest request is the one answered. A question already up is asked
    // again, so that its words are those of the request it now answers.
    pendingReplace_ = std::move(replace);
    closeAsked_ = closing;
    askedReadOnly_ = state.fileReadOnly == 1;
    state.overlay = askedReadOnly_ ? words::kWantSaveRO : words::kWantSave;
    app_.refresh();
    emit saveQuestionRequested(state.overlay);
    return true;
}

void DocumentFiles::answerSaveQuestion(bool save, bool discard) {
    AppState& state = app_.state();
    // The question for a read-only file has asked about writing over it.
    const bool readOnlyAnswered = std::exchange(askedReadOnly_, false);
    state.overlay.clear();
    std::function<void()> replace = std::move(pendingReplace_);
    pendingReplace_ = nullptr;
    closeAsked_ = false;
    if (save) {
        if (Status s = SaveDocument(false, readOnlyAnswered); !s) {
            app_.showMessage(s.message());
            app_.refresh();
            return;
        }
        // The text does not fit its encoding: the close or open goes on once the
        // document is saved as UTF-8.
        if (state.overlay == kEncodingQuestion) {
            afterEncodingAnswer_ = std::move(replace);
            app_.refresh();
            return;
        }
        // A document without a file went to "Save as ..."; one that is still not
        // saved (the name was not given, or it cannot be saved) is kept.
        if (state.modified == 1) {
            app_.refresh();
            return;
        }
    } else if (!discard) {
        app_.refresh();
        return;
    }
    if (replace) {
        replaceApproved_ = true;
        replace();
        replaceApproved_ = false;
    }
    app_.refresh();
}

bool DocumentFiles::askBeforeEncodingChange(const QString& path, bool saveAs, bool overwriteOrChanged,
                                            bool overReadOnly) {
    const QString characters = charactersNotHeld(text_.text(), text_.textFormat);
    // Nothing to name: the code page itself cannot be written here, and UTF-8 is
    // the only way to keep the text.
    if (characters.isEmpty()) return false;
    pendingEncoding_ = {true, saveAs, path, overwriteOrChanged, overReadOnly, characters};
    afterEncodingAnswer_ = nullptr;
    app_.state().overlay = kEncodingQuestion;
    app_.refresh();
    emit encodingQuestionRequested(path, ::encodingLabel(text_.textFormat), characters);
    return true;
}

void DocumentFiles::answerEncodingQuestion(bool toUtf8) {
    AppState& state = app_.state();
    if (state.overlay == kEncodingQuestion) state.overlay.clear();
    const PendingEncodingChange pending = std::exchange(pendingEncoding_, PendingEncodingChange());
    std::function<void()> then = std::exchange(afterEncodingAnswer_, nullptr);
    if (!pending.active) return;
    if (!toUtf8) {
        // Nothing is written: the file keeps its code page and its old content.
        app_.status().status = QStringLiteral("Not saved: %1 cannot hold \"%2\"; the file is as it was")
                                   .arg(::encodingLabel(text_.textFormat), pending.characters);
        app_.stopStatusTimer();
        app_.refresh();
        return;
    }
    const TextFormat before = text_.textFormat;
    text_.textFormat.encoding = "UTF-8";
    text_.textFormat.byteOrderMark = false;
    bool saved = false;
    if (pending.saveAs) {
        const Result<bool> written = CommitSaveAs(pending.path, pending.overwriteOrChanged);
        if (!written) {
            text_.textFormat = before;
            app_.showMessage(written.message());
        }
        saved = written && written.value();
    } else {
        const Status written = SaveDocument(pending.overwriteOrChanged, pending.overReadOnly);
        if (!written) {
            text_.textFormat = before;
            app_.showMessage(written.message());
        }
        saved = written && state.modified == 0;
    }
    if (saved) {
        // A note of the save itself (written in place) stays beside it.
        QString& status = app_.status().status;
        const QString note = QStringLiteral("Saved as UTF-8: ") + pending.path;
        status = status == QStringLiteral("Save the file: ") + pending.path || status.isEmpty()
                     ? note
                     : note + QStringLiteral(". ") + status;
        app_.stopStatusTimer();
        if (then) {
            replaceApproved_ = true;
            then();
            replaceApproved_ = false;
        }
    }
    app_.refresh();
}

QString DocumentFiles::encodingLabel() const {
    const AppState& state = app_.state();
    if (state.docKind == words::kText) return ::encodingLabel(text_.textFormat);
    if (state.docKind == words::kMosa && state.statusWord != words::kBackToPast) {
        if (isIniExtension(state.currentExt)) return ::encodingLabel(table_.iniSource.format);
        return table_.mosaEncoding == OwnEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("cp1251");
    }
    return {};
}

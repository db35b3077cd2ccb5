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
    // Another program's changes to the file are not written over unasked, and
    // neither is a file marked read-only (the save replaces the file whole, which
    // its missing write permission does not stop). True when a question is put
    // instead of writing.
    auto askReadOnly = [&] {
        if (overReadOnly || state.fileReadOnly != 1 || !QFileInfo(state.currentFile).isFile()) return false;
        state.overlay = words::kSaveReadOnly;
        app_.refresh();
        emit readOnlyQuestionRequested(state.currentFile);
        return true;
    };
    auto askFirst = [&] {
        if (!overChanged && app_.changedOnDisk()) {
            state.overlay = words::kDiskChanged;
            app_.refresh();
            emit diskChangeQuestionRequested(state.currentFile);
            return true;
        }
        return askReadOnly();
    };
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
    Status result = Status::success();
    if (state.docKind == words::kMosa && state.currentExt == u".mosa" && state.mosaOpen == u"1") {
        if (noFile) {
            emit saveAsRequested();
            return Status::success();
        }
        if (askFirst()) return Status::success();
        const Result<WriteOutcome> written =
            SaveMosaFile(table_.mosa, state.currentFile, QDate::currentDate(), table_.mosaEncoding,
                         documentWriteOptions());
        if (!written) return written.status();
        app_.markSaved();
        noteWriteInPlace(written.value(), state.currentFile);
    } else if (state.docKind == words::kMosa &&
               (state.currentExt == u".ini" || state.currentExt == u".inf")) {
        if (noFile) {
            emit saveAsRequested();
            return Status::success();
        }
        if (askFirst()) return Status::success();
        const Result<WriteOutcome> written = writeIniTable(state.currentFile);
        if (!written) return written.status();
        app_.markSaved();
        noteUtf8Switch();
        noteWriteInPlace(written.value(), state.currentFile);
    } else if (state.docKind == words::kText && !app_.view().hexNote.isEmpty() && state.modified == 1) {
        // The file was not read as text: writing the editor's text would destroy it.
        return Status::failure(QStringLiteral("\"%1\" is %2; the text editor does not write it back. "
                                              "\"Save as ...\" keeps this text under another name.")
                                   .arg(state.currentFile, app_.view().hexNote));
    } else if (state.docKind == words::kText && state.currentExt != u".mosa") {
        if (state.modified == 1) {
            if (noFile) {
                emit saveAsRequested();
                return Status::success();
            }
            if (!text_.hasEditor()) return Status::failure(QStringLiteral("Nothing to save"));
            if (askFirst()) return Status::success();
            const EncodedText encoded = encodeTextDocument(text_.text(), text_.textFormat);
            if (encoded.switchedToUtf8 &&
                askBeforeEncodingChange(state.currentFile, false, overChanged, overReadOnly))
                return Status::success();
            const Result<WriteOutcome> written =
                writeFile(state.currentFile, encoded.bytes, documentWriteOptions());
            if (!written) return written.status();
            text_.textFormat = encoded.format;
            app_.markSaved();
            if (encoded.switchedToUtf8) {
                app_.status().status =
                    QStringLiteral("Saved as UTF-8: the file's code page cannot hold every character: ") +
                    state.currentFile;
            }
            noteWriteInPlace(written.value(), state.currentFile);
        }
    } else if (state.docKind == words::kHex) {
        if (noFile) {
            emit saveAsRequested();
            return Status::success();
        }
        // The bytes not changed here are read from the file as it is now: over a
        // file changed since, they would make a mixture of the two.
        if (app_.changedOnDisk()) {
            return Status::failure(
                QStringLiteral("\"%1\" was changed by another program since it was opened; it is not "
                               "written over. Open it again to see the changes.")
                    .arg(escapedForMessage(state.currentFile)));
        }
        if (askReadOnly()) return Status::success();
        // `SaveHexDocument`: its Save item stays enabled.
        const Result<WriteOutcome> written = hex_.save(hexWriteOptions());
        if (!written) return written.status();
        noteWriteInPlace(written.value(), state.currentFile);
        return Status::success();
    } else if (state.docKind == words::kText && state.modified == 1) {
        // A table file shown as its text is not written by "Save": it would have to
        // be read back as a table. "Save as ..." writes it under any name.
        app_.status().status = QStringLiteral("A table shown as text is saved with \"Save as ...\"");
        app_.startStatusTimer();
    }
    app_.view().saveEnabled = false;
    app_.refresh();
    return result;
}

Result<bool> DocumentFiles::CommitSaveAs(const QString& chosen, bool overwrite) {
    emit aboutToWrite();
    AppState& state = app_.state();
    QString target = chosen;
    if (state.docKind == words::kText && QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".txt");
    // Hex data under a name without an extension is taken for a program.
    if (state.docKind == words::kHex && QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".exe");
    const QString ext = QStringLiteral(".") + QFileInfo(target).suffix().toLower();
    if (QFileInfo::exists(target) && !overwrite) {
        state.overlay = words::kWantOverwrite;
        app_.refresh();
        emit overwriteQuestionRequested(target);
        return false;
    }
    state.overlay.clear();
    auto becomeSavedAs = [&](const QString& path) {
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
    };
    if (state.docKind == words::kMosa) {
        if (ext == u".mosa") {
            const Result<WriteOutcome> written = SaveMosaFile(table_.mosa, target, QDate::currentDate(),
                                                              table_.mosaEncoding, documentWriteOptions());
            if (!written) return written.status();
            becomeSavedAs(target);
            noteWriteInPlace(written.value(), target);
            return true;
        }
        if (isIniExtension(ext)) {
            const Result<WriteOutcome> written = writeIniTable(target);
            if (!written) return written.status();
            becomeSavedAs(target);
            noteUtf8Switch();
            noteWriteInPlace(written.value(), target);
            return true;
        }
        if (ext == u".bmp") {
            if (Status s = savePagePicture(table_.mosa, target, "BMP"); !s) return s;
            state.modified = 0;
            app_.status().saved = QStringLiteral("Saved");
            app_.status().status = QStringLiteral("Save the file: ") + target;
            app_.startStatusTimer();
            app_.refresh();
            emit savedAs(target);
            return true;
        }
        return Result<bool>::failure(QStringLiteral("A table cannot be saved as %1 yet").arg(ext));
    }
    if (state.docKind == words::kText) {
        if (!text_.hasEditor()) return Result<bool>::failure(QStringLiteral("Nothing to save"));
        if (ext == u".mosa") return saveTextAsTable(target);
        if (ext == u".kiva") {
            return Result<bool>::failure(QStringLiteral("A text cannot be saved as %1 yet").arg(ext));
        }
        const EncodedText encoded = encodeTextDocument(text_.text(), text_.textFormat);
        if (encoded.switchedToUtf8 && askBeforeEncodingChange(target, true, overwrite, false)) return false;
        const Result<WriteOutcome> written = writeFile(target, encoded.bytes, documentWriteOptions());
        if (!written) return written.status();
        text_.textFormat = encoded.format;
        becomeSavedAs(target);
        noteWriteInPlace(written.value(), target);
        return true;
    }
    if (state.docKind == words::kHex) {
        if (ext == u".mosa") return Result<bool>::failure(QStringLiteral("Hex data is not saved as a table"));
        const Result<WriteOutcome> written = hex_.writeTo(target, hexWriteOptions());
        if (!written) return written.status();
        becomeSavedAs(target);
        app_.view().focus = QStringLiteral("hex");
        noteWriteInPlace(written.value(), target);
        return true;
    }
    return Result<bool>::failure(QStringLiteral("This view cannot be saved under another name yet"));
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

Result<WriteOutcome> DocumentFiles::writeIniTable(const QString& path) {
    initable::Encoded ini = initable::encodeIni(table_.mosa, table_.iniSource);
    Result<WriteOutcome> written = writeFile(path, ini.encoded.bytes, documentWriteOptions());
    if (!written) return written;
    // The file now holds these lines: the next save compares against them.
    table_.iniSource = std::move(ini.source);
    if (ini.encoded.switchedToUtf8) iniSwitchedToUtf8_ = path;
    return written;
}

void DocumentFiles::noteUtf8Switch() {
    if (iniSwitchedToUtf8_.isEmpty()) return;
    app_.status().status =
        QStringLiteral("Saved as UTF-8: the file's code page cannot hold every character: ") +
        iniSwitchedToUtf8_;
    iniSwitchedToUtf8_.clear();
    app_.refresh();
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

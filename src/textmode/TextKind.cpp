/*
 * Reads, shows and saves plain text for the document window. A large file is first tried as a
 * UTF-8 stream into a loader made by the editor, and other files, or a stream that turns out not
 * to be UTF-8, are read whole. The DocumentRead that results carries either a filled loader or the
 * text itself, and showing it depends on which of the two is there. Both ways of saving encode the
 * editor's text, ask about a change of encoding, write, and only then update the document's state.
 */
#include "textmode/TextKind.h"

#include "core/TextEncodingFit.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "files/StreamedText.h"
#include "textmode/TextDocument.h"

#include <QFileInfo>

// Refuses nothing, so the more particular kinds have to be asked before this one.
bool TextKind::takes(const FileProbe&) const {
    return true;
}

Result<DocumentRead> TextKind::read(const FileProbe& file) {
    if (file.size >= kStreamedTextFrom && file.hexReason().isEmpty()) {
        // A large text goes straight into the editor on another thread, while the
        // window shows how far it has come; the document on screen stays as it is
        // until the new one is whole.
        if (std::unique_ptr<TextLoader> loader = text_.createLoader(file.size)) {
            StreamedText streamed;
            // Stands until the job assigns a result of its own.
            streamed.message = QStringLiteral("Cannot read \"%1\"").arg(file.path);
            const QString what = QStringLiteral("Opening %1").arg(QFileInfo(file.path).fileName());
            // The job works on `streamed` and `loader` by reference, so both have to outlive it.
            const bool finished = app_.runJob(what, [&](JobControl& control) {
                streamed = streamUtf8File(file.path, kMaxTextFileBytes, *loader, control);
            });
            if (!finished || streamed.end == StreamEnd::Stopped) {
                return Result<DocumentRead>::failure(
                    QStringLiteral("Opening \"%1\" was stopped; the document on screen is as it was")
                        .arg(file.path));
            }
            if (streamed.end == StreamEnd::Failed) return Result<DocumentRead>::failure(streamed.message);
            // Only the format goes into `read.text`; the characters are in the loader, which
            // show() hands to the editor. Any other end leaves this block, which releases the
            // loader before the file is read again.
            if (streamed.end == StreamEnd::Done) {
                DocumentRead read;
                read.path = file.path;
                read.text.format = streamed.format;
                read.longLines = streamed.longLines;
                read.fileSize = streamed.fileSize;
                read.fileModified = streamed.fileModified;
                read.loaded = std::move(loader);
                return read;
            }
            // Not UTF-8: read whole and decoded below.
        }
    }
    return readTextDocument(file.path, true);
}

Status TextKind::show(DocumentRead&& read) {
    if (read.loaded) {
        text_.putLoaded(std::move(read.loaded), read.text.format, read.longLines);
    } else {
        text_.putText(std::move(read.text), read.longLines);
    }
    // Only the text and the loader were moved out above, so the path, size and time can still be
    // read here.
    text_.setSource(read.path, read.fileSize, read.fileModified);
    app_.state().mosaOpen = QStringLiteral("0");
    app_.showTextMode();
    if (!read.notice.isEmpty()) app_.showMessage(read.notice);
    return Status::success();
}

bool TextKind::isShown(const AppState& state) const {
    return state.docKind == words::kText;
}

// True means that no further step is waiting, which includes an unmodified document and a table
// shown as text, though neither is written. False means that nothing was written because "Save as"
// or a question comes first.
Result<bool> TextKind::save(DocumentFiles& files, const SaveRequest& request) {
    AppState& state = app_.state();
    if (state.modified != 1) return true;
    if (!app_.view().hexNote.isEmpty()) {
        // The file was not read as text: writing the editor's text would destroy it.
        return Result<bool>::failure(QStringLiteral("\"%1\" is %2; the text editor does not write it back. "
                                                    "\"Save as ...\" keeps this text under another name.")
                                         .arg(state.currentFile, app_.view().hexNote));
    }
    if (state.currentExt == u".mosa") {
        // A table file shown as its text is not written by "Save": it would have to
        // be read back as a table. "Save as ..." writes it under any name.
        app_.status().status = QStringLiteral("A table shown as text is saved with \"Save as ...\"");
        app_.startStatusTimer();
        return true;
    }
    if (request.noFile) {
        files.requestSaveAs();
        return false;
    }
    if (!text_.hasEditor()) return Result<bool>::failure(QStringLiteral("Nothing to save"));
    if (files.questionBeforeWrite(request)) return false;
    // Encoding comes before the question because only its result tells whether the text had to go
    // over to UTF-8.
    const EncodedText encoded = encodeTextDocument(text_.text(), text_.textFormat);
    if (encoded.switchedToUtf8 &&
        files.askBeforeEncodingChange(state.currentFile, false, request.overChanged, request.overReadOnly))
        return false;
    const Result<WriteOutcome> written =
        writeFile(state.currentFile, encoded.bytes, files.documentWriteOptions());
    if (!written) return written.status();
    // Set only after the write has succeeded: a failed write or a pending question leaves the
    // document with its old format and still marked as modified.
    text_.textFormat = encoded.format;
    app_.markSaved();
    if (encoded.switchedToUtf8) files.noteSavedAsUtf8(state.currentFile);
    files.noteWriteInPlace(written.value(), state.currentFile);
    return true;
}

Result<bool> TextKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                              bool overwrite) {
    if (!text_.hasEditor()) return Result<bool>::failure(QStringLiteral("Nothing to save"));
    // The order decides who writes: a table first, then another kind that claims the extension,
    // and plain text only when neither does.
    if (ext == u".mosa") return files.saveTextAsTable(target);
    if (DocumentKind* other = files.kinds().kindForSavingTextAs(ext))
        return other->saveAs(files, target, ext, overwrite);
    const EncodedText encoded = encodeTextDocument(text_.text(), text_.textFormat);
    if (encoded.switchedToUtf8 && files.askBeforeEncodingChange(target, true, overwrite, false)) return false;
    const Result<WriteOutcome> written = writeFile(target, encoded.bytes, files.documentWriteOptions());
    if (!written) return written.status();
    text_.textFormat = encoded.format;
    // The document takes the new name only once the file is written, so a failure leaves it under
    // the old one.
    files.becomeSavedAs(target);
    files.noteWriteInPlace(written.value(), target);
    return true;
}

/*
 * Joins a Kiva file to the text editor: the text lines go into the editor, the properties stay in
 * this object, and a save puts the two together again. read() parses the file and hands the parsed
 * document on in DocumentRead::content; show() takes it from there. A file that ReadKiva refuses
 * gets no such content here, which is how show() tells plain text apart. documentPath_ and the
 * application state together say whether properties_ belongs to what is on screen.
 */
#include "kiva/KivaKind.h"

#include "core/FileRead.h"
#include "core/MessageText.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "kiva/KivaFile.h"
#include "textmode/TextDocument.h"
#include "textmode/TextKind.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QStringList editorLines(TextDocument& text) {
    // The editor keeps the line ends it was given; the file has its own (CR LF).
    QString all = text.text();
    // CR LF goes first; replacing single CRs first would turn each pair into two line breaks. An
    // empty text gives one empty line, not an empty list.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return all.split(QLatin1Char('\n'));
}

}  // namespace

Result<DocumentRead> KivaKind::read(const FileProbe& file) {
    Result<QByteArray> bytes = readWholeFile(file.path, kiva::kMaxKivaBytes);
    if (!bytes) return bytes.status();
    Result<kiva::KivaDocument> document = kiva::ReadKiva(bytes.value());
    if (!document) {
        // Shown as the text it is, never under another document's text.
        Result<DocumentRead> text = readTextDocument(file.path, true);
        if (!text) return text;
        text->notice = QStringLiteral("\"%1\" is not a Kiva document (%2); it is opened as plain text")
                           .arg(escapedForMessage(file.path), document.message());
        return text;
    }
    DocumentRead read;
    read.path = file.path;
    read.text.text = document->lines.join(QStringLiteral("\r\n"));
    read.text.format = {"windows-1251", false};
    read.text.format.lineEnd = LineEnd::CrLf;
    read.longLines = longLinesFor(read.text.text);
    read.content = std::move(document.value());
    return read;
}

Status KivaKind::show(DocumentRead&& read) {
    if (!read.content.has_value()) {
        // An empty path makes isShown() false, so the properties of an earlier Kiva document are
        // no longer handed out.
        documentPath_.clear();
        return asText_.show(std::move(read));
    }
    kiva::KivaDocument document = std::any_cast<kiva::KivaDocument>(std::move(read.content));
    properties_ = std::move(document.properties);
    documentPath_ = read.path;
    app_.noteTextRead(read.path);
    text_.putText(std::move(read.text), read.longLines);
    // The file is a page around the text: its bytes are not the editor's.
    text_.setSource(QString(), -1, QDateTime());
    app_.state().formatVersion = QStringLiteral("1.0");
    app_.state().mosaOpen = QStringLiteral("0");
    app_.showTextMode();
    return Status::success();
}

bool KivaKind::isShown(const AppState& state) const {
    // The path is compared too, so when the state moves on to another file the old properties drop
    // out by themselves. Absolute paths let a relative and a full spelling of one file match.
    return state.docKind == words::kText && state.currentExt == u".kiva" && !documentPath_.isEmpty() &&
           QFileInfo(state.currentFile).absoluteFilePath() == QFileInfo(documentPath_).absoluteFilePath();
}

kiva::KivaProperties* KivaKind::properties() {
    return isShown(app_.state()) ? &properties_ : nullptr;
}

void KivaKind::propertiesEdited() {
    // save() does nothing unless state.modified is 1, so a changed property has to be marked like
    // a changed text.
    app_.markModified();
    app_.enableSaveIfModified();
    app_.showDocumentTitle(false);
}

Result<QByteArray> KivaKind::fileBytes(bool stamp) const {
    kiva::KivaDocument document;
    document.properties = properties_;
    if (stamp) kiva::stampDates(document.properties, QDateTime::currentDateTime());
    document.lines = editorLines(text_);
    Result<QByteArray> bytes = kiva::WriteKiva(document);
    // The new dates are kept only if the document could be turned into bytes; a refusal leaves
    // properties_ as it was. This assignment in a const method needs the member to be mutable.
    if (bytes && stamp) properties_ = document.properties;
    return bytes;
}

Result<bool> KivaKind::save(DocumentFiles& files, const SaveRequest& request) {
    const AppState& state = app_.state();
    if (state.modified != 1) return true;
    // False means that nothing was written and is not a failure; true also covers a document with
    // nothing to save.
    if (files.questionBeforeWrite(request)) return false;
    const Result<QByteArray> bytes = fileBytes(true);
    if (!bytes) return bytes.status();
    const Result<WriteOutcome> written =
        writeFile(state.currentFile, bytes.value(), files.documentWriteOptions());
    if (!written) return written.status();
    app_.markSaved();
    files.noteWriteInPlace(written.value(), state.currentFile);
    return true;
}

Result<bool> KivaKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                              bool overwrite) {
    if (ext != u".kiva") {
        // Under another name the document is its text.
        documentPath_.clear();
        return asText_.saveAs(files, target, ext, overwrite);
    }
    // A text saved as a Kiva document gets the properties a new one starts with.
    if (!isShown(app_.state())) properties_ = kiva::kivaFromText(text_.text()).properties;
    const Result<QByteArray> bytes = fileBytes(true);
    if (!bytes) return bytes.status();
    const Result<WriteOutcome> written = writeFile(target, bytes.value(), files.documentWriteOptions());
    if (!written) return written.status();
    // Set only after the write succeeded; isShown() compares this path with the current file.
    documentPath_ = target;
    app_.state().formatVersion = QStringLiteral("1.0");
    files.becomeSavedAs(target);
    files.noteWriteInPlace(written.value(), target);
    return true;
}

QByteArray KivaKind::versionCopyBytes() const {
    // No new dates here: making a version copy leaves the properties as they are. A refusal gives
    // an empty array and its message is dropped.
    const Result<QByteArray> bytes = fileBytes(false);
    return bytes ? bytes.value() : QByteArray();
}

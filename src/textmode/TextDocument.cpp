#include "textmode/TextDocument.h"

#include "files/DocumentRead.h"

#include <QFileInfo>

Status TextDocument::loadTextFile(const QString& path) {
    Result<DocumentRead> read = readTextDocument(path);
    if (!read) return read.status();
    putText(read->text, read->longLines);
    setSource(read->path, read->fileSize, read->fileModified);
    app_.refresh();
    return Status::success();
}

void TextDocument::putText(const DecodedText& text, LongLines longLines) {
    pending_ = QByteArray();
    textFormat = text.format;
    ++editGeneration_;  // another text in the editor, even under the same name
    app_.view().textLongLines = longLines;
    if (!editor_) return;
    editor_->setDocumentText(text.text, text.format.lineEnd);
    showLineCount();
}

void TextDocument::setSource(const QString& path, qint64 size, const QDateTime& modified) {
    source_ = size < 0 ? Source() : Source{path, size, modified, editGeneration_};
}

QString TextDocument::unchangedSource() const {
    if (source_.size < 0 || source_.generation != editGeneration_ || !pending_.isNull()) return QString();
    const QFileInfo now(source_.path);
    return now.size() == source_.size && now.lastModified() == source_.modified ? source_.path : QString();
}

void TextDocument::putLater(QByteArray bytes, Decoder decode) {
    // The editor lets go of the previous document now: it is hidden, and its text
    // must never be taken for this one's.
    if (editor_) editor_->setDocumentText(QString(), LineEnd::Lf);
    pending_ = std::move(bytes);
    decodePending_ = decode;
    ++editGeneration_;
}

void TextDocument::showPending() {
    if (pending_.isNull()) return;
    const DecodedText decoded = decodePending_(pending_);
    putText(decoded, longLinesFor(decoded.text));
}

QString TextDocument::text() {
    showPending();
    return editor_ ? editor_->documentText() : QString();
}

QByteArray TextDocument::utf8() {
    showPending();
    return editor_ ? editor_->documentUtf8() : QByteArray();
}

void TextDocument::clear() {
    pending_ = QByteArray();
    if (editor_) editor_->setDocumentText(QString(), LineEnd::Lf);
}

void TextDocument::textEdited() {
    ++editGeneration_;
    app_.markModified();
    app_.enableSaveIfModified();
    app_.showDocumentTitle(false);
    showLineCount();
}

void TextDocument::showLineCount() {
    if (editor_) app_.status().lines = QStringLiteral("Lines: %1").arg(editor_->lineCount());
}

#include "textmode/TextDocument.h"

#include "app/SavePoint.h"
#include "files/DocumentRead.h"

#include <QFileInfo>

#include <utility>

Status TextDocument::loadTextFile(const QString& path) {
    Result<DocumentRead> read = readTextDocument(path);
    if (!read) return read.status();
    putText(std::move(read->text), read->longLines);
    setSource(read->path, read->fileSize, read->fileModified);
    app_.refresh();
    return Status::success();
}

void TextDocument::putText(DecodedText&& text, LongLines longLines) {
    pending_ = QByteArray();
    textFormat = text.format;
    ++editGeneration_;  // another text in the editor, even under the same name
    app_.view().textLongLines = longLines;
    if (!editor_) return;
    // The UTF-16 text is dropped before the control copies the UTF-8 in: a large
    // file then costs two copies of itself at a time, not three. A UTF-8 file
    // comes as its bytes and goes in as they are.
    const QByteArray utf8 = text.utf8.isNull() ? std::exchange(text.text, QString()).toUtf8()
                                               : std::exchange(text.utf8, QByteArray());
    editor_->setDocumentUtf8(utf8, text.format.lineEnd);
    showLineCount();
}

std::unique_ptr<TextLoader> TextDocument::createLoader(qint64 bytes) {
    return editor_ ? editor_->createLoader(bytes) : nullptr;
}

void TextDocument::putLoaded(std::unique_ptr<TextLoader> loader, const TextFormat& format, LongLines longLines) {
    pending_ = QByteArray();
    textFormat = format;
    ++editGeneration_;
    app_.view().textLongLines = longLines;
    if (!editor_) return;
    editor_->showLoaded(std::move(loader), format.lineEnd);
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
    DecodedText decoded = decodePending_(pending_);
    const LongLines longLines = longLinesFor(decoded.text);
    putText(std::move(decoded), longLines);
}

QString TextDocument::text() {
    showPending();
    return editor_ ? editor_->documentText() : QString();
}

QByteArray TextDocument::utf8() {
    showPending();
    return editor_ ? editor_->documentUtf8() : QByteArray();
}

void TextDocument::holdNoText() {
    putText(DecodedText{}, LongLines::None);
    setSource(QString(), -1, QDateTime());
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

void TextDocument::markSavePoint() {
    if (editor_ && pending_.isNull()) editor_->setSavePoint();
}

void TextDocument::savePointReached() {
    if (app_.state().modified != 1) return;
    markBackAtSavePoint(app_);
    showLineCount();
}

void TextDocument::showLineCount() {
    if (editor_) app_.status().lines = QStringLiteral("Lines: %1").arg(editor_->lineCount());
}

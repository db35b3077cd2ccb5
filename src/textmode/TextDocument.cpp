#include "textmode/TextDocument.h"

#include "files/DocumentRead.h"

Status TextDocument::loadTextFile(const QString& path) {
    Result<DocumentRead> read = readTextDocument(path);
    if (!read) return read.status();
    putText(read->text, read->longLines);
    app_.refresh();
    return Status::success();
}

void TextDocument::putText(const DecodedText& text, LongLines longLines) {
    textFormat = text.format;
    ++editGeneration_;  // another text in the editor, even under the same name
    app_.view().textLongLines = longLines;
    if (!editor_) return;
    editor_->setDocumentText(text.text, text.format.lineEnd);
    showLineCount();
}

void TextDocument::clear() {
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

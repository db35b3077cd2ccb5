#pragma once

#include "core/TextFileFormat.h"
#include "core/TextLoader.h"

#include <QString>

#include <memory>

// The text editor as the logic sees it; the view implements it over its control.
class TextEditorPort {
public:
    virtual ~TextEditorPort() = default;
    virtual void setDocumentText(const QString& text, LineEnd lineEnd) = 0;
    // The same from the UTF-8 the control keeps: a large text is handed over
    // without the control making one more copy of it.
    virtual void setDocumentUtf8(const QByteArray& utf8, LineEnd lineEnd) = 0;
    // A text of about `bytes` built apart from the one shown (see TextLoader), for
    // showLoaded; null when the editor cannot build one.
    virtual std::unique_ptr<TextLoader> createLoader(qint64 /*bytes*/) { return nullptr; }
    // Shows the text `loader` built in place of the document, in one step.
    virtual void showLoaded(std::unique_ptr<TextLoader> /*loader*/, LineEnd /*lineEnd*/) {}
    virtual QString documentText() const = 0;
    // The same text as UTF-8, taken as the control holds it: no conversion, so the
    // window's thread spends only a copy on it.
    virtual QByteArray documentUtf8() const = 0;
    virtual int lineCount() const = 0;
    // The text as it is now is the saved one: undoing back to it clears the mark.
    virtual void setSavePoint() {}
};

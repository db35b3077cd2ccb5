#pragma once

#include "app/AppContext.h"
#include "core/LongLines.h"
#include "core/Result.h"
#include "core/TextFileFormat.h"
#include "textmode/TextEditorPort.h"

#include <QDateTime>

// The document of the text editor: the control's text (through its port), the
// format it was read in and will be written in, and a count of its changes.
class TextDocument {
public:
    explicit TextDocument(AppContext& app) : app_(app) {}

    void setEditor(TextEditorPort* editor) { editor_ = editor; }

    TextFormat textFormat;

    // Reads a text file into the editor (the hand-off at start, Reload); the title
    // and status are the caller's.
    Status loadTextFile(const QString& path);
    // A text just read goes into the editor with its format. The text is taken:
    // it is let go as soon as the editor's own copy is made.
    void putText(DecodedText&& text, LongLines longLines);
    // A loader for a text of about `bytes` bytes read apart from the one shown
    // (null without an editor), and the text it built put in the editor.
    std::unique_ptr<TextLoader> createLoader(qint64 bytes);
    void putLoaded(std::unique_ptr<TextLoader> loader, const TextFormat& format, LongLines longLines);
    // The text just put in the editor is the whole of `path`, which was `size`
    // bytes, last changed at `modified`, when it was read.
    void setSource(const QString& path, qint64 size, const QDateTime& modified);
    // The file the text was read from, while neither the text nor the file has
    // changed since; empty otherwise. Its bytes are then the document's.
    QString unchangedSource() const;
    // The text of a document shown in another view (a table): decoded by `decode`
    // and put into the editor only when the editor is shown (`showPending`).
    using Decoder = DecodedText (*)(const QByteArray&);
    void putLater(QByteArray bytes, Decoder decode);
    void showPending();
    // The document on screen is not a text (hex, a picture): the editor is emptied
    // and holds no file's text, so the previous document's never passes for it.
    void holdNoText();
    // Empties the editor (the start, before any document).
    void clear();
    // The user changed the text.
    void textEdited();
    // The document was saved: the text as it is now is the one on disk.
    void markSavePoint();
    // Undo brought the text back to what was saved: it is no longer modified.
    void savePointReached();

    // Goes up with every change, and when another text is put in the editor: the
    // version keeper compares it to know whether the text changed since a copy.
    quint64 editGeneration() const { return editGeneration_; }
    bool hasEditor() const { return editor_ != nullptr; }
    QString text();
    QByteArray utf8();

private:
    void showLineCount();

    AppContext& app_;
    TextEditorPort* editor_ = nullptr;
    QByteArray pending_;  // bytes not yet decoded into the editor; null when none
    Decoder decodePending_ = nullptr;
    struct Source {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        quint64 generation = 0;
    } source_;
    quint64 editGeneration_ = 0;
};

#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "core/AtomicWrite.h"
#include "hexmode/ByteStore.h"
#include "hexmode/HexOptions.h"

#include <QObject>

// The caret and the selection of the hex grid, in bytes. The selection runs from
// `anchor` to `cursor`; it is empty when they meet.
struct HexCaret {
    qint64 cursor = 0;
    qint64 anchor = 0;
    bool lowNibble = false;  // the next hex digit typed goes into the low half
    bool inCharColumn = false;

    bool hasSelection() const { return cursor != anchor; }
    qint64 selectionStart() const { return std::min(cursor, anchor); }
    qint64 selectionLength() const { return std::abs(cursor - anchor); }
};

// The document of hex mode: the bytes of a file of any size, the caret, the
// options of the grid, and the routines of the hex menu. The grid widget shows it
// and turns keys and clicks into calls here.
class HexDocument : public QObject {
    Q_OBJECT
public:
    explicit HexDocument(AppContext& app, QObject* parent = nullptr);

    // The option items; their check marks follow `options`.
    void registerCommands(CommandRegistry& commands);

    ByteStore store;
    HexCaret caret;
    HexOptions options;
    bool insertMode = false;

    // Reads options.ini [Hexeditor] over the options in force.
    void applyStoredOptions();
    // An option item: applied, written to options.ini at once.
    void chooseOption(const HexOptionItem& item);

    // `ShowHexMode`'s first half: the stored options, and `path` as it is on disk
    // (nothing for a document without a file). A failure changes nothing.
    Status load(const QString& path);
    // The second half: the hex grid becomes the view.
    void enterMode();
    // The file becomes the document (a failure leaves the document as it was).
    Status openFile(const QString& path);
    // A document without a file, or with the bytes given.
    void setBytes(const QByteArray& bytes);
    // Writes the bytes to `path` through a temporary file in its folder (or in
    // place, as `options` allow); on success the document is that file's, unmodified,
    // and its edits can still be undone. A failure leaves the file on disk as it was,
    // says so, and puts its reason on the status line in place of the progress.
    Result<WriteOutcome> writeTo(const QString& path, const WriteOptions& options = WriteOptions());
    // `SaveHexDocument`: the document written over `currentFile`.
    Result<WriteOutcome> save(const WriteOptions& options = WriteOptions());
    // A write in place is about to overwrite `file`, whose current content was kept
    // as `copy`: when the unchanged bytes are read from that very file, they are read
    // from the copy from now on.
    Status keptBeforeOverwrite(const QString& file, const QString& copy);

    // Moving the caret; `select` keeps the anchor where it is.
    void moveTo(qint64 pos, bool select = false);
    // The selection as hex digits (Copy); Cut also removes it.
    QString copyText() const;
    QString cut();
    // Hex digit text put at the caret or in place of the selection; false when
    // it holds no byte.
    bool paste(QStringView text);
    // "Go to": the caret to the position typed; false (nothing moves) when the
    // answer is not a position.
    bool goTo(QStringView answer);
    QString goToDefault() const { return QString::number(caret.cursor); }

    // Typing: a hex digit (0..15) in the hex columns, a byte in the character column.
    void typeDigit(int digit);
    void typeByte(char byte);
    // Del and Backspace: the selection, else the byte at or before the caret.
    void deleteForward();
    void deleteBackward();
    // Every edit is one step; the modified mark follows the point last saved.
    void undo();
    void redo();

signals:
    // The bytes changed (repaint and scroll range); the caret moved.
    void contentChanged();
    void caretMoved();

private:
    void edited(qint64 caretAfter);
    void removeSelection();

    AppContext& app_;
};

/*
 * Runs a hex-editing document over a ByteStore: opening, option changes, caret moves, typing,
 * clipboard, undo and saving. Input handlers work out a position from the caret, change the store,
 * then pass the new caret position to edited(), which moves the caret, emits the signals and
 * brings the application's modified mark in line with the store. Loading and setBytes() bypass
 * edited() and reset the caret themselves. Saving streams the store through writeFile(), then
 * either marks the store saved or reopens it on the written file. Showing a file takes load()
 * first and enterMode() after it succeeded.
 */
#include "hexmode/HexDocument.h"

#include "hexmode/HexText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
constexpr qint64 kProgressEveryMs = 150;
}

HexDocument::HexDocument(AppContext& app, QObject* parent) : QObject(parent), app_(app) {}

// Each handler holds a reference to its item, so the items must outlive the registered commands.
void HexDocument::registerCommands(CommandRegistry& commands) {
    for (const HexOptionItem& item : hexOptionItems())
        commands.add(QLatin1String(item.command), [this, &item] { chooseOption(item); });
}

// The current options are passed in as the base that the stored values are read over.
void HexDocument::applyStoredOptions() {
    options = readHexOptions(app_.settings().options, options);
    emit contentChanged();
}

// An item that applyHexOption() turns down ends here, so nothing is written to the settings and no
// repaint is asked for.
void HexDocument::chooseOption(const HexOptionItem& item) {
    if (!applyHexOption(options, QLatin1String(item.key), QLatin1String(item.value))) return;
    app_.report(
        app_.settings().options.writeString(kHexSection, QLatin1String(item.key), QLatin1String(item.value)));
    emit contentChanged();
    app_.refresh();
}

// An empty path and words::kStencils both mean a document without a file, as in save(). The stored
// options are read after the bytes are in place, so a failed open leaves the options alone too.
Status HexDocument::load(const QString& path) {
    if (path.isEmpty() || path == words::kStencils) {
        setBytes(QByteArray());
    } else if (Status s = openFile(path); !s) {
        return s;
    }
    applyStoredOptions();
    return Status::success();
}

void HexDocument::enterMode() {
    AppState& state = app_.state();
    ViewState& view = app_.view();
    view.gutterHandle = false;
    state.docKind = words::kHex;
    view.hexEditor = true;
    view.pageArea = false;
    view.overlayPanel = false;
    state.overlay.clear();
    state.inspectorTarget = words::kMosa;
    view.focus = QStringLiteral("hex");
    app_.refresh();
}

Status HexDocument::openFile(const QString& path) {
    if (Status s = store.open(path); !s) return s;
    // The old caret and anchor are offsets into the previous content and could lie past the end of
    // the new one.
    caret = HexCaret();
    emit contentChanged();
    emit caretMoved();
    return Status::success();
}

void HexDocument::setBytes(const QByteArray& bytes) {
    store.setBytes(bytes);
    caret = HexCaret();
    emit contentChanged();
    emit caretMoved();
}

// Updates the store's own saved mark but not the application's; save() adds that, and other
// callers have to do it themselves.
Result<WriteOutcome> HexDocument::writeTo(const QString& path, const WriteOptions& options) {
    // A large file takes a while: the status line counts it up, and the window is
    // repainted meanwhile (no input is taken, so nothing edits what is being written).
    QElapsedTimer sinceShown;
    sinceShown.start();
    // At least 1, because an empty document would otherwise make the percentage divide by zero.
    const qint64 total = std::max<qint64>(1, store.size());
    // Shows nothing until 150 ms have passed, so a quick save never touches the status line. With
    // 3 MB of 8 MB done it shows 37%, as the division drops the fraction.
    auto progress = [&](qint64 done) {
        if (sinceShown.elapsed() < kProgressEveryMs) return;
        app_.setStatusText(QStringLiteral("Saving %1: %2%").arg(path).arg(done * 100 / total));
        // Input events held back here are not lost: Qt delivers them once events are processed
        // without this flag.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceShown.restart();
    };
    const ContentStream content{store.size(), [&](const std::function<bool(QByteArrayView)>& put) {
                                    return store.writeTo(put, progress);
                                }};
    const Result<WriteOutcome> written = writeFile(path, content, options);
    if (!written) {
        const QString message =
            written.message() +
            QStringLiteral(". The file on disk was left as it was; the changes are still here.");
        // The progress of the save must not stay as if it were still running.
        app_.setStatusText(message);
        app_.startStatusTimer();
        return Result<WriteOutcome>::failure(message);
    }
    if (store.originalIsSettled()) {
        // The bytes behind the edits can no longer change: the edits stay as they
        // are, on top of them, and so does their history.
        store.markSavedAs(path);
    } else {
        // Saved under another name, the old file is still anyone's to change: the
        // saved file is the original from now on.
        const HexCaret keep = caret;
        // Called on the store directly, since openFile() would reset the caret.
        if (Status s = store.open(path); !s) return Result<WriteOutcome>::failure(s.message());
        caret = keep;
        // The positions are limited to the size just opened, which keeps them valid if the file is
        // shorter than the content was.
        caret.cursor = std::min(caret.cursor, store.size());
        caret.anchor = std::min(caret.anchor, store.size());
    }
    emit contentChanged();
    return written;
}

Result<WriteOutcome> HexDocument::save(const WriteOptions& options) {
    const QString& file = app_.state().currentFile;
    if (file.isEmpty() || file == words::kStencils)
        return Result<WriteOutcome>::failure(QStringLiteral("Nothing to save: the document has no file"));
    const Result<WriteOutcome> written = writeTo(file, options);
    if (!written) return written;
    app_.markSaved();
    app_.view().saveEnabled = true;  // the hex Save item stays enabled
    app_.refresh();
    return written;
}

Status HexDocument::keptBeforeOverwrite(const QString& file, const QString& copy) {
    // Written in place, the file would be read back as it is being written.
    if (!store.readsOriginalFrom(file)) return Status::success();
    return store.readOriginalFrom(copy);
}

// Any move also drops a half-typed byte, so the next digit starts with a high half. Without
// `select` the anchor follows and the selection collapses.
void HexDocument::moveTo(qint64 pos, bool select) {
    caret.cursor = std::clamp<qint64>(pos, 0, store.size());
    if (!select) caret.anchor = caret.cursor;
    caret.lowNibble = false;
    emit caretMoved();
}

QString HexDocument::copyText() const {
    if (!caret.hasSelection()) return QString();
    return hextext::toHexDigits(store.read(caret.selectionStart(), caret.selectionLength()));
}

QString HexDocument::cut() {
    const QString text = copyText();
    if (text.isEmpty()) return text;
    // Taken before the edit, because edited() moves the cursor and anchor it is computed from.
    const qint64 start = caret.selectionStart();
    store.remove(start, caret.selectionLength());
    edited(start);
    return text;
}

bool HexDocument::paste(QStringView text) {
    const QByteArray bytes = hextext::fromHexDigits(text);
    if (bytes.isEmpty()) return false;
    const qint64 start = caret.hasSelection() ? caret.selectionStart() : caret.cursor;
    // Without a selection the length is 0, so the bytes are inserted whatever insertMode says.
    // Three bytes pasted at 10 leave the caret at 13.
    store.replace(start, caret.selectionLength(), bytes);
    edited(start + bytes.size());
    return true;
}

bool HexDocument::goTo(QStringView answer) {
    // An empty document has no last byte, and size() - 1 below would be -1.
    if (store.isEmpty()) return false;
    const std::optional<qint64> pos = hextext::parsePosition(answer);
    if (!pos) return false;
    // The last byte is as far as the caret goes on a jump (the end is for typing).
    moveTo(std::min(*pos, store.size() - 1));
    return true;
}

// Builds a byte from two digits, each its own undo step. Overwriting 0x3C with A then 5 gives
// 0xAC, then 0xA5; when inserting or at the end, the first digit makes a new byte 0xA0 and the
// second turns it into 0xA5.
void HexDocument::typeDigit(int digit) {
    if (caret.hasSelection()) removeSelection();
    const qint64 pos = caret.cursor;
    const bool appending = pos >= store.size();
    if (!caret.lowNibble) {
        const char old = appending || insertMode ? 0 : store.at(pos);
        const char byte = char((digit << 4) | (old & 0x0F));
        if (appending || insertMode)
            store.insert(pos, QByteArrayView(&byte, 1));
        else
            store.replace(pos, 1, QByteArrayView(&byte, 1));
        edited(pos);
        // Must follow edited(), whose moveTo() clears the flag. The caret stays on this byte so
        // that the second digit finds it.
        caret.lowNibble = true;
        return;
    }
    // The byte already exists by now, so the low half replaces it even in insert mode.
    const char byte = char((store.at(pos) & 0xF0) | digit);
    store.replace(pos, 1, QByteArrayView(&byte, 1));
    edited(pos + 1);
}

void HexDocument::typeByte(char byte) {
    if (caret.hasSelection()) removeSelection();
    const qint64 pos = caret.cursor;
    if (insertMode || pos >= store.size())
        store.insert(pos, QByteArrayView(&byte, 1));
    else
        store.replace(pos, 1, QByteArrayView(&byte, 1));
    edited(pos + 1);
}

void HexDocument::deleteForward() {
    if (caret.hasSelection()) {
        removeSelection();
    } else if (caret.cursor < store.size()) {
        store.remove(caret.cursor, 1);
        edited(caret.cursor);
    }
}

// The caret follows the removed byte: at 5, byte 4 goes and the caret lands on 4.
void HexDocument::deleteBackward() {
    if (caret.hasSelection()) {
        removeSelection();
    } else if (caret.cursor > 0) {
        store.remove(caret.cursor - 1, 1);
        edited(caret.cursor - 1);
    }
}

void HexDocument::removeSelection() {
    const qint64 start = caret.selectionStart();
    store.remove(start, caret.selectionLength());
    edited(start);
}

void HexDocument::undo() {
    const qint64 pos = store.undo();
    // The store answers -1 when there is no step to take, and then the caret and the modified mark
    // stay as they are.
    if (pos >= 0) edited(pos);
}

void HexDocument::redo() {
    const qint64 pos = store.redo();
    if (pos >= 0) edited(pos);
}

// Expects the store to be changed already, since moveTo() clamps to the new size. Undoing past the
// last save counts as modified again.
void HexDocument::edited(qint64 caretAfter) {
    moveTo(caretAfter);
    emit contentChanged();
    // Undoing every change brings the document back to its file: no longer modified.
    if (store.isModified()) {
        app_.markModified();
        app_.enableSaveIfModified();
        app_.showDocumentTitle(false);
    } else if (app_.state().modified == 1) {
        app_.state().modified = 0;
        app_.status().saved = QStringLiteral("Saved");
        app_.refresh();
    }
}

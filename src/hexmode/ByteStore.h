#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The bytes of a hex document. The file is never read whole: its bytes are read
// by pages as they are asked for, and edits are kept as a piece table over it, so
// a file of several gigabytes opens at once and costs only the pages on screen.
class ByteStore {
public:
    ByteStore();
    ~ByteStore();
    ByteStore(const ByteStore&) = delete;
    ByteStore& operator=(const ByteStore&) = delete;

    // The file becomes the store's original; edits and their history are dropped.
    // On failure the store keeps what it had.
    Status open(const QString& path);
    // Bytes held in memory instead of a file (a new document, tests).
    void setBytes(const QByteArray& bytes);
    void clear() { setBytes(QByteArray()); }

    qint64 size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    // Copies up to `count` bytes from `pos`; the count copied. `changed`, when
    // given, gets true for every byte an edit put there.
    qint64 read(qint64 pos, qint64 count, char* out, bool* changed = nullptr) const;
    QByteArray read(qint64 pos, qint64 count) const;
    char at(qint64 pos) const;

    // Each edit is one undo step. Positions past the end are taken as the end.
    void insert(qint64 pos, QByteArrayView bytes);
    void remove(qint64 pos, qint64 count);
    // Replaces `count` bytes at `pos` with `bytes` (the lengths may differ).
    void replace(qint64 pos, qint64 count, QByteArrayView bytes);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }
    // The position of the edit undone or redone, or -1 when there was none.
    qint64 undo();
    qint64 redo();

    // True when the bytes differ from the last open or save by an edit still in place.
    bool isModified() const { return done_ != savedAt_; }
    void markSaved() { savedAt_ = done_; }
    // The content was saved under `path`, which the document is from now on.
    void markSavedAs(const QString& path) {
        path_ = path;
        markSaved();
    }
    // The pieces the content is made of now (one for an unedited file).
    size_t pieceCount() const { return pieces_.size(); }
    // Memory held for edits: the pieces, their history and the bytes typed.
    qint64 editMemory() const;

    // The original is read from now on from `copy`, a copy of it made before its file
    // is overwritten in place. Fails (and nothing changes) when `copy` cannot be
    // read or is not as long as the original.
    Status readOriginalFrom(const QString& copy);
    // True when `path` is the very file the original is read from (any of its names).
    bool readsOriginalFrom(const QString& path) const;
    // True when no one can change the original any more: its file has no name left
    // (a save replaced it), or it is the copy kept before a write in place. Then the
    // edits, and their history, can stay on top of it after a save.
    bool originalIsSettled() const;

    // Hands the whole content to `put` in order, a megabyte at a time, reading the
    // file directly (the page cache is the view's). False when the file could not
    // be read (errno says why) or `put` said false.
    bool writeTo(const std::function<bool(QByteArrayView)>& put,
                 const std::function<void(qint64 done)>& progress = {}) const;

    // Pages of the file read from the disk so far (the cache holds a few).
    quint64 pagesRead() const;

    // A read of the original that failed (the file shrank or became unreadable
    // under us) leaves zeros in its place and is noted here.
    bool readFailed() const { return readFailed_; }
    const QString& path() const { return path_; }

private:
    enum class Source : quint8 { Original, Added };
    struct Piece {
        Source source;
        qint64 start;
        qint64 length;
    };
    struct Edit {
        qint64 pos;
        size_t first;  // index of the first piece replaced
        std::vector<Piece> before;
        std::vector<Piece> after;
    };
    class Original;

    size_t pieceAt(qint64 pos) const;
    void swapPieces(size_t first, const std::vector<Piece>& out, const std::vector<Piece>& in);
    void reindex(size_t from);
    void readPiece(const Piece& p, qint64 offset, qint64 count, char* out) const;

    std::unique_ptr<Original> original_;
    QByteArray added_;
    std::vector<Piece> pieces_;
    std::vector<qint64> starts_;  // where each piece begins in the content
    qint64 size_ = 0;
    std::vector<Edit> history_;
    size_t done_ = 0;
    size_t savedAt_ = 0;
    QString path_;
    bool originalIsCopy_ = false;
    mutable bool readFailed_ = false;
};

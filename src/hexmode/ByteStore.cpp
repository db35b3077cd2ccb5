/*
 * Holds an editable byte sequence as a piece table: a list of pieces, each pointing into the
 * unedited original or into an append-only buffer of added bytes. An edit replaces a few pieces
 * and copies no original data, so a large file can be edited without loading it. Reads find their
 * piece through the start positions, which have to be rebuilt after each change to the list. Undo
 * and redo swap recorded runs of pieces, and saving walks the list in order.
 */
#include "hexmode/ByteStore.h"

#include "core/FileRead.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The unedited bytes: a file read by pages through a small cache, or bytes in
// memory. pread leaves no shared file position, so a save may read beside the view.
class ByteStore::Original {
public:
    static constexpr qint64 kPageSize = 64 * 1024;
    static constexpr size_t kCachedPages = 64;  // 4 MiB at most, however large the file

    explicit Original(QByteArray bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}
    // Takes ownership of the descriptor, which the destructor closes; a copy of the object would
    // close it twice, hence the deleted copy operations.
    Original(int fd, qint64 size) : fd_(fd), size_(size) {}
    ~Original() {
        if (fd_ >= 0) ::close(fd_);
    }
    Original(const Original&) = delete;
    Original& operator=(const Original&) = delete;

    qint64 size() const { return size_; }
    quint64 pagesRead() const { return pagesRead_; }
    // The file's status, or false for bytes in memory.
    bool fileStatus(struct stat* info) const { return fd_ >= 0 && ::fstat(fd_, info) == 0; }

    // False when the file gave fewer bytes than it had when it was opened; the
    // rest of `out` is zeros then.
    bool read(qint64 pos, qint64 count, char* out) const {
        // There is no range check here or below: the caller keeps pos + count within size().
        if (fd_ < 0) {
            std::memcpy(out, memory_.constData() + pos, size_t(count));
            return true;
        }
        bool ok = true;
        while (count > 0) {
            const qint64 page = pos / kPageSize;
            // The reference holds only until the next cachedPage call, which may grow the cache or
            // reuse the slot. A read of 10 bytes at 65530 takes 6 from page 0, then 4 from the
            // start of page 1.
            const QByteArray& bytes = cachedPage(page, &ok);
            const qint64 offset = pos - page * kPageSize;
            const qint64 n = std::min(count, kPageSize - offset);
            std::memcpy(out, bytes.constData() + offset, size_t(n));
            out += n;
            pos += n;
            count -= n;
        }
        return ok;
    }

    // Straight from the file, past the cache: a save reads every byte once.
    bool readDirect(qint64 pos, qint64 count, char* out) const {
        if (fd_ < 0) return read(pos, count, out);
        while (count > 0) {
            const ssize_t n = ::pread(fd_, out, size_t(count), off_t(pos));
            // A read interrupted by a signal is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // End of file here means the file has shrunk. pread sets no errno for that, so EIO
                // gives the caller a reason to report.
                if (n == 0) errno = EIO;
                return false;
            }
            out += n;
            pos += n;
            count -= n;
        }
        return true;
    }

private:
    struct Page {
        qint64 index = -1;
        QByteArray bytes;
        quint64 lastUse = 0;
    };

    // Least recently used cache: a hit renews the page's clock value, and once the cache is full
    // the page with the lowest value gives up its slot. `ok` is only ever set to false, so one
    // failed page marks a read over several pages as failed.
    const QByteArray& cachedPage(qint64 index, bool* ok) const {
        ++clock_;
        for (Page& p : cache_) {
            if (p.index == index) {
                p.lastUse = clock_;
                return p.bytes;
            }
        }
        Page* slot = nullptr;
        if (cache_.size() < kCachedPages) {
            slot = &cache_.emplace_back();
        } else {
            slot = &*std::min_element(cache_.begin(), cache_.end(),
                                      [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
        }
        // The last page may be short: with a size of 100000, page 1 holds 100000 - 65536 = 34464
        // bytes.
        const qint64 length = std::min(kPageSize, size_ - index * kPageSize);
        ++pagesRead_;
        slot->index = index;
        slot->lastUse = clock_;
        slot->bytes = QByteArray(length, '\0');
        if (!readDirect(index * kPageSize, length, slot->bytes.data())) {
            // Whatever came before the failure is in the page; the rest stays zeros,
            // and the page is read again next time.
            slot->index = -1;
            *ok = false;
        }
        return slot->bytes;
    }

    QByteArray memory_;
    int fd_ = -1;
    qint64 size_ = 0;
    // Mutable because const reads fill the cache. For a file, readDirect touches none of these
    // three fields.
    mutable std::vector<Page> cache_;
    mutable quint64 clock_ = 0;
    mutable quint64 pagesRead_ = 0;
};

namespace {
// Stands for a saved state that no undo or redo can reach, as a step count never gets this high.
constexpr size_t kNoSave = std::numeric_limits<size_t>::max();
}

// Starts with empty bytes in memory, so original_ is set from the beginning and the other methods
// use it without a null check.
ByteStore::ByteStore() {
    setBytes(QByteArray());
}

ByteStore::~ByteStore() = default;

// Nothing of the current content is replaced until the new file is open and known to be a regular
// file, so a failure leaves the store as it was.
Status ByteStore::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(QStringLiteral("Cannot open \"%1\": %2").arg(path, systemErrorText(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString why =
            S_ISREG(info.st_mode) ? systemErrorText(errno) : QStringLiteral("not a regular file");
        ::close(fd);
        return Status::failure(QStringLiteral("Cannot open \"%1\": %2").arg(path, why));
    }
    original_ = std::make_unique<Original>(fd, qint64(info.st_size));
    originalIsCopy_ = false;
    path_ = path;
    added_.clear();
    pieces_.clear();
    // An empty file gets no piece at all. Pieces are never empty, which keeps the start positions
    // strictly rising for the search in pieceAt.
    if (info.st_size > 0) pieces_.push_back({Source::Original, 0, qint64(info.st_size)});
    history_.clear();
    done_ = savedAt_ = 0;
    readFailed_ = false;
    reindex(0);
    return Status::success();
}

// Switches the source of the original bytes and keeps pieces and history, whose offsets stay valid
// only if the copy has the same content. Just the size is checked here; equal content is up to the
// caller. The page cache starts empty again.
Status ByteStore::readOriginalFrom(const QString& copy) {
    const QByteArray name = QFile::encodeName(copy);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Status::failure(QStringLiteral("Cannot read \"%1\": %2").arg(copy, systemErrorText(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || qint64(info.st_size) != original_->size()) {
        ::close(fd);
        return Status::failure(QStringLiteral("\"%1\" is not a whole copy of the file").arg(copy));
    }
    original_ = std::make_unique<Original>(fd, qint64(info.st_size));
    originalIsCopy_ = true;
    return Status::success();
}

// Compares device and inode instead of names, so a symbolic or hard link to the open file matches
// too. Bytes in memory match no path.
bool ByteStore::readsOriginalFrom(const QString& path) const {
    struct stat mine {}, theirs {};
    return original_->fileStatus(&mine) && ::stat(QFile::encodeName(path).constData(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

bool ByteStore::originalIsSettled() const {
    struct stat info {};
    if (!original_->fileStatus(&info)) return true;  // bytes in memory
    // A link count of 0 means that no name leads to the open file any more, for example after
    // another file was renamed over it; the descriptor still reads the old bytes.
    return originalIsCopy_ || info.st_nlink == 0;
}

void ByteStore::setBytes(const QByteArray& bytes) {
    original_ = std::make_unique<Original>(bytes);
    originalIsCopy_ = false;
    path_.clear();
    added_.clear();
    pieces_.clear();
    if (!bytes.isEmpty()) pieces_.push_back({Source::Original, 0, bytes.size()});
    history_.clear();
    done_ = savedAt_ = 0;
    readFailed_ = false;
    reindex(0);
}

// Needs at least one piece and pos >= 0. With starts 0, 10, 15 and pos 12, the first start above
// 12 is at index 2, so the piece is 1. A pos equal to a start belongs to the piece beginning
// there.
size_t ByteStore::pieceAt(qint64 pos) const {
    return size_t(std::upper_bound(starts_.begin(), starts_.end(), pos) - starts_.begin()) - 1;
}

void ByteStore::readPiece(const Piece& p, qint64 offset, qint64 count, char* out) const {
    if (p.source == Source::Added) {
        std::memcpy(out, added_.constData() + p.start + offset, size_t(count));
    } else if (!original_->read(p.start + offset, count, out)) {
        // Stays set until open or setBytes clears it; read itself still returns the full count,
        // with zeros for what was missing.
        readFailed_ = true;
    }
}

// Clips the range to the content and returns the number of bytes copied, 0 when pos is outside.
// `changed`, if given, needs room for as many flags as bytes and marks those that come from the
// added buffer.
qint64 ByteStore::read(qint64 pos, qint64 count, char* out, bool* changed) const {
    if (pos < 0 || pos >= size_ || count <= 0) return 0;
    count = std::min(count, size_ - pos);
    qint64 copied = 0;
    for (size_t i = pieceAt(pos); copied < count; ++i) {
        const Piece& p = pieces_[i];
        const qint64 offset = pos + copied - starts_[i];
        const qint64 n = std::min(count - copied, p.length - offset);
        readPiece(p, offset, n, out + copied);
        if (changed) std::fill(changed + copied, changed + copied + n, p.source == Source::Added);
        copied += n;
    }
    return copied;
}

QByteArray ByteStore::read(qint64 pos, qint64 count) const {
    if (pos < 0 || pos >= size_ || count <= 0) return QByteArray();
    QByteArray out(std::min(count, size_ - pos), '\0');
    read(pos, out.size(), out.data());
    return out;
}

// Gives 0 outside the content, which looks the same as a real zero byte.
char ByteStore::at(qint64 pos) const {
    char c = 0;
    read(pos, 1, &c);
    return c;
}

void ByteStore::insert(qint64 pos, QByteArrayView bytes) {
    replace(pos, 0, bytes);
}

void ByteStore::remove(qint64 pos, qint64 count) {
    replace(pos, count, {});
}

// Every edit goes through here. Replacing 5 bytes at 10 by 2 in a single original piece of 100
// records that piece as `before`, and as `after` original 0 to 9, the 2 added bytes, and 85
// original bytes from 15; the size becomes 97.
void ByteStore::replace(qint64 pos, qint64 count, QByteArrayView bytes) {
    pos = std::clamp<qint64>(pos, 0, size_);
    count = std::clamp<qint64>(count, 0, size_ - pos);
    if (count == 0 && bytes.isEmpty()) return;
    // The pieces the edit touches, whole: undo puts exactly these back, so the
    // older steps still find the pieces they were recorded against.
    const size_t n = pieces_.size();
    // An append lies behind the last piece, where pieceAt would return the last piece itself or,
    // with no pieces, wrap below zero.
    size_t first = pos == size_ ? n : pieceAt(pos);
    // `last` is one past the touched pieces. An insertion exactly between two pieces touches none,
    // so `before` stays empty and the new piece just goes in.
    size_t last = first;
    if (count > 0)
        last = pieceAt(pos + count - 1) + 1;
    else if (first < n && starts_[first] != pos)
        last = first + 1;
    Edit edit{pos, first, {pieces_.begin() + qsizetype(first), pieces_.begin() + qsizetype(last)}, {}};
    if (first < last) {
        const Piece& head = pieces_[first];
        if (pos > starts_[first]) edit.after.push_back({head.source, head.start, pos - starts_[first]});
    }
    if (!bytes.isEmpty()) {
        // The piece takes the buffer's size as its start, so it must be recorded before the
        // append. Added bytes stay in the buffer after an undo, which lets redo find them again.
        edit.after.push_back({Source::Added, added_.size(), bytes.size()});
        added_.append(bytes);
    }
    if (first < last) {
        const Piece& tail = pieces_[last - 1];
        const qint64 tailEnd = starts_[last - 1] + tail.length;
        const qint64 end = pos + count;
        if (end < tailEnd)
            edit.after.push_back({tail.source, tail.start + (end - starts_[last - 1]), tailEnd - end});
    }
    // A new edit drops the steps that could have been redone.
    history_.resize(done_);
    // Saved after 5 edits, undone to 3 and edited again, the count would come back to 5 with other
    // content and pass for saved.
    if (savedAt_ > done_) savedAt_ = kNoSave;  // the saved state can no longer be reached
    // Must come before the move below, which empties the edit's lists.
    swapPieces(first, edit.before, edit.after);
    history_.push_back(std::move(edit));
    ++done_;
}

qint64 ByteStore::undo() {
    if (!canUndo()) return -1;
    // done_ counts the applied steps, so the step to take back is the one just below it. The
    // returned position is where the edit began; -1 means there was nothing to undo.
    const Edit& e = history_[--done_];
    swapPieces(e.first, e.after, e.before);
    return e.pos;
}

qint64 ByteStore::redo() {
    if (!canRedo()) return -1;
    const Edit& e = history_[done_++];
    swapPieces(e.first, e.before, e.after);
    return e.pos;
}

// `out` serves only for its length: the caller must pass the run that really stands at `first`.
// That holds because steps are undone and redone strictly in order.
void ByteStore::swapPieces(size_t first, const std::vector<Piece>& out, const std::vector<Piece>& in) {
    const auto at = pieces_.begin() + qsizetype(first);
    pieces_.erase(at, at + qsizetype(out.size()));
    pieces_.insert(pieces_.begin() + qsizetype(first), in.begin(), in.end());
    reindex(first);
}

// Entries below `from` must still be right, since each start builds on the one before. Lengths 10,
// 2 and 85 give starts 0, 10 and 12 and a size of 97.
void ByteStore::reindex(size_t from) {
    starts_.resize(pieces_.size());
    for (size_t i = from; i < pieces_.size(); ++i)
        starts_[i] = i == 0 ? 0 : starts_[i - 1] + pieces_[i - 1].length;
    size_ = pieces_.empty() ? 0 : starts_.back() + pieces_.back().length;
}

quint64 ByteStore::pagesRead() const {
    return original_->pagesRead();
}

// Counts reserved capacity, not just what is in use, and leaves out the page cache and an original
// held in memory.
qint64 ByteStore::editMemory() const {
    qint64 bytes = qint64(pieces_.capacity() * sizeof(Piece) + starts_.capacity() * sizeof(qint64)) +
                   added_.capacity() + qint64(history_.capacity() * sizeof(Edit));
    for (const Edit& e : history_)
        bytes += qint64((e.before.capacity() + e.after.capacity()) * sizeof(Piece));
    return bytes;
}

// Stops at the first failed read or refused `put`, so the target may have got part of the content
// by then. The view handed to `put` may point into a buffer that the next chunk overwrites, so it
// must be used up before returning. `progress` gets the running total and may be empty.
bool ByteStore::writeTo(const std::function<bool(QByteArrayView)>& put,
                        const std::function<void(qint64)>& progress) const {
    constexpr qint64 kChunk = qint64(1) << 20;
    QByteArray buffer(kChunk, '\0');
    qint64 done = 0;
    for (const Piece& p : pieces_) {
        for (qint64 offset = 0; offset < p.length;) {
            const qint64 n = std::min(kChunk, p.length - offset);
            if (p.source == Source::Added) {
                if (!put(QByteArrayView(added_.constData() + p.start + offset, n))) return false;
            } else {
                // Reading past the cache keeps a save from pushing out the pages the view is
                // using.
                if (!original_->readDirect(p.start + offset, n, buffer.data())) return false;
                if (!put(QByteArrayView(buffer.constData(), n))) return false;
            }
            offset += n;
            done += n;
            if (progress) progress(done);
        }
    }
    return true;
}

#include "files/StreamedText.h"

#include "core/FileRead.h"
#include "core/OwnFileText.h"
#include "files/DocumentRead.h"

#include <QFileInfo>

#include <cerrno>
#include <new>

#include <unistd.h>

namespace {

constexpr QByteArrayView kMark("\xEF\xBB\xBF", 3);

// Bytes of the UTF-8 sequence that `lead` begins; 0 for a byte that begins none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Where the last whole character of `bytes` ends: a sequence cut off by the end
// of the piece is left for the next one.
qsizetype wholeCharactersEnd(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    for (qsizetype i = n - 1; i >= 0 && i >= n - 4; --i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xC0) == 0x80) continue;
        const int length = sequenceLength(c);
        return length > 0 && i + length > n ? i : n;
    }
    return n;  // not UTF-8 at all; the check says so
}

// The first line break of a text that comes in pieces.
class LineEndScan {
public:
    void add(QByteArrayView piece) {
        if (found_ || piece.isEmpty()) return;
        if (pendingCr_) return settle(piece[0] == '\n' ? LineEnd::CrLf : LineEnd::Cr);
        for (qsizetype k = 0; k < piece.size(); ++k) {
            if (piece[k] == '\n') return settle(LineEnd::Lf);
            if (piece[k] != '\r') continue;
            if (k + 1 == piece.size()) {
                pendingCr_ = true;
                return;
            }
            return settle(piece[k + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr);
        }
    }
    LineEnd result() const { return found_ ? lineEnd_ : pendingCr_ ? LineEnd::Cr : LineEnd::Lf; }

private:
    void settle(LineEnd lineEnd) {
        lineEnd_ = lineEnd;
        found_ = true;
    }
    bool found_ = false;
    bool pendingCr_ = false;
    LineEnd lineEnd_ = LineEnd::Lf;
};

}  // namespace

StreamedText streamUtf8File(const QString& path, qint64 maxBytes, TextLoader& into, JobControl& control,
                            qsizetype pieceBytes) {
    StreamedText out;
    auto failed = [&](const char* what, const QString& why) {
        out.end = StreamEnd::Failed;
        out.message = QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(what), path, why);
        return out;
    };
    auto ended = [&](StreamEnd end) {
        out.end = end;
        return out;
    };
    const QFileInfo before(path);
    FileDescriptor file;
    qint64 fileSize = 0;
    if (Status opened = openRegularFile(path, maxBytes, file, fileSize); !opened) {
        out.message = opened.message();
        return out;
    }
    auto tooLarge = [&] {
        out.end = StreamEnd::Failed;
        out.message = tooLargeText(path, maxBytes);
        return out;
    };

    LineEndScan lineEnd;
    LongestLineScan longest;
    bool mark = false;
    QByteArray carried;  // the start of a character cut off by the end of the last piece
    bool outOfMemory = false, binary = false, notUtf8 = false;
    // Whole characters on their way into the loader.
    auto take = [&](QByteArrayView text) {
        if (!isValidUtf8(text)) {
            notUtf8 = true;
            return false;
        }
        if (text.indexOf('\0') >= 0) {
            binary = true;
            return false;
        }
        lineEnd.add(text);
        longest.add(text);
        if (!into.add(text)) {
            outOfMemory = true;
            return false;
        }
        return true;
    };
    QByteArray buffer;
    try {
        buffer.resize(pieceBytes);
    } catch (const std::bad_alloc&) {
        return failed("read", QStringLiteral("there is not enough memory to hold it"));
    }
    // A piece of whole characters goes on; false when the reading ends here.
    auto process = [&](QByteArrayView piece) {
        if (!carried.isEmpty()) {
            const int want = sequenceLength(static_cast<unsigned char>(carried[0]));
            if (want == 0) {
                notUtf8 = true;
                return false;
            }
            const qsizetype more = std::min<qsizetype>(want - carried.size(), piece.size());
            carried.append(piece.first(more));
            piece = piece.sliced(more);
            if (carried.size() < want) return true;
            if (!take(carried)) return false;
            carried.clear();
        }
        const qsizetype end = wholeCharactersEnd(piece);
        if (!take(piece.first(end))) return false;
        carried = piece.sliced(end).toByteArray();
        return true;
    };
    // The file's first bytes say whether it starts with a mark (or two).
    QByteArray head;
    bool headSeen = false;
    auto processHead = [&] {
        headSeen = true;
        QByteArrayView piece(head);
        if (piece.startsWith(kMark)) {
            // A mark goes back at the save; a second one is a character the
            // editor would drop, which only the whole reading keeps.
            mark = true;
            piece = piece.sliced(3);
            if (piece.startsWith(kMark)) {
                notUtf8 = true;
                return false;
            }
        }
        return process(piece);
    };
    qint64 done = 0;
    const qint64 total = std::max<qint64>(1, fileSize);
    for (;;) {
        if (control.stopRequested()) return ended(StreamEnd::Stopped);
        const ssize_t n = ::read(file.fd, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed("read", systemErrorText(errno));
        }
        if (n == 0) break;
        done += n;
        if (done > maxBytes) return tooLarge();
        control.setDone(done, std::max(total, done));
        const QByteArrayView piece(buffer.constData(), n);
        if (headSeen) {
            if (!process(piece)) break;
            continue;
        }
        head.append(piece);
        if (head.size() >= 2 * kMark.size() && !processHead()) break;
    }
    if (!headSeen) processHead();  // a file shorter than two marks
    if (notUtf8 || !carried.isEmpty()) return ended(StreamEnd::NotUtf8);
    if (binary) {
        out.end = StreamEnd::Failed;
        out.message = notTextMessage(path);
        return out;
    }
    if (outOfMemory) return failed("read", QStringLiteral("there is not enough memory to hold it"));
    out.end = StreamEnd::Done;
    out.format = {"UTF-8", mark, lineEnd.result()};
    out.longLines = longLinesForLength(longest.longest());
    if (before.size() == done) {
        out.fileSize = done;
        out.fileModified = before.lastModified();
    }
    return out;
}

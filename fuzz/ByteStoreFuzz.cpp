// Hex mode's byte store: its piece table against a plain byte array.
// Input: the first byte sizes the original bytes; then each step is an edit read
// from the input (insert, remove, overwrite, undo, redo) with its position, length
// and bytes.
// Properties: after every step the store reads back exactly what the byte array
// holds, whole and in pieces; undo and redo walk through the same states the
// edits went through; the saved stream is the content.
#include "FuzzSupport.h"

#include "hexmode/ByteStore.h"

#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    int next() { return at_ < size_ ? data_[at_++] : 0; }
    int next16() { return next() | (next() << 8); }
    QByteArray bytes(int count) {
        QByteArray out;
        for (int i = 0; i < count && !done(); ++i) out.append(char(next()));
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

QByteArray content(const ByteStore& store) {
    return store.read(0, store.size());
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.left(64).toHex(' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    QByteArray plain(in.next() * 3, 'o');
    for (qsizetype i = 0; i < plain.size(); ++i) plain[i] = char(i);
    ByteStore store;
    store.setBytes(plain);
    // Every state the edits went through, and where undo has brought us.
    std::vector<QByteArray> states{plain};
    size_t now = 0;
    while (!in.done()) {
        const int op = in.next() % 5;
        const qint64 pos = plain.isEmpty() ? 0 : in.next16() % (plain.size() + 1);
        const qint64 count = in.next() % 8;
        const QByteArray bytes = in.bytes(in.next() % 4);
        // Each edit that replaces or adds a byte is one step, even one that
        // writes the bytes that were there.
        const qint64 touched = std::min<qint64>(count, plain.size() - pos);
        const bool step = (op == 0 && !bytes.isEmpty()) || (op == 1 && touched > 0) ||
                          (op == 2 && (touched > 0 || !bytes.isEmpty()));
        if (op == 0) {
            store.insert(pos, bytes);
            plain.insert(pos, bytes);
        } else if (op == 1) {
            store.remove(pos, count);
            plain.remove(pos, count);
        } else if (op == 2) {
            store.replace(pos, count, bytes);
            plain.replace(pos, std::min<qint64>(count, plain.size() - pos), bytes);
        } else if (op == 3) {
            if (store.undo() >= 0) plain = states[--now];
        } else if (store.redo() >= 0) {
            plain = states[++now];
        }
        if (step) {
            states.resize(now + 1);
            states.push_back(plain);
            ++now;
        }
        const QByteArray got = content(store);
        FUZZ_CHECK(
            got == plain,
            QStringLiteral("op %1 at %2\nstore: %3\nplain: %4").arg(op).arg(pos).arg(hex(got), hex(plain)));
        FUZZ_CHECK(store.size() == plain.size(),
                   QStringLiteral("size %1, expected %2").arg(store.size()).arg(plain.size()));
        // A read that starts inside the content, across the pieces.
        if (!plain.isEmpty()) {
            const qint64 from = pos % plain.size();
            FUZZ_CHECK(store.read(from, 5) == plain.mid(from, 5), QStringLiteral("read at %1").arg(from));
        }
    }
    QByteArray streamed;
    FUZZ_CHECK(store.writeTo([&](QByteArrayView piece) {
        streamed.append(piece);
        return true;
    }),
               QStringLiteral("stream failed"));
    FUZZ_CHECK(streamed == plain, QStringLiteral("streamed %1\nplain:   %2").arg(hex(streamed), hex(plain)));
    return 0;
}

#include "hexmode/ByteStore.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const ByteStore& store) {
    return store.read(0, store.size());
}

QByteArray streamed(const ByteStore& store) {
    QByteArray out;
    EXPECT_TRUE(store.writeTo([&](QByteArrayView piece) {
        out.append(piece);
        return true;
    }));
    return out;
}

}  // namespace

// Random inserts, deletes and overwrites applied to the store and to a plain byte
// array must give the same bytes, and undo/redo must walk back and forth exactly.
TEST(ByteStore, EditsMatchAPlainByteArrayAndUndoWalksBack) {
    for (quint32 seed : {1u, 7u, 42u}) {
        QRandomGenerator random(seed);
        QByteArray plain;
        for (int i = 0; i < 300; ++i) plain.append(char(random.bounded(256)));
        ByteStore store;
        store.setBytes(plain);
        const QByteArray original = plain;
        for (int step = 0; step < 400; ++step) {
            const qint64 pos = random.bounded(int(plain.size()) + 1);
            const qint64 count = random.bounded(6);
            QByteArray bytes;
            for (int i = random.bounded(4); i > 0; --i) bytes.append(char(random.bounded(256)));
            switch (random.bounded(3)) {
                case 0:
                    store.insert(pos, bytes);
                    plain.insert(pos, bytes);
                    break;
                case 1:
                    store.remove(pos, count);
                    plain.remove(pos, count);
                    break;
                default:
                    store.replace(pos, count, bytes);
                    plain.replace(pos, std::min<qint64>(count, plain.size() - pos), bytes);
            }
            ASSERT_EQ(contentOf(store), plain) << "seed " << seed << " step " << step;
            ASSERT_EQ(store.size(), plain.size());
        }
        EXPECT_EQ(streamed(store), plain);
        // Back to the start, then forward to the end again.
        QByteArray last = contentOf(store);
        int undone = 0;
        while (store.canUndo()) {
            store.undo();
            ++undone;
        }
        EXPECT_EQ(contentOf(store), original);
        EXPECT_FALSE(store.isModified());
        while (store.canRedo()) store.redo();
        EXPECT_EQ(contentOf(store), last);
        EXPECT_GT(undone, 200);
    }
}

TEST(ByteStore, ChangedBytesAreMarked) {
    ByteStore store;
    store.setBytes("abcdef");
    store.replace(2, 1, "X");
    store.insert(6, "YZ");
    char bytes[8];
    bool changed[8];
    ASSERT_EQ(store.read(0, 8, bytes, changed), 8);
    EXPECT_EQ(QByteArray(bytes, 8), "abXdefYZ");
    const bool expected[8] = {false, false, true, false, false, false, true, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(changed[i], expected[i]) << i;
}

TEST(ByteStore, ANewEditAfterUndoDropsTheRedoAndTheSavedMark) {
    ByteStore store;
    store.setBytes("1234");
    store.insert(0, "a");
    store.markSaved();
    store.undo();
    EXPECT_TRUE(store.isModified());  // the saved state had the "a"
    store.insert(0, "b");
    EXPECT_FALSE(store.canRedo());
    EXPECT_TRUE(store.isModified());
    store.undo();
    EXPECT_TRUE(store.isModified());  // the saved state cannot come back
    EXPECT_EQ(contentOf(store), "1234");
}

// The file is read by pages across their borders; a file that shrinks under the
// store gives zeros and says so instead of failing later.
TEST(ByteStore, ReadsAFileByPagesAndNotesAShrunkFile) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("data.bin"));
    QByteArray bytes;
    for (int i = 0; i < 200 * 1024; ++i) bytes.append(char(i * 7));
    writeBytes(path, bytes);
    ByteStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.size(), bytes.size());
    EXPECT_EQ(store.read(65530, 20), bytes.mid(65530, 20));
    EXPECT_EQ(store.read(bytes.size() - 3, 10), bytes.right(3));
    EXPECT_EQ(streamed(store), bytes);
    EXPECT_FALSE(store.readFailed());

    QFile(path).resize(1000);
    const QByteArray tail = store.read(150 * 1024, 16);
    EXPECT_EQ(tail, QByteArray(16, '\0'));
    EXPECT_TRUE(store.readFailed());
}

TEST(ByteStore, AFailedOpenKeepsTheDocument) {
    Sandbox box;
    ByteStore store;
    store.setBytes("keep");
    EXPECT_FALSE(store.open(box.path(QStringLiteral("missing.bin"))));
    EXPECT_FALSE(store.open(box.root.path()));  // a directory
    EXPECT_EQ(contentOf(store), "keep");
}

// Scattered one-byte edits cost memory by the edit, not by the file.
TEST(ByteStore, EditMemoryGrowsWithTheEditsOnly) {
    ByteStore store;
    store.setBytes(QByteArray(1 << 20, 'x'));
    QRandomGenerator random(3);
    for (int i = 0; i < 2000; ++i) store.replace(random.bounded(1 << 20), 1, "y");
    EXPECT_LE(store.pieceCount(), 4001u);
    EXPECT_LT(store.editMemory(), 1024 * 1024);
}

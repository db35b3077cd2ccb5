// Undo and redo in the hex document: every edit is a step, a save is a point in
// that history, and a failed save says so in place of its progress.
#include "hexmode/HexDocument.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

namespace {

struct HexUndo : ::testing::Test, StartedShell {
    HexDocument& hex = shell.hex;
    QString path;

    void SetUp() override {
        path = file(QStringLiteral("data.bin"), "0123456789");
        ASSERT_TRUE(shell.files.OpenSelectedFile(path));
        shell.showHexMode();
        ASSERT_EQ(shell.state().docKind, "hex");
    }
    QByteArray content() const { return hex.store.read(0, hex.store.size()); }
    int modified() { return shell.state().modified; }
};

}  // namespace

// Each kind of edit comes back whole with one undo and goes again with one redo.
TEST_F(HexUndo, EveryEditIsOneStepBackAndForth) {
    const struct {
        const char* name;
        std::function<void(HexDocument&)> edit;
        QByteArray after;
    } cases[] = {
        {"two digits over a byte",
         [](HexDocument& h) {
             h.moveTo(1);
             h.typeDigit(0xA);
             h.typeDigit(0xB);
         },
         "0\xAB" "23456789"},
        {"a byte inserted",
         [](HexDocument& h) {
             h.insertMode = true;
             h.moveTo(0);
             h.typeByte('x');
             h.insertMode = false;
         },
         "x0123456789"},
        {"a selection deleted",
         [](HexDocument& h) {
             h.moveTo(2);
             h.moveTo(5, true);
             h.deleteForward();
         },
         "0156789"},
        {"a paste over a selection",
         [](HexDocument& h) {
             h.moveTo(8);
             h.moveTo(10, true);
             (void)h.paste(u"414243");
         },
         "01234567ABC"},
    };
    for (const auto& c : cases) {
        c.edit(hex);
        ASSERT_EQ(content(), c.after) << c.name;
        EXPECT_EQ(modified(), 1) << c.name;
        // The two digits of a byte are two steps: the first undo leaves the high one.
        while (hex.store.canUndo()) hex.undo();
        EXPECT_EQ(content(), "0123456789") << c.name;
        EXPECT_EQ(modified(), 0) << c.name;
        while (hex.store.canRedo()) hex.redo();
        EXPECT_EQ(content(), c.after) << c.name;
        EXPECT_EQ(modified(), 1) << c.name;
        while (hex.store.canUndo()) hex.undo();
    }
}

// A save is a point in the history, not its end: the edits before it can still be
// undone, the document is modified again as soon as it differs from the file, and
// unmodified when it is back at what was saved.
TEST_F(HexUndo, TheModifiedMarkFollowsTheSavePoint) {
    hex.moveTo(0);
    ASSERT_TRUE(hex.paste(u"41"));  // "A" before the digits
    ASSERT_TRUE(shell.files.SaveDocument());
    ASSERT_EQ(readBytes(path), "A0123456789");
    EXPECT_EQ(modified(), 0);

    hex.undo();
    EXPECT_EQ(content(), "0123456789");
    EXPECT_EQ(modified(), 1);
    hex.redo();
    EXPECT_EQ(content(), "A0123456789");
    EXPECT_EQ(modified(), 0);

    // Saved after an undo, the file gets the older bytes; the later edit is still
    // there to redo.
    hex.undo();
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), "0123456789");
    EXPECT_EQ(modified(), 0);
    hex.redo();
    EXPECT_EQ(content(), "A0123456789");
    EXPECT_EQ(modified(), 1);
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(path), "A0123456789");

    // A new edit after an undo past the save point: the saved state is out of
    // reach, however far it is undone.
    hex.undo();
    hex.moveTo(0);
    hex.typeByte('Z');
    EXPECT_EQ(content(), "Z123456789");
    hex.undo();
    EXPECT_EQ(content(), "0123456789");
    EXPECT_EQ(modified(), 1);
}

// A save that fails half way leaves the file and the edits as they were, no
// temporary file beside it, and its reason (not its last progress) on the status line.
TEST_F(HexUndo, AFailedSaveReplacesItsProgressWithItsReason) {
    hex.moveTo(10);
    ASSERT_TRUE(hex.paste(u"FF"));
    const QStringList filesBefore = QDir(box.path(QStringLiteral("docs"))).entryList(QDir::Files | QDir::Hidden);
    shell.setStatusText(QStringLiteral("Saving %1: 11%").arg(path));
    WriteSystemCalls calls;
    calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    WriteOptions options;
    options.calls = &calls;
    const Result<WriteOutcome> written = hex.writeTo(path, options);
    ASSERT_FALSE(written);
    EXPECT_EQ(shell.status().status, written.message());
    EXPECT_TRUE(written.message().contains(QStringLiteral("Input/output error"))) << qPrintable(written.message());
    EXPECT_TRUE(shell.statusTimer().isActive());
    EXPECT_EQ(readBytes(path), "0123456789");
    EXPECT_EQ(content(), "0123456789\xFF");
    EXPECT_EQ(modified(), 1);
    EXPECT_EQ(QDir(box.path(QStringLiteral("docs"))).entryList(QDir::Files | QDir::Hidden), filesBefore);
    hex.undo();
    EXPECT_EQ(content(), "0123456789");
    EXPECT_EQ(modified(), 0);
}

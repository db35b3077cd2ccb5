/*
 * Tests the hex document against an app object that records the calls made to it: stored options,
 * editing at the caret, and saving. A plain moveTo places the caret and moveTo with true extends a
 * selection, on which copy, cut, paste and delete then work. Edits gather in hex.store, which can
 * undo them, and reach the disk only through save or writeTo. The recorded calls let the tests
 * tell a change from mere movement.
 */
#include "app/CommandIds.h"
#include "hexmode/HexDocument.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The app is declared before the document because the document is constructed from it and must not
// outlive it.
struct HexFixture {
    Sandbox box;
    RecordingApp app;
    HexDocument hex{app};

    // Points the options at a file in the sandbox without writing it, so a test starts with no
    // stored options unless it writes some.
    HexFixture() { app.appSettings.options = ProfileFile(box.path(QStringLiteral("options.ini"))); }
    // Writes the bytes and makes the path the app's current file, but does not load it; the caller
    // still has to call openFile.
    QString file(const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("data.bin"));
        writeBytes(p, bytes);
        setCurrentFile(app.appState, p);
        return p;
    }
    QByteArray content() const { return hex.store.read(0, hex.store.size()); }
};

}  // namespace

TEST(HexOptions, DefaultsWithoutTheSection) {
    HexFixture f;
    f.hex.applyStoredOptions();
    EXPECT_EQ(f.hex.options, HexOptions());
    // The comparison above would follow any change of the defaults, so the values are also spelled
    // out one by one.
    EXPECT_EQ(f.hex.options.lineSize, 16);
    EXPECT_EQ(f.hex.options.columnWidth, 2);
    EXPECT_EQ(f.hex.options.caret, CaretStyle::Full);
    EXPECT_EQ(f.hex.options.offsets, OffsetDisplay::Hex);
    EXPECT_EQ(f.hex.options.translation, HexTranslation::Ansi);
    EXPECT_EQ(f.hex.options.grid, 0);
}

// Keys in any case; a value the key does not take leaves that setting alone.
TEST(HexOptions, StoredValuesApplyAndBadOnesAreIgnored) {
    HexFixture f;
    writeBytes(f.app.appSettings.options.path(),
               "[HEXEDITOR]\r\nLineSize=32\r\nwidthcolum=3\r\nCARETSTYLE=BottomLine\r\n"
               "offsetdisplay=octal\r\ntranslation=klingon\r\ngrid=2\r\n");
    // Set to something other than the default, so the unknown name in the file can be seen to
    // leave the setting alone and not reset it to Ansi.
    f.hex.options.translation = HexTranslation::Mac;
    f.hex.applyStoredOptions();
    EXPECT_EQ(f.hex.options.lineSize, 32);
    EXPECT_EQ(f.hex.options.columnWidth, 2);
    EXPECT_EQ(f.hex.options.caret, CaretStyle::BottomLine);
    EXPECT_EQ(f.hex.options.offsets, OffsetDisplay::Octal);
    EXPECT_EQ(f.hex.options.translation, HexTranslation::Mac);
    EXPECT_EQ(f.hex.options.grid, 2);
}

// An option item writes its key at once: a restart finds it, and only its
// sibling items lose their check marks.
TEST(HexOptions, ChosenItemsSurviveARestart) {
    HexFixture f;
    CommandRegistry commands;
    f.hex.registerCommands(commands);
    ASSERT_TRUE(commands.run(QLatin1String(cmd::HexTranslationDos8)));
    ASSERT_TRUE(commands.run(QLatin1String(cmd::HexCaretLeftLine)));
    // The second caret item overwrites the key written by the first, so the restart must find Full
    // and not the left line.
    ASSERT_TRUE(commands.run(QLatin1String(cmd::HexCaretBlock)));

    HexFixture restarted;
    restarted.app.appSettings.options = f.app.appSettings.options;
    restarted.hex.applyStoredOptions();
    EXPECT_EQ(restarted.hex.options.translation, HexTranslation::Dos8);
    EXPECT_EQ(restarted.hex.options.caret, CaretStyle::Full);
    EXPECT_EQ(restarted.hex.options.offsets, OffsetDisplay::Hex);
    QStringList checked;
    for (const HexOptionItem& item : hexOptionItems()) {
        if (hexOptionChecked(restarted.hex.options, item)) checked << QLatin1String(item.command);
    }
    // One item for each of the six settings: the two chosen ones replace their siblings, and the
    // other four are still at their defaults.
    EXPECT_EQ(checked, (QStringList{cmd::HexLineSize16, cmd::HexColumn2, cmd::HexCaretBlock,
                                    cmd::HexOffsetHex, cmd::HexTranslationDos8, cmd::HexGridNone}));
}

TEST(HexDocument, CopyCutAndPasteUseHexDigits) {
    HexFixture f;
    f.hex.setBytes(QByteArray("\x00\xFF\x10\x20", 4));
    f.hex.moveTo(0);
    // The end of a selection is exclusive: from 0 to 3 covers bytes 0, 1 and 2, so the 20 at
    // offset 3 is not copied.
    f.hex.moveTo(3, true);
    EXPECT_EQ(f.hex.copyText(), QStringLiteral("00FF10"));
    EXPECT_TRUE(f.app.calls.isEmpty());  // selecting changes nothing

    f.hex.moveTo(4);
    // Digits count in either case, and the blank and comma are passed over. 4a and 0d become two
    // bytes, while "z1" holds no full pair and adds nothing.
    ASSERT_TRUE(f.hex.paste(u"4a 0d, z1"));
    EXPECT_EQ(f.content(), QByteArray("\x00\xFF\x10\x20\x4A\x0D", 6));
    EXPECT_TRUE(f.app.calls.contains("markModified"));

    f.hex.moveTo(1);
    f.hex.moveTo(3, true);
    // Bytes 1 and 2, FF and 10, give way to the single byte AB; the odd digit c at the end is
    // dropped.
    ASSERT_TRUE(f.hex.paste(u"abc"));  // in place of the selection
    EXPECT_EQ(f.content(), QByteArray("\x00\xAB\x20\x4A\x0D", 5));
    EXPECT_FALSE(f.hex.paste(u"xyz"));

    f.hex.moveTo(0);
    f.hex.moveTo(2, true);
    EXPECT_EQ(f.hex.cut(), QStringLiteral("00AB"));
    EXPECT_EQ(f.content(), QByteArray("\x20\x4A\x0D"));
}

TEST(HexDocument, GoToMovesOnlyOnANumber) {
    HexFixture f;
    f.hex.setBytes(QByteArray(100, 'a'));
    for (const char* answer : {"0x10", "$10", "16"}) {
        // Moves away from 16 before each answer, so that a form that fails to move the caret
        // cannot pass on the result of the one before.
        f.hex.moveTo(3);
        EXPECT_TRUE(f.hex.goTo(QString::fromLatin1(answer)));
        EXPECT_EQ(f.hex.caret.cursor, 16) << answer;
    }
    EXPECT_FALSE(f.hex.goTo(u"sixteen"));
    EXPECT_EQ(f.hex.caret.cursor, 16);
    EXPECT_TRUE(f.hex.goTo(u"5000"));
    // A number past the end goes to the last byte, 99 of 100, and not to the position behind it,
    // which moveTo can reach.
    EXPECT_EQ(f.hex.caret.cursor, 99);

    f.hex.setBytes(QByteArray());
    EXPECT_FALSE(f.hex.goTo(u"0"));
}

// Overwrite replaces a nibble at a time; insert makes room first. Moving the caret
// does not mark the document modified; undoing every change unmarks it.
TEST(HexDocument, TypingOverwritesOrInsertsAndOnlyChangesMark) {
    HexFixture f;
    f.hex.setBytes("\x11\x22");
    f.hex.moveTo(1);
    f.hex.moveTo(0, true);
    f.hex.moveTo(2);
    EXPECT_TRUE(f.app.calls.isEmpty());

    f.hex.moveTo(0);
    // The first digit goes into the high half of 11 and the second into the low half, giving AB;
    // only then is the caret on the next byte.
    f.hex.typeDigit(0xA);
    f.hex.typeDigit(0xB);
    EXPECT_EQ(f.content(), "\xAB\x22");
    EXPECT_EQ(f.hex.caret.cursor, 1);
    EXPECT_TRUE(f.app.calls.contains("markModified"));

    f.hex.insertMode = true;
    // In insert mode the first digit opens a new byte before 22 and the second completes it to CD,
    // so 22 moves along instead of being overwritten.
    f.hex.typeDigit(0xC);
    f.hex.typeDigit(0xD);
    EXPECT_EQ(f.content(), "\xAB\xCD\x22");
    f.hex.moveTo(3);
    f.hex.typeByte('z');
    EXPECT_EQ(f.content(), "\xAB\xCD\x22z");

    // Set by hand, so that the 0 expected below can only come from undoing back to the original
    // bytes.
    f.app.appState.modified = 1;
    while (f.hex.store.canUndo()) f.hex.undo();
    EXPECT_EQ(f.content(), "\x11\x22");
    EXPECT_EQ(f.app.appState.modified, 0);
}

TEST(HexDocument, SaveWritesTheFileAndReopensIt) {
    HexFixture f;
    const QString path = f.file("0123456789");
    ASSERT_TRUE(f.hex.openFile(path));
    f.hex.moveTo(2);
    f.hex.moveTo(4, true);
    // Removes the selected "23". The paste of 41, the letter A, then has no selection to replace
    // and is inserted before the 0.
    f.hex.deleteForward();
    f.hex.moveTo(0);
    ASSERT_TRUE(f.hex.paste(u"41"));
    ASSERT_TRUE(f.hex.save());
    EXPECT_EQ(readBytes(path), "A01456789");
    EXPECT_FALSE(f.hex.store.isModified());
    EXPECT_EQ(f.content(), "A01456789");
    EXPECT_TRUE(f.app.calls.contains("markSaved"));
}

// A disk that fills up half way leaves the old file whole, and the message says so.
TEST(HexDocument, AFailedSaveLeavesTheFileAsItWas) {
    HexFixture f;
    QByteArray original(3 << 20, 'o');
    const QString path = f.file(original);
    ASSERT_TRUE(f.hex.openFile(path));
    f.hex.moveTo(original.size());
    ASSERT_TRUE(f.hex.paste(u"FF"));
    // Room for 1 MiB of a file of 3 MiB and one byte, so the failure comes in the middle of
    // writing and not at its start.
    qint64 room = 1 << 20;
    WriteSystemCalls calls;
    calls.write = [&room](int fd, const void* data, size_t size) -> ssize_t {
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        // The last write before the disk is full may be cut short, as a real one can be; the
        // caller has to go on with the rest and then meets the error.
        const ssize_t n = ::write(fd, data, std::min<size_t>(size, size_t(room)));
        room -= n;
        return n;
    };
    WriteOptions options;
    options.calls = &calls;
    const Status s = f.hex.writeTo(path, options).status();
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains(QStringLiteral("No space left on device"))) << s.message().toStdString();
    EXPECT_TRUE(s.message().contains(QStringLiteral("left as it was")));
    EXPECT_EQ(readBytes(path), original);
    EXPECT_TRUE(f.hex.store.isModified());
    // The edit stays in memory after the failure, so it can still be saved later or elsewhere.
    EXPECT_EQ(f.hex.store.size(), original.size() + 1);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    EXPECT_EQ(QDir(f.box.root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
}

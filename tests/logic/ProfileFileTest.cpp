/*
 * Checks reading and writing of an ini file shared with other programs. A ProfileFile is bound to
 * a path, answers each query with the file's value or the caller's default, and puts a write on
 * the disk before the call returns. The tests write exact bytes, make one or more calls and
 * compare the bytes afterwards, because comments, line ends, encoding and unknown lines have to
 * survive a change. Others cover a file changed behind the reader's back, a file too large to read
 * and an object without a path.
 */
#include "core/ProfileFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

struct ProfileFileTest : ::testing::Test {
    Sandbox box;
    // Members are initialised in the order they are declared, so the sandbox has to stand above
    // the path built from it.
    QString file = box.path(QStringLiteral("options.ini"));
};

}  // namespace

TEST_F(ProfileFileTest, NamesAreComparedWithoutCaseAndMissingKeysGiveTheDefault) {
    // Spaces around a key and its value are not part of them, while spaces inside a key are.
    writeBytes(file, "; comment\r\n[Window]\r\n  Height = 640 \r\nDisplay modes on the title bar=off\r\n");
    ProfileFile ini(file);
    EXPECT_EQ(ini.readInteger("WINDOW", "height", 1000), 640);
    EXPECT_EQ(ini.readString("window", "DISPLAY MODES ON THE TITLE BAR", "on"), "off");
    EXPECT_EQ(ini.readInteger("Window", "Width", 1000), 1000);
    EXPECT_EQ(ini.readString("Nowhere", "Height", "x"), "x");
}

TEST_F(ProfileFileTest, ColoursReadTheSameInDecimalAndDollarHex) {
    writeBytes(file, "[Form]\r\nA=$00BCBCBC\r\nB=12369084\r\nC=0x00BCBCBC\r\nBad=grey\r\n");
    ProfileFile ini(file);
    // The three spellings are one number: hexadecimal BCBCBC is 12369084 in decimal.
    EXPECT_EQ(ini.readColor("Form", "A", 0), 0xBCBCBCu);
    EXPECT_EQ(ini.readColor("Form", "B", 0), 0xBCBCBCu);
    EXPECT_EQ(ini.readColor("Form", "C", 0), 0xBCBCBCu);
    // A value that is no number falls back to the default instead of stopping the reader.
    EXPECT_EQ(ini.readColor("Form", "Bad", 0x123456), 0x123456u);
    // The optional form tells a bad value apart from a default that happens to look like a real
    // one.
    EXPECT_FALSE(ini.tryReadInteger("Form", "Bad").has_value());
}

TEST_F(ProfileFileTest, SwitchesInAllThreeForms) {
    writeBytes(file, "[S]\r\na=on\r\nb=off\r\nc=True\r\nd=False\r\ne=1\r\nf=0\r\ng=maybe\r\n");
    ProfileFile ini(file);
    const std::pair<const char*, bool> cases[] = {{"a", true}, {"b", false}, {"c", true},
                                                  {"d", false}, {"e", true}, {"f", false}};
    for (const auto& [key, expected] : cases) {
        // The default is the opposite of the expected answer, so a form that is not recognised
        // cannot pass by falling back to it.
        EXPECT_EQ(ini.readSwitch("S", key, !expected), expected) << key;
    }
    // An unknown word gives whichever default was passed, hence the two calls.
    EXPECT_TRUE(ini.readSwitch("S", "g", true));
    EXPECT_FALSE(ini.readSwitch("S", "g", false));
}

TEST_F(ProfileFileTest, WriteKeepsCommentsAndUnknownLinesAndReachesTheDiskAtOnce) {
    writeBytes(file, "; keep me\r\n[Window]\r\nHeight=1\r\nstray line\r\n\r\n[Other]\r\nLastDir=/tmp\r\n");
    ProfileFile ini(file);
    ASSERT_TRUE(ini.writeString("window", "HEIGHT", "500"));
    ASSERT_TRUE(ini.writeString("Window", "Width", "600"));
    ASSERT_TRUE(ini.writeString("New", "Key", "v"));
    // The changed key keeps the file's own spelling, not the caller's. A new key goes behind the
    // last filled line of its section, before the blank line, and a new section goes to the end.
    EXPECT_EQ(readBytes(file),
              "; keep me\r\n[Window]\r\nHeight=500\r\nstray line\r\nWidth=600\r\n\r\n[Other]\r\n"
              "LastDir=/tmp\r\n[New]\r\nKey=v\r\n");
    // Another reader of the same file sees the value at once.
    EXPECT_EQ(ProfileFile(file).readInteger("Window", "Width", 0), 600);
}

TEST_F(ProfileFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
    ProfileFile ini(file);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readInteger("Window", "Height", 1000), 1000);
    // The first write creates both the section and the key, with Windows line ends.
    ASSERT_TRUE(ini.writeInteger("Window", "Height", 42));
    EXPECT_EQ(readBytes(file), "[Window]\r\nHeight=42\r\n");
}

TEST_F(ProfileFileTest, ChangesMadeByAnotherCopyAreSeen) {
    writeBytes(file, "[A]\r\nk=1\r\n");
    ProfileFile ini(file);
    EXPECT_EQ(ini.readInteger("A", "k", 0), 1);
    writeBytes(file, "[A]\r\nk=22\r\n");
    EXPECT_EQ(ini.readInteger("A", "k", 0), 22);
    // Replaced whole by another copy within the same clock tick, at the same size.
    QSaveFile replaced(file);
    ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
    replaced.write("[A]\r\nk=33\r\n");
    ASSERT_TRUE(replaced.commit());
    EXPECT_EQ(ini.readInteger("A", "k", 0), 33);
}

TEST_F(ProfileFileTest, ValuesNeverCarryALineBreak) {
    ProfileFile ini(file);
    ASSERT_TRUE(ini.writeString("A", "k", "one\r\ntwo"));
    // The carriage return and the line feed each become one space. Were they kept, the rest of the
    // value would turn into a line of its own.
    EXPECT_EQ(ini.readString("A", "k"), "one  two");
    EXPECT_EQ(ini.keys("A"), QStringList({"k"}));
}

TEST_F(ProfileFileTest, Windows1251FileStaysWindows1251AndNonCyrillicSwitchesToUtf8) {
    writeBytes(file, "[A]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\n");  // "Привет" in Windows-1251
    ProfileFile ini(file);
    EXPECT_EQ(ini.readString("A", "k"), QStringLiteral("Привет"));
    // These letters exist in Windows-1251, so the new line is added in that encoding and the old
    // bytes stay as they are.
    ASSERT_TRUE(ini.writeString("A", "m", QStringLiteral("Мир")));
    EXPECT_EQ(readBytes(file), "[A]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\nm=\xCC\xE8\xF0\r\n");
    // These characters have no place in Windows-1251, so the whole file is converted, and the
    // older value must still read correctly afterwards.
    ASSERT_TRUE(ini.writeString("A", "n", QStringLiteral("世界")));
    // A fresh object has to work out the encoding from the file itself, which shows that the
    // converted file can be recognised.
    EXPECT_EQ(ProfileFile(file).readString("A", "n"), QStringLiteral("世界"));
    EXPECT_EQ(ProfileFile(file).readString("A", "k"), QStringLiteral("Привет"));
}

TEST_F(ProfileFileTest, WriteKeepsTheMarkTheLineEndsAndEveryOtherLine) {
    // Begins with the UTF-8 mark, mixes both kinds of line end and has no break after its last
    // line, so that any tidying would show in the comparison.
    writeBytes(file, "\xEF\xBB\xBF; note\n[Window]\nHeight=1\r\nWidth=2\n\n[Other]\nLastDir=/tmp");
    ProfileFile ini(file);
    ASSERT_TRUE(ini.writeString("Window", "Height", "500"));
    EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF; note\n[Window]\nHeight=500\r\nWidth=2\n\n[Other]\nLastDir=/tmp");
    ASSERT_TRUE(ini.writeString("Other", "Max", "on"));
    ASSERT_TRUE(ini.writeString("New", "Key", QStringLiteral("Мир")));
    // The unfinished last line first gets a break, or the new key would run into it. New lines end
    // in a bare line feed although one line here ends in both characters, and the text is stored
    // as UTF-8.
    EXPECT_EQ(readBytes(file),
              "\xEF\xBB\xBF; note\n[Window]\nHeight=500\r\nWidth=2\n\n[Other]\nLastDir=/tmp\nMax=on\n"
              "[New]\nKey=\xD0\x9C\xD0\xB8\xD1\x80\n");
}

TEST_F(ProfileFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Both files go just past a limit of LineFile: the first with its total size, the second with
    // the length of a single line.
    const Case cases[] = {
        {"too large", "[Window]\r\nHeight=1\r\n;" + QByteArray(LineFile::kMaxBytes, 'x') + "\r\n"},
        {"line too long", "[Window]\r\nHeight=" + QByteArray(LineFile::kMaxLineChars + 1, '1') + "\r\n"},
    };
    for (const Case& c : cases) {
        writeBytes(file, c.bytes);
        ProfileFile ini(file);
        // The answer is the default 7, not the 1 that stands near the top of the first file:
        // nothing is taken from a file that cannot be read whole.
        EXPECT_EQ(ini.readInteger("Window", "Height", 7), 7) << c.name;
        const Status read = ini.readStatus();
        ASSERT_FALSE(read) << c.name;
        EXPECT_TRUE(read.message().contains("options.ini")) << read.message().toStdString();
        // Writing means putting back the lines that were read, so after a failed read it has to be
        // refused, or the user's content would be lost.
        const Status written = ini.writeString("Window", "Width", "600");
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(readBytes(file), c.bytes) << c.name;
    }
    // A folder where the file should be is refused too, and left alone.
    QFile::remove(file);
    QDir().mkpath(file);
    ProfileFile folder(file);
    EXPECT_FALSE(folder.readStatus());
    EXPECT_FALSE(folder.writeString("Window", "Width", "600"));
    EXPECT_TRUE(QFileInfo(file).isDir());
    // A file that is simply missing is fine and created by the first write.
    EXPECT_TRUE(ProfileFile(box.path("other.ini")).readStatus());
}

TEST(ProfileFileDetached, ReadsDefaultsAndIgnoresWrites) {
    ProfileFile ini;
    EXPECT_EQ(ini.readInteger("A", "b", 5), 5);
    // Without a path a write reports success but stores nothing, as the next read shows by still
    // giving the default.
    EXPECT_TRUE(ini.writeString("A", "b", "6"));
    EXPECT_EQ(ini.readInteger("A", "b", 5), 5);
}

// The same value written again does not replace the file (a write goes through a
// new file renamed over the old one, which would show as another file here).
TEST_F(ProfileFileTest, TheSameValueAgainLeavesTheFileAlone) {
    writeBytes(file, "[Other]\r\nLastDir=/tmp\r\n");
    // The word struct is needed because a function has the same name as the type.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    ProfileFile ini(file);
    ASSERT_TRUE(ini.writeString("Other", "LastDir", "/tmp"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    // The inode number identifies the file on its disk, so an equal number means the file was not
    // replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // A value that does differ must still get through, so the check for equal values cannot simply
    // block writing.
    ASSERT_TRUE(ini.writeString("Other", "LastDir", "/home"));
    EXPECT_EQ(readBytes(file), "[Other]\r\nLastDir=/home\r\n");
}

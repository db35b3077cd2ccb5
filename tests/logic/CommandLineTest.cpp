/*
 * Passes argument lists to readCommandLine and checks the CommandLine that comes back: the action,
 * the file to start with, the usage error and the two paths of a conversion. The first test walks
 * one table of cases; the second looks at fields the table has no column for. Arguments are raw
 * bytes, so names and options that are not valid UTF-8 can be given too.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CommandLine, OptionsSwitchesAndFileNames) {
    using A = CommandLine::Action;
    struct Case {
        QList<QByteArray> args;
        A action;
        // Compared in every row: a usage error or a request for help leaves filePath empty even
        // when a file name came first, as in "/tmp/a.txt -x".
        const char* file;
        const char* error;  // start of the error, for usage errors
    };
    const Case cases[] = {
        {{}, A::Start, "", ""},
        {{"/tmp/a.txt"}, A::Start, "/tmp/a.txt", ""},
        {{"--help"}, A::Help, "", ""},
        {{"/tmp/a.txt", "-h"}, A::Help, "", ""},
        {{"--version"}, A::Version, "", ""},
        {{"--foo"}, A::UsageError, "", "unknown option \"--foo\""},
        {{"/tmp/a.txt", "-x"}, A::UsageError, "", "unknown option \"-x\""},
        {{"-"}, A::UsageError, "", "unknown option \"-\""},
        {{"--\xFF"}, A::UsageError, "", "unknown option \"--\\xFF\""},
        {{"--\x1b[2J"}, A::UsageError, "", "unknown option \"--\\x1B[2J\""},
        // After "--" a name that starts with "-" is a file.
        {{"--", "--foo"}, A::Start, "--foo", ""},
        {{"--", "-"}, A::Start, "-", ""},
        {{"--convert", "a.mosa"}, A::UsageError, "", "--convert needs IN and OUT"},
        {{"a.mosa", "--convert", "x", "y"}, A::UsageError, "", "--convert must be the first"},
        {{"--convert", "a.mosa", "b.png"}, A::Convert, "", ""},
        // The toolkit's own options, with their values, are left to it.
        {{"-platform", "offscreen", "/tmp/a.txt"}, A::Start, "/tmp/a.txt", ""},
        {{"--style", "fusion", "-reverse", "/tmp/a.txt"}, A::Start, "/tmp/a.txt", ""},
        {{"-style=fusion", "/tmp/a.txt"}, A::Start, "/tmp/a.txt", ""},
        {{"-stylefoo", "/tmp/a.txt"}, A::UsageError, "", "unknown option \"-stylefoo\""},
    };
    for (const Case& c : cases) {
        // Latin-1 gives each byte a character, so the row with \xFF can be shown as well.
        const QString shown = QString::fromLatin1(c.args.join(' '));
        const CommandLine line = readCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown.toStdString();
        EXPECT_EQ(line.start.filePath, c.file) << shown.toStdString();
        // Compares just the first strlen(c.error) characters, so a row may give the beginning of a
        // longer message; with "" the error text is not compared.
        EXPECT_EQ(line.error.left(qsizetype(std::strlen(c.error))), QString::fromUtf8(c.error))
            << shown.toStdString() << ": " << line.error.toStdString();
    }
}

TEST(CommandLine, SwitchesStillWorkAndAFileNameThatIsNotUtf8IsNamedInAMessage) {
    // The switch starts with "/" like a path but sets the read-only view, and the name after it is
    // not taken as the file.
    const CommandLine ro = readCommandLine({"/onlyread", "/tmp/a.txt"});
    EXPECT_TRUE(ro.start.readOnlyView);
    EXPECT_TRUE(ro.start.filePath.isEmpty());

    const CommandLine bad = readCommandLine({"/tmp/\xCF\xF0\xE8.txt"});
    EXPECT_EQ(bad.action, CommandLine::Action::Start);
    EXPECT_TRUE(bad.start.filePath.isEmpty());  // it would name another file or none
    EXPECT_EQ(bad.start.startMessage,
              "Cannot open \"/tmp/\\xCF\\xF0\\xE8.txt\": the file name is not valid UTF-8");

    const CommandLine convert = readCommandLine({"--convert", "in.mosa", "out.png"});
    EXPECT_EQ(convert.convertIn, "in.mosa");
    EXPECT_EQ(convert.convertOut, "out.png");
}

// The README's recipe for git: tables and INI files compared by `quillbox --diff`
// as git's external diff, checked in a real repository.
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs git in one directory and returns its standard output followed by its error output. HOME
// points at that directory and the system configuration is switched off, so settings of the
// machine or its user cannot change the result.
struct Git {
    QString dir;
    QString run(const QStringList& args, int* exitCode = nullptr) const {
        QProcess p;
        p.setWorkingDirectory(dir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GIT_CONFIG_NOSYSTEM", "1");
        env.insert("HOME", dir);
        // Inherited by the quillbox process that git starts, so that one needs no display either.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start("git", args);
        p.waitForFinished(60000);
        if (exitCode) *exitCode = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }
};

}  // namespace

TEST(GitDiffDriver, GitShowsTheChangedKeysAndCellsThroughTheDiffCommand) {
    if (QStandardPaths::findExecutable("git").isEmpty()) GTEST_SKIP() << "git is not installed";
    QTemporaryDir repo;
    const Git git{repo.path()};
    git.run({"init", "-q"});
    git.run({"config", "user.email", "test@example.org"});
    git.run({"config", "user.name", "Test"});
    // As the README gives it, with the built program for "quillbox".
    git.run({"config", "diff.quillbox.command",
             QStringLiteral("sh -c '\"%1\" --diff \"$2\" \"$5\"; test $? -le 1' --").arg(QUILLBOX_BINARY)});
    writeBytes(repo.filePath(".gitattributes"), "*.mosa diff=quillbox\n*.ini diff=quillbox\n");
    writeBytes(repo.filePath("app.ini"), "[Main]\r\nname = Alpha\r\nsize = 3\r\n");
    const QByteArray table = readBytes(QStringLiteral(QUILLBOX_FIXTURES "/../../data/_explorer.mosa"));
    ASSERT_FALSE(table.isEmpty());
    writeBytes(repo.filePath("page.mosa"), table);
    git.run({"add", "."});
    git.run({"commit", "-q", "-m", "first"});

    writeBytes(repo.filePath("app.ini"), "[Main]\r\nname = Beta\r\nsize = 3\r\n");
    QByteArray changed = table;
    changed.replace("Volumes", "Drives");
    writeBytes(repo.filePath("page.mosa"), changed);
    int exitCode = -1;
    const QString out = git.run({"diff"}, &exitCode);
    EXPECT_EQ(exitCode, 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[Main] name: \"Alpha\" -> \"Beta\"")) << out.toStdString();
    // The unchanged key must stay out; a plain line diff would print it as context.
    EXPECT_FALSE(out.contains("size")) << out.toStdString();
    EXPECT_TRUE(out.contains("column 4, row 3: \"Volumes\" -> \"Drives\"")) << out.toStdString();
}

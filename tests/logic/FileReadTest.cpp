/*
 * Checks that file reading turns away whatever is not a regular file and keeps to its size limit
 * while bytes arrive. The same rule is followed from readWholeFile itself up to the pictures of
 * table cells and to documents opened through the shell, where a read without it could block or
 * never end.
 */
#include "core/FileRead.h"
#include "mosa/CellFunctions.h"
#include "mosa/PageRenderer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileRead, OnlyRegularFilesAreRead) {
    Sandbox box;
    // Endless, blocking, or no content at all: each is refused without being read.
    const QString zero = box.path(QStringLiteral("zero.txt"));
    // The link's target decides, not the link: it has an ordinary name, but reading it would yield
    // zero bytes without end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString pipe = box.path(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const QString folder = box.path(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {zero, pipe, folder}) {
        const Result<QByteArray> r = readWholeFile(path);
        ASSERT_FALSE(r) << qPrintable(path);
        EXPECT_TRUE(r.message().contains(path) && r.message().contains(QLatin1String("not a regular file")))
            << qPrintable(r.message());
    }
}

TEST(FileRead, TheLimitHoldsWhileReading) {
    Sandbox box;
    const QString file = box.path(QStringLiteral("ten.txt"));
    writeBytes(file, "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_EQ(readWholeFile(file, 10).value(), "0123456789");
    EXPECT_FALSE(readWholeFile(file, 9));
    // The kernel reports no size for its own files: the limit stops the read all the same.
    const QString status = QStringLiteral("/proc/self/status");
    struct stat info {};
    ASSERT_EQ(::stat("/proc/self/status", &info), 0);
    // Makes sure the premise holds: with a reported size of 0, a check made only before reading
    // would let this file through any limit.
    ASSERT_EQ(info.st_size, 0);
    EXPECT_TRUE(readWholeFile(status).value().startsWith("Name:"));
    const Result<QByteArray> cut = readWholeFile(status, 16);
    ASSERT_FALSE(cut);
    EXPECT_TRUE(cut.message().contains(QLatin1String("larger than 16 bytes"))) << qPrintable(cut.message());
}

TEST(FileRead, CellPicturesComeOnlyFromRegularFiles) {
    Sandbox box;
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(box.path(QStringLiteral("red.bmp")), "BMP"));
    // Opening a named pipe would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(box.path(QStringLiteral("pipe.bmp"))).constData(), 0644), 0);
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 2));
    doc.setFunctionText({1, 1}, u"drawimg(red.bmp)");
    doc.setFunctionText({2, 1}, u"drawimg(pipe.bmp)");
    // The order matters: the function texts are set first, then read into the document, and only
    // then can loadCellPictures find the file names, which it looks up in the given directory.
    ASSERT_TRUE(ReadFunctions(doc, FunctionTexts()));
    PageRenderer::loadCellPictures(doc, box.path(QString()));
    EXPECT_EQ(doc.cellPicture({1, 1}).size(), QSize(3, 2));
    // The pipe leaves its own cell without a picture and does not stop the other cell from getting
    // one.
    EXPECT_TRUE(doc.cellPicture({2, 1}).isNull());
}

TEST(FileRead, ADocumentOnAnEndlessDeviceIsRefused) {
    StartedShell started;
    Shell& shell = started.shell;
    const Sandbox& box = started.box;
    // Two extensions, so that the refusal is checked for a plain text as well as for a page
    // document.
    for (const char* name : {"zero.txt", "zero.mosa"}) {
        const QString path = box.path(QStringLiteral("docs/") + QLatin1String(name));
        QDir().mkpath(box.path(QStringLiteral("docs")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        const Status s = shell.files.OpenSelectedFile(path);
        ASSERT_FALSE(s) << name;
        EXPECT_TRUE(s.message().contains(QLatin1String("not a regular file"))) << qPrintable(s.message());
    }
}

#include "pictures/view/PictureViewer.h"
#include "support/WindowTest.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct PictureOpenViewTest : WindowTest {};

}  // namespace

// The open routine puts the overlay panel away after a file is read; the picture's
// own view must still be up when the window has caught up with the state.
TEST_F(PictureOpenViewTest, APictureOpenedInTheWindowStaysShownOnItsPanel) {
    startOn(QStringLiteral("first.png"), png({30, 20}));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->pictureViewer()->isShown());
    EXPECT_EQ(window->pictureViewer()->currentImage().size(), QSize(30, 20));

    const QString second = box.path(QStringLiteral("docs/second.png"));
    writeBytes(second, png({50, 40}));
    ASSERT_TRUE(shell.files.OpenSelectedFile(second));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->pictureViewer()->isShown());
    EXPECT_EQ(window->pictureViewer()->currentImage().size(), QSize(50, 40));
    EXPECT_TRUE(shell.view().overlayPanel);

    // A text opened after it takes the screen back.
    const QString text = box.path(QStringLiteral("docs/notes.txt"));
    writeBytes(text, "notes\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(text));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->pictureViewer()->isShown());
    EXPECT_TRUE(shell.view().textEditor);
}

/*
 * Checks how PictureViewer shows pictures, text encoded as a picture, zeb pages and font previews
 * on an OverlayPanel, and how commands and mouse presses act on them. Most tests use a small
 * fixture with a recording app, a fake text editor and a plain widget as the window; commands run
 * through the same registry the viewer registers with. Results are read from the viewer's
 * geometry, from pixels of the grabbed panel and from the app's state flags. The last test repeats
 * the placing and the menu ticks in a real window.
 */
#include "app/CommandIds.h"
#include "app/RuntimeFonts.h"
#include "app/view/Menus.h"
#include "panels/view/OverlayPanel.h"
#include "pictures/PictureText.h"
#include "pictures/view/PictureViewer.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"
#include "support/WindowTest.h"
#include "textmode/TextDocument.h"
#include "textmode/view/TextEditorWidget.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lies away from the window's origin, so mixing up window and panel coordinates changes the
// results.
const QRect kEditorArea(10, 40, 600, 400);

QImage filled(QSize size, QColor colour) {
    // One flat colour lets a single pixel tell whether the picture covers that point.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The window is declared after app, text, fonts and commands, so it and its child overlay are
// destroyed while those still exist.
struct PictureViewerTest : ::testing::Test {
    RecordingApp app;
    FakeTextEditor editor;
    TextDocument text{app};
    RuntimeFonts fonts;
    CommandRegistry commands;
    QWidget window;
    OverlayPanel* overlay = nullptr;
    PictureViewer* viewer = nullptr;
    QStringList ran;

    void SetUp() override {
        // The document needs its editor before a test encodes or decodes, as the text is read from
        // and written to that editor.
        text.setEditor(&editor);
        window.resize(800, 600);
        overlay = new OverlayPanel(app, &window);
        viewer = new PictureViewer(app, text, fonts, *overlay, commands);
        viewer->registerCommands(commands);
        // Next and back file only note their names here, so a test can check both which ran and in
        // what order.
        commands.add(cmd::NextFile, [this] { ran << "next"; });
        commands.add(cmd::BackFile, [this] { ran << "back"; });
        viewer->place(kEditorArea);
        window.show();
    }
    // Fails the test if the registry does not report the command as run, even where the command is
    // expected to change nothing.
    void run(const char* command) { ASSERT_TRUE(commands.run(QLatin1String(command))); }
    // Grabs the panel alone, so pixel positions count from the panel's corner and not from the
    // window's.
    QImage shown() { return overlay->grab().toImage(); }
    // A press on the picture at `at` in its own coordinates.
    void pressPicture(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // Adds the picture's current corner, so the point stays on the same part of the picture
        // after it has moved.
        QTest::mouseClick(overlay, button, {}, viewer->geometry().picture.topLeft() + at);
    }
};

}  // namespace

TEST_F(PictureViewerTest, APictureLiesOverTheEditorAreaAtOneOne) {
    viewer->showPicture(filled(QSize(50, 40), Qt::red));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), kEditorArea);
    EXPECT_TRUE(app.viewState.overlayPanel);
    const QImage image = shown();
    // The picture starts at (1, 1), so 50 x 40 pixels cover 1 to 50 across and 1 to 40 down. The
    // points checked are its first pixel, its last one and the one just beyond.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 40), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(51, 41), qRgb(255, 0, 0));

    // The window grows: the panel follows the editor area.
    viewer->place(QRect(10, 40, 700, 500));
    EXPECT_EQ(overlay->geometry(), QRect(10, 40, 700, 500));
}

TEST_F(PictureViewerTest, MenuCommandsZoomStretchAndTick) {
    viewer->showPicture(filled(QSize(300, 200), Qt::blue));
    run(cmd::ZoomIn);
    // One step adds 100 pixels to each side: 300 x 200 becomes 400 x 300, with the corner kept in
    // place.
    EXPECT_EQ(viewer->geometry().picture, QRect(1, 1, 400, 300));
    EXPECT_EQ(shown().pixel(390, 290), qRgb(0, 0, 255));  // drawn stretched
    // Created after the zoom, so it counts just the signals of the next command.
    QSignalSpy ticks(viewer, &PictureViewer::ticksChanged);
    run(cmd::Stretched);
    EXPECT_EQ(ticks.size(), 1);
    EXPECT_TRUE(viewer->geometry().stretchedTicked);
    EXPECT_EQ(viewer->geometry().picture.size(), kEditorArea.size());
    run(cmd::PictureDown);
    EXPECT_EQ(viewer->geometry().picture.top(), 1 - 200);
    // The tick holds for the next picture.
    viewer->showPicture(filled(QSize(20, 20), Qt::green));
    // A 20 x 20 picture is still drawn at 600 x 400. Its corner is back at (1, 1), so the move
    // down made for the last picture is not carried over.
    EXPECT_EQ(viewer->geometry().picture, QRect(QPoint(1, 1), kEditorArea.size()));
}

TEST_F(PictureViewerTest, PressesNearTheEdgesRunNextAndBackFile) {
    // In a picture only 150 pixels wide the two edge zones overlap. A press at x = 60 is in both
    // and runs next before back, x = 140 runs just next, and x = 10 just back.
    viewer->showPicture(filled(QSize(150, 100), Qt::red));
    pressPicture(QPoint(60, 10));
    EXPECT_EQ(ran, QStringList({"next", "back"}));
    ran.clear();
    pressPicture(QPoint(140, 10));
    EXPECT_EQ(ran, QStringList({"next"}));
    ran.clear();
    // Any button presses; the right one then asks for the picture menu.
    QSignalSpy menu(viewer, &PictureViewer::menuRequested);
    pressPicture(QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(ran, QStringList({"back"}));
    EXPECT_EQ(menu.size(), 1);
}

TEST_F(PictureViewerTest, PressesMoveAZebPageUpAndItsProblemIsShownUnderIt) {
    viewer->showZebPage(filled(QSize(997, 1408), Qt::white),
                        QStringLiteral("'x' is not a valid integer value"));
    // The page is kept at its full size although the area is only 400 pixels high, so its lower
    // part is reached by moving it.
    EXPECT_EQ(viewer->geometry().picture, QRect(1, 1, 997, 1408));
    EXPECT_EQ(viewer->note(), QStringLiteral("'x' is not a valid integer value"));
    pressPicture(QPoint(20, kEditorArea.top() + 100));
    // The area's top is 40, so this press is 140 down the page and moves it up by 100, from 1 to
    // -99. The next one, a pixel higher at 139, must leave it there.
    EXPECT_EQ(viewer->geometry().picture.top(), 1 - 100);
    pressPicture(QPoint(20, kEditorArea.top() + 99));
    EXPECT_EQ(viewer->geometry().picture.top(), 1 - 100);
    // Presses at x = 20 are near the left edge, yet on a zeb page they must not run back file as
    // they would on a picture.
    EXPECT_TRUE(ran.isEmpty());
    // A press on the note puts it away, and nothing else.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, viewer->noteRect().center());
    EXPECT_TRUE(viewer->note().isEmpty());
    EXPECT_EQ(viewer->geometry().picture.top(), 1 - 100);
}

TEST_F(PictureViewerTest, DecodeWritesTheTextAndShowsItAsTheText) {
    editor.contents = QStringLiteral("Привет, world №1\nline two");
    run(cmd::EncodeTextPicture);
    EXPECT_EQ(app.appState.docKind, words::kGraphic);
    EXPECT_TRUE(viewer->isShown());
    EXPECT_FALSE(app.viewState.textEditor);
    // With the editor emptied, the text found after decoding can only have come from the picture.
    editor.contents.clear();
    run(cmd::DecodeFile);
    EXPECT_EQ(editor.contents, QStringLiteral("Привет, world №1\nline two"));
    EXPECT_TRUE(app.viewState.textEditor);
    EXPECT_FALSE(app.viewState.overlayPanel);
    EXPECT_FALSE(overlay->isVisible());
    // The text on screen is what Save as writes, not the picture.
    EXPECT_EQ(app.appState.docKind, words::kText);
}

TEST_F(PictureViewerTest, EncodedPictureIsSavedAsBmpAndReadsBack) {
    Sandbox box;
    editor.contents = QStringLiteral("abc € x");
    run(cmd::EncodeTextPicture);
    // The euro sign is the one character that cannot be encoded. It is reported in the note and
    // left out, so the decoded text has the two spaces around it side by side.
    EXPECT_TRUE(viewer->note().contains(u"1 character has"));
    const QString path = box.path(QStringLiteral("text.bmp"));
    ASSERT_TRUE(viewer->savePicture(path).ok());
    // Decodes the file read back from disk and not the image in memory, so a loss in saving would
    // show.
    EXPECT_EQ(DecodePictureText(QImage(path)), QStringList({"abc  x"}));
}

TEST_F(PictureViewerTest, AnotherDialogOrClearPutsThePictureAway) {
    viewer->showPicture(filled(QSize(30, 30), Qt::red));
    overlay->openDialog(dialogs::message(QStringLiteral("hello")));
    EXPECT_FALSE(viewer->isShown());
    // The viewer must let go of its image as well as hide, since the panel now belongs to the
    // message.
    EXPECT_TRUE(viewer->currentImage().isNull());
    overlay->closeOverlay();

    viewer->showFontPreview(QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(viewer->isShown());
    // The last pixel of the area, (599, 399), must be white: the preview has to fill the panel to
    // its far corner.
    EXPECT_EQ(shown().pixel(kEditorArea.width() - 1, kEditorArea.height() - 1), qRgb(255, 255, 255));
    viewer->clear();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(viewer->isShown());
    EXPECT_TRUE(viewer->fontFamily().isEmpty());
    // Commands on nothing shown do nothing.
    run(cmd::ZoomIn);
    run(cmd::DecodeFile);
    // Had either command shown something without a picture, the panel would be up again.
    EXPECT_FALSE(overlay->isVisible());
}

struct PictureViewerWindowTest : WindowTest {};

TEST_F(PictureViewerWindowTest, TheWindowPlacesThePanelOverItsEditorAndTicksItsMenu) {
    startOn(QStringLiteral("a.txt"), "text");
    window->resize(900, 700);
    PictureViewer* viewer = window->pictureViewer();
    viewer->showPicture(filled(QSize(40, 40), Qt::red));
    // Resized again with the picture up, so the panel has to follow the editor and not just start
    // in the right place. Events are processed before the two geometries are compared.
    window->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(window->overlay()->geometry(), window->textEditor()->geometry());
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::Centered)));
    window->menus().menu(MenuId::Picture);
    const QList<QAction*> items = window->menus().actions(cmd::Centered);
    // Calling first() on an empty list is not allowed, so the list is checked before the tick is
    // read.
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.first()->isChecked());
}

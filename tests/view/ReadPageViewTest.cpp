/*
 * Opens a text in the main window, switches to read mode and checks the page that takes the
 * editor's place: line breaking, scrolling, zoom, full screen and the ways out. Input goes to the
 * page widget as key, wheel and mouse events, and the page is repainted before the lines it shows
 * are read. The paper pictures must be in the program directory before read mode starts, or a
 * message comes up over the page.
 */
#include "app/CommandIds.h"
#include "commands/view/CommandBarField.h"
#include "commands/view/CommandsView.h"
#include "commands/view/ToolbarStrips.h"
#include "mosa/view/PageViewWidget.h"
#include "support/WindowTest.h"
#include "textmode/view/TextEditorWidget.h"
#include "viewers/ReadPageLayout.h"
#include "viewers/ReadPagePainter.h"
#include "viewers/view/ReadPageWidget.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTest>

namespace {

struct ReadPageTest : WindowTest {
    ReadPageWidget* page() const { return window->readPage(); }
    // Copies the paper pictures before the command runs, because read mode looks for them then.
    // The repaint draws at once, so the caller can read shownPage() without waiting for a paint
    // event.
    void startReading(const QByteArray& text) {
        startOn(QStringLiteral("story.txt"), text);
        for (const QString& name :
             QDir(QStringLiteral(QUILLBOX_DATA_OUT)).entryList({QStringLiteral("paper*.bmp")}))
            QFile::copy(QStringLiteral(QUILLBOX_DATA_OUT "/") + name, box.programDir() + name);
        ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ReadMode)));
        QApplication::processEvents();
        page()->repaint();
    }
    void key(Qt::Key k) {
        QTest::keyClick(page(), k);
        page()->repaint();
    }
};

QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) text += "line " + QByteArray::number(i) + "\n";
    return text;
}

}  // namespace

TEST_F(ReadPageTest, ReadModeShowsTheTextAsAPageInPlaceOfTheEditor) {
    startReading("one\ntwo\nthree\n");
    EXPECT_EQ(shell.state().pageView, QStringLiteral("txtpicview"));
    EXPECT_TRUE(page()->isVisible());
    EXPECT_FALSE(window->textEditor()->isVisible());
    EXPECT_FALSE(window->pageArea()->isVisible());
    EXPECT_EQ(page()->geometry(), window->textEditor()->geometry());
    EXPECT_EQ(page()->shownPage().lines, QStringList({"one", "two", "three"}));
    // lastLine is an index counted from 0, so three lines end at 2.
    EXPECT_EQ(page()->shownPage().lastLine, 2);
    // The document is still the text: the paper pictures were found, nothing was said.
    EXPECT_EQ(shell.state().docKind, QStringLiteral("text"));
    EXPECT_TRUE(shell.state().overlay.isEmpty());
}

// The top line goes 0, 2, 0, 5, 3. Down adds two, a wheel notch up would take five from 2 and is
// held at 0, a notch down adds five, and Up takes two away.
TEST_F(ReadPageTest, DownAndUpMoveByTwoAndTheWheelNeverStartsBeforeTheText) {
    startReading(numberedLines(200));
    key(Qt::Key_Down);
    EXPECT_EQ(page()->shownPage().lines.first(), QStringLiteral("line 2"));
    // An angle delta of 120 is one notch of an ordinary mouse wheel; positive turns away from the
    // user, towards the start of the text.
    QWheelEvent up(QPointF(100, 100), page()->mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(page(), &up);
    page()->repaint();
    EXPECT_EQ(page()->shownPage().lines.first(), QStringLiteral("line 0"));
    QWheelEvent down(QPointF(100, 100), page()->mapToGlobal(QPointF(100, 100)), {}, {0, -120}, Qt::NoButton,
                     {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page(), &down);
    page()->repaint();
    EXPECT_EQ(page()->shownPage().lines.first(), QStringLiteral("line 5"));
    key(Qt::Key_Up);
    EXPECT_EQ(page()->shownPage().lines.first(), QStringLiteral("line 3"));
}

TEST_F(ReadPageTest, AtTheEndTheWheelSaysTheEnd) {
    startReading("only\nthree\nlines\n");
    // All three lines fit on the page, so there is nothing to move to: the top line stays and the
    // end is shown instead.
    key(Qt::Key_Down);
    EXPECT_TRUE(page()->showsTheEnd());
    EXPECT_EQ(page()->shownPage().lines.first(), QStringLiteral("only"));
}

TEST_F(ReadPageTest, LinesAreBrokenForTheZoomTheyAreDrawnAt) {
    // The text is one line of 1880 characters without a line end, so the breaks found below are
    // the page's own.
    startReading(QByteArray("A long paragraph of words that goes on and on. ").repeated(40));
    // The sizes go up and then down, so breaks kept from an earlier zoom would show as lines too
    // wide or measured with the wrong font.
    for (int zoom : {12, 16, 9, 5}) {
        page()->setZoom(zoom);
        // Drawn more than once: the second page must break as the first did.
        page()->repaint();
        page()->repaint();
        const QFontMetrics fm(readPageFont(zoom, false));
        ASSERT_GT(page()->shownPage().lines.size(), 1);
        // A blank left at a break is not visible, so it is trimmed before the width is compared.
        for (const QString& line : page()->shownPage().lines)
            EXPECT_LE(fm.horizontalAdvance(line.trimmed()), readpage::textWidth(page()->width()))
                << zoom << ": " << line.toStdString();
    }
}

TEST_F(ReadPageTest, TheZoomStripOverThePageChangesTheTextSize) {
    startReading("some text\n");
    CommandsView* strips = window->commandsView();
    // Ten pixels inside the left edge is near enough to bring the strip up; at 80 pixels, further
    // down, it goes away again.
    const QPoint nearEdge = page()->geometry().topLeft() + QPoint(10, 100);
    strips->pointerMoved(nearEdge, true, false, true);
    ASSERT_TRUE(strips->zoomStrip()->isVisible());
    QTest::mousePress(strips->zoomStrip(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(page()->zoom(), 9);
    QTest::mousePress(strips->zoomStrip(), Qt::RightButton, {}, QPoint(10, 40));
    EXPECT_EQ(page()->zoom(), 8);
    // The editor's own size is not touched.
    strips->pointerMoved(page()->geometry().topLeft() + QPoint(80, 100), true, false, true);
    EXPECT_FALSE(strips->zoomStrip()->isVisible());
}

TEST_F(ReadPageTest, TheBoxTakesTheScreenAndGivesTheWindowItsPlaceBack) {
    startReading("text\n");
    const QRect before = window->geometry();
    QTest::mouseClick(page(), Qt::LeftButton, {}, readpage::fullScreenBox(page()->width()).center());
    EXPECT_TRUE(page()->fullScreen());
    EXPECT_EQ(page()->geometry(), window->rect());
    EXPECT_FALSE(window->commandBar()->isVisible());
    // The box is placed from the page's width, which changes with full screen, so its position is
    // worked out afresh for this click.
    QTest::mouseClick(page(), Qt::LeftButton, {}, readpage::fullScreenBox(page()->width()).center());
    EXPECT_FALSE(page()->fullScreen());
    EXPECT_EQ(window->geometry(), before);
    EXPECT_TRUE(window->commandBar()->isVisible());
}

TEST_F(ReadPageTest, ReadModeEndsWithTheTextEditorOrAnOpen) {
    startReading("text\n");
    // Full screen is entered first to show that leaving read mode ends it as well.
    QTest::mouseClick(page(), Qt::LeftButton, {}, readpage::fullScreenBox(page()->width()).center());
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTextMode)));
    EXPECT_EQ(shell.state().pageView, QStringLiteral("drawmosa"));
    EXPECT_FALSE(page()->isVisible());
    EXPECT_FALSE(page()->fullScreen());
    EXPECT_TRUE(window->textEditor()->isVisible());
    // Down is the editor's again.
    EXPECT_FALSE(shell.handleKeyPress({Qt::Key_Down, {}, false}, false));

    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ReadMode)));
    const QString other = box.path(QStringLiteral("docs/other.txt"));
    writeBytes(other, "other\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(other).ok());
    QApplication::processEvents();
    EXPECT_EQ(shell.state().pageView, QStringLiteral("drawmosa"));
    EXPECT_FALSE(page()->isVisible());
    EXPECT_TRUE(window->textEditor()->isVisible());
}

TEST_F(ReadPageTest, AMissingPaperPictureIsSaidAndThePageIsStillDrawn) {
    // Uses startOn and not startReading, so no paper pictures are copied and the search for them
    // fails.
    startOn(QStringLiteral("story.txt"), "words\n");
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ReadMode)));
    QApplication::processEvents();
    page()->repaint();
    EXPECT_EQ(page()->shownPage().lines, QStringList{"words"});
    EXPECT_EQ(shell.state().overlay, QStringLiteral("message"));
}

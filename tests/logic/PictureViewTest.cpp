/*
 * Checks the arithmetic that places a picture in its panel, without a window. A PictureView is a
 * plain value: each operation takes one and returns the changed copy, so the tests chain calls and
 * compare rectangles and flags. Presses are covered too: on a picture they give a list of
 * commands, on a Zeb page they give a moved view.
 */
#include "app/CommandIds.h"
#include "pictures/PictureView.h"

#include <gtest/gtest.h>

using namespace pictureview;

namespace {
const QRect kPanel(5, 40, 600, 400);
const QRect kEditor(1, 30, 700, 500);

// The ticks are set before the picture is placed, because placing reads them to choose between own
// size, stretched and centred.
PictureView opened(QSize image, bool stretched = false, bool centered = false) {
    PictureView ticks;
    ticks.stretchedTicked = stretched;
    ticks.centeredTicked = centered;
    return placePicture(ticks, image, kPanel);
}
}  // namespace

TEST(PictureView, ANewPictureSitsAtOneOneInItsOwnSize) {
    const PictureView v = opened(QSize(800, 900));
    EXPECT_EQ(v.picture, QRect(1, 1, 800, 900));
    EXPECT_TRUE(v.autoSize);
    EXPECT_FALSE(v.stretch);
    EXPECT_EQ(opened(QSize(50, 60), true).picture, QRect(1, 1, 600, 400));
    EXPECT_EQ(opened(QSize(800, 900), false, true).picture, QRect(0, 0, 600, 400));
    // A picture smaller than the panel keeps its size and gets equal margins: (600 - 100) / 2 =
    // 250 and (400 - 50) / 2 = 175.
    EXPECT_EQ(opened(QSize(100, 50), false, true).picture, QRect(250, 175, 100, 50));
    EXPECT_TRUE(opened(QSize(100, 50), false, true).centeredTicked);
    const PictureView zeb = placeZebPage(PictureView(), QSize(997, 1408), kPanel);
    EXPECT_EQ(zeb.picture, QRect(1, 1, 997, 1408));
    EXPECT_FALSE(zeb.stretch);
}

TEST(PictureView, DownAndUpMoveByHalfThePanel) {
    const PictureView v = opened(QSize(800, 900));
    // Half of the panel's height of 400 is 200, so the top goes from 1 to -199.
    EXPECT_EQ(down(v).picture.top(), 1 - 200);
    EXPECT_EQ(up(down(down(v))).picture.top(), 1 - 200);
    EXPECT_EQ(down(v).picture.size(), v.picture.size());
}

TEST(PictureView, ZoomOutThenInGivesThePreviousSizeStretched) {
    const PictureView v = opened(QSize(800, 900));
    const PictureView back = zoomIn(zoomOut(v));
    EXPECT_EQ(back.picture, v.picture);
    EXPECT_TRUE(back.stretch);
    EXPECT_FALSE(back.autoSize);
    EXPECT_EQ(zoomOut(v).picture.size(), QSize(700, 800));
    // No side goes below the least size.
    EXPECT_EQ(zoomOut(zoomOut(opened(QSize(150, 300)))).picture.size(), QSize(kLeastZoomedSide, 100));
}

TEST(PictureView, StretchedFillsThePanelAndComesBackToItsOwnSize) {
    PictureView v = toggleStretched(opened(QSize(80, 90)));
    EXPECT_TRUE(v.stretchedTicked);
    EXPECT_TRUE(v.stretch);
    EXPECT_EQ(v.picture, QRect(1, 1, 600, 400));
    // Zooming while stretched must not disturb the remembered size: unticking returns to 80 x 90,
    // not to the zoomed one.
    v = toggleStretched(zoomIn(v));
    EXPECT_FALSE(v.stretchedTicked);
    EXPECT_TRUE(v.autoSize);
    EXPECT_FALSE(v.stretch);
    EXPECT_EQ(v.picture.size(), QSize(80, 90));
}

TEST(PictureView, CenteredShrinksALargePictureAndASecondCenteredKeepsTheSize) {
    PictureView v = toggleCentered(opened(QSize(800, 300)), kEditor);
    EXPECT_TRUE(v.centeredTicked);
    // A width of 800 is over the panel's 600, and that alone makes the picture take the whole
    // panel, though its height of 300 would have fitted.
    EXPECT_EQ(v.picture, QRect(0, 0, 600, 400));
    v = down(v);
    v = toggleCentered(v, kEditor);
    EXPECT_FALSE(v.centeredTicked);
    EXPECT_EQ(v.picture, QRect(0, -200, 600, 400));  // its place stays
    EXPECT_TRUE(v.stretch);
    EXPECT_EQ(v.panel, kEditor);

    // A smaller picture is only centred; one as large as the panel stays put, unticked.
    EXPECT_EQ(toggleCentered(opened(QSize(100, 50)), kEditor).picture, QRect(250, 175, 100, 50));
    const PictureView same = toggleCentered(toggleStretched(opened(QSize(10, 10))), kEditor);
    EXPECT_EQ(same.picture, QRect(1, 1, 600, 400));
    EXPECT_FALSE(same.centeredTicked);
}

TEST(PictureView, PressesNearTheEdgesOpenTheNextAndThePreviousFile) {
    struct Case {
        int width, x;
        QList<const char*> commands;
    };
    // A press more than width - 100 from the left asks for the next file, one below 100 for the
    // previous. At width 500, x = 401 counts and 400 does not. At width 150 the two strips
    // overlap, so x = 60 gives both commands, the next file first.
    const Case cases[] = {
        {500, 450, {cmd::NextFile}},
        {500, 400, {}},
        {500, 99, {cmd::BackFile}},
        {500, 250, {}},
        {150, 60, {cmd::NextFile, cmd::BackFile}},
        {500, 401, {cmd::NextFile}},
    };
    for (const Case& c : cases) {
        const QList<const char*> got = pressOnPicture(opened(QSize(c.width, 100)), c.x);
        ASSERT_EQ(got.size(), c.commands.size()) << c.width << " " << c.x;
        // Compares the text of the command names, not their addresses.
        for (int i = 0; i < got.size(); ++i) EXPECT_STREQ(got[i], c.commands[i]);
    }
}

TEST(PictureView, PressesMoveAZebPageUpUnlessNearItsTop) {
    const PictureView v = placeZebPage(PictureView(), QSize(997, 1408), kPanel);
    EXPECT_EQ(pressOnZebPage(v, 200, 30).picture.top(), 1 - 100);
    EXPECT_EQ(pressOnZebPage(v, 129, 30).picture.top(), 1);
    // The second press at 130 moves the page again though its top is already at -99, so the limit
    // does not travel with the page.
    EXPECT_EQ(pressOnZebPage(pressOnZebPage(v, 130, 30), 130, 30).picture.top(), 1 - 200);
}

#include "files/FileInfo.h"
#include "panels/DialogFrame.h"
#include "panels/OverlayDialog.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QImage solid(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A skin whose pieces each have their own colour, so that a pixel tells which
// piece was drawn last there.
DialogSkin colouredSkin(bool withBottomRight) {
    DialogSkin s;
    s.top = solid({10, 30}, Qt::red);
    s.bottom = solid({10, 8}, Qt::green);
    s.left = solid({6, 10}, Qt::blue);
    s.right = solid({5, 10}, Qt::yellow);
    s.topLeft = solid({12, 12}, Qt::cyan);
    s.topRight = solid({12, 12}, Qt::magenta);
    if (withBottomRight) s.bottomRight = solid({9, 9}, Qt::darkRed);
    return s;
}

QImage frameOf(const DialogSkin& skin, QSize panel) {
    QImage surface(panel, QImage::Format_RGB32);
    QPainter p(&surface);
    paintDialogFrame(p, panel, skin, Qt::white);
    return surface;
}

}  // namespace

TEST(DialogFrame, PiecesAreDrawnInTheirOrderAndPlaces) {
    const QSize panel(200, 100);
    const QImage f = frameOf(colouredSkin(true), panel);
    EXPECT_EQ(f.pixelColor(100, 50), QColor(Qt::white));   // the background inside
    EXPECT_EQ(f.pixelColor(100, 5), QColor(Qt::red));      // top strip
    EXPECT_EQ(f.pixelColor(100, 95), QColor(Qt::green));   // bottom strip
    EXPECT_EQ(f.pixelColor(2, 95), QColor(Qt::blue));      // the left edge goes over the bottom strip
    EXPECT_EQ(f.pixelColor(197, 95), QColor(Qt::yellow));  // and so does the right edge
    EXPECT_EQ(f.pixelColor(3, 3), QColor(Qt::cyan));       // top-left corner over both
    // The top-right corner stands one pixel in from the right edge.
    EXPECT_EQ(f.pixelColor(198, 3), QColor(Qt::magenta));
    EXPECT_EQ(f.pixelColor(199, 3), QColor(Qt::yellow));
    // The bottom-right corner sits inside the right edge and above the bottom strip.
    EXPECT_EQ(f.pixelColor(200 - 5 - 9, 100 - 8 - 9), QColor(Qt::darkRed));
    EXPECT_EQ(f.pixelColor(200 - 5 - 1, 100 - 8 - 1), QColor(Qt::darkRed));
}

TEST(DialogFrame, WithoutTheBottomRightPictureNothingIsDrawnThere) {
    const QImage f = frameOf(colouredSkin(false), QSize(200, 100));
    EXPECT_EQ(f.pixelColor(200 - 5 - 1, 100 - 8 - 1), QColor(Qt::white));
}

TEST(DialogFrame, ButtonsStandFromTheirSettings) {
    DialogLook look;
    look.buttonLeft = 60;
    look.buttonTopI = 40;
    const QSize button(80, 25);
    const ButtonPlaces q = placeButtons({360, 140}, look, button, button, {70, 25}, false);
    EXPECT_EQ(q.first, QRect(60, 100, 80, 25));
    EXPECT_EQ(q.second, QRect(150, 100, 80, 25));  // 10 pixels right of the first
    EXPECT_EQ(q.third, QRect(360 - 70 - 60, 100, 70, 25));
    // The overwrite question keeps a button's width and 20 pixels between them.
    const ButtonPlaces o = placeButtons({360, 140}, look, button, button, {70, 25}, true);
    EXPECT_EQ(o.second.left(), 60 + 80 + 80 + 20);
}

TEST(DialogFrame, APanelGrowsToShowItsWholeMessageAboveTheButtons) {
    struct Case {
        int panel, top, text, buttons, max, expected;
    } cases[] = {
        {140, 40, 30, 40, 1000, 140},  // room enough: the panel keeps its height
        {140, 40, 70, 40, 1000, 158},  // 40 + 70 + 8 above buttons 40 from the bottom
        {140, 40, 700, 40, 400, 400},  // no taller than the window allows
        {140, 40, 700, 40, 100, 140},  // a small window never shrinks the panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(panelHeightForMessage(c.panel, c.top, c.text, c.buttons, c.max), c.expected) << c.text;
}

TEST(DialogFrame, CentredWithIntegerHalves) {
    EXPECT_EQ(centredIn({801, 601}, {385, 140}), QRect(208, 230, 385, 140));
}

TEST(DialogFrame, TitleStripBlendsChannelByChannel) {
    const QImage frame = solid({100, 80}, QColor(200, 100, 0));
    const QImage under = solid({100, 80}, QColor(0, 0, 100));
    const QImage half = blendTitleStrip(frame, under, 50);
    EXPECT_EQ(half.pixelColor(50, 10), QColor(100, 50, 50));
    EXPECT_EQ(half.pixelColor(50, 40), QColor(200, 100, 0));  // the rows between: only their side edges
    EXPECT_EQ(half.pixelColor(5, 40), QColor(100, 50, 50));
    EXPECT_EQ(half.pixelColor(95, 40), QColor(100, 50, 50));
    EXPECT_EQ(half.pixelColor(50, 56), QColor(100, 50, 50));  // the bottom 24 rows again
    EXPECT_EQ(half.pixelColor(50, 55), QColor(200, 100, 0));
    // The weight is capped at 100: the frame alone.
    EXPECT_EQ(blendTitleStrip(frame, under, 180).pixelColor(50, 10), QColor(200, 100, 0));
    // Only as far as the copy under it reaches.
    const QImage strip = blendTitleStrip(frame, solid({100, 15}, QColor(0, 0, 100)), 50);
    EXPECT_EQ(strip.pixelColor(50, 14), QColor(100, 50, 50));
    EXPECT_EQ(strip.pixelColor(50, 15), QColor(200, 100, 0));
}

// Text under the strip (here, one-pixel black and white columns like the strokes of
// letters) shows through as a tint, never as lines across the title.
TEST(DialogFrame, TextUnderTheTitleStripShowsAsATintNotAsLetters) {
    const QImage frame = solid({120, 60}, QColor(200, 200, 200));
    QImage under = solid({120, 60}, Qt::white);
    for (int x = 0; x < under.width(); x += 2)
        for (int y = 0; y < under.height(); ++y) under.setPixelColor(x, y, Qt::black);
    const QImage strip = blendTitleStrip(frame, under, 50);
    int least = 255, most = 0;
    for (int x = 20; x < 100; ++x) {
        const int v = strip.pixelColor(x, 10).red();
        least = std::min(least, v);
        most = std::max(most, v);
    }
    EXPECT_LT(most - least, 24);  // unsoftened the columns would differ by 127
    EXPECT_NEAR((least + most) / 2, (200 + 127) / 2, 24);
}

TEST(DialogKeys, ArrowsMoveTheSelectionAndStopAtTheEnds) {
    const DialogSetup save = dialogs::saveQuestion(QStringLiteral("wantsave"), QStringLiteral("a.txt"));
    int focus = save.initialFocus;
    EXPECT_EQ(focus, 0);
    for (int i = 0; i < 3; ++i) focus = answerDialogKey(save, focus, Qt::Key_Right).button;
    EXPECT_EQ(focus, 2);
    EXPECT_EQ(answerDialogKey(save, 0, Qt::Key_Left).button, 0);
    // The overwrite question has two buttons and none selected at first.
    const DialogSetup over = dialogs::overwriteQuestion();
    EXPECT_EQ(answerDialogKey(over, 1, Qt::Key_Right).button, 1);
    EXPECT_EQ(answerDialogKey(over, -1, Qt::Key_Return).action, DialogKeyAnswer::None);
    EXPECT_EQ(answerDialogKey(over, -1, Qt::Key_Right).button, 0);
}

TEST(DialogKeys, KeysFollowTheButtonsInBothSaveQuestions) {
    struct Case {
        int focus;
        int key;
        DialogKeyAnswer::Action action;
        int button;
    };
    const Case cases[] = {
        {0, Qt::Key_Return, DialogKeyAnswer::Press, 0}, {1, Qt::Key_Enter, DialogKeyAnswer::Press, 1},
        {2, Qt::Key_Return, DialogKeyAnswer::Press, 2}, {2, Qt::Key_Y, DialogKeyAnswer::Press, 0},
        {0, Qt::Key_N, DialogKeyAnswer::Press, 1},      {0, Qt::Key_Escape, DialogKeyAnswer::Dismiss, 2},
        {0, Qt::Key_A, DialogKeyAnswer::None, -1},
    };
    for (const QString& word : {QStringLiteral("wantsave"), QStringLiteral("wantsaveRO")}) {
        const DialogSetup setup = dialogs::saveQuestion(word, QString());
        for (const Case& c : cases) {
            const DialogKeyAnswer a = answerDialogKey(setup, c.focus, c.key);
            EXPECT_EQ(a.action, c.action) << word.toStdString() << " key " << c.key;
            if (c.button >= 0) {
                EXPECT_EQ(a.button, c.button) << word.toStdString() << " key " << c.key;
            }
        }
    }
}

TEST(DialogTexts, SaveQuestionsNameTheDocument) {
    const DialogSetup ro = dialogs::saveQuestion(QStringLiteral("wantsaveRO"), QStringLiteral("notes.txt"));
    EXPECT_EQ(ro.message, "The file is READ-ONLY attribute! Are you sure you want to save changes?");
    EXPECT_EQ(ro.section, "wantsaveRO");
    EXPECT_TRUE(ro.warning);
    EXPECT_EQ(ro.headline, "File \"notes.txt\" has changed...");
    EXPECT_EQ(dialogs::saveQuestion(QStringLiteral("wantsave"), QString()).headline,
              "The document has been changed...");
}

TEST(FileInfo, CountsAndTypes) {
    fileinfo::Facts f;
    fileinfo::countText(QStringLiteral("ab\r\n\r\ncde"), f);
    EXPECT_EQ(f.lines, 3);
    EXPECT_EQ(f.characters, 5);  // line breaks not counted
    EXPECT_EQ(f.words, 2);
    for (const char* ext : {".ini", ".htm", ".inf", ""})
        EXPECT_EQ(fileinfo::overlayWordFor(QString::fromLatin1(ext)), "");
    EXPECT_EQ(fileinfo::overlayWordFor(QStringLiteral(".MOSA")), "info file");
    EXPECT_EQ(fileinfo::overlayWordFor(QStringLiteral(".kiva")), "info file my");
    EXPECT_TRUE(fileinfo::opensOnTags(QStringLiteral(".kiva")));
    // A file that cannot be opened for reading has the size -1; "All files" gives the extension.
    const fileinfo::Facts missing = fileinfo::readFacts(QStringLiteral("/nonexistent/x.vorn"),
                                                        QStringLiteral("All files"), QStringLiteral(".vorn"));
    EXPECT_EQ(missing.size, -1);
    EXPECT_EQ(missing.format, ".vorn");
    EXPECT_EQ(fileinfo::createdText(QDateTime(QDate(2011, 2, 3), QTime(4, 5, 9))), "03.02.2011 4:05:09");
}

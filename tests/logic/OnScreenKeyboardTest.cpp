/*
 * Checks how a point on the drawn keyboard picture becomes a character and where the keyboard is
 * placed in the window. findKey starts from the picture and a point, while keyAt takes a height
 * and a border position and so tests the table without a picture. The last test covers place and
 * shrunkEditor, which work on rectangles alone.
 */
#include "keyboard/KeyTable.h"
#include "keyboard/KeyboardPicture.h"

#include <gtest/gtest.h>

TEST(OnScreenKeyboard, APressFindsTheKeyByItsBorderOnTheDrawnPicture) {
    const QImage picture = keyboard::drawPicture();
    const struct {
        QPoint at;
        std::optional<QChar> typed;
        const char* what;
    } cases[] = {
        {{117, 38}, QChar(u'5'), "the middle of 5"},
        {{127, 38}, QChar(u'5'), "on the border of 5"},
        {{100, 122}, QChar(u' '), "the space bar"},
        {{241, 122}, QChar(u' '), "the space bar's right end"},
        {{295, 60}, QChar(u'\u0451'), "the Cyrillic io"},
        {{316, 100}, QChar(u'\\'), "backslash"},
        {{33, 60}, QChar(u'q'), "the left end of q"},
        {{300, 38}, std::nullopt, "Backspace: a border the table does not list"},
        {{10, 100}, std::nullopt, "Shift"},
        {{117, 135}, std::nullopt, "below the keyboard"},
        {{117, 49}, std::nullopt, "between two rows"},
        {{330, 38}, std::nullopt, "right of the last border"},
    };
    for (const auto& c : cases) EXPECT_EQ(keyboard::findKey(picture, c.at), c.typed) << c.what;
}

TEST(OnScreenKeyboard, EveryKeyOfTheTableIsOnThePicture) {
    const QImage picture = keyboard::drawPicture();
    for (const keyboard::Row& row : keyboard::rows()) {
        const int y = (row.top + row.bottom) / 2;
        // Ten pixels left of the border lies inside the key, so findKey has to get from there to
        // the border; for 5 that is x 117 and border 127.
        for (const keyboard::Key& key : row.keys)
            EXPECT_EQ(keyboard::findKey(picture, {key.border - 10, y}), QChar(key.character))
                << "border " << key.border << " in row " << row.top;
    }
}

TEST(OnScreenKeyboard, RowBandsLeaveTheirBoundsOut) {
    EXPECT_EQ(keyboard::keyAt(29, 127), std::nullopt);
    EXPECT_EQ(keyboard::keyAt(30, 127), QChar(u'5'));
    EXPECT_EQ(keyboard::keyAt(47, 127), QChar(u'5'));
    EXPECT_EQ(keyboard::keyAt(48, 127), std::nullopt);
    EXPECT_EQ(keyboard::keyAt(60, 127), std::nullopt);  // 127 is no border of the second row
    // A picture without the border colour types nothing.
    QImage plain(340, 140, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is what guarantees that the border colour is
    // absent.
    plain.fill(Qt::white);
    EXPECT_EQ(keyboard::findKey(plain, {117, 38}), std::nullopt);
    EXPECT_EQ(keyboard::findKey(plain, {-1, 38}), std::nullopt);
}

TEST(OnScreenKeyboard, StandsAboveTheLinesLabelAndTheEditorGivesWay) {
    const QRect label(12, 700, 115, 17);
    // The top is 700 - 138 - 10 = 552, which leaves ten pixels above the label.
    EXPECT_EQ(keyboard::place(label, {334, 138}, 1000), QRect(12, 552, 334, 138));
    // A label near the window's right end: the keyboard stays whole inside the window.
    EXPECT_EQ(keyboard::place(QRect(900, 700, 115, 17), {334, 138}, 1000), QRect(666, 552, 334, 138));
    // 200 - 334 is negative, so the left edge stops at 0.
    EXPECT_EQ(keyboard::place(QRect(900, 700, 115, 17), {334, 138}, 200).left(), 0);
    // The editor loses the keyboard's height and 20 more: 600 - 138 - 20 = 442. From a height of
    // 100 that would be negative, so it becomes 0.
    EXPECT_EQ(keyboard::shrunkEditor(QRect(1, 60, 800, 600), 138), QRect(1, 60, 800, 442));
    EXPECT_EQ(keyboard::shrunkEditor(QRect(1, 60, 800, 100), 138).height(), 0);
}

#include "app/Appearance.h"

#include <gtest/gtest.h>

// The keyboard-layout flag stands 30 pixels from the window's right edge on the
// status strip; a label over it would hide it and keep the pointer from reaching it.
TEST(ShellLayout, TheStatusLabelsEndLeftOfTheLayoutFlag) {
    const Appearance look;
    for (int width : {800, 1600}) {
        const ShellLayout l = computeShellLayout(QSize(width, 600), look, false, false);
        const int flagLeft = width - 30;
        for (const QRect& label : {l.linesLabel, l.attributeLabel, l.fileTypeLabel, l.savedLabel,
                                   l.autoFunctionsLabel, l.statusLabel})
            EXPECT_LT(label.right(), flagLeft) << width;
        EXPECT_EQ(l.statusLabel.right() + 1 + 10, l.autoFunctionsLabel.left()) << width;
    }
}

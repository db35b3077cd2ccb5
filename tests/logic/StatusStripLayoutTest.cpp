#include "app/Appearance.h"

#include <gtest/gtest.h>

// The labels of the status strip stand side by side left of the keyboard-layout
// flag: none runs under the flag, none under another.
TEST(StatusStripLayout, TheLabelsKeepClearOfTheFlagAndOfEachOther) {
    const Appearance look;
    for (const bool plain : {false, true}) {
        for (const int width : {640, 900, 1280, 1920}) {
            const ShellLayout l = computeShellLayout(QSize(width, 700), look, plain, false);
            const QRect labels[] = {l.statusLabel,   l.autoFunctionsLabel, l.savedLabel,
                                    l.fileTypeLabel, l.attributeLabel,     l.linesLabel};
            EXPECT_LT(l.linesLabel.right(), width - kLayoutFlagFromRight) << width << (plain ? " plain" : "");
            EXPECT_EQ(l.linesLabel.width(), kLinesLabelWidth) << width;
            for (int i = 1; i < 6; ++i)
                EXPECT_LT(labels[i - 1].right(), labels[i].left()) << width << " label " << i;
        }
    }
}

/*
 * Computes where the parts of a read page go, from sizes in pixels alone; it keeps no state and
 * draws nothing.
 */
#include "viewers/ReadPageLayout.h"

#include <algorithm>

namespace readpage {
namespace {
constexpr int kBoxFromRight = 30;
constexpr int kBoxTop = 15;
constexpr int kBoxSize = 15;
constexpr int kBarHeight = 5;
}  // namespace

QRect fullScreenBox(int width) {
    return QRect(QPoint(width - kBoxFromRight, kBoxTop), QSize(kBoxSize, kBoxSize));
}

QRect fullScreenBar(int width) {
    return QRect(QPoint(width - kBoxFromRight, kBoxTop), QSize(kBoxSize, kBarHeight));
}

bool insideFullScreenBox(int width, QPoint at) {
    const QRect box = fullScreenBox(width);
    // The border does not count: at width 200 the box starts at x 170, and 171 to 184 are inside.
    return at.x() > box.left() && at.x() < box.left() + kBoxSize && at.y() > box.top() &&
           at.y() < box.top() + kBoxSize;
}

int titleRuleY(int titleHeight) {
    return titleHeight + kRuleBelowTitle;
}

int textWidth(int width) {
    return std::max(1, width - 2 * kMargin);
}

QList<int> lineTops(int height, int titleHeight, int lineStep) {
    QList<int> tops;
    // A step of zero would keep the loop below from ending.
    lineStep = std::max(lineStep, 1);
    // The limit is tested before the step, so the last top may lie beyond it: from 30 with limit
    // 100 and step 20 come 50, 70, 90 and 110.
    for (int y = titleRuleY(titleHeight); y < height - kLinesEndAbove;) {
        y += lineStep;
        tops.append(y);
    }
    return tops;
}

int footerRuleY(int height) {
    return height - kFooterRuleAbove;
}

int footerTop(int height, int footerTextHeight) {
    return height - footerTextHeight - kFooterTextAbove;
}

QPoint theEndAt(QSize page, QSize text) {
    return QPoint(page.width() / 2 - text.width() / 2, page.height() / 2 - text.height());
}

}  // namespace readpage

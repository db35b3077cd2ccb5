#pragma once

#include <QList>
#include <QRect>

// Where the parts of a read page stand on a page area of width W and height H.
namespace readpage {

inline constexpr int kTitleTop = 10;
inline constexpr int kMargin = 20;          // the text and the rules keep this far from the sides
inline constexpr int kRuleBelowTitle = 20;  // the rule under the title, below the title's height
inline constexpr int kLineGap = 3;          // between two lines of the text
inline constexpr int kLinesEndAbove = 75;   // a line starts only this far above the bottom
inline constexpr int kFooterRuleAbove = 50;
inline constexpr int kFooterTextAbove = 25;
inline constexpr int kTitlePoints = 10;
inline constexpr int kFooterPoints = 8;
inline constexpr int kStartZoom = 8;
// The text's colour, 0x3E3E3E.
inline constexpr unsigned kTextBgr = 4079166;
// The full-screen box in the top-right corner: its outline and the bar along its top.
QRect fullScreenBox(int width);
QRect fullScreenBar(int width);
// Strictly inside the box, as a press must be to switch.
bool insideFullScreenBox(int width, QPoint at);

// The rule under the title, for a title `titleHeight` pixels high.
int titleRuleY(int titleHeight);
// The width the text is broken to.
int textWidth(int width);
// The top of each line of the text that fits a page `height` high, one line every
// `lineStep` pixels (the text's height plus the gap) under the title's rule.
QList<int> lineTops(int height, int titleHeight, int lineStep);
int footerRuleY(int height);
int footerTop(int height, int footerTextHeight);
// "-- THE END --" in the middle of the page, its height above the middle.
QPoint theEndAt(QSize page, QSize text);

}  // namespace readpage

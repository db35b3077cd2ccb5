/*
 * Paints the paper page of read mode at positions that readpage computes. drawReadPage lays the
 * paper down first and draws the title, the box, the text lines and the footer over it; drawTheEnd
 * goes on top afterwards. readLinesRoom measures with the same fonts and line tops, so a caller
 * can fetch as many lines as drawReadPage has places for.
 */
#include "viewers/ReadPagePainter.h"

#include "app/Appearance.h"
#include "viewers/ReadPageLayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kBoxPen = 2;

// A line's height on the page: the height of "A" in the text's font and the gap.
int lineStep(const QFont& font) {
    return QFontMetrics(font).boundingRect(QStringLiteral("A")).height() + readpage::kLineGap;
}

int titleHeight() {
    return QFontMetrics(readPageFont(readpage::kTitlePoints, true)).height();
}

void drawTextAt(QPainter& p, int x, int top, const QString& text) {
    // The point given to drawText is the baseline, so adding the ascent turns a top into one; the
    // font must be set on `p` beforehand.
    p.drawText(QPoint(x, top + p.fontMetrics().ascent()), text);
}
}  // namespace

QFont readPageFont(int points, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

int readLinesRoom(QSize size, int zoom) {
    return int(readpage::lineTops(size.height(), titleHeight(), lineStep(readPageFont(zoom, false))).size());
}

void drawReadPage(QPainter& p, QSize size, const QImage& paper, const QString& title,
                  const ReadPageLines& page, int zoom) {
    using namespace readpage;
    const int w = size.width(), h = size.height();
    p.drawImage(0, 0, paper);
    p.setPen(Qt::black);
    p.setFont(readPageFont(kTitlePoints, true));
    // Kept while the title's font is set: the line tops below need this height after the font has
    // changed.
    const int t = p.fontMetrics().height();
    // A title 100 wide on a page of 600 starts at 300 - 50 = 250.
    drawTextAt(p, w / 2 - p.fontMetrics().horizontalAdvance(title) / 2, kTitleTop, title);
    p.drawLine(kMargin, titleRuleY(t), w - kMargin, titleRuleY(t));

    p.setPen(QPen(Qt::black, kBoxPen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(fullScreenBox(w));
    p.drawRect(fullScreenBar(w));
    p.setPen(QPen(Qt::black, 1));

    const QFont textFont = readPageFont(zoom, false);
    p.setFont(textFont);
    p.setPen(colorFromBgr(kTextBgr));
    const QList<int> tops = lineTops(h, t, lineStep(textFont));
    // A page may hold fewer lines than there are tops, or more; the shorter list ends the loop.
    for (int i = 0; i < page.lines.size() && i < tops.size(); ++i)
        drawTextAt(p, kMargin, tops[i], page.lines[i]);

    p.setPen(Qt::black);
    p.drawLine(kMargin, footerRuleY(h), w - kMargin, footerRuleY(h));
    p.setFont(readPageFont(kFooterPoints, true));
    const QString footer = QStringLiteral("%1 of %2").arg(page.lastLine).arg(page.lineCount);
    drawTextAt(p, w / 2 - p.fontMetrics().horizontalAdvance(footer) / 2,
               footerTop(h, p.fontMetrics().height()), footer);
}

void drawTheEnd(QPainter& p, QSize size) {
    p.setFont(readPageFont(readpage::kTitlePoints, true));
    p.setPen(Qt::black);
    const QFontMetrics fm = p.fontMetrics();
    const QPoint at = readpage::theEndAt(size, QSize(fm.horizontalAdvance(kTheEnd), fm.height()));
    drawTextAt(p, at.x(), at.y(), kTheEnd);
}

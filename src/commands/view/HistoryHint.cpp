/*
 * Draws a ready list of paths on a child panel of the window. The measuring is done once for each
 * showing: showPaths shortens and stores the rows, and paintEvent draws what is stored, so a
 * repaint never needs the caller's list again.
 */
#include "commands/view/HistoryHint.h"

#include "commands/Toolbars.h"
#include "mosa/PageRenderer.h"

#include <QPainter>

namespace {
constexpr QRgb kFill = qRgb(240, 240, 250);
constexpr int kPointSize = 9;
}  // namespace

HistoryHint::HistoryHint(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("HistoryHint"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only shown: the pointer stays on the strip's button below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPointSize(kPointSize);
    setFont(f);
    hide();
}

void HistoryHint::setColors(const QColor& outline, const QColor& text) {
    outline_ = outline;
    text_ = text;
    update();
}

void HistoryHint::showPaths(const QStringList& paths, QRect place, int textWidth) {
    const QFontMetrics metrics(font());
    rows_.clear();
    // Sixty paths give fifty rows. A blank path still takes a row, so the ones after it keep their
    // index and with it their position.
    for (int i = 0; i < std::min<qsizetype>(kMaxRows, paths.size()); ++i)
        rows_ << (paths[i].isEmpty() ? QString() : FitText(paths[i], metrics, textWidth));
    setGeometry(place);
    show();
    raise();
    update();
}

void HistoryHint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(kFill));
    p.setPen(outline_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(text_);
    const QFontMetrics metrics(font());
    for (int i = 0; i < rows_.size(); ++i) {
        const QPoint origin = toolbars::hintRowOrigin(i);
        if (origin.y() >= height()) break;
        // Drawing text at a point takes the baseline, so the ascent is added to the row's top.
        p.drawText(origin + QPoint(0, metrics.ascent()), rows_[i]);
    }
}

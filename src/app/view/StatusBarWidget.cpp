/*
 * Provides the status strip: labels that shorten overlong text and report hovering and clicks as
 * signals, plus a progress gauge sharing the status label's area. StatusLabels::create() has to
 * run first, because show(), place() and applyColors() work on the widgets it makes. After that
 * the three are independent: one sets contents, one geometry, one colours, and each can be
 * repeated when its input changes.
 */
#include "app/view/StatusBarWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {
// The encoding label takes this much of the status label's right end.
constexpr int kEncodingLabelWidth = 62;
constexpr int kEncodingLabelGap = 4;
}  // namespace

StatusLabelWidget::StatusLabelWidget(StatusLabel which, QWidget* parent) : QLabel(parent), which_(which) {
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    // The labels show file names, which may look like markup ("<b>notes.txt").
    setTextFormat(Qt::PlainText);
}

// Computed afresh from the current width, while text() keeps the full string. A result equal to
// text() means nothing was cut, which both painting and the tooltip test for.
QString StatusLabelWidget::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void StatusLabelWidget::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // Takes over the label's own colour and alignment, so shortened text looks like text that
    // QLabel draws itself.
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), shown);
}

bool StatusLabelWidget::event(QEvent* event) {
    // An explicitly set tooltip is left to QLabel. Otherwise the full text pops up only when it is
    // cut, and a tip still showing is hidden when it fits.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void StatusLabelWidget::enterEvent(QEnterEvent* event) {
    emit hovered(which_);
    QLabel::enterEvent(event);
}

void StatusLabelWidget::leaveEvent(QEvent* event) {
    emit left(which_);
    QLabel::leaveEvent(event);
}

void StatusLabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(which_, event->globalPosition().toPoint());
    QLabel::mouseReleaseEvent(event);
}

void StatusLabels::create(QWidget* parent) {
    status = new StatusLabelWidget(StatusLabel::Status, parent);
    saved = new StatusLabelWidget(StatusLabel::Saved, parent);
    fileType = new StatusLabelWidget(StatusLabel::FileType, parent);
    // Its hover help is the file type's: both say what format the file is in.
    encoding = new StatusLabelWidget(StatusLabel::FileType, parent);
    encoding->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    attribute = new StatusLabelWidget(StatusLabel::Attribute, parent);
    lines = new StatusLabelWidget(StatusLabel::Lines, parent);
    autoFunctions = new StatusLabelWidget(StatusLabel::AutoFunctions, parent);
    autoFunctions->setText(QStringLiteral("AF"));
    status->setObjectName(QStringLiteral("Label2"));
    saved->setObjectName(QStringLiteral("Label6"));
    fileType->setObjectName(QStringLiteral("Label7"));
    encoding->setObjectName(QStringLiteral("LabelEncoding"));
    attribute->setObjectName(QStringLiteral("Label3"));
    lines->setObjectName(QStringLiteral("Label4"));
    autoFunctions->setObjectName(QStringLiteral("LabelAF"));
    gauge = new QProgressBar(parent);
    gauge->setObjectName(QStringLiteral("Gauge1"));
    gauge->setTextVisible(false);
    gauge->hide();
}

void StatusLabels::show(const StatusBarModel& m, bool linesVisible, const QString& encodingText) {
    status->setText(m.status);
    encoding->setText(encodingText);
    saved->setText(m.saved);
    fileType->setText(m.fileType);
    attribute->setText(m.attribute);
    lines->setText(m.lines);
    lines->setVisible(linesVisible);
    gauge->setVisible(m.gaugeVisible);
    gauge->setValue(m.gaugePercent);
    gauge->setFormat(m.gaugeText);
    gauge->setTextVisible(!m.gaugeText.isEmpty());
}

void StatusLabels::place(const ShellLayout& l) {
    QRect statusRect = l.statusLabel;
    // QRect::right() is left + width - 1, hence the + 1. With a status area from x = 0 to 199, the
    // encoding label covers 138 to 199 and the status text 0 to 133, leaving four pixels between
    // them.
    const QRect encodingRect(statusRect.right() - kEncodingLabelWidth + 1, statusRect.top(), kEncodingLabelWidth,
                             statusRect.height());
    // The lower bound stops the width at zero in a narrow strip. In an area 50 pixels wide the
    // status text vanishes and the encoding label, clipped by the intersection below, takes all
    // 50.
    statusRect.setRight(std::max(statusRect.left() - 1, encodingRect.left() - kEncodingLabelGap - 1));
    encoding->setGeometry(encodingRect.intersected(l.statusLabel));
    status->setGeometry(statusRect);
    // Uses the undivided rectangle, so a visible gauge spans the encoding label's part too.
    gauge->setGeometry(l.statusLabel);
    saved->setGeometry(l.savedLabel);
    fileType->setGeometry(l.fileTypeLabel);
    attribute->setGeometry(l.attributeLabel);
    lines->setGeometry(l.linesLabel);
    autoFunctions->setGeometry(l.autoFunctionsLabel);
}

void StatusLabels::applyColors(const Appearance& look) {
    const QString sheet = QStringLiteral("color: %1;").arg(look.statusText.name());
    // The casts give the braced list a single element type, which a range-for over it needs.
    for (QLabel* label : {static_cast<QLabel*>(status), static_cast<QLabel*>(saved),
                          static_cast<QLabel*>(fileType), static_cast<QLabel*>(encoding),
                          static_cast<QLabel*>(attribute),
                          static_cast<QLabel*>(lines), static_cast<QLabel*>(autoFunctions)}) {
        label->setStyleSheet(sheet);
    }
    // The gauge is coloured through its palette instead of a style sheet: Highlight for the filled
    // part, Base for the background behind it.
    QPalette p = gauge->palette();
    p.setColor(QPalette::Highlight, look.gaugeFore);
    p.setColor(QPalette::Base, look.windowBackground);
    gauge->setPalette(p);
}

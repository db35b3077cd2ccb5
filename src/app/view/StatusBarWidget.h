#pragma once

#include "app/Appearance.h"
#include "app/ViewState.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// One label of the status strip: reports hover and clicks, shows what it is given.
class StatusLabelWidget : public QLabel {
    Q_OBJECT
public:
    StatusLabelWidget(StatusLabel which, QWidget* parent);
    StatusLabel which() const { return which_; }
    // The text as drawn: cut with "…" when it is wider than the label, whose
    // tooltip then gives it whole; text() keeps it whole.
    QString shownText() const;

signals:
    void hovered(StatusLabel which);
    void left(StatusLabel which);
    void clicked(StatusLabel which, const QPoint& globalPos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    StatusLabel which_;
};

struct StatusLabels {
    StatusLabelWidget* status = nullptr;
    StatusLabelWidget* saved = nullptr;
    StatusLabelWidget* fileType = nullptr;
    StatusLabelWidget* encoding = nullptr;  // the document's encoding, at the status label's right end
    StatusLabelWidget* attribute = nullptr;
    StatusLabelWidget* lines = nullptr;
    StatusLabelWidget* autoFunctions = nullptr;
    QProgressBar* gauge = nullptr;

    void create(QWidget* parent);
    void show(const StatusBarModel& model, bool linesVisible, const QString& encodingText);
    void place(const ShellLayout& layout);
    void applyColors(const Appearance& look);
};

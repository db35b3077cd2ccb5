#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// The panel above the mini-navigation strip that lists the history's paths, newest
// first, while the pointer rests on the strip's back button.
class HistoryHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 50;

    explicit HistoryHint(QWidget* window);
    void setColors(const QColor& outline, const QColor& text);
    // Shows `paths` (newest first) in `place`, each shortened from its end to
    // `textWidth` pixels; a row without a path stays blank.
    void showPaths(const QStringList& paths, QRect place, int textWidth);
    // The rows as drawn, for the first kMaxRows paths.
    const QStringList& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList rows_;
    QColor outline_{0xBC, 0xBC, 0xBC};
    QColor text_{0xBC, 0xBC, 0xBC};
};

#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

class Explorer;
class PageViewWidget;
class TablePage;

// The larger preview of the picture the current cell names, shown beside the
// cell once the pointer has rested on the explorer's page for a second, and put
// away as soon as it moves again.
class HoverPreview : public QWidget {
    Q_OBJECT
public:
    HoverPreview(Explorer& explorer, TablePage& table, PageViewWidget* page);

    static constexpr int kTickMs = 1000;
    // One tick of the timer, with the pointer where it is now (page coordinates).
    void tick(QPoint pointer);
    QString shownPath() const { return isVisible() ? path_ : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const QString& path, const QImage& picture);

    Explorer& explorer_;
    TablePage& table_;
    PageViewWidget* page_;
    QTimer timer_;
    QPoint lastPointer_{-1, -1};
    QString asked_;
    QString path_;
    QImage picture_;
};

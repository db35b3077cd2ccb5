#pragma once

#include "app/Shell.h"
#include "files/HistoryPages.h"
#include "mosa/PageFrame.h"
#include "mosa/PageScroll.h"
#include "mosa/PageTiles.h"

#include <QTimer>
#include <QWidget>

// The table page surface: composes the frame and the page tiles the logic paints,
// and turns mouse and wheel events into scroll steps and cell picks.
class PageViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PageViewWidget(Shell& shell, QWidget* parent = nullptr);

    // The skin's colours and scroll arrows; read once when the page is first shown.
    void setLook(const PageColors& colors, const ScrollArrows& arrows, const HistoryPageLook& listLook);
    // The document changed: every tile is painted again at the next paint.
    void redrawPage();
    // Only the marks changed (current cell, selection): the content is as it was.
    void redrawMarks();
    const PageScroll& scroll() const { return scroll_; }
    PageScroll& scroll() { return scroll_; }
    const PageTiles& tiles() const { return tiles_; }
    PageView pageView() const { return {width(), height(), scroll_.scrollX, scroll_.scrollY}; }

signals:
    // A right click on the favorites page: the browser menu opens there.
    void favoritesMenuRequested(const QPoint& globalPos);
    // A right-button stroke that was no gesture: the table menu belongs here.
    void rightButtonReleased(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CellRef cellAt(QPoint surfacePoint) const;
    bool showsListPage() const;
    bool listPagePress(QMouseEvent* event);

    Shell& shell_;
    PageRenderer renderer_;
    PageTiles tiles_;
    PageScroll scroll_;
    PageColors colors_;
    ScrollArrows arrows_;
    QTimer repeat_;
    QString repeatWord_;
    // A scroll-bar thumb held by the left button.
    struct ThumbDrag {
        bool active = false;
        bool vertical = true;
        int pointerStart = 0;
        int scrollStart = 0;
        int trackLength = 1;
    } thumbDrag_;
    CellRef lastClicked_{0, 0};
    QPoint gestureStart_;
    HistoryPageLook listLook_;
    HistoryPageState listState_;
};

// Reads the page colours from color.ini and the arrows from the skin folder.
PageColors readPageColors(const Settings& settings);
HistoryPageLook readHistoryPageLook(const Settings& settings, const QString& skinDir);
ScrollArrows loadScrollArrows(const QString& skinDir);

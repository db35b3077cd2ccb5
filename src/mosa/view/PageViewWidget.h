#pragma once

#include "app/CommandRegistry.h"
#include "app/Settings.h"
#include "mosa/PageFrame.h"
#include "mosa/PageScroll.h"
#include "mosa/PageTiles.h"
#include "mosa/TablePage.h"
#include "tableeditor/TableEditor.h"

#include <QTimer>
#include <QWidget>

// The table page surface: composes the frame and the page tiles the logic paints,
// and turns mouse and wheel events into scroll steps and cell picks.
class PageViewWidget : public QWidget {
    Q_OBJECT
public:
    PageViewWidget(TableEditor& editor, const CommandRegistry& commands, QWidget* parent = nullptr);

    // The page's own commands: scrolling to its edges.
    void registerCommands(CommandRegistry& commands);
    // The skin's colours and scroll arrows; read once when the page is first shown.
    void setLook(const PageColors& colors, const ScrollArrows& arrows);
    // The document changed: every tile is painted again at the next paint.
    void redrawPage();
    // Only the marks changed (current cell, selection): the content is as it was.
    void redrawMarks();
    // Scrolls the page so that the current cell is in sight.
    void showCurrentCell();
    // While a cell is dragged: the cell under the pointer, outlined.
    CellRef dropTarget() const { return drag_.active ? drag_.over : CellRef{}; }
    // The quick search: cells beginning with `query` are marked, and the first row
    // with one comes to the top. An empty query takes the marks away.
    void showQuickSearch(const QString& query);
    const PageScroll& scroll() const { return scroll_; }
    PageScroll& scroll() { return scroll_; }
    const PageTiles& tiles() const { return tiles_; }
    PageView pageView() const { return {width(), height(), scroll_.scrollX, scroll_.scrollY}; }
    // How often the page was laid out and prepared for painting.
    int preparations() const { return preparations_; }

signals:
    // A right-button stroke that was no gesture: the table menu belongs here.
    void rightButtonReleased(const QPoint& globalPos);
    // A right click on the bottom-left corner box.
    void cornerMenuRequested(const QPoint& globalPos);
    // A left click on the bottom-left corner box: the Grid Inspector's faces.
    void cornerBoxClicked();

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
    // Lays the page out and prepares its painting when something marked it; every
    // handler that reads the page's geometry calls it first.
    void preparePage();

    TableEditor& editor_;
    TablePage& table_;
    const CommandRegistry& commands_;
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
    struct CellDrag {
        bool active = false;
        CellRef over;
    } drag_;
    QPoint gestureStart_;
    bool pageDirty_ = true;    // the table changed since the page was prepared
    bool layoutDirty_ = true;  // the widget's size changed since the last layout
    int preparations_ = 0;
};

// Reads the page colours from color.ini and the arrows from the skin folder.
PageColors readPageColors(const Settings& settings);
ScrollArrows loadScrollArrows(const QString& skinDir);

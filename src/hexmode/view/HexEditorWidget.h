#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "hexmode/HexDocument.h"
#include "hexmode/HexLayout.h"

#include <QAbstractScrollArea>
#include <QColor>

class OverlayPanel;

// The hex grid: offsets, hex columns and the character column of the visible
// lines only, read from the document's store as they are painted. Keys and the
// mouse move the caret, select and edit through the document.
class HexEditorWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    HexEditorWidget(HexDocument& document, AppContext& app, QWidget* parent = nullptr);

    // Copy, Paste, Cut, Undo and Redo act here while hex mode is up; "Go to" asks for
    // the position in the overlay panel.
    void registerCommands(CommandRegistry& commands, OverlayPanel& overlay);
    // "Go to": asks for a position, pre-filled with the caret's.
    void askGoTo(OverlayPanel& overlay);
    void setBackground(const QColor& color);

    HexLayout layout() const;
    qint64 topLine() const { return topLine_; }
    int visibleLines() const;
    // The caret's line is brought into view.
    void ensureCaretVisible();
    void scrollToLine(qint64 line);
    // The byte under a point of the viewport.
    qint64 byteAt(const QPoint& pos, bool* inCharColumn = nullptr) const;

    void copy();
    void cut();
    void paste();

signals:
    void rightButtonReleased(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void updateScrollRange();
    bool moveKey(QKeyEvent* event);
    void paintLine(QPainter& p, const HexLayout& l, qint64 line, int y, const char* bytes,
                   const bool* changed, int count);

    HexDocument& doc_;
    AppContext& app_;
    QColor background_ = Qt::white;
    qint64 topLine_ = 0;
    qint64 scrollScale_ = 1;  // lines per scroll-bar step, for files too long for an int
    bool dragging_ = false;
};

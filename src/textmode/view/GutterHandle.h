#pragma once

#include <QPixmap>
#include <QWidget>

class QRubberBand;

// The gutter-width handle: a small picture over the editor's gutter that the user
// drags sideways; where it is dropped sets how many digits the gutter holds.
class GutterHandle : public QWidget {
    Q_OBJECT
public:
    explicit GutterHandle(QWidget* parent);

    // "pole_l.bmp" and, under the pointer, "pole_l_a.bmp" from the skin's folder; a
    // picture that is not there is drawn plainly instead.
    void setSkin(const QString& skinDir);
    // The editor's left edge and the handle's top, in the parent's coordinates.
    void setOrigin(int editorLeft, int top);
    // Places the handle `offset` pixels right of the editor's left edge.
    void placeAt(int offset);

signals:
    void hovered();
    // Dropped `distance` pixels right of the editor's left edge.
    void dropped(int distance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap normal_, hover_;
    bool hot_ = false;
    int editorLeft_ = 1;
    int top_ = 1;
    int pressX_ = 0;  // the pointer's x in the parent when the drag began
    QRubberBand* band_ = nullptr;
};

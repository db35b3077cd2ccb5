#pragma once

#include "tableeditor/Inspector.h"
#include "tableeditor/TableEditor.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class OverlayPanel;
class PaletteContent;
class QLineEdit;
class QListWidget;

// The Grid Inspector: the strip along the bottom of the window while a table is
// edited. Its cell face shows the current cell's look, size and function, its grid
// face the table's counts and grid lines with four buttons for lines and columns.
// Values are picked in the value chooser above it, in the colour palette of the
// overlay panel, or typed into its input field.
class InspectorStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1000;
    static constexpr int kGridFaceHeight = 56;

    InspectorStrip(TableEditor& editor, AppContext& app, OverlayPanel& overlay, QWidget* window);
    ~InspectorStrip() override;

    // The skin's pictures and the settings; read when the window starts.
    void setSkin(const QString& skinDir, const QString& programDir);
    // How high the face shown now is, and where the strip's left edge lies.
    int faceHeight() const;
    int stripLeft() const;

    const inspector::FaceMetrics& metrics() const { return metrics_; }
    const inspector::InspectorValues& values() const { return values_; }
    // Both are made at their first use.
    QListWidget* chooser();
    QLineEdit* field();
    const QString& fieldPurpose() const { return purpose_; }
    // The current cell's values are read again and drawn.
    void refreshValues();
    // Opens what a release at `p` (strip coordinates) on the face shown opens.
    void releaseAt(QPoint p);
    // The palette picture as it is shown (blended with what lies behind it).
    QImage palettePicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintCellFace(QPainter& p);
    void paintGridFace(QPainter& p);
    void openChooser(const QString& category, int left, int width);
    void chosen(const QString& label);
    void openField(const QString& purpose, const QString& text, QRect place);
    void closeField();
    void hideChooser();
    void acceptField();
    void showColourPalette(const QString& target);
    void computeMetrics();
    void readPictures();

    TableEditor& editor_;
    AppContext& app_;
    OverlayPanel& overlay_;
    QFont font_;
    inspector::FaceMetrics metrics_;
    inspector::InspectorValues values_;
    QColor background_;
    QColor text_;
    QImage checkBox_, checkBoxOn_;
    QString skinDir_;
    bool picturesRead_ = false;
    std::array<QImage, 4> buttons_;  // insert line, delete line, insert column, delete column
    std::array<QImage, 4> buttonsHover_;
    int hovered_ = -1;
    QString programDir_;
    int cellFaceHeight_ = kGridFaceHeight;
    int left_ = 15;
    int translucency_ = -1;  // the share of the palette kept over what is behind it; unread
    QListWidget* chooser_ = nullptr;
    QLineEdit* field_ = nullptr;
    QString purpose_;
    std::unique_ptr<PaletteContent> palette_;
};

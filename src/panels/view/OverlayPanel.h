#pragma once

#include "app/AppContext.h"
#include "panels/DialogFrame.h"
#include "panels/OverlayDialog.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QListWidget;

QSize buttonSize(const ButtonPictures& pictures);
// A picture button in its state; a plain rectangle with `caption` when the skin has
// no pictures for it.
void paintPictureButton(QPainter& painter, const ButtonPictures& pictures, const QRect& rect,
                        ButtonState state, const QString& caption, const DialogLook& look);

// What a dialog other than a question draws on the overlay surface (the About
// panel, the file information): painting, and the presses it takes.
class OverlayContent {
public:
    virtual ~OverlayContent() = default;
    virtual void paint(QPainter& painter, QSize surface) = 0;
    enum PressResult { Ignored, Taken, Close };
    // A press on the surface: Close puts the dialog away (its close button).
    virtual PressResult press(QPoint) { return Ignored; }
    // The release of a press the panel's own buttons did not take.
    virtual PressResult release(QPoint) { return Ignored; }
    virtual void hover(QPoint) {}
    // A key while the dialog is up, before the dialog's own keys: true when taken
    // (a field the content placed on the panel keeps its Enter and Esc).
    virtual bool key(int) { return false; }
    // Called when the dialog goes away, so that widgets it placed on the panel go too.
    virtual void closing() {}
};

// The one panel inside the window on which every dialog is drawn: the skinned
// frame, the message, the picture buttons or the choice list. Only one dialog is
// up at a time; a new one replaces it.
class OverlayPanel : public QWidget {
    Q_OBJECT
public:
    OverlayPanel(AppContext& app, QWidget* window);
    ~OverlayPanel() override;

    // The skin's bitmaps and the settings; read again when the skin changes.
    void setSkin(const QString& skinDir);

    // `OpenOverlay`: sizes the panel, centres it in the window, draws the frame
    // (blended with what lies under its title strip when translucency is on) and
    // shows it with the keyboard focus. `content` paints Info and About dialogs.
    void openDialog(const DialogSetup& setup, OverlayContent* content = nullptr);
    // Opens an input dialog (dialogs::askText); `answered` gets the field's text
    // when the user confirms it, and is dropped when the dialog goes unanswered.
    void askText(const DialogSetup& setup, std::function<void(const QString&)> answered);
    // `CloseOverlay`: hides the panel and clears `overlay`; the window's own view
    // gets the focus back. Says nothing to whoever opened the dialog.
    void closeOverlay();
    // Closes the dialog unanswered (Esc, its close button): `dismissed` follows.
    void dismiss();
    // Mirrors the view state: a dialog that something else put away is dismissed.
    void syncWithView();
    bool isUp() const { return up_; }
    const DialogSetup& dialog() const { return setup_; }
    // The dialog that was up before the newest close or replacement: `dismissed`
    // is about this one.
    const DialogSetup& closedDialog() const { return closed_; }

    // Keys while the panel is up, before the window's own keys: true when taken.
    bool handleKey(int key);
    int buttonFocus() const { return focus_; }
    ButtonState buttonState(int index) const;
    QRect buttonRect(int index) const;
    int buttonCount() const;
    // Where the message (and the line above it) is written.
    QPoint messageOrigin() const;
    // Both are made for the first dialog, and null before it.
    QListWidget* choiceList() const { return choices_; }
    QLineEdit* inputField() const { return input_; }
    // Where the keyboard goes while the dialog is up: its list, or the panel.
    QWidget* focusTarget();
    bool plain() const { return plain_; }
    const DialogLook& look() const { return look_; }
    // Read from the skin at its first use: most runs never show a dialog.
    const DialogSkin& skin() const;
    // The surface as drawn before the dialog's texts and buttons, for tests.
    const QImage& surface() const { return surface_; }
    // Places the panel again after the window changed its size.
    void recentre();
    // The dialog dragged by `delta`: it stays that far from the centre until it closes.
    void shiftBy(QPoint delta);
    // Puts the panel (and the cover under it) above every other part of the window.
    void raiseAbove();
    // A question (Yes/No/Cansel) must be answered: nothing under it takes the mouse
    // or the window's function keys meanwhile.
    bool asksQuestion() const { return up_ && setup_.kind == DialogKind::Buttons && !setup_.closesItself; }
    // The cover that takes the presses beside the dialog.
    QWidget* cover() const { return cover_; }

signals:
    // 0 first ("Yes"), 1 second ("No"), 2 third ("Cansel").
    void buttonChosen(int index);
    void choiceChosen(int row, const QString& text);
    // An input dialog was confirmed with this text (after the panel closed).
    void textEntered(const QString& text);
    // The dialog went away unanswered (Esc, closed or replaced by something else);
    // `closedDialog` says which it was.
    void dismissed();
    // The panel went away, answered or not.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeFields();
    void drawSurface();
    int buttonAt(QPoint pos) const;
    void choose(int index);
    void setFocusButton(int index);
    void acceptInput();

    AppContext& app_;
    mutable DialogSkin skin_;
    mutable QString skinDir_;
    mutable bool skinRead_ = true;
    mutable bool cancelLoaded_ = false;
    DialogLook look_;
    DialogSetup setup_;
    DialogSetup closed_;
    OverlayContent* content_ = nullptr;
    bool up_ = false;
    bool plain_ = false;
    QImage surface_;
    int focus_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    ButtonPlaces places_;
    QListWidget* choices_ = nullptr;
    QLineEdit* input_ = nullptr;
    std::function<void(const QString&)> answered_;
    QWidget* cover_ = nullptr;
    QPoint shift_;  // how far the dialog was dragged off the centre
};

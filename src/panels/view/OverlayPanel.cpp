/*
 * Draws every dialog of the window on one child widget and turns mouse and keys into answers.
 * openDialog takes the setup, works out size and place, and renders the frame once into surface_;
 * paintEvent then lays content, texts and buttons over that image. An answer leaves through
 * buttonChosen, choiceChosen or textEntered, while dismissed reports a dialog left unanswered.
 * closeOverlay is the common way down and keeps the old setup in closed_, since setup_ is reset
 * before the signals go out. The shared view state is updated on opening and closing, and
 * syncWithView reads it back.
 */
#include "panels/view/OverlayPanel.h"

#include "app/Appearance.h"
#include "app/Settings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <functional>

namespace {
const std::array<QString, 3> kCaptions = {QStringLiteral("Yes"), QStringLiteral("No"),
                                          QStringLiteral("Cansel")};

// One button is an OK; otherwise the captions are taken in order, so 2 gives Yes and No, and 0
// gives an empty list.
QStringList captionsOf(const DialogSetup& setup) {
    if (setup.buttons == 1) return {QStringLiteral("OK")};
    QStringList out;
    for (int i = 0; i < setup.buttons && i < 3; ++i) out << kCaptions.at(std::size_t(i));
    return out;
}
constexpr QSize kFallbackButton{89, 26};
constexpr QPoint kWarningAt{20, 45};

// A see-through cover over the window under the dialog that takes the presses.
class DialogCover : public QWidget {
public:
    DialogCover(QWidget* window, std::function<void()> pressed)
        : QWidget(window), pressed_(std::move(pressed)) {
        setObjectName(QStringLiteral("DialogCover"));
        // The cover paints nothing itself, so the window stays visible through it.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Accepted events stop here; an ignored one would travel on to the window behind the
        // cover.
        event->accept();
        pressed_();
    }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    std::function<void()> pressed_;
};
}  // namespace

QSize buttonSize(const ButtonPictures& pictures) {
    return pictures.normal.isNull() ? kFallbackButton : pictures.size();
}

void paintPictureButton(QPainter& p, const ButtonPictures& pictures, const QRect& r, ButtonState state,
                        const QString& caption, const DialogLook& look) {
    if (!pictures.normal.isNull()) {
        p.drawImage(r.topLeft(), pictures.picture(state));
        return;
    }
    // A skin without the button's pictures still gets a button to press.
    p.setPen(look.text);
    // Active and Pressed share the darker fill, so without pictures the two look the same.
    p.setBrush(state == ButtonState::Normal ? look.background : look.background.darker(115));
    // A one-pixel outline reaches one pixel past the rectangle given: for an 89 by 26 button, 88
    // by 25 is passed so that the line stays inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter, caption);
}

OverlayPanel::OverlayPanel(AppContext& app, QWidget* window) : QWidget(window), app_(app) {
    setObjectName(QStringLiteral("OverlayPanel"));
    // paintEvent covers the whole widget with surface_, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held and hovering would not light the
    // buttons.
    setMouseTracking(true);
    hide();

    // Presses beside a dialog land here: a question stays until it is answered,
    // any other dialog goes away.
    cover_ = new DialogCover(window, [this] {
        if (up_ && !asksQuestion()) dismiss();
    });
    cover_->hide();
}

// The list and the field are made for the first dialog: at start they would only
// add to the time the window takes to come up.
void OverlayPanel::makeFields() {
    // Both widgets are made together, so a non-null choices_ also stands for input_.
    if (choices_) return;
    choices_ = new QListWidget(this);
    choices_->setObjectName(QStringLiteral("ChoiceList"));
    choices_->setFrameShape(QFrame::NoFrame);
    choices_->hide();
    connect(choices_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit choiceChosen(choices_->row(item), item->text()); });
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("InputField"));
    input_->hide();
}

OverlayPanel::~OverlayPanel() {
    // The content is not owned, only told to remove its widgets; it must stay valid for as long as
    // its dialog is up.
    if (content_) content_->closing();
}

void OverlayPanel::setSkin(const QString& skinDir) {
    skinDir_ = skinDir;
    // Only marks the pictures as stale; the next call of skin() loads them.
    skinRead_ = false;
}

const DialogSkin& OverlayPanel::skin() const {
    // skinRead_ starts out true, so before the first setSkin this returns the empty default skin
    // without touching the disk.
    if (skinRead_) return skin_;
    skinRead_ = true;
    const ButtonPictures cancel = skin_.cancel;
    skin_ = loadDialogSkin(skinDir_);
    // The third button's pictures are read once per run.
    if (cancelLoaded_) skin_.cancel = cancel;
    cancelLoaded_ = true;
    return skin_;
}

// Opens a dialog, or replaces the one that is up. On a replacement dismissed is emitted while up_
// and setup_ still describe the old dialog, and closed is not emitted at all. Handlers should
// therefore look at closedDialog().
void OverlayPanel::openDialog(const DialogSetup& setup, OverlayContent* content) {
    const bool replacing = up_;
    answered_ = nullptr;
    if (replacing) {
        // The dialog that was up is left unanswered; whoever opened it hears so.
        if (content_ && content_ != content) content_->closing();
        closed_ = setup_;
        emit dismissed();
    }
    // These four members come before any measuring, because messageOrigin() and drawSurface() read
    // them.
    setup_ = setup;
    content_ = content;
    plain_ = app_.state().plainLayout == u"on";
    look_ = readDialogLook(app_.settings(), setup.section);
    // A panel size given in the setup wins over everything; the plain size applies to button
    // dialogs only, and choice lists take theirs from the settings.
    QSize panel = plain_ && setup.kind == DialogKind::Buttons ? plaindialog::kPanel : look_.panel;
    if (setup.panelSize.isValid()) {
        panel = setup.panelSize;
    } else if (setup.kind == DialogKind::Choices) {
        const Settings& s = app_.settings();
        // Keeps a wrong setting usable: a width of 20 becomes 150, and 9000 becomes 4000.
        panel = QSize(std::clamp(s.size.readInteger(QStringLiteral("AddFuns"), QStringLiteral("Width"), 385),
                                 150, 4000),
                      std::clamp(s.size.readInteger(QStringLiteral("AddFuns"), QStringLiteral("Height"), 385),
                                 150, 4000));
    }
    if (setup.kind == DialogKind::Buttons && !setup.panelSize.isValid()) {
        // A long message (a path and a reason) is shown whole, not cut at the buttons.
        const QPoint at = messageOrigin();
        // The same width as the message box in paintEvent, so the lines break where they were
        // measured. A 400-pixel panel with its text at x 20 leaves 360.
        const int textWidth = std::max(10, panel.width() - at.x() - 20);
        const int textHeight =
            fontMetrics()
                .boundingRect(QRect(0, 0, textWidth, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              setup.message)
                .height();
        const int buttonsAboveBottom = plain_ ? plaindialog::kButtonsAboveBottom : look_.buttonTopI;
        // The height limit passed on: a 600-pixel window allows 580.
        const int room = parentWidget() ? parentWidget()->height() - 20 : panel.height();
        panel.setHeight(panelHeightForMessage(panel.height(), at.y(), textHeight, buttonsAboveBottom, room));
    }
    // The size must be final here, as recentre(), the button places and the surface all start from
    // it.
    resize(panel);
    shift_ = QPoint();
    recentre();
    focus_ = setup.initialFocus;
    hovered_ = pressed_ = -1;
    const DialogSkin& pictures = skin();
    // A single button is measured by the OK picture, which is also the one paintEvent draws for
    // it.
    places_ = placeButtons(panel, look_, buttonSize(setup.buttons == 1 ? pictures.ok : pictures.yes),
                           buttonSize(pictures.no), buttonSize(pictures.cancel), setup.overwriteLayout);
    if (replacing) hide();  // the grab below must see the window, not the old dialog
    drawSurface();

    // Has to run before the lines below, which use both fields without a null check.
    makeFields();
    choices_->clear();
    if (setup.kind == DialogKind::Choices) {
        const Settings& s = app_.settings();
        const int top = s.coord.readInteger(QStringLiteral("CreateFile"), QStringLiteral("ListTop"), 80);
        const int left = std::max(10, look_.message.x());
        // Equal margins left and right and 20 pixels below: with a panel of 385 by 385, left 20
        // and top 80, the list is 345 wide and 285 high.
        choices_->setGeometry(left, top, std::max(50, width() - 2 * left), std::max(40, height() - top - 20));
        QPalette p = choices_->palette();
        const QString create = QStringLiteral("CreateDialog");
        p.setColor(QPalette::Base,
                   colorFromBgr(s.color.readColor(create, QStringLiteral("Colorfon"), 0xFFFFFF)));
        p.setColor(QPalette::Text,
                   colorFromBgr(s.color.readColor(create, QStringLiteral("Colortext"), 0x202020)));
        choices_->setPalette(p);
        choices_->addItems(setup.choices);
        choices_->setCurrentRow(0);
        choices_->show();
    } else {
        choices_->hide();
    }
    if (setup.kind == DialogKind::Input) {
        // The field stands two lines under the start of the prompt, across the panel.
        const QPoint at = messageOrigin();
        const int line = fontMetrics().height();
        // With a line height of 16 and the prompt at y 45, the field starts at 77 and is 24 high.
        input_->setGeometry(at.x(), at.y() + 2 * line, std::max(60, width() - at.x() - 20), line + 8);
        input_->setText(setup.input);
        input_->selectAll();
        input_->show();
    } else {
        input_->hide();
    }
    // The shared state is set before the panel shows; syncWithView() would take a false
    // overlayPanel as a sign that the dialog was put away.
    app_.state().overlay = setup.word;
    app_.view().overlayPanel = true;
    up_ = true;
    show();
    raiseAbove();
    focusTarget()->setFocus();
    update();
}

void OverlayPanel::raiseAbove() {
    if (!up_) return;
    if (!setup_.modeless) {
        if (parentWidget()) cover_->setGeometry(parentWidget()->rect());
        cover_->show();
        // The cover goes up first and the panel after it, otherwise the cover would take the
        // dialog's own presses. A modeless dialog has no cover, so the window beneath stays
        // usable.
        cover_->raise();
    } else {
        cover_->hide();
    }
    raise();
}

void OverlayPanel::recentre() {
    if (!parentWidget()) return;
    QSize area = parentWidget()->size();
    // The drag offset is added to the centre each time, so a moved dialog keeps its distance when
    // the window is resized. openDialog resets it.
    move(centredIn(area, size()).topLeft() + shift_);
}

void OverlayPanel::shiftBy(QPoint delta) {
    shift_ += delta;
    recentre();
}

void OverlayPanel::drawSurface() {
    // Rendered once per opening; hover and focus changes repaint over this image without drawing
    // the frame or grabbing the window again.
    surface_ = QImage(size(), QImage::Format_RGB32);
    QPainter p(&surface_);
    // Plain button dialogs get their buttons and captions here, which is why paintEvent stops
    // before its button loop for them.
    if (plain_ && setup_.kind == DialogKind::Buttons) {
        plaindialog::paint(p, size(), captionsOf(setup_));
        return;
    }
    if (plain_) {
        p.fillRect(surface_.rect(), colorFromBgr(plaindialog::kBackground));
        p.fillRect(QRect(0, 0, width(), plaindialog::kTopBandHeight), colorFromBgr(plaindialog::kTopBand));
        return;
    }
    paintDialogFrame(p, size(), skin(), look_.background);
    if (!look_.translucent || !parentWidget() || setup_.kind == DialogKind::About) return;
    // The window's own rendering under the strip, one pixel inside the panel: a
    // grab of the screen is not allowed everywhere (Wayland), the window's is.
    const QRect strip(pos() + QPoint(1, 1), QSize(width(), look_.stripHeight));
    const QImage under = parentWidget()->grab(strip).toImage();
    // The painted frame is copied out first, as the blend mixes it with the window's picture and
    // is written back to the same place.
    const QImage frame = surface_.copy(0, 1, width(), look_.stripHeight);
    p.drawImage(0, 1, blendTitleStrip(frame, under, look_.blendPercent));
    if (!setup_.title.isEmpty()) {
        p.setPen(look_.titleText);
        // Centres the title in the strip by its baseline: a strip of 24 with a font 16 high and an
        // ascent of 12 gives 1 + 4 + 12 = 17.
        const int y = 1 + (look_.stripHeight - p.fontMetrics().height()) / 2 + p.fontMetrics().ascent();
        p.drawText(10, y, setup_.title);
    }
}

void OverlayPanel::askText(const DialogSetup& setup, std::function<void(const QString&)> answered) {
    openDialog(setup);
    // Stored after openDialog, which clears answered_ so that an earlier dialog's callback cannot
    // get this one's text.
    answered_ = std::move(answered);
}

QWidget* OverlayPanel::focusTarget() {
    if (setup_.kind == DialogKind::Choices) return choices_;
    if (setup_.kind == DialogKind::Input) return input_;
    return this;
}

// Shared by sizing, the input field and painting, so they agree on where the text starts. With a
// sign 32 pixels wide the text begins at x 62 or further right.
QPoint OverlayPanel::messageOrigin() const {
    if (plain_) return QPoint(20, 45);
    QPoint at = look_.message;
    // The warning sign stands at (20, 45): a message placed for a dialog without it
    // starts to the sign's right instead of under it.
    if (setup_.warning && !skin().warning.isNull())
        at.setX(std::max(at.x(), kWarningAt.x() + skin().warning.width() + 10));
    return at;
}

int OverlayPanel::buttonCount() const {
    // The other kinds count zero buttons, so buttonAt() finds none and their presses go to the
    // content.
    return setup_.kind == DialogKind::Buttons || setup_.kind == DialogKind::Input ? setup_.buttons : 0;
}

QRect OverlayPanel::buttonRect(int index) const {
    if (plain_ && setup_.kind == DialogKind::Buttons) return plaindialog::button(index, size());
    switch (index) {
        case 0:
            return places_.first;
        case 1:
            return places_.second;
        case 2:
            return places_.third;
        default:
            return {};
    }
}

ButtonState OverlayPanel::buttonState(int index) const {
    if (pressed_ == index) return ButtonState::Pressed;
    // The keyboard focus is highlighted only while the mouse is over no button, so two buttons are
    // not lit at once.
    if (hovered_ == index || (hovered_ < 0 && focus_ == index)) return ButtonState::Active;
    return ButtonState::Normal;
}

int OverlayPanel::buttonAt(QPoint pos) const {
    for (int i = 0; i < buttonCount(); ++i) {
        if (buttonRect(i).contains(pos)) return i;
    }
    return -1;
}

void OverlayPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_);
    if (content_) {
        content_->paint(p, size());
    }
    if (setup_.kind == DialogKind::Buttons || setup_.kind == DialogKind::Choices ||
        setup_.kind == DialogKind::Input) {
        const QColor text = plain_ ? colorFromBgr(plaindialog::kMessageText) : look_.text;
        p.setPen(text);
        const QPoint at = messageOrigin();
        const int lineHeight = p.fontMetrics().height();
        if (plain_ && !setup_.headline.isEmpty()) {
            // The plain panel has no room above its message: the headline is its title.
            p.setPen(Qt::white);
            p.drawText(QRect(10, 0, width() - 20, plaindialog::kTopBandHeight),
                       Qt::AlignVCenter | Qt::AlignLeft, setup_.headline);
            p.setPen(text);
        } else if (!setup_.headline.isEmpty()) {
            p.drawText(QPoint(at.x(), at.y() - 5 - lineHeight + p.fontMetrics().ascent()), setup_.headline);
        }
        const QRect messageBox(
            at, QSize(std::max(10, width() - at.x() - 20), std::max(lineHeight, height() - at.y())));
        p.drawText(messageBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, setup_.message);
        if (setup_.warning && !plain_ && !skin().warning.isNull()) p.drawImage(kWarningAt, skin().warning);
    }
    if (plain_ && setup_.kind == DialogKind::Buttons) return;  // the rectangles are on the surface
    const std::array<const ButtonPictures*, 3> pictures = {&skin().yes, &skin().no, &skin().cancel};
    for (int i = 0; i < buttonCount(); ++i) {
        // A lone button uses the OK picture instead of the first entry of the array, which is Yes.
        const ButtonPictures& pics = setup_.buttons == 1 ? skin().ok : *pictures.at(std::size_t(i));
        paintPictureButton(p, pics, buttonRect(i), buttonState(i), captionsOf(setup_).value(i), look_);
    }
}

void OverlayPanel::setFocusButton(int index) {
    focus_ = index;
    update();
}

void OverlayPanel::choose(int index) {
    if (index < 0) return;
    if (setup_.kind == DialogKind::Input) {
        acceptInput();
        return;
    }
    // A dialog that closes itself emits only closed, neither buttonChosen nor dismissed.
    if (setup_.closesItself) {
        closeOverlay();
        return;
    }
    emit buttonChosen(index);
}

bool OverlayPanel::handleKey(int key) {
    if (!up_) return false;
    // The content is asked first, so a field it placed on the panel can keep Esc from closing the
    // dialog.
    if (content_ && content_->key(key)) return true;
    if (setup_.kind != DialogKind::Buttons) {
        if (key == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (setup_.kind == DialogKind::Input && enter) {
            acceptInput();
            return true;
        }
        if (setup_.kind == DialogKind::Choices && enter && choices_->currentItem()) {
            emit choiceChosen(choices_->currentRow(), choices_->currentItem()->text());
            return true;
        }
        return false;
    }
    const DialogKeyAnswer answer = answerDialogKey(setup_, focus_, key);
    switch (answer.action) {
        case DialogKeyAnswer::Move:
            setFocusButton(answer.button);
            return true;
        case DialogKeyAnswer::Press:
        case DialogKeyAnswer::Dismiss:  // Esc presses the last button ("Cansel" or "No")
            // Esc on a question is an answer like a click: it goes through choose(), and dismiss()
            // is not called.
            choose(answer.button);
            return true;
        case DialogKeyAnswer::None:
            return false;
    }
    return false;
}

void OverlayPanel::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key())) QWidget::keyPressEvent(event);
}

void OverlayPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton) return;
    // A press only records the button; the choice is made on release. The content is asked only
    // when no button was hit.
    pressed_ = buttonAt(pos);
    if (pressed_ < 0 && content_ && content_->press(pos) == OverlayContent::Close) {
        dismiss();
        return;
    }
    update();
}

void OverlayPanel::mouseReleaseEvent(QMouseEvent* event) {
    const int was = pressed_;
    pressed_ = -1;
    update();
    if (was < 0 && content_ && content_->release(event->position().toPoint()) == OverlayContent::Close) {
        dismiss();
        return;
    }
    // Dragging off the button before letting go cancels the press.
    if (was < 0 || buttonAt(event->position().toPoint()) != was) return;
    choose(was);
}

void OverlayPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int over = buttonAt(pos);
    // Repaints only when the button under the mouse changes, while the content hears about every
    // move.
    if (over != hovered_) {
        hovered_ = over;
        update();
    }
    if (content_) content_->hover(pos);
}

void OverlayPanel::leaveEvent(QEvent*) {
    hovered_ = -1;
    update();
}

void OverlayPanel::acceptInput() {
    const QString text = input_->text();
    // Closed first: the answer may open the next dialog.
    auto answered = std::move(answered_);
    // The callback was moved out beforehand because closeOverlay() clears answered_, and the text
    // was copied because a following dialog may refill the field.
    closeOverlay();
    emit textEntered(text);
    if (answered) answered(text);
}

void OverlayPanel::syncWithView() {
    // Acts only when the panel still counts as up but the view state says otherwise.
    if (!up_ || app_.view().overlayPanel) return;
    // An open or a mode switch put the panel away: the dialog is left unanswered.
    closeOverlay();
    emit dismissed();
}

void OverlayPanel::dismiss() {
    closeOverlay();
    emit dismissed();
}

void OverlayPanel::closeOverlay() {
    if (!up_) return;
    // Cleared first, so a nested call from the content or a signal handler returns at once.
    up_ = false;
    if (content_) content_->closing();
    content_ = nullptr;
    hide();
    cover_->hide();
    if (choices_) {
        choices_->hide();
        choices_->clear();
        input_->hide();
    }
    answered_ = nullptr;
    // The word is removed only if it is still this dialog's; one set by something else in the
    // meantime stays.
    if (app_.state().overlay == setup_.word) app_.state().overlay.clear();
    app_.view().overlayPanel = false;
    // Saved before setup_ is reset, since handlers of closed and dismissed can learn only from
    // closedDialog() which dialog it was.
    closed_ = setup_;
    setup_ = DialogSetup();
    app_.refresh();
    emit closed();
}

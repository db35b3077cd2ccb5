/*
 * Draws two kinds of button strip and turns mouse input into actions. ToolbarStrip takes its words
 * from the shared command menus at each paint and press, finds their faces with tileFor, and runs
 * the commands that pressAction names through the registry; menus are only requested by signal.
 * PictureStrip knows nothing of commands: it hit-tests fixed rectangles and reports button indexes
 * to whoever is connected. In both, hovered_ is the button under the pointer, or -1, and picks the
 * picture to draw.
 */
#include "commands/view/ToolbarStrips.h"

#include "app/Appearance.h"
#include "core/Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace toolbars;

ToolbarStrip::ToolbarStrip(CommandMenus& menus, CommandRegistry& commands, QWidget* window)
    : QWidget(window), menus_(menus), commands_(commands) {
    setObjectName(QStringLiteral("ToolBar"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kStrip);
}

void ToolbarStrip::loadSheet(const QString& skinDir) {
    // The file name is appended directly, so skinDir must end with a separator. A null sheet makes
    // paintEvent draw boxes with letters.
    sheet_ = skinDir.isEmpty() ? QImage() : readPicture(skinDir + QStringLiteral("toolbar.bmp"));
    update();
}

int ToolbarStrip::buttonCount() const {
    // Words beyond the strip's width are not counted, so painting, hovering and pressing all stop
    // at the same last button.
    return std::min(menus_.toolbar().count(), kStrip.width() / kPitch);
}

QRect ToolbarStrip::buttonRect(int k) const {
    return QRect(kPitch * k, 0, kPitch, kStrip.height());
}

void ToolbarStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colorFromBgr(kBackground));
    const vorn::CommandTable& table = menus_.toolbar();
    for (int k = 0; k < buttonCount(); ++k) {
        const std::optional<Tile> tile = tileFor(table.word(k));
        if (!tile) continue;  // a word with no face leaves its place empty
        const QPoint from = k == hovered_ ? tile->hover : tile->normal;
        const QPoint to(kPitch * k, 0);
        if (!sheet_.isNull()) {
            p.drawImage(to, sheet_, QRect(from, kTile));
        } else {
            // No sheet in the skin: the button's word in a box, so it can still be used.
            p.setPen(k == hovered_ ? QColor(0x40, 0x70, 0xB0) : QColor(0x90, 0x90, 0xA0));
            p.setBrush(k == hovered_ ? QColor(0xE4, 0xEE, 0xFA) : QColor(0xF8, 0xF8, 0xF8));
            p.drawRect(QRect(to + QPoint(1, 1), kTile - QSize(3, 3)));
            QFont f = font();
            f.setPixelSize(9);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(to, kTile), Qt::AlignCenter, table.word(k).left(2));
        }
    }
}

void ToolbarStrip::mouseMoveEvent(QMouseEvent* event) {
    const int k = buttonAt(event->position().toPoint(), buttonCount());
    if (k == hovered_) return;
    // Repaints the button left and the one entered; either can be -1, which has no rectangle.
    for (int i : {hovered_, k}) {
        if (i >= 0) update(buttonRect(i));
    }
    hovered_ = k;
    const QString word = k >= 0 ? menus_.toolbar().word(k) : QString();
    // Beside the buttons the word is empty, which takes the tooltip away.
    setToolTip(word);
}

void ToolbarStrip::leaveEvent(QEvent*) {
    if (hovered_ >= 0) update(buttonRect(hovered_));
    hovered_ = -1;
}

void ToolbarStrip::mousePressEvent(QMouseEvent* event) {
    update();
    // With Ctrl held the toolbar moves the window.
    if (event->modifiers() & Qt::ControlModifier) {
        // The strip is a child widget, so the native window is asked of its top-level widget; it
        // is null until that has been created.
        if (QWindow* w = window()->windowHandle()) w->startSystemMove();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int k = buttonAt(pos, buttonCount());
    const bool right = event->button() == Qt::RightButton;
    if (k < 0) {
        // The menu hangs from the strip's lower edge at the pointer's x. The strip is a direct
        // child of the window, so mapToParent gives window coordinates.
        if (right) emit mainMenuRequested(mapToParent(QPoint(pos.x(), height())));
        return;
    }
    AppContext& app = menus_.app();
    const QString word = menus_.toolbar().word(k);
    if (!tileFor(word)) {
        // A word the toolbar does not know is data, never a command: a blank button says so.
        menus_.refuseWord(word, QStringLiteral("toolbar.vorn"));
        return;
    }
    // The whole action is settled from the state at the press, before its first command can change
    // that state.
    const ButtonAction action = pressAction(word, right, app.state(), app.status());
    // The commands run in order, and the first one not registered ends the press: neither the
    // later commands nor the editor or menu below follow.
    for (const QString& id : action.commands) {
        if (!commands_.has(id)) {
            // A button for a part this build does not have (printing) says so, as the menus do.
            menus_.sayUnavailable(word);
            return;
        }
        commands_.run(id);
    }
    if (action.iniEditor) {
        app.report(menus_.showIniEditor());
    }
    if (action.menu != ButtonAction::NoMenu) {
        const vorn::MenuFile file = action.menu == ButtonAction::TextEditorMenu ? vorn::MenuFile::TextEditor
                                                                                : vorn::MenuFile::MosaEditor;
        // Opens at the button's left edge, not at the pointer: button 2 gives x = 2 * kPitch.
        emit menuRequested(file, mapToParent(QPoint(kPitch * k, height())));
    }
}

PictureStrip::PictureStrip(QList<Button> buttons, bool onPress, QWidget* window)
    : QWidget(window), buttons_(std::move(buttons)), onPress_(onPress) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void PictureStrip::setSkin(const QString& skinDir, const QColor& background) {
    skinDir_ = skinDir;
    background_ = background;
    // Pictures already read are dropped and read again from the new folder at the next paint.
    loaded_ = false;
}

void PictureStrip::loadPictures() {
    if (loaded_) return;
    // Set before reading, so a skin that lacks pictures is not searched again at each repaint.
    loaded_ = true;
    normal_.clear();
    hover_.clear();
    for (const Button& b : buttons_) {
        // A picture that cannot be had is still appended, as a null image, so both lists keep the
        // indexes of buttons_.
        normal_ << (skinDir_.isEmpty() ? QImage() : readPicture(skinDir_ + b.picture));
        hover_ << (skinDir_.isEmpty() ? QImage() : readPicture(skinDir_ + b.hoverPicture));
    }
}

int PictureStrip::buttonAt(QPoint pos) const {
    // Where places overlap, the earlier button wins.
    for (int i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].place.contains(pos)) return i;
    }
    return -1;
}

void PictureStrip::paintEvent(QPaintEvent*) {
    loadPictures();
    QPainter p(this);
    p.fillRect(rect(), background_);
    for (int i = 0; i < buttons_.size(); ++i) {
        const QImage& picture = i == hovered_ ? hover_.value(i) : normal_.value(i);
        const QRect place = buttons_[i].place;
        if (!picture.isNull()) {
            p.drawImage(place.topLeft(), picture);
        } else {
            p.setPen(i == hovered_ ? QColor(0x40, 0x70, 0xB0) : QColor(0x90, 0x90, 0xA0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(place.adjusted(1, 1, -2, -2));
        }
    }
}

void PictureStrip::mouseMoveEvent(QMouseEvent* event) {
    const int i = buttonAt(event->position().toPoint());
    if (i == hovered_) return;
    hovered_ = i;
    update();
    // Emitted last and only on a change, so a slot that asks hovered() already gets the new
    // button.
    emit hoveredChanged(i);
}

void PictureStrip::leaveEvent(QEvent*) {
    // If the pointer was beside the buttons, -1 has already been reported and is not sent twice.
    if (hovered_ < 0) return;
    hovered_ = -1;
    update();
    emit hoveredChanged(-1);
}

void PictureStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A press beside the buttons is reported too, with button -1, so receivers must check the
    // index.
    if (onPress_) emit pressed(buttonAt(pos), event->button(), pos);
}

void PictureStrip::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The strip holds the mouse from press to release, so the button reported is the one under the
    // pointer at the release; letting go outside the strip gives -1.
    if (!onPress_) emit pressed(buttonAt(pos), event->button(), pos);
}

/*
 * Fills the overlay panel with a find-and-replace dialog that draws and hit-tests its own buttons
 * and lays real Qt fields over the drawing. open() readies pictures and colours, opens the panel
 * with this object as its content, then has placeFields() work out layout_, from which painting
 * and pointer handling both take their places. Button presses and Enter leave as signals; no
 * searching is done here. The event filter notes in lastFocus_ which part had the keyboard, so
 * that press() can hand it back, and closing() hides the parts and clears the pointer state.
 */
#include "textmode/view/FindReplacePanel.h"

#include "app/Appearance.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {
const QString kWhat = QStringLiteral("What :");
const QString kWherein = QStringLiteral("Wherein :");
const QString kInSelection = QStringLiteral("In selection");
}  // namespace

FindReplacePanel::FindReplacePanel(AppContext& app, OverlayPanel& overlay)
    : QObject(&overlay), app_(app), overlay_(overlay) {
    auto makeField = [this](const char* name) {
        auto* field = new QLineEdit(&overlay_);
        field->setObjectName(QLatin1String(name));
        // The line round the field is drawn by paint() instead.
        field->setFrame(false);
        field->hide();
        field->installEventFilter(this);
        return field;
    };
    search_ = makeField("FindWhat");
    replacement_ = makeField("FindWherein");
    // Set before any focus event can come, since press() uses the pointer without a check for
    // null.
    lastFocus_ = search_;
    inSelection_ = new QCheckBox(kInSelection, &overlay_);
    inSelection_->setObjectName(QStringLiteral("FindInSelection"));
    inSelection_->hide();
    inSelection_->installEventFilter(this);
}

bool FindReplacePanel::eventFilter(QObject* watched, QEvent* event) {
    // The cast holds because the filter sits on the two fields and the check box, all widgets.
    if (event->type() == QEvent::FocusIn) lastFocus_ = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries KeypadModifier; left in, it would fail the test for a plain
    // Enter below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter finds, from whichever part of the dialog: it never reaches the
            // text, where it would put a line break in place of the match.
            if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) break;
            if (!search_->text().isEmpty()) emit findPressed(search_->text(), mods == Qt::ShiftModifier);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Round the dialog's own parts: the focus chain would lead on to the text.
            if (mods & (Qt::ControlModifier | Qt::AltModifier)) break;
            QWidget* const order[] = {search_, replacement_, inSelection_};
            const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
            int at = 0;
            while (at < 3 && order[at] != watched) ++at;
            // Steps through the ring of three, where going back one is going on two: Tab on the
            // check box gives (2 + 1) % 3 = 0, the search field, and Shift+Tab on the search field
            // gives (0 + 2) % 3 = 2, the check box.
            order[((at % 3) + (back ? 2 : 1)) % 3]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool FindReplacePanel::isOpen() const {
    // The panel is shared with other dialogs, so being up is not enough: the word tells whose
    // dialog it shows.
    return overlay_.isUp() && overlay_.dialog().word == kWord;
}

void FindReplacePanel::open() {
    const Settings& s = app_.settings();
    const QString skinDir = app_.state().skinDir;
    if (!picturesLoaded_) {
        // Read once, at the first opening.
        find_ = loadButtonPictures(skinDir, QStringLiteral("b_find"));
        replace_ = loadButtonPictures(skinDir, QStringLiteral("b_replace"));
        replaceAll_ = loadButtonPictures(skinDir, QStringLiteral("b_replacea"));
        picturesLoaded_ = true;
    }
    // Readable colours when the skin names none: its own defaults are light grey
    // on the light dialog.
    labelColor_ =
        colorFromBgr(s.color.readColor(QStringLiteral("Form"), QStringLiteral("ColortextNP"), 0x404040));
    // Unlike the pictures, the colours are read again at each opening.
    fill_ = colorFromBgr(s.color.readColor(QStringLiteral("CreateDialog"), QStringLiteral("Fon"), 14211288));
    QPalette fields = search_->palette();
    const QString dialog = QStringLiteral("OpenDialog");
    fields.setColor(QPalette::Base,
                    colorFromBgr(s.color.readColor(dialog, QStringLiteral("Colorfon"), 0xFFFFFF)));
    fields.setColor(QPalette::Text,
                    colorFromBgr(s.color.readColor(dialog, QStringLiteral("TextColor"), 0x202020)));
    search_->setPalette(fields);
    replacement_->setPalette(fields);
    QPalette choice = inSelection_->palette();
    choice.setColor(QPalette::WindowText, labelColor_);
    inSelection_->setPalette(choice);

    DialogSetup setup;
    setup.kind = DialogKind::Info;
    setup.word = kWord;
    setup.buttons = 0;
    setup.modeless = true;
    const QWidget* window = overlay_.parentWidget();
    // The size follows the window the panel lies in; 900 by 600 stands in when the panel has no
    // parent.
    setup.panelSize = finddialog::panelSize(window ? window->size() : QSize(900, 600));
    hovered_ = pressed_ = None;
    dragging_ = false;
    overlay_.openDialog(setup, this);
    // Comes after openDialog(), because the layout is worked out from the panel's size and skin,
    // and before the focus is set, because it shows the fields.
    placeFields();
    search_->setFocus();
    search_->selectAll();
    // Set by hand as well: no FocusIn comes when the search field already has the focus or the
    // window is not active.
    lastFocus_ = search_;
}

void FindReplacePanel::placeFields() {
    const Settings& s = app_.settings();
    const QString message = QStringLiteral("Message");
    const int textTop = s.coord.readInteger(message, QStringLiteral("TextTop"), 1);
    const int left = s.coord.readInteger(message, QStringLiteral("ButtonLeft"), 1);
    const int textHeight = QFontMetrics(overlay_.font()).height();
    const QSize cancel = buttonSize(overlay_.skin().cancel);
    // Button sizes come from the pictures, so these must be loaded before this runs. Nothing else
    // here sets layout_; a change of the panel's size needs another call.
    layout_ = finddialog::layout(overlay_.size(), textTop, left, textHeight, buttonSize(find_),
                                 buttonSize(replace_), buttonSize(replaceAll_), cancel);
    search_->setGeometry(layout_.searchField);
    replacement_->setGeometry(layout_.replacementField);
    // The layout gives the check box only a corner; its size is what its caption needs.
    inSelection_->setGeometry(QRect(layout_.inSelection, inSelection_->sizeHint()));
    search_->show();
    replacement_->show();
    inSelection_->show();
}

const ButtonPictures& FindReplacePanel::pictures(Button button) const {
    switch (button) {
        case Find:
            return find_;
        case Replace:
            return replace_;
        case ReplaceAll:
            return replaceAll_;
        // Cancel's pictures belong to the panel's skin and are not loaded by open().
        default:
            return overlay_.skin().cancel;
    }
}

QRect FindReplacePanel::buttonRect(Button button) const {
    switch (button) {
        case Find:
            return layout_.find;
        case Replace:
            return layout_.replace;
        case ReplaceAll:
            return layout_.replaceAll;
        case Cancel:
            return layout_.cancel;
        case None:
            break;
    }
    // An empty rectangle contains no point, so None can never be hit.
    return {};
}

ButtonState FindReplacePanel::buttonState(Button button) const {
    // Only Cancel, which acts on its release, shows that it is held down.
    if (button == Cancel && pressed_ == Cancel) return ButtonState::Pressed;
    // A held Cancel has already returned Pressed above, even with the pointer moved off it. The
    // other buttons show only whether the pointer is on them.
    return hovered_ == button ? ButtonState::Active : ButtonState::Normal;
}

FindReplacePanel::Button FindReplacePanel::buttonAt(QPoint pos) const {
    for (Button b : {Find, Replace, ReplaceAll, Cancel}) {
        if (buttonRect(b).contains(pos)) return b;
    }
    return None;
}

void FindReplacePanel::paint(QPainter& p, QSize surface) {
    if (!overlay_.plain()) {
        // Inside the frame's edges the dialog has its own fill.
        const DialogSkin& skin = overlay_.skin();
        // The skin's edge pictures give the frame's thickness: with edges 4 wide left and right, a
        // surface 300 wide is filled for 292.
        const QRect inside(skin.left.width(), skin.top.height(),
                           surface.width() - skin.left.width() - skin.right.width(),
                           surface.height() - skin.top.height() - skin.bottom.height());
        p.fillRect(inside, fill_);
    }
    p.setPen(labelColor_);
    // drawText() wants the baseline, while the layout gives the top of each label.
    const int ascent = p.fontMetrics().ascent();
    p.drawText(layout_.whatLabel + QPoint(0, ascent), kWhat);
    p.drawText(layout_.whereinLabel + QPoint(0, ascent), kWherein);
    // A thin line round each field, in the text's colour, as the dialog's lists have.
    p.setBrush(Qt::NoBrush);
    p.setPen(overlay_.look().text);
    // A one-pixel pen draws the right and bottom lines just past the rectangle, so only the left
    // and top are moved out. A field covering x 10 to 109 gets its lines at 9 and 110, none of
    // them under the field.
    for (const QRect& r : {layout_.searchField, layout_.replacementField})
        p.drawRect(r.adjusted(-1, -1, 0, 0));
    // Indexed by the Button value: the order must stay that of the enum, and None has no entry.
    const char* const captions[] = {"Find", "Replace", "Replace all", "Cansel"};
    for (Button b : {Find, Replace, ReplaceAll, Cancel}) {
        paintPictureButton(p, pictures(b), buttonRect(b), buttonState(b), QLatin1String(captions[b]),
                           overlay_.look());
    }
}

OverlayContent::PressResult FindReplacePanel::press(QPoint pos) {
    // A press on the panel takes the keyboard to the panel itself, where typed
    // letters would go nowhere: it goes back to the field that had it.
    if (overlay_.hasFocus()) lastFocus_->setFocus(Qt::OtherFocusReason);
    const Button b = buttonAt(pos);
    const QString query = search_->text();
    const QString with = replacement_->text();
    switch (b) {
        case Find:
            if (!query.isEmpty()) emit findPressed(query, false);
            return Taken;
        case Replace:
            // Find is held back when the query is empty, but both replace signals go out even
            // then; their receiver has to expect an empty query.
            emit replacePressed(query, with);
            return Taken;
        case ReplaceAll:
            emit replaceAllPressed(query, with, inSelection_->isChecked());
            return Taken;
        case Cancel:
            pressed_ = Cancel;
            overlay_.update();
            return Taken;
        case None:
            break;
    }
    // Reached only when no button was hit, so a button inside the band still works as a button.
    // Elsewhere the press is left to the panel.
    if (pos.y() < finddialog::kDragBand) {
        dragging_ = true;
        dragFrom_ = pos;
        return Taken;
    }
    return Ignored;
}

OverlayContent::PressResult FindReplacePanel::release(QPoint pos) {
    dragging_ = false;
    // Read before pressed_ is cleared. Closing takes both a press and a release on Cancel, so
    // sliding off it before letting go calls the closing off.
    const bool cancel = pressed_ == Cancel && buttonAt(pos) == Cancel;
    pressed_ = None;
    overlay_.update();
    return cancel ? Close : Ignored;
}

void FindReplacePanel::hover(QPoint pos) {
    // Positions are the panel's own, so after each shift the held point reads dragFrom_ again:
    // held at x 50, a pointer at 53 moves the panel by 3, and the next event counts from its new
    // place. Adding up the steps would move it too far.
    if (dragging_) {
        // The panel follows the pointer: the point held stays under it.
        overlay_.shiftBy(pos - dragFrom_);
        return;
    }
    const Button b = buttonAt(pos);
    if (b == hovered_) return;
    hovered_ = b;
    overlay_.update();
}

void FindReplacePanel::closing() {
    // The fields go out of sight with their texts: the next opening shows them again.
    QWidget* focus = QApplication::focusWidget();
    // Asked before the fields are hidden, since hiding the one with the focus takes the focus from
    // it.
    const bool hadKeys = focus && overlay_.isAncestorOf(focus);
    search_->hide();
    replacement_->hide();
    inSelection_->hide();
    // Sent only if the keyboard was in the panel, so closing does not pull it from some other part
    // of the window.
    if (hadKeys) emit keyboardReleased();
    hovered_ = pressed_ = None;
    dragging_ = false;
}

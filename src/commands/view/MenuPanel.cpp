/*
 * Shows a command table as a popup inside the window and turns pointer, wheel and key input into a
 * single run of one entry. The state is the table, the entry in the top row (first_) and the
 * highlighted entry (hovered_, -1 for none); both numbers are table indexes, not rows on screen.
 * showMenu sets them and puts a filter on the whole application, so that keys and presses meant
 * for other widgets reach the panel while it is up. Running an entry goes through runEntry, which
 * closes the panel before the command starts.
 */
#include "commands/view/MenuPanel.h"

#include "app/Appearance.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {
// Red is the lowest byte: 16732240 is 0xFF5050, so blue 255, green 80, red 80.
constexpr quint32 kPen = 16732240;     // red 80, green 80, blue 255
constexpr quint32 kFill = 16445680;    // red 240, green 240, blue 250
constexpr quint32 kCaption = 9913157;  // red 69, green 67, blue 151
constexpr quint32 kHoverPen = 16774388;
constexpr quint32 kHoverFill = 16769762;
constexpr int kRow = 25;
constexpr int kWheelRows = 3;
}  // namespace

MenuPanel::MenuPanel(CommandMenus& menus, QWidget* window) : QWidget(window), menus_(menus) {
    setObjectName(QStringLiteral("MenuPanel"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

// A panel destroyed while it is up has not been through closeMenu, so the filter is taken off here
// as well.
MenuPanel::~MenuPanel() {
    qApp->removeEventFilter(this);
}

void MenuPanel::showMenu(vorn::CommandTable table, QPoint topLeft) {
    table_ = std::move(table);
    hovered_ = -1;
    first_ = 0;
    // The height is 25 for each row and 20 for the borders when it has to be cut down. For a long
    // menu in a window 400 high, (400 - 20) / 25 gives 15 rows and a panel 395 high; a window too
    // low for one row still gets a panel of 45.
    QSize size = CommandMenus::panelSize(table_.count());
    QPoint at = topLeft;
    if (QWidget* w = parentWidget()) {
        // No taller than the window, in whole rows: the rest is scrolled in.
        if (size.height() > w->height())
            size.setHeight(std::max(kRow + 20, (w->height() - 20) / kRow * kRow + 20));
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow; a panel wider than the window then starts at its left edge.
        at.setX(std::clamp(at.x(), 0, std::max(0, w->width() - size.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, w->height() - size.height())));
    }
    setGeometry(QRect(at, size));
    menus_.menuShown();
    show();
    raise();
    // Installing the filter again while a menu is already up only moves it to the front, so the
    // one removal in closeMenu is enough.
    qApp->installEventFilter(this);
    // Opened under the pointer: its entry is highlighted at once.
    const QPoint inside = mapFromGlobal(QCursor::pos());
    if (rect().contains(inside)) setHovered(entryAt(inside));
}

void MenuPanel::closeMenu() {
    // Several paths can ask for closing, such as a press elsewhere and the pointer leaving; this
    // check keeps menuClosed from being called for a panel that is not visible.
    if (!isVisible()) return;
    qApp->removeEventFilter(this);
    hide();
    hovered_ = -1;
    menus_.menuClosed();
}

void MenuPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(colorFromBgr(kPen));
    p.setBrush(colorFromBgr(kFill));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont captionFont = font();
    QFont keyFont = font();
    keyFont.setPointSize(7);
    const int last = std::min(table_.count(), first_ + rowsShown());
    for (int i = first_; i < last; ++i) {
        const QString caption = table_.caption(i);
        // A separator draws nothing but keeps its full row, so row and entry numbers stay in step.
        if (caption == u"Separator") continue;
        const int row = i - first_;
        const int y = kRow * row + 10;
        if (i == hovered_) {
            p.setPen(colorFromBgr(kHoverPen));
            p.setBrush(colorFromBgr(kHoverFill));
            p.drawRect(QRect(QPoint(21, kRow * row + 5), QPoint(width() - 2, kRow * row + 30))
                           .adjusted(0, 0, -1, -1));
        }
        // An entry whose command this build does not offer is shown, greyed.
        const bool available = menus_.available(table_.word(i));
        p.setFont(captionFont);
        p.setPen(available ? colorFromBgr(kCaption) : QColor(0xA0, 0xA0, 0xA8));
        p.drawText(QRect(30, y, 195, 18), Qt::AlignLeft | Qt::AlignTop, caption);
        const QString key = vorn::shortcutLabel(table_.word(i));
        if (!key.isEmpty()) {
            // On the caption's baseline, though smaller.
            p.setFont(keyFont);
            const int baseline = y + QFontMetrics(captionFont).ascent();
            p.drawText(QPoint(230, baseline),
                       QFontMetrics(keyFont).elidedText(key, Qt::ElideRight, std::max(0, width() - 232)));
        }
    }
    // Entries above or below the rows shown: a mark at the panel's edge says so.
    p.setPen(colorFromBgr(kPen));
    p.setBrush(colorFromBgr(kPen));
    const int mid = width() - 12;
    if (first_ > 0) p.drawPolygon(QPolygon({QPoint(mid - 4, 7), QPoint(mid + 4, 7), QPoint(mid, 3)}));
    if (last < table_.count()) {
        const int b = height() - 4;
        p.drawPolygon(QPolygon({QPoint(mid - 4, b - 4), QPoint(mid + 4, b - 4), QPoint(mid, b)}));
    }
}

// The reverse of the height set in showMenu: 395 gives (395 - 20) / 25 = 15. It reads the current
// geometry, so the panel must have its size before scrolling or hit testing.
int MenuPanel::rowsShown() const {
    return std::max(1, (height() - 20) / kRow);
}

// Turns a position into a table index: with first_ at 10, the third row is entry 12. Space below
// the last entry gives -1, but a separator is returned like any entry, so callers that act on it
// must check.
int MenuPanel::entryAt(QPoint p) const {
    const int row = CommandMenus::entryAt(p.y(), rowsShown());
    if (row < 0) return -1;
    const int entry = first_ + row;
    return entry < table_.count() ? entry : -1;
}

void MenuPanel::scrollTo(int first) {
    // The last page stays full: 40 entries in 15 rows let first_ reach 25 and no further.
    first = std::clamp(first, 0, std::max(0, table_.count() - rowsShown()));
    if (first == first_) return;
    first_ = first;
    update();
}

// The arrow keys walk the entries, past separators, and bring the one reached in.
void MenuPanel::step(int delta) {
    const int count = table_.count();
    if (count == 0) return;
    // With nothing highlighted the walk starts just outside the list, so the first Down tries
    // entry 0 and the first Up tries the last one.
    int entry = hovered_ < 0 ? (delta > 0 ? -1 : count) : hovered_;
    for (int tries = 0; tries < count; ++tries) {
        entry += delta;
        // The walk does not wrap. If only separators lie ahead, it leaves here with the old
        // highlight unchanged.
        if (entry < 0 || entry >= count) return;
        if (table_.caption(entry) != u"Separator") break;
    }
    hovered_ = entry;
    // Scrolls just far enough: with rows 0 to 14 shown, stepping to entry 15 makes first_ 1 and
    // puts 15 in the bottom row.
    if (entry < first_)
        scrollTo(entry);
    else if (entry >= first_ + rowsShown())
        scrollTo(entry - rowsShown() + 1);
    // scrollTo does nothing when the entry is already in view, so the moved highlight needs its
    // own repaint.
    update();
}

void MenuPanel::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    // Turning the wheel up gives positive notches and must lower first_: one notch at first_ 7
    // goes to 4.
    scrollTo(first_ - notches * kWheelRows);
    // The pointer has not moved, but another entry now lies under it.
    setHovered(entryAt(event->position().toPoint()));
    event->accept();
}

void MenuPanel::setHovered(int entry) {
    if (entry == hovered_) return;
    const int old = hovered_;
    hovered_ = entry;
    // Only the two rows change.
    for (int i : {old, entry}) {
        // The test skips -1 and an old entry that was scrolled off the top. For the top row the
        // strip covers y 4 to 31, which takes in the highlight box from 5 to 30.
        if (i >= first_) update(QRect(0, kRow * (i - first_) + 4, width(), 28));
    }
}

void MenuPanel::mouseMoveEvent(QMouseEvent* event) {
    setHovered(entryAt(event->position().toPoint()));
}

void MenuPanel::mousePressEvent(QMouseEvent* event) {
    runEntry(entryAt(event->position().toPoint()));
}

void MenuPanel::runEntry(int entry) {
    if (entry < 0 || table_.caption(entry) == u"Separator") return;
    const vorn::CommandTable table = table_;  // the command may open another menu
    closeMenu();
    menus_.RunMenuCommand(table, entry);
}

void MenuPanel::leaveEvent(QEvent*) {
    // Up into the strip it hangs from the menu stays, so that the pointer can go
    // over to another menu's name there.
    if (mapFromGlobal(QCursor::pos()).y() < 0) return;
    closeMenu();
}

bool MenuPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!isVisible()) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The application filter also sees the press on its way through the QWindow, which is no
        // QWidget; the cast skips it, or a press on the panel would close it before its entry
        // could run. The press is not swallowed, so it also reaches the widget it was meant for.
        if (w && w != this && !isAncestorOf(w)) closeMenu();
    } else if (event->type() == QEvent::KeyPress) {
        // Returning true keeps these keys from the widget with the focus; other keys pass on to it
        // while the menu stays up.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Escape:
                closeMenu();
                return true;
            case Qt::Key_Down:
                step(1);
                return true;
            case Qt::Key_Up:
                step(-1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                runEntry(hovered_);
                return true;
            default:
                break;
        }
    }
    return false;
}

#include "commands/view/MenuPanel.h"

#include "app/Appearance.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr quint32 kPen = 16732240;     // red 80, green 80, blue 255
constexpr quint32 kFill = 16445680;    // red 240, green 240, blue 250
constexpr quint32 kCaption = 9913157;  // red 69, green 67, blue 151
constexpr quint32 kHoverPen = 16774388;
constexpr quint32 kHoverFill = 16769762;
}  // namespace

MenuPanel::MenuPanel(CommandMenus& menus, QWidget* window) : QWidget(window), menus_(menus) {
    setObjectName(QStringLiteral("MenuPanel"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

MenuPanel::~MenuPanel() {
    qApp->removeEventFilter(this);
}

void MenuPanel::showMenu(vorn::CommandTable table, QPoint topLeft) {
    table_ = std::move(table);
    hovered_ = -1;
    const QSize size = CommandMenus::panelSize(table_.count());
    QPoint at = topLeft;
    if (QWidget* w = parentWidget()) {
        at.setX(std::clamp(at.x(), 0, std::max(0, w->width() - size.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, w->height() - size.height())));
    }
    setGeometry(QRect(at, size));
    menus_.menuShown();
    show();
    raise();
    qApp->installEventFilter(this);
    // Opened under the pointer: its entry is highlighted at once.
    const QPoint inside = mapFromGlobal(QCursor::pos());
    if (rect().contains(inside)) setHovered(CommandMenus::entryAt(inside.y(), table_.count()));
}

void MenuPanel::closeMenu() {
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
    for (int i = 0; i < table_.count(); ++i) {
        const QString caption = table_.caption(i);
        if (caption == u"Separator") continue;
        const int y = 25 * i + 10;
        if (i == hovered_) {
            p.setPen(colorFromBgr(kHoverPen));
            p.setBrush(colorFromBgr(kHoverFill));
            p.drawRect(
                QRect(QPoint(21, 25 * i + 5), QPoint(width() - 2, 25 * i + 30)).adjusted(0, 0, -1, -1));
        }
        // An entry whose command this build does not offer is shown, greyed.
        const bool available = menus_.available(table_.word(i));
        p.setFont(captionFont);
        p.setPen(available ? colorFromBgr(kCaption) : QColor(0xA0, 0xA0, 0xA8));
        p.drawText(QRect(30, y, 195, 18), Qt::AlignLeft | Qt::AlignTop, caption);
        const QString key = vorn::shortcutLabel(table_.word(i));
        if (!key.isEmpty()) {
            p.setFont(keyFont);
            p.drawText(QRect(230, y, width() - 232, 18), Qt::AlignLeft | Qt::AlignTop, key);
        }
    }
}

void MenuPanel::setHovered(int entry) {
    if (entry == hovered_) return;
    const int old = hovered_;
    hovered_ = entry;
    // Only the two rows change.
    for (int i : {old, entry}) {
        if (i >= 0) update(QRect(0, 25 * i + 4, width(), 28));
    }
}

void MenuPanel::mouseMoveEvent(QMouseEvent* event) {
    setHovered(CommandMenus::entryAt(event->position().toPoint().y(), table_.count()));
}

void MenuPanel::mousePressEvent(QMouseEvent* event) {
    const int entry = CommandMenus::entryAt(event->position().toPoint().y(), table_.count());
    if (entry < 0 || table_.caption(entry) == u"Separator") return;
    const vorn::CommandTable table = table_;  // the command may open another menu
    closeMenu();
    menus_.RunMenuCommand(table, entry);
}

void MenuPanel::leaveEvent(QEvent*) {
    closeMenu();
}

bool MenuPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!isVisible()) return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && !isAncestorOf(w)) closeMenu();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeMenu();
        return true;
    }
    return false;
}

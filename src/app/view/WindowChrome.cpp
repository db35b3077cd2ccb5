/*
 * Draws a skinned frame around the window and answers the mouse on it: title buttons, mode names,
 * layout flag, menu spots, moving and resizing. start decides whether the chrome is active, and
 * the mouse, move and resize handlers return at once when it is not. A press hands a move or
 * resize to the window system or, failing that, begins a drag by hand; the settle_ timer then
 * docks the window or stores its size. Painting and hit testing share buttons_, names_ and the
 * strip heights, so placeButtons has to run after a change of size or skin.
 */
#include "app/view/WindowChrome.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "app/Shell.h"
#include "app/view/Menus.h"
#include "panels/DialogFrame.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

const QString kWindow = QStringLiteral("Window");
// The "TransparencyValue" items, in the order of frame::kLevels.
const char* const kLevelCommands[] = {cmd::Transparency100, cmd::Transparency90, cmd::Transparency80,
                                      cmd::Transparency75,  cmd::Transparency50, cmd::Transparency25};

// Whether window opacity shows: a compositor must blend the window with what lies
// behind it. Wayland always composes; on X11 a compositor holds _NET_WM_CM_S<n>.
bool compositorRunning() {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"wayland") return true;
    // Platforms other than these two count as having no compositor.
    if (platform != u"xcb") return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const QByteArray name = "_NET_WM_CM_S0";
    // The 1 asks only for an atom that exists already. If no program has ever named it, the reply
    // holds XCB_ATOM_NONE, and then no compositor can own the selection.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    // The caller owns xcb replies, so the value is copied out before the reply is freed. The owner
    // reply below is handled the same way.
    free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    if (!owner) return false;
    const bool running = owner->owner != XCB_NONE;
    free(owner);
    return running;
}

// start measures the mode names with this font and paint draws them with it. Both must use the
// same one, or the names would no longer fit the places laid out for them.
QFont namesFont() {
    QFont f;
    f.setBold(true);
    f.setPointSize(8);
    return f;
}

}  // namespace

// The window is the QObject parent, so the chrome is deleted along with it. Until start has run,
// the window keeps its own frame.
WindowChrome::WindowChrome(Shell& shell, QWidget& window) : QObject(&window), shell_(shell), window_(window) {
    // The layout flag follows the language the system switches to.
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this, [this] {
        // In the line state the place is empty, and updating an empty rectangle repaints nothing.
        if (active_) window_.update(layoutFlagPlace());
    });
    // Each call of moved or resized during a system-run drag starts the wait afresh. Such a drag
    // need not end with a mouse release here, so its end is recognised by the calls ceasing.
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Each flag is cleared before its work is done: dockNow and writeSize may set the window's
        // geometry, and the moved or resized calls this brings would otherwise start the timer
        // again.
        if (userMoving_) {
            userMoving_ = false;
            showMoving(false);
            dockNow();
        }
        if (userResizing_) {
            userResizing_ = false;
            writeSize();
        }
    });
}

// Takes over the frame unless the plain layout is already applied or the state asks for it. menus_
// is stored before that test because setAlwaysOnTop, setAlpha and lineState use it without looking
// at active_.
void WindowChrome::start(Menus* menus) {
    menus_ = menus;
    const AppState& state = shell_.state();
    active_ = !shell_.view().plainLayoutApplied && state.plainLayout != words::kOn;
    if (!active_) return;
    const Settings& s = shell_.settings();
    skin_ = frame::loadFrameSkin(state.skinDir);
    // Pieces blended from an earlier skin must not be drawn with the new one.
    blended_.clear();
    background_ =
        colorFromBgr(s.color.readColor(QStringLiteral("Form"), QStringLiteral("Colorfon"), 0xBCBCBC));
    activeName_ =
        colorFromBgr(s.color.readColor(QStringLiteral("Form"), QStringLiteral("NameprogColor"), 14211288));
    otherName_ = colorFromBgr(16743548);
    // A skin without a status picture gets a strip of 23 pixels. The layout flag and the language
    // panel are both placed from this height.
    statusHeight_ = skin_.status.isNull() ? 23 : skin_.status.height();
    namesShown_ = s.options.readString(kWindow, QStringLiteral("Display modes on the title bar"),
                                       QStringLiteral("on")) != u"off";
    const QFontMetrics metrics(namesFont());
    names_ = frame::layModeNames([&](const QString& name) { return metrics.horizontalAdvance(name); });
    opacityWorks_ = compositorRunning();
    // Both options must agree. With neither key stored the defaults "on" and "win9xme" make this
    // true; "win2kxp", or a first value other than "on", turns the blended edges off.
    simulated_ =
        s.options.readString(kWindow, QStringLiteral("TransparencyOnOff"), QStringLiteral("on")) == u"on" &&
        s.options.readString(kWindow, QStringLiteral("TransparencyOS"), QStringLiteral("win9xme")) !=
            u"win2kxp";
    // The two numbers are added, so with neither key stored the limit is 50 + 0 = 50.
    blendLimit_ = s.options.readInteger(kWindow, QStringLiteral("TransparencyWin9xme"), 50) +
                  s.color.readInteger(QStringLiteral("Form"), QStringLiteral("TransWin9xmeZagCoef"), 0);
    // Changing a window flag hides a visible window and start does not show it again, so call
    // start before the window is first shown.
    window_.setWindowFlag(Qt::FramelessWindowHint, true);
    // Without tracking, moves arrive only while a button is held, and neither hover pictures nor
    // resize cursors would follow the pointer.
    window_.setMouseTracking(true);
    placeButtons();
    if (!opacityWorks_ && menus_) {
        // Without a compositor a level would change nothing on the screen.
        for (const char* id : kLevelCommands) {
            menus_->setEnabled(id, false);
            menus_->setToolTip(id, QStringLiteral("Transparency needs a compositing window manager"));
        }
        // Its stay-on-top half still works.
        menus_->setToolTip(cmd::AlwaysOnTopAndTransparency,
                           QStringLiteral("Without a compositing window manager only \"Always on top\" takes effect"));
    }
}

// The handlers capture this, so they must not be run once the chrome is gone. They do not test
// active_, so the commands work under the system's frame too.
void WindowChrome::registerCommands(CommandRegistry& commands) {
    for (int i = 0; i < 6; ++i) {
        // The alpha is copied into the handler because i no longer exists when the command runs.
        const int alpha = frame::kLevels[i].alpha;
        commands.add(kLevelCommands[i], [this, alpha] { setAlpha(alpha); });
    }
    commands.add(cmd::AlwaysOnTop, [this] { setAlwaysOnTop(!onTop_); });
    commands.add(cmd::AlwaysOnTopAndTransparency, [this] {
        // The new state is worked out once, since setAlwaysOnTop changes onTop_ before the alpha
        // is chosen. Switching on gives 192 and switching off gives 255, whatever level was set
        // before.
        const bool on = !onTop_;
        setAlwaysOnTop(on);
        setAlpha(on ? 192 : 255);
    });
    commands.add(cmd::MinimizeToTray, [this] { hideToTray(); });
    commands.add(cmd::MinimizeInLine, [this] { lineState(true); });
    commands.add(cmd::MaximizeInNormal, [this] { lineState(false); });
    commands.add(cmd::MainMenu, [this] { toggleMainMenu(); });
}

void WindowChrome::openMenu(const frame::TitleMenuSpot& spot) {
    if (!openTitleMenu) return;
    // This is set before the callback runs, so code reached from there already sees which menu is
    // meant. It is not reset when a menu closes, so it counts only while menuUp returns true.
    shownMenu_ = spot.menu;
    openTitleMenu(spot.menu, spot.at);
}

// F10 and the Menu key open the main menu under its mark, and close it again.
void WindowChrome::toggleMainMenu() {
    if (menuUp && menuUp() && shownMenu_ == TitleMenu::Main) {
        if (closeMenu) closeMenu();
        return;
    }
    // Without the chrome there is no title strip, so the menu opens at the window's top edge, at
    // (5, 0).
    openMenu({TitleMenu::Main, QPoint(5, active_ ? titleHeight_ : 0)});
}

// Three short bars at the strip's left end: where the main menu is.
void WindowChrome::paintMenuMark(QPainter& p) const {
    const QRect mark = frame::mainMenuMark(titleHeight_);
    constexpr int kBarWidth = 16, kBarHeight = 2, kBarGap = 4;
    // The bars take 3 * 2 + 2 * 4 = 14 pixels in height, so top lies 7 above the centre and the
    // bars start at top, top + 6 and top + 12.
    const int left = mark.center().x() - kBarWidth / 2 + 1;
    const int top = mark.center().y() - (3 * kBarHeight + 2 * kBarGap) / 2;
    // The mark stays lit while its own menu is open, even after the pointer has left it.
    const bool hovered = hover_ == Hover::MainMenu || (menuUp && menuUp() && shownMenu_ == TitleMenu::Main);
    if (hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        // The backing reaches 5 pixels beyond the bars on each side, which makes it 26 by 24.
        p.drawRoundedRect(QRect(left - 5, top - 5, kBarWidth + 10, 3 * kBarHeight + 2 * kBarGap + 10), 3, 3);
    }
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(left, top + i * (kBarHeight + kBarGap), kBarWidth, kBarHeight), activeName_);
}

// Works the button places out from the window's width, the skin and the stored tops for the normal
// or maximized state. It reads "Max" from the options, so a change of that key has to be written
// before this is called.
void WindowChrome::placeButtons() {
    const bool maximized =
        shell_.settings().options.readString(kWindow, QStringLiteral("Max"), QStringLiteral("off")) == u"on";
    buttons_ =
        frame::placeTitleButtons(window_.width(), skin_, frame::readButtonTops(shell_.settings(), maximized));
}

QRect WindowChrome::layoutFlagPlace() const {
    // The line state has no status strip: the flag would stand on the title buttons.
    if (lineState_) return {};
    // The English picture gives the size for both flags, and a skin without it yields an empty
    // place, so no flag is drawn or hovered. With a window 600 high, a strip of 23 and a flag of
    // 13, top is 600 - 23 + 10 / 2 = 582.
    const QImage& flag = skin_.english;
    const int top = window_.height() - statusHeight_ + (statusHeight_ - flag.height()) / 2;
    return QRect(window_.width() - kLayoutFlagFromRight, top, flag.width(), flag.height());
}

// The available geometry leaves out desktop panels, so a maximized window does not cover them. The
// fixed rectangle serves only when there is no screen at all.
QRect WindowChrome::screenRect() const {
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Later pictures cover earlier ones: background, sides, title strip and its ends, then the status
// strip and its ends. The coordinates are those of the whole window, which lets paint reuse this
// for single pieces through a shifted painter.
void WindowChrome::paintFrame(QPainter& f) const {
    const int w = window_.width(), h = window_.height();
    f.fillRect(QRect(0, 0, w, h), background_);
    tileDown(f, skin_.left, 0, h);
    tileDown(f, skin_.right, w - skin_.right.width(), h);
    tileAcross(f, skin_.title, 0, w);
    if (!skin_.titleLeft.isNull()) f.drawImage(0, 0, skin_.titleLeft);
    if (!skin_.titleRight.isNull()) f.drawImage(w - skin_.titleRight.width(), 0, skin_.titleRight);
    tileAcross(f, skin_.status, h - skin_.status.height(), w);
    if (!skin_.statusLeft.isNull()) f.drawImage(0, h - skin_.statusLeft.height(), skin_.statusLeft);
    if (!skin_.statusRight.isNull())
        f.drawImage(w - skin_.statusRight.width(), h - skin_.statusRight.height(), skin_.statusRight);
}

void WindowChrome::paint(QPainter& p) {
    // Straight onto the window: the painter keeps to the part being repainted.
    paintFrame(p);
    if (simulated_ && !behind_.isNull()) {
        // Only the edges are blended with what lies behind; they are made again only
        // when the size, the skin or the capture changes.
        if (blended_.empty()) {
            // An empty blended_ means the pieces are still to be made; start, resized and
            // captureBehind empty it to ask for that.
            for (const QRect& area : frame::blendedAreas(window_.size())) {
                if (area.isEmpty()) continue;
                QImage piece(area.size(), QImage::Format_RGB32);
                {
                    // The inner block ends this painter before blendPiece reads the image.
                    QPainter f(&piece);
                    // The shift puts the area's corner at the piece's origin: for an area at (0,
                    // 570), what paintFrame draws at y = 570 lands in row 0.
                    f.translate(-area.topLeft());
                    paintFrame(f);
                }
                blended_.push_back(
                    {area, frame::blendPiece(piece, area, window_.size(), behind_, blendLimit_)});
            }
        }
        for (const BlendedEdge& edge : blended_) p.drawImage(edge.place.topLeft(), edge.image);
    }
    p.drawImage(buttons_.close.topLeft(), hover_ == Hover::Close ? skin_.closeHover : skin_.close);
    p.drawImage(buttons_.maximize.topLeft(),
                hover_ == Hover::Maximize ? skin_.maximizeHover : skin_.maximize);
    p.drawImage(buttons_.minimize.topLeft(),
                hover_ == Hover::Minimize ? skin_.minimizeHover : skin_.minimize);
    // The pin is drawn only while the window is on top, and mousePress tests for it under the same
    // condition.
    if (onTop_ && !skin_.pin.isNull()) p.drawImage(frame::pinPlace(buttons_, skin_).topLeft(), skin_.pin);
    // There are just two flags: each layout word other than "ru" shows the English one.
    const bool russian = frame::layoutWord(QGuiApplication::inputMethod()->locale().name()) == u"ru";
    const bool overFlag = hover_ == Hover::Layout;
    if (const QRect flag = layoutFlagPlace(); !flag.isEmpty()) {
        p.drawImage(flag.topLeft(), russian ? (overFlag ? skin_.russianHover : skin_.russian)
                                            : (overFlag ? skin_.englishHover : skin_.english));
    }
    paintMenuMark(p);
    if (namesShown_) {
        p.setFont(namesFont());
        const AppState& state = shell_.state();
        // A name being pressed comes first, then the kind of document. Ini and Explorer therefore
        // show as current only while runTitle holds pressedMode_.
        const frame::Mode current = pressedMode_                    ? *pressedMode_
                                    : state.docKind == words::kMosa ? frame::Mode::Table
                                    : state.docKind == words::kHex  ? frame::Mode::Hex
                                                                    : frame::Mode::Text;
        for (const frame::ModeName& n : names_) {
            p.setPen(n.mode == current ? activeName_ : otherName_);
            p.drawText(QRect(n.x, 0, n.width + 2, titleHeight_), Qt::AlignLeft | Qt::AlignVCenter, n.name);
        }
    }
}

namespace {

// The small panel over the status strip while the pointer is on the layout flag.
class LanguagePanel : public QWidget {
public:
    using QWidget::QWidget;
    // showLanguagePanel fills these in before the panel is shown; the two texts are renewed each
    // time, the background only once.
    QString language, codePage;
    QColor background;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), background);
        QFont f = font();
        f.setPointSize(8);
        p.setFont(f);
        // drawText takes the baseline, so adding the ascent turns 7 and 22 into the tops of the
        // two lines.
        const int ascent = QFontMetrics(f).ascent();
        p.setPen(Qt::red);
        p.drawText(10, 7 + ascent, QStringLiteral("Language :"));
        p.drawText(10, 22 + ascent, QStringLiteral("Codepage :"));
        p.setPen(Qt::black);
        p.drawText(80, 7 + ascent, language);
        p.drawText(80, 22 + ascent, codePage);
    }
};

}  // namespace

// state.overlay is a slot shared with the dialogs. The panel takes it only when it is empty and
// clears it only when it still reads "sellang", so it never wipes out a dialog's entry.
void WindowChrome::showLanguagePanel(bool show) {
    AppState& state = shell_.state();
    if (!show) {
        if (languagePanel_) languagePanel_->hide();
        if (state.overlay == u"sellang") state.overlay.clear();
        return;
    }
    if (!state.overlay.isEmpty()) return;  // a dialog is up: it keeps the place
    // The panel is made at the first hover and then reused; the cast holds because the object
    // assigned below is a LanguagePanel. The window owns it as its parent.
    auto* panel = static_cast<LanguagePanel*>(languagePanel_);
    if (!panel) {
        panel = new LanguagePanel(&window_);
        panel->setObjectName(QStringLiteral("LanguagePanel"));
        panel->background = colorFromBgr(
            shell_.settings().color.readColor(QStringLiteral("Message"), QStringLiteral("Fon"), 14211288));
        languagePanel_ = panel;
    }
    panel->language = frame::languageName(frame::layoutWord(QGuiApplication::inputMethod()->locale().name()));
    panel->codePage = frame::codePageDescription(currentCodePage ? currentCodePage() : QString());
    const int height = 42;
    // The panel sits on top of the status strip, 10 pixels from the right edge. In a window of
    // 1000 by 600 with a strip of 23 it goes to x = 1000 - 440 - 10 = 550 and y = 600 - 23 - 42 =
    // 535. Below a width of 450, x stays at 0.
    panel->setGeometry(std::max(0, window_.width() - 440 - 10), window_.height() - statusHeight_ - height,
                       440, height);
    panel->show();
    panel->raise();
    state.overlay = QStringLiteral("sellang");
}

void WindowChrome::setHover(Hover hover) {
    // mouseMove calls this for each move, so an unchanged hover must end here; otherwise the help
    // text would be set and the window repainted every time.
    if (hover == hover_) return;
    const Hover was = hover_;
    hover_ = hover;
    // This also runs with false for the other hovers, which is what hides the panel when the
    // pointer leaves the flag.
    showLanguagePanel(hover == Hover::Layout);
    switch (hover) {
        case Hover::Close:
            shell_.setStatusText(QStringLiteral("Help: Close Quillbox"));
            break;
        case Hover::Maximize:
            shell_.setStatusText(QStringLiteral("Help: Maximize"));
            break;
        case Hover::Minimize:
            shell_.setStatusText(QStringLiteral("Help: Minimize to tray"));
            break;
        case Hover::Layout:
            shell_.setStatusText(QStringLiteral("Help: Choice of language"));
            break;
        case Hover::MainMenu:
            shell_.setStatusText(QStringLiteral("Help: Main menu (F10)"));
            break;
        case Hover::None:
            if (was != Hover::None) shell_.restoreStatusLine();
            break;
    }
    window_.update();
}

// Returns true when the press has been used up. The order of the tests decides where areas
// overlap: the main menu's mark wins over the resize edges, and the edges win over buttons and
// mode names.
bool WindowChrome::mousePress(QMouseEvent* e) {
    if (!active_) return false;
    const QPoint p = e->position().toPoint();
    const std::optional<frame::TitleMenuSpot> menuSpot = lineState_ ? std::nullopt : titleMenuSpotAt(p);
    if (e->button() == Qt::RightButton) {
        // A right press in the strip is used up even where there is no menu spot, as long as a
        // menu callback is set; lower down it is left to others.
        if (p.y() >= titleHeight_ || !openTitleMenu) return false;
        // The main menu from the strip's left end; the editors' menus from their names.
        if (menuSpot) openMenu(*menuSpot);
        return true;
    }
    if (e->button() != Qt::LeftButton) return false;
    // The main menu's mark opens it with either button.
    if (menuSpot && menuSpot->menu == TitleMenu::Main) {
        toggleMainMenu();
        return true;
    }
    // Near an edge: the window system resizes the window, or we do it by hand.
    if (const Qt::Edges edges = frame::resizeEdges(p, window_.size()); edges && !lineState_) {
        // This is set before the system is asked, so that the resized calls it causes start the
        // timer. When there is no native window, or the system declines, the pointer and geometry
        // are noted and mouseMove does the resizing.
        userResizing_ = true;
        if (!window_.windowHandle() || !window_.windowHandle()->startSystemResize(edges)) {
            dragging_ = true;
            dragEdges_ = edges;
            dragFrom_ = e->globalPosition().toPoint();
            dragGeometry_ = window_.geometry();
        }
        return true;
    }
    std::optional<QRect> pin;
    // Only what is drawn can be hit: the pin counts while the window is on top, and hidden mode
    // names are passed as an empty list.
    if (onTop_) pin = frame::pinPlace(buttons_, skin_);
    frame::TitleAction action = frame::hitTitle(
        p, titleHeight_, namesShown_ ? names_ : std::vector<frame::ModeName>(), buttons_, pin);
    // In the line state the whole strip and the edges move the window.
    if (lineState_ && action.hit != frame::TitleHit::Close && action.hit != frame::TitleHit::Maximize &&
        action.hit != frame::TitleHit::Minimize)
        action = {frame::TitleHit::Move};
    if (action.hit == frame::TitleHit::None) return false;
    if (action.hit == frame::TitleHit::Move) {
        userMoving_ = true;
        // Forgets the pointer of the previous move, so dockNow gets a position only if moved has
        // noted one during this move.
        movePointer_.reset();
        showMoving(true);
        if (!window_.windowHandle() || !window_.windowHandle()->startSystemMove()) {
            dragging_ = true;
            // No edges tells mouseMove that the drag moves the window instead of resizing it.
            dragEdges_ = {};
            dragFrom_ = e->globalPosition().toPoint();
            dragGeometry_ = window_.geometry();
        }
        return true;
    }
    runTitle(action);
    return true;
}

void WindowChrome::runTitle(const frame::TitleAction& action) {
    CommandRegistry& commands = shell_.commands;
    switch (action.hit) {
        case frame::TitleHit::Close: {
            const QString& overlay = shell_.state().overlay;
            // While either of these two overlays is up, the close button does nothing.
            if (overlay != u"wantsave" && overlay != u"wantsaveRO") window_.close();
            break;
        }
        case frame::TitleHit::Maximize:
            toggleMaximized();
            break;
        case frame::TitleHit::Minimize:
            hideToTray();
            break;
        case frame::TitleHit::Pin:
            // The pin steps through two states: from 255 a press goes to 128, and from 128 it goes
            // back to 255 and takes the window off the top. At another level, such as the 192 of
            // the combined command, it does nothing.
            if (alpha_ == 128) {
                setAlwaysOnTop(false);
                setAlpha(255);
            } else if (alpha_ == 255) {
                setAlpha(128);
            }
            break;
        case frame::TitleHit::Mode:
            // The name pressed shows as the current one before the mode changes.
            pressedMode_ = action.mode;
            // repaint draws at once. update would wait for the event loop, and by then
            // pressedMode_ is reset and the pressed name would never show.
            window_.repaint();
            pressedMode_.reset();
            switch (action.mode) {
                case frame::Mode::Text:
                    commands.run(QLatin1String(cmd::ShowTextMode));
                    break;
                case frame::Mode::Table:
                    commands.run(QLatin1String(cmd::ShowTableMode));
                    break;
                case frame::Mode::Ini:
                    commands.run(QLatin1String(cmd::ShowIniMode));
                    break;
                case frame::Mode::Hex:
                    commands.run(QLatin1String(cmd::ShowHexMode));
                    break;
                case frame::Mode::Explorer:
                    commands.run(QLatin1String(cmd::ShowExplorerMode));
                    break;
            }
            window_.update();
            break;
        default:
            break;
    }
}

// Returns true only during a drag by hand. Plain hovering returns false, so the caller can still
// pass the move on.
bool WindowChrome::mouseMove(QMouseEvent* e) {
    if (!active_) return false;
    const QPoint p = e->position().toPoint();
    if (dragging_) {
        // The offset is taken from the start of the drag and applied to the starting geometry, so
        // a limit reached on the way leaves no error behind when the pointer comes back.
        const QPoint delta = e->globalPosition().toPoint() - dragFrom_;
        QRect g = dragGeometry_;
        if (!dragEdges_) {
            g.translate(delta);
        } else {
            // The opposite edge stays put and limits the dragged one. With left 100, right 899 and
            // a drag of 700, left becomes min(800, 699) = 699, which leaves 201 pixels. The
            // vertical edges work alike with 150.
            if (dragEdges_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + delta.x(), g.right() - 200));
            if (dragEdges_ & Qt::RightEdge) g.setRight(std::max(g.right() + delta.x(), g.left() + 200));
            if (dragEdges_ & Qt::TopEdge) g.setTop(std::min(g.top() + delta.y(), g.bottom() - 150));
            if (dragEdges_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + delta.y(), g.top() + 150));
            shell_.setStatusText(QStringLiteral("Help: Resize window"));
        }
        window_.setGeometry(g);
        return true;
    }
    // The pointer moving over the window with no button held: a move that never
    // moved the window (a press and a release in place) is over.
    if (movingShown_ && e->buttons() == Qt::NoButton && !settle_.isActive()) showMoving(false);
    // Only the bottom right corner gets the diagonal cursor. At the other corners the side edge is
    // tested first, so the horizontal one shows.
    const Qt::Edges edges = frame::resizeEdges(p, window_.size());
    if (edges == (Qt::RightEdge | Qt::BottomEdge))
        window_.setCursor(Qt::SizeFDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        window_.setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        window_.setCursor(Qt::SizeVerCursor);
    else
        window_.unsetCursor();
    Hover hover = Hover::None;
    if (buttons_.close.contains(p))
        hover = Hover::Close;
    else if (buttons_.maximize.contains(p))
        hover = Hover::Maximize;
    else if (buttons_.minimize.contains(p))
        hover = Hover::Minimize;
    else if (layoutFlagPlace().contains(p))
        hover = Hover::Layout;
    else if (!lineState_ && frame::mainMenuMark(titleHeight_).contains(p))
        hover = Hover::MainMenu;
    setHover(hover);
    // While a menu of the strip is up, the pointer on another menu's spot opens that one.
    if (menuUp && menuUp() && !lineState_) {
        const std::optional<frame::TitleMenuSpot> spot = titleMenuSpotAt(p);
        // The comparison with shownMenu_ keeps the open menu from being opened again at each move
        // over its own spot.
        if (spot && spot->menu != shownMenu_) openMenu(*spot);
    }
    return false;
}

bool WindowChrome::mouseRelease(QMouseEvent* e) {
    if (!active_) return false;
    const QPoint p = e->position().toPoint();
    if (dragging_) {
        dragging_ = false;
        // The resize's help goes with it.
        if (dragEdges_) shell_.restoreStatusLine();
        // A drag by hand ends in the same timer handler as a system one, so docking and storing
        // the size are done in one place.
        settle_.start(0);
        return true;
    }
    // If the timer is running, its handler ends the moving look; if not, nothing else is due to,
    // so it ends here.
    if (movingShown_ && !settle_.isActive()) showMoving(false);
    if (e->button() == Qt::RightButton && p.y() < titleHeight_ && p.x() > 400 && menus_) {
        menus_->menu(MenuId::Tray)->popup(e->globalPosition().toPoint());
        return true;
    }
    return false;
}

void WindowChrome::leave() {
    if (!active_) return;
    setHover(Hover::None);
    // During a drag by hand the pointer can run ahead of the window, and the resize cursor should
    // last until the release.
    if (!dragging_) window_.unsetCursor();
}

void WindowChrome::moved() {
    if (!active_) return;
    // The pointer is noted with the move itself, because it may have gone elsewhere by the time
    // the timer calls dockNow.
    if (userMoving_) movePointer_ = QCursor::pos();
    // A drag by hand is finished by mouseRelease, so the timer must not dock the window while the
    // button is still down.
    if (userMoving_ && !dragging_) settle_.start();
    if (simulated_) captureBehind();
}

void WindowChrome::resized() {
    if (!active_) return;
    // The pieces were cut for the old size; paint makes them again for the new one.
    blended_.clear();
    placeButtons();
    if (userResizing_ && !dragging_) settle_.start();
}

void WindowChrome::activated() {
    if (!active_) return;
    titleHeight_ = 30;
    // Other windows may have changed while this one was inactive, so the old capture no longer
    // fits.
    if (simulated_) captureBehind();
}

void WindowChrome::captureBehind() {
    // What lies just above the window stands for what its title hides. Only where the
    // system lets a program read the screen (X11); elsewhere the frame stays opaque.
    behind_ = QImage();
    blended_.clear();
    if (QGuiApplication::platformName() != u"xcb") return;
    QScreen* screen = window_.screen();
    if (!screen) return;
    const QRect g = window_.frameGeometry();
    const int strip = std::max(
        1, shell_.settings().size.readInteger(QStringLiteral("Form"), QStringLiteral("HeightLine"), 15));
    // There must be room for the whole strip above the window. With the screen's top at 0, a strip
    // of 15 and the window at 10, it would start at -5, so behind_ stays null and paint skips the
    // blending.
    if (g.top() - strip < screen->geometry().top()) return;
    // The grab counts from the screen's own corner, while the window's geometry is in desktop
    // coordinates. On a screen starting at x = 1920, a window at 2000 is grabbed from 80.
    const QPixmap shot = screen->grabWindow(0, g.left() - screen->geometry().left(),
                                            g.top() - strip - screen->geometry().top(), g.width(), strip);
    if (!shot.isNull()) behind_ = shot.toImage();
    // Only the edges show the capture, so the rest of the window need not be repainted.
    QRegion edges;
    for (const QRect& area : frame::blendedAreas(window_.size())) edges += area;
    window_.update(edges);
}

void WindowChrome::dockNow() {
    const QSize stored(shell_.settings().options.readInteger(kWindow, QStringLiteral("Width"), 1000),
                       shell_.settings().options.readInteger(kWindow, QStringLiteral("Height"), 1000));
    const bool maximized =
        shell_.settings().options.readString(kWindow, QStringLiteral("Max"), QStringLiteral("off")) == u"on";
    const frame::Docked d =
        frame::dockAfterMove(window_.geometry(), screenRect(), dock_, maximized, stored, movePointer_);
    // The new docking is kept even when the window stays in place, since the next move is judged
    // from it.
    dock_ = d.dock;
    if (d.moved) window_.setGeometry(d.geometry);
    placeButtons();
    window_.update();
}

// Stores the tops held in buttons_, so placeButtons has to come first, as it does in both callers.
// The key keeps the normal tops ("top") apart from the maximized ones ("topMax").
void WindowChrome::writeButtonTops(const QString& key) {
    ProfileFile& coord = shell_.settings().coord;
    (void)coord.writeInteger(QStringLiteral("Zagalovok_min"), key, buttons_.minimize.top());
    (void)coord.writeInteger(QStringLiteral("Zagalovok_Max"), key, buttons_.maximize.top());
    (void)coord.writeInteger(QStringLiteral("Zagalovok_close"), key, buttons_.close.top());
}

void WindowChrome::writeSize() {
    placeButtons();
    // While the window is on top, a resize is neither stored nor followed by centring.
    if (onTop_) return;
    writeButtonTops(QStringLiteral("top"));
    Settings& s = shell_.settings();
    (void)s.options.writeInteger(kWindow, QStringLiteral("Height"), window_.height());
    (void)s.options.writeInteger(kWindow, QStringLiteral("Width"), window_.width());
    // After a resize the window goes to the middle of the screen with its new size.
    QRect centred = window_.geometry();
    centred.moveCenter(screenRect().center());
    window_.setGeometry(centred);
}

void WindowChrome::toggleMaximized() {
    // From the strip of the line state the window comes back whole first.
    lineState(false);
    Settings& s = shell_.settings();
    // The stored "Max" decides, not the window's geometry, so a maximized window resized by hand
    // still counts as maximized here.
    const bool maximized =
        s.options.readString(kWindow, QStringLiteral("Max"), QStringLiteral("off")) == u"on";
    if (!maximized) {
        window_.setGeometry(screenRect());
        (void)s.options.writeString(kWindow, QStringLiteral("Max"), QStringLiteral("on"));
    } else {
        (void)s.options.writeString(kWindow, QStringLiteral("Max"), QStringLiteral("off"));
        const QSize stored(s.options.readInteger(kWindow, QStringLiteral("Width"), 1000),
                           s.options.readInteger(kWindow, QStringLiteral("Height"), 1000));
        // Each dimension is cut to the screen separately: a stored 1000 by 1000 on a free area of
        // 1366 by 728 becomes 1000 by 728, centred.
        QRect back(QPoint(0, 0), stored.boundedTo(screenRect().size()));
        back.moveCenter(screenRect().center());
        window_.setGeometry(back);
    }
    dock_ = frame::Dock::Normal;
    placeButtons();
    // maximized still holds the state before the switch, so this stores the tops when the window
    // has just been maximized. placeButtons has already read the new "Max" by then.
    if (!maximized) writeButtonTops(QStringLiteral("topMax"));
    window_.update();
}

void WindowChrome::setAlwaysOnTop(bool on) {
    onTop_ = on;
    // This is read before the flag changes, since the change itself hides the window. One that was
    // hidden already, in the tray for instance, stays hidden.
    const bool visible = window_.isVisible();
    window_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) window_.show();  // a changed flag hides the window
    if (menus_) menus_->setChecked(cmd::AlwaysOnTop, on);
    window_.update();
}

// While the user moves the window it is see-through, so that what it is moved
// over shows; afterwards it takes its own transparency level again.
void WindowChrome::showMoving(bool moving) {
    movingShown_ = moving;
    if (opacityWorks_) window_.setWindowOpacity(shownAlpha() / 255.0);
}

std::optional<frame::TitleMenuSpot> WindowChrome::titleMenuSpotAt(QPoint p) const {
    return frame::titleMenuAt(p, titleHeight_, namesShown_ ? names_ : std::vector<frame::ModeName>());
}

void WindowChrome::setAlpha(int alpha) {
    // Values outside the range are pulled in, so 300 becomes 255 and -5 becomes 0.
    alpha_ = std::clamp(alpha, 0, 255);
    window_.setWindowOpacity(shownAlpha() / 255.0);
    if (menus_) {
        // An alpha that matches none of the six levels leaves all their menu items unchecked.
        for (int i = 0; i < 6; ++i) menus_->setChecked(kLevelCommands[i], frame::kLevels[i].alpha == alpha_);
    }
    window_.update();
}

void WindowChrome::hideToTray() {
    // Without a tray there is no way back from a hidden window: it is minimised instead.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        window_.hide();
    else
        window_.showMinimized();
}

// In the line state this gives the size the window will have when it comes back, not that of the
// thin strip, with a height of at least 150.
QSize WindowChrome::viewArea() const {
    return lineState_ ? QSize(window_.width(), std::max(restoreHeight_, 150)) : window_.size();
}

void WindowChrome::lineState(bool on) {
    // A repeated call must stop here: a second lineState(true) would store the strip's own height
    // as the one to return to.
    if (on == lineState_) return;
    lineState_ = on;
    if (on) {
        // The height has to be saved before the resize below shrinks the window to the title
        // strip.
        restoreHeight_ = window_.height();
        window_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        window_.show();
        window_.resize(window_.width(), titleHeight_);
    } else {
        // The strip is kept on top regardless of onTop_, which it leaves untouched, so the earlier
        // choice can be put back here. Each flag change hides the window, hence the show after it.
        window_.setWindowFlag(Qt::WindowStaysOnTopHint, onTop_);
        window_.show();
        window_.resize(window_.width(), std::max(restoreHeight_, 150));
    }
    if (menus_) {
        // The two menu items take turns, so only the one that leads out of the present state is
        // visible.
        menus_->setVisible(cmd::MaximizeInNormal, on);
        menus_->setVisible(cmd::MinimizeInLine, !on);
    }
    window_.update();
}

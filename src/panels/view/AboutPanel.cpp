/*
 * Shows the About panel inside the overlay and handles the mouse on it. open() reads the web page
 * and picture afresh, clears the flags and hands this object to the overlay as the dialog's
 * content; paint, press, hover and closing then work on that state. The link is drawn and
 * hit-tested through the same linkRect(), so both must keep using the overlay's font.
 */
#include "panels/view/AboutPanel.h"

#include "app/CommandIds.h"
#include "app/Settings.h"
#include "core/Picture.h"

#include <QDesktopServices>
#include <QPainter>

namespace {
constexpr QPoint kPictureAt{20, 52};
constexpr QPoint kLinkAt{272, 232};
// Built from two corners, both inside the rectangle, so it is 59 by 9 pixels.
const QRect kSecretSpot(QPoint(271, 161), QPoint(329, 169));

// The host test turns down an address such as "https:page", which is valid and has the right
// scheme but names no server. Text without a scheme fails as well.
bool isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}
}  // namespace

// The overlay is the QObject parent and so deletes this panel; the context is held by reference
// and must outlive it.
AboutPanel::AboutPanel(AppContext& app, OverlayPanel& overlay)
    : QObject(&overlay),
      app_(app),
      overlay_(overlay),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {}

void AboutPanel::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::AboutPanel, [this] { open(); });
}

void AboutPanel::open() {
    webPage_ = app_.settings().options.readString(QStringLiteral("Other"), QStringLiteral("WebPage"));
    picture_ = readPicture(app_.state().skinDir + QStringLiteral("quillbox.png"));
    underlined_ = armed_ = cyrillic_ = false;
    DialogSetup setup;
    setup.kind = DialogKind::About;
    setup.word = QStringLiteral("about");
    setup.panelSize = kPanel;
    setup.buttons = 0;
    overlay_.openDialog(setup, this);
}

QRect AboutPanel::linkRect() const {
    const QFontMetrics metrics(overlay_.font());
    return QRect(kLinkAt, QSize(metrics.horizontalAdvance(webPage_), metrics.height()));
}

void AboutPanel::paint(QPainter& p, QSize surface) {
    // The surface is cleared and sits one pixel inside the panel.
    p.fillRect(QRect(QPoint(0, 0), surface), QColor(0x80, 0x80, 0x80));
    // One pixel less on each side leaves the grey fill showing as a thin border.
    p.fillRect(QRect(QPoint(1, 1), surface - QSize(2, 2)), Qt::white);
    if (!picture_.isNull()) p.drawImage(kPictureAt, picture_);
    QFont title = p.font();
    title.setPointSize(16);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x20, 0x40, 0x70));
    p.drawText(QPoint(120, 90), QStringLiteral("Quillbox"));
    QFont body = overlay_.font();
    p.setFont(body);
    p.setPen(Qt::black);
    p.drawText(QPoint(120, 115), QStringLiteral("Version 3.01"));
    p.drawText(QPoint(120, 140), QStringLiteral("A text and table editor"));
    // The baseline lies on the spot's bottom edge, which puts the name where press() looks for the
    // second click.
    p.drawText(QPoint(kSecretSpot.left(), kSecretSpot.bottom()), author());
    if (webPage_.isEmpty()) return;
    body.setUnderline(underlined_);
    p.setFont(body);
    p.setPen(Qt::blue);
    // The two extra pixels leave room for a last letter that reaches past its advance; the
    // clickable area does not include them.
    p.drawText(QRect(kLinkAt, linkRect().size() + QSize(2, 0)), Qt::AlignLeft | Qt::AlignTop, webPage_);
}

OverlayContent::PressResult AboutPanel::press(QPoint pos) {
    if (!webPage_.isEmpty() && linkRect().contains(pos)) {
        underlined_ = false;
        overlay_.update();
        // The address is a setting anyone can edit: only a web page goes to the
        // system's opener, never a file or a launcher.
        const QUrl url(webPage_, QUrl::StrictMode);
        if (isWebAddress(url))
            opener_(url);
        else
            app_.showMessage(QStringLiteral("Not a web page address: %1").arg(webPage_));
        return Taken;
    }
    // With a panel 297 high this is the bottom left corner, x below 10 and y above 287. A click
    // there only arms the spot; the next branch needs that before it switches the author's name to
    // Cyrillic letters.
    if (pos.x() < 10 && pos.y() > kPanel.height() - 10) {
        armed_ = true;
        return Taken;
    }
    if (armed_ && kSecretSpot.contains(pos)) {
        armed_ = false;
        cyrillic_ = true;
        overlay_.update();
        return Taken;
    }
    return Close;
}

void AboutPanel::hover(QPoint pos) {
    const bool over = !webPage_.isEmpty() && linkRect().contains(pos);
    if (over == underlined_) return;
    underlined_ = over;
    overlay_.update();
}

// The Cyrillic name is not reset here but at the next open().
void AboutPanel::closing() {
    underlined_ = armed_ = false;
}

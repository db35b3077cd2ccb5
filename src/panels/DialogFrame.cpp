/*
 * Loads the pictures of a skin, reads the measures and colours of a dialog from the settings, and
 * places and paints the dialog's parts from them. loadDialogSkin and readDialogLook supply the
 * values that paintDialogFrame and placeButtons take as arguments; nothing is remembered between
 * calls. Pictures may be null, and the painting code then leaves them out. The plaindialog
 * functions draw a dialog from fixed colours and places, without a skin.
 */
#include "panels/DialogFrame.h"

#include "app/Appearance.h"
#include "app/Settings.h"
#include "core/Picture.h"

#include <QPainter>

#include <algorithm>

namespace {
// Button places and colours come from this section for every dialog, whichever section
// readDialogLook is given.
const QString kMessage = QStringLiteral("Message");

// The two parts are joined without a separator, so skinDir has to end with one.
QImage skinPicture(const QString& skinDir, const QString& name) {
    return readPicture(skinDir + name);
}

}  // namespace

void tileAcross(QPainter& p, const QImage& tile, int y, int width) {
    // A width of zero would never move x forward, and the loop would not end.
    if (tile.isNull() || tile.width() <= 0) return;
    // A tile 10 wide over a width of 25 is drawn at 0, 10 and 20. The last one reaches past the
    // width; it is not cut here.
    for (int x = 0; x < width; x += tile.width()) p.drawImage(x, y, tile);
}

void tileDown(QPainter& p, const QImage& tile, int x, int height) {
    if (tile.isNull() || tile.height() <= 0) return;
    for (int y = 0; y < height; y += tile.height()) p.drawImage(x, y, tile);
}

// A state without a picture of its own falls back to the normal one, which may be null too. The
// result refers to a member, so it is valid only as long as this object is.
const QImage& ButtonPictures::picture(ButtonState state) const {
    const QImage& chosen = state == ButtonState::Pressed  ? pressed
                           : state == ButtonState::Active ? active
                                                          : normal;
    return chosen.isNull() ? normal : chosen;
}

ButtonPictures loadButtonPictures(const QString& skinDir, const QString& stem) {
    // The three pictures are filled in by position, so their order must match the fields of
    // ButtonPictures. The stem "b_ok" reads "b_ok.bmp", "b_ok_a.bmp" and "b_ok_p.bmp".
    return {skinPicture(skinDir, stem + QStringLiteral(".bmp")),
            skinPicture(skinDir, stem + QStringLiteral("_a.bmp")),
            skinPicture(skinDir, stem + QStringLiteral("_p.bmp"))};
}

DialogSkin loadDialogSkin(const QString& skinDir) {
    DialogSkin s;
    s.top = skinPicture(skinDir, QStringLiteral("w_fon.bmp"));
    s.bottom = skinPicture(skinDir, QStringLiteral("w_d.bmp"));
    s.left = skinPicture(skinDir, QStringLiteral("w_l.bmp"));
    s.right = skinPicture(skinDir, QStringLiteral("w_r.bmp"));
    s.topLeft = skinPicture(skinDir, QStringLiteral("w_tl.bmp"));
    s.topRight = skinPicture(skinDir, QStringLiteral("w_tr.bmp"));
    s.bottomRight = skinPicture(skinDir, QStringLiteral("w_dr.bmp"));
    s.warning = skinPicture(skinDir, QStringLiteral("warning.bmp"));
    s.yes = loadButtonPictures(skinDir, QStringLiteral("b_yes"));
    s.no = loadButtonPictures(skinDir, QStringLiteral("b_no"));
    // The stem is part of the file names looked for, such as "b_cansel.bmp". Spelling it
    // differently here would look for other files.
    s.cancel = loadButtonPictures(skinDir, QStringLiteral("b_cansel"));
    s.ok = loadButtonPictures(skinDir, QStringLiteral("b_ok"));
    return s;
}

DialogLook readDialogLook(const Settings& s, const QString& section) {
    DialogLook look;
    // Limits keep a bad setting from making the panel vanish or grow without end: a width of 50
    // becomes 120.
    look.panel = QSize(std::clamp(s.size.readInteger(section, QStringLiteral("Width"), 385), 120, 4000),
                       std::clamp(s.size.readInteger(section, QStringLiteral("Height"), 385), 80, 4000));
    // The message's left edge comes from the section's own ButtonLeft, while the buttons below
    // take theirs from kMessage.
    look.message = QPoint(s.coord.readInteger(section, QStringLiteral("ButtonLeft"), 20),
                          s.coord.readInteger(section, QStringLiteral("TextTop"), 40));
    look.buttonLeft = s.coord.readInteger(kMessage, QStringLiteral("ButtonLeft"), 20);
    // A distance upwards from the panel's bottom edge to the top of the buttons, as placeButtons
    // uses it.
    look.buttonTopI = s.coord.readInteger(kMessage, QStringLiteral("ButtonTopI"), 40);
    // The default 14211288 is 0xD8D8D8, a grey of 216 in each part, so the BGR order makes no
    // difference to it.
    look.background = colorFromBgr(s.color.readColor(kMessage, QStringLiteral("Fon"), 14211288));
    // Without a text colour in the skin the text is dark: the background's own
    // colour as the default would make every message unreadable.
    look.text = colorFromBgr(s.color.readColor(kMessage, QStringLiteral("Colortext"), 0x202020));
    look.titleText = colorFromBgr(s.color.readColor(kMessage, QStringLiteral("ColortextZ"), 0x404040));
    look.stripHeight =
        std::clamp(s.size.readInteger(QStringLiteral("Form"), QStringLiteral("HeightLine"), 15), 1, 200);
    const QString window = QStringLiteral("Window");
    // Only the exact word "on" switches this on. A missing entry counts as "on"; any other text
    // means off.
    look.translucent =
        s.options.readString(window, QStringLiteral("TransparencyOnOff"), QStringLiteral("on")) == u"on";
    // The skin's value is added to the user's and may be negative: 50 and -20 give 30, while 50
    // and 70 give 120, which is cut to 100.
    const int percent = s.options.readInteger(window, QStringLiteral("TransparencyWin9xme"), 50) +
                        s.color.readInteger(QStringLiteral("Form"), QStringLiteral("TransWin9xmeZagCoef"), 0);
    look.blendPercent = std::clamp(percent, 0, 100);
    return look;
}

QRect centredIn(QSize client, QSize panel) {
    // A panel of 385 by 385 in a client of 800 by 600 lands at 207, 107. A panel larger than the
    // client gets a negative corner and sticks out on both sides.
    return QRect(QPoint((client.width() - panel.width()) / 2, (client.height() - panel.height()) / 2), panel);
}

// The order matters: the background first, then the edge strips, then the corners over the strips'
// ends.
void paintDialogFrame(QPainter& p, QSize panel, const DialogSkin& skin, const QColor& background) {
    const int w = panel.width();
    const int h = panel.height();
    p.fillRect(QRect(QPoint(0, 0), panel), background);
    tileAcross(p, skin.top, 0, w);
    tileAcross(p, skin.bottom, h - skin.bottom.height(), w);
    tileDown(p, skin.left, 0, h);
    tileDown(p, skin.right, w - skin.right.width(), h);
    if (!skin.topLeft.isNull()) p.drawImage(0, 0, skin.topLeft);
    // The extra pixel keeps the corner off the last column: with a panel 385 wide and a corner 20
    // wide it covers columns 364 to 383.
    if (!skin.topRight.isNull()) p.drawImage(w - skin.topRight.width() - 1, 0, skin.topRight);
    if (!skin.bottomRight.isNull()) {
        // This corner sits inside the right and bottom strips instead of over them: with a panel
        // 385 wide, a corner of 20 and a right strip of 5, it starts at 360.
        p.drawImage(w - skin.bottomRight.width() - skin.right.width(),
                    h - skin.bottomRight.height() - skin.bottom.height(), skin.bottomRight);
    }
}

ButtonPlaces placeButtons(QSize panel, const DialogLook& look, QSize first, QSize second, QSize third,
                          bool overwriteQuestion) {
    const int top = panel.height() - look.buttonTopI;
    ButtonPlaces places;
    places.first = QRect(QPoint(look.buttonLeft, top), first);
    // The overwrite question leaves a gap of a whole second button plus 20. With a left margin of
    // 20 and buttons 80 wide, the second one starts at 200; otherwise it starts at 110.
    const int secondLeft = overwriteQuestion ? places.first.left() + first.width() + second.width() + 20
                                             : places.first.left() + first.width() + 10;
    places.second = QRect(QPoint(secondLeft, top), second);
    // The third button keeps the same margin on the right as the first has on the left.
    places.third = QRect(QPoint(panel.width() - third.width() - look.buttonLeft, top), third);
    return places;
}

int panelHeightForMessage(int panelHeight, int messageTop, int messageHeight, int buttonsAboveBottom,
                          int maxHeight) {
    constexpr int kGapAboveButtons = 8;
    // A message 400 high, starting at 40 with buttons 40 above the bottom, needs 488. With a
    // maximum of 450 the panel gets 450. It never shrinks below panelHeight, even when maxHeight
    // is smaller.
    const int needed = messageTop + messageHeight + kGapAboveButtons + buttonsAboveBottom;
    return std::max(panelHeight, std::min(needed, maxHeight));
}

QImage blendTitleStrip(const QImage& frame, const QImage& under, int percent) {
    const int b = std::clamp(percent, 0, 100);
    // Both images are brought to 32 bits a pixel, because the loop below reads and writes their
    // rows as QRgb values.
    QImage out = frame.convertToFormat(QImage::Format_RGB32);
    QImage back = under.convertToFormat(QImage::Format_RGB32);
    // What lies under the strip shows through as its colours, not as its letters:
    // the lines of a text or a hex grid would run through the dialog's title.
    if (!back.isNull()) {
        constexpr int kSoftening = 8;
        // Shrinking to an eighth and stretching back blurs away fine detail. max() keeps a strip
        // less than 8 pixels high from shrinking to nothing. back is assigned only at the end, so
        // back.size() is still the original size.
        back = back.scaled(std::max(1, back.width() / kSoftening), std::max(1, back.height() / kSoftening),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .scaled(back.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Only the area both images share is mixed. If there is nothing underneath, it is empty and
    // the frame comes back as it was.
    const int w = std::min(out.width(), back.width());
    const int h = std::min(out.height(), back.height());
    const int frameHeight = out.height();
    for (int y = 0; y < h; ++y) {
        // Just the frame's border is mixed. At a height of 385, rows 0 to 29 and 361 to 384 are
        // mixed in full; the rows between are mixed only in the 15 columns at either side.
        const bool wholeRow = y < 30 || y >= frameHeight - 24;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(back.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!wholeRow && x >= 15 && x < out.width() - 15) continue;
            // b is the frame's share in percent: at 30, a frame value of 200 over 100 gives 130.
            // At 100 the frame hides what is below.
            auto mix = [b](int f, int s) { return (b * f + (100 - b) * s) / 100; };
            dst[x] = qRgb(mix(qRed(dst[x]), qRed(src[x])), mix(qGreen(dst[x]), qGreen(src[x])),
                          mix(qBlue(dst[x]), qBlue(src[x])));
        }
    }
    return out;
}

int moveButtonFocus(int focus, int key) {
    // Focus runs over buttons 0 to 2 and stops at either end instead of wrapping round.
    if (key == Qt::Key_Right) return std::min(focus + 1, 2);
    if (key == Qt::Key_Left) return std::max(focus - 1, 0);
    return focus;
}

namespace plaindialog {
QRect button(int index, QSize panel) {
    // at() checks the index, so a number without a button place is not read from beyond the table.
    return QRect(QPoint(kButtonLeft.at(std::size_t(index)), panel.height() - kButtonsAboveBottom), kButton);
}

void paint(QPainter& p, QSize panel, const QStringList& captions) {
    p.fillRect(QRect(QPoint(0, 0), panel), colorFromBgr(kBackground));
    p.fillRect(QRect(0, 0, panel.width(), kTopBandHeight), colorFromBgr(kTopBand));
    // More than three captions are ignored.
    for (int i = 0; i < captions.size() && i < 3; ++i) {
        const QRect r = button(i, panel);
        p.setPen(colorFromBgr(kButtonPen));
        p.setBrush(colorFromBgr(kBackground));
        // An outline drawn with a pen reaches one pixel past the rectangle to the right and below,
        // so the rectangle is made one smaller to stay within the button.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(colorFromBgr(kButtonText));
        const QString& caption = captions.at(i);
        // Centred on the button: 44 pixels in, less half the text's width.
        const int textLeft = r.left() + 44 - p.fontMetrics().horizontalAdvance(caption) / 2;
        // drawText wants the baseline, so the ascent is added to put the top of the text 7 pixels
        // below the button's top. A caption 30 wide starts 29 pixels in.
        p.drawText(QPoint(textLeft, r.top() + 7 + p.fontMetrics().ascent()), caption);
    }
}
}  // namespace plaindialog

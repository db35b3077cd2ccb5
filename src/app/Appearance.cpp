/*
 * Turns the settings into colours and sizes and divides the client area among the editor, the
 * status strip and its labels. readAppearance gathers the values into one Appearance, and
 * computeShellLayout takes its editor offsets from that, so the settings have to be read first.
 * The layout is plain arithmetic without state and can be computed again for each new client size.
 */
#include "app/Appearance.h"

#include <algorithm>

namespace {
const QString kForm = QStringLiteral("Form");
constexpr int kStatusStripHeight = 23;  // one 8-point text line with its margins
constexpr int kLabelGap = 6;
}  // namespace

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB: 0xFF0000 comes
// out as pure blue. The top byte is ignored.
QColor colorFromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

PanelColors readPanelColors(const Settings& s) {
    const QString message = QStringLiteral("Message");
    // The values fill PanelColors by position, so their order has to stay pole, fixed, text.
    return {colorFromBgr(s.color.readColor(message, QStringLiteral("ColorPole"), 0xFFFFFF)),
            colorFromBgr(s.color.readColor(message, QStringLiteral("FixedColor"), 12369084)),
            colorFromBgr(s.color.readColor(message, QStringLiteral("ColorText"), 0))};
}

QPalette withFieldColors(QPalette palette, const Settings& s) {
    const QString toolbar = QStringLiteral("Toolbar");
    palette.setColor(QPalette::Base,
                     colorFromBgr(s.color.readColor(toolbar, QStringLiteral("SearchPoleColorfon"), 0xFFFFFF)));
    palette.setColor(QPalette::Text,
                     colorFromBgr(s.color.readColor(toolbar, QStringLiteral("SearchPoleColortext"), 0x202020)));
    return palette;
}

Appearance readAppearance(const Settings& s) {
    Appearance a;
    const QString toolbar = QStringLiteral("Toolbar");
    const QString textmode = QStringLiteral("Textmode");
    a.listBackground = colorFromBgr(s.color.readColor(toolbar, QStringLiteral("ListColorfon"), 0xBCBCBC));
    a.listText = colorFromBgr(s.color.readColor(toolbar, QStringLiteral("ListColortext"), 0xBCBCBC));
    a.windowBackground = colorFromBgr(s.color.readColor(kForm, QStringLiteral("Colorfon"), 0xBCBCBC));
    a.gutterColor = colorFromBgr(s.color.readColor(textmode, QStringLiteral("GutterColor"), 0xF9F9F9));
    a.gutterBorderColor = colorFromBgr(s.color.readColor(textmode, QStringLiteral("GutterBorderColor"), 16382457));
    a.statusText = colorFromBgr(s.color.readColor(kForm, QStringLiteral("SBTextColor"), 12369084));
    a.gaugeFore = colorFromBgr(s.color.readColor(kForm, QStringLiteral("SBProgressCompColor"), 0xBCBCBC));
    a.heightLine = s.size.readInteger(kForm, QStringLiteral("HeightLine"), 15);
    const QString window = QStringLiteral("Window");
    a.maximized = s.options.readString(window, QStringLiteral("Max"), QStringLiteral("off")) == u"on";
    // A stored size outside the limits is pulled to the nearest one: a width of 50 becomes 200.
    a.windowSize = QSize(std::clamp(s.options.readInteger(window, QStringLiteral("Width"), 1000), 200, 20000),
                         std::clamp(s.options.readInteger(window, QStringLiteral("Height"), 1000), 150, 20000));
    const QString other = QStringLiteral("Other");
    a.editorTop = s.coord.readInteger(other, QStringLiteral("EditorTop"), 1);
    a.editorLeft = s.coord.readInteger(other, QStringLiteral("EditorLeft"), 1);
    a.statusBarTopI = s.coord.readInteger(other, QStringLiteral("StatusBarTopI"), 1);
    a.gutterDigits = s.options.readInteger(QStringLiteral("Editor"), QStringLiteral("Gutter"), 4);
    a.transparencyOn =
        s.options.readString(window, QStringLiteral("TransparencyOnOff"), QStringLiteral("on")) == u"on";
    return a;
}

ShellLayout computeShellLayout(QSize client, const Appearance& look, bool plain, bool readOnlyView) {
    ShellLayout l;
    const int w = client.width();
    const int h = client.height();
    if (plain) {
        // Editor from (10, 40) to 33 pixels above the bottom; labels 20 pixels above it.
        l.editorArea = QRect(10, 40, std::max(0, w - 20), std::max(0, h - 33 - 40));
        l.statusStrip = QRect(0, h - 20, w, 18);
    } else {
        l.statusStrip = QRect(0, h - kStatusStripHeight, w, kStatusStripHeight);
        // The left margin is taken off on both sides, and the editor stops one pixel row short of
        // the strip: at height 1000 with editorTop 1 the strip starts at 977 and the editor covers
        // rows 1 to 975.
        l.editorArea = QRect(look.editorLeft, look.editorTop, std::max(0, w - 2 * look.editorLeft),
                             std::max(0, l.statusStrip.top() - look.editorTop - 1));
    }
    // This comes after both branches because it overrides either one; the strip keeps its place,
    // which the labels below are measured from.
    if (readOnlyView) l.editorArea = QRect(0, 0, w, h);

    // Labels from the keyboard-layout flag leftwards; the status label takes what is
    // left, ending 10 pixels before the "AF" label.
    const int top = l.statusStrip.top() + 2;
    const int height = std::max(0, l.statusStrip.height() - 4);
    int x = w - kLayoutFlagFromRight - kLabelGap;
    // Each call moves x left by the label's width and then by the gap, so the calls below must run
    // from right to left. At width 1000 x starts at 964, the lines label begins at 849 and the
    // "AF" label at 528.
    auto place = [&](int width) {
        x -= width;
        const QRect r(x, top, width, height);
        x -= kLabelGap;
        return r;
    };
    l.linesLabel = place(kLinesLabelWidth);
    l.attributeLabel = place(95);
    l.fileTypeLabel = place(110);
    l.savedLabel = place(70);
    l.autoFunctionsLabel = place(22);
    const int statusLeft = 5;
    // At width 1000 this gives 528 - 5 - 10 = 513 pixels; in a narrow window the width stops at
    // zero instead of going negative.
    l.statusLabel = QRect(statusLeft, top, std::max(0, l.autoFunctionsLabel.left() - statusLeft - 10), height);
    return l;
}

#pragma once

#include "app/Settings.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QSize>

// The look the settings ask for, read once at start.
struct Appearance {
    QColor listBackground, listText;
    QColor windowBackground;
    QColor gutterColor, gutterBorderColor;
    QColor statusText, gaugeFore;
    int heightLine = 15;
    bool maximized = false;
    QSize windowSize{1000, 1000};
    int editorTop = 1;
    int editorLeft = 1;
    int statusBarTopI = 1;
    int gutterDigits = 4;
    bool transparencyOn = true;
};

QColor colorFromBgr(quint32 bgr);

// The colours of the in-window panels and list pages (color.ini [Message]): frames,
// title bands and their texts.
struct PanelColors {
    QColor pole, fixed, text;  // ColorPole, FixedColor, ColorText
};
PanelColors readPanelColors(const Settings& settings);
// A one-line field's palette at the top, with the skin's colours for its ground and
// its text (color.ini [Toolbar] SearchPoleColorfon and SearchPoleColortext). Without
// colours in the skin a field is white with dark text: one grey for both would hide
// what is typed.
QPalette withFieldColors(QPalette palette, const Settings& settings);
Appearance readAppearance(const Settings& settings);

// Where the main parts of the window sit for a client area of `client`.
struct ShellLayout {
    QRect editorArea;
    QRect statusStrip;
    QRect statusLabel;
    QRect autoFunctionsLabel;
    QRect savedLabel;
    QRect fileTypeLabel;
    QRect attributeLabel;
    QRect linesLabel;
};

// The keyboard-layout flag stands in the status strip this far left of its right
// end; the labels keep clear of it.
inline constexpr int kLayoutFlagFromRight = 30;
// Wide enough for "Lines: " and ten digits in the labels' 8-point text: the count
// of a text of any size is shown whole.
inline constexpr int kLinesLabelWidth = 115;

ShellLayout computeShellLayout(QSize client, const Appearance& look, bool plain, bool readOnlyView);

// The plain layout's fixed colours.
inline constexpr quint32 kPlainBackground = 16445680;
inline constexpr quint32 kPlainTopBand = 13319999;
inline constexpr quint32 kPlainBottomBand = 16705763;
inline constexpr int kPlainTopBandHeight = 30;
inline constexpr int kPlainBottomBandHeight = 23;

#pragma once

#include "app/Settings.h"

#include <QPoint>
#include <QRect>
#include <QString>

// The open-file panel's numbers from the skin's settings files.
struct PanelMetrics {
    int left = 1;            // coordinats.ini [OpenFile] Left
    int top = 1;             // [OpenFile] Top
    int width = 385;         // size.ini [OpenFile] Width
    int historyRows = 1;     // size.ini [OpenFile] LastfilesCount
    int historyHeight = 89;  // size.ini [OpenFile] LastfilesHeight
    int listLeft = 1;        // coordinats.ini [OpenFile] DrivecomboboxLeft
    int listTop = 1;         // [OpenFile] DrivecomboboxTop
    int nameLeft = 0;        // [OpenFile] FileeditLeft: the name entry's offset
    int nameTop = 0;         // [OpenFile] FileeditTop
};

PanelMetrics readPanelMetrics(const Settings& settings);

inline constexpr int kMinPanelWidth = 200;
inline constexpr int kHistoryRowHeight = 20;

// Where the panel's parts sit, in the panel's own coordinates (`panel` alone is in
// the window's).
struct PanelGeometry {
    QRect panel;
    int listWidth = 0;
    QRect disksButton, bmButton, typesButton;  // the header band at list top
    QRect directoryList;                       // also where the disks list and the file-type list stand
    QRect quickFind;
    QRect fileList;
    QRect historyStrip;             // frame, title band and rows; empty while saving
    QRect nameEntry, extensionBox;  // empty while opening
    QRect widthHandle;
    QRect historyHandle;
    int historyRoom = 0;  // how wide a history path may be drawn
};

// `PaintPanel`: the parts for a panel of `size` (its height is the editor area's).
PanelGeometry panelGeometry(const PanelMetrics& m, QSize size, int historyRows, bool saving);

// What the panel leaves of the editor area (`PlacePanel`), and where it goes.
struct PanelPlacement {
    QRect panel;   // in the window
    QRect editor;  // what is left for the editor area
};
enum class PanelDock { Left, Right, Float };
PanelPlacement placePanel(const PanelMetrics& m, QRect editorArea, PanelDock dock, QPoint floatAt);

// Where a panel dragged by its corner lands when released at `release` (window
// coordinates): near the left edge it docks left, near the right one right.
PanelDock dockFor(QPoint release, int windowWidth, int panelWidth);

// The panel's grips, in panel coordinates.
bool onDragCorner(QPoint p);
bool onWidthHandle(QPoint p, QSize panel);
bool onHistoryHandle(QPoint p, QSize panel, int stripTop);

// Releasing the width handle at panel x: the new width, kept between a usable
// least and the room the window gives.
int widthAfterDrag(int releaseX, int windowWidth);

// Releasing the history handle at panel y: the strip's new top, the rows it shows
// and the result list's height, each kept within what the panel can hold.
struct HistoryDrag {
    int stripTop = 0;
    int rows = 0;
    int listHeight = 0;
};
HistoryDrag historyAfterDrag(int releaseY, int panelHeight, const PanelMetrics& m);

// Writes the width, or the history rows and height, to size.ini [OpenFile].
Status storePanelWidth(Settings& settings, int width);
Status storeHistoryRows(Settings& settings, const HistoryDrag& drag);

// The name "Save as ..." offers for a text without a file: its first line, without
// what cannot stand in a file name, at most 64 characters.
QString nameFromFirstLine(const QString& text);

// The state of the panel, beside `AppState`.
struct OpenFilePanel {
    bool panelShown = false;
    QString panelPurpose = QStringLiteral("openfile");  // or "saveasfile"
    int listMode = 0;                                   // 1: opening a file leaves the panel open
    QString panelSide = QStringLiteral("left");         // "left", "right"; floating below
    bool floating = false;
    QPoint floatAt;
    QString panelList;  // "", "disks", "filetypes"
    int historyRows = 1;
    QString mask = QStringLiteral("*.*");
    QString maskLabel = QStringLiteral("All files");
    QString directory;

    bool saving() const { return panelPurpose == u"saveasfile"; }
    PanelDock dock() const;
    // "Open file", "List mode" and "Save as ...": sets the purpose and shows or
    // hides the panel; true when it is now shown.
    bool toggle(const QString& purpose);
    // After a file opened from the panel: false when the panel is to close.
    bool staysAfterOpen() const { return listMode == 1; }
    // A header button's click: the replacement list comes, or the directory list comes back.
    void toggleList(const QString& which);
};

inline const QString kDisksList = QStringLiteral("disks");
inline const QString kFileTypesList = QStringLiteral("filetypes");

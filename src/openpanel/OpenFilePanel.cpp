/*
 * Computes where the open-file panel and its parts sit, and what dragging its grips changes, from
 * plain numbers and without touching a widget. readPanelMetrics() turns the settings into
 * PanelMetrics; placePanel() uses them to divide the editor area, and panelGeometry() lays out the
 * parts inside the panel. The drag functions go the other way, from a release point to a new width
 * or row count, and the store functions write those under keys that readPanelMetrics() reads.
 * panelGeometry() and historyAfterDrag() each work out the strip's position and have to agree on
 * it.
 */
#include "openpanel/OpenFilePanel.h"

#include <algorithm>
#include <cstdlib>

namespace {
const QString kSection = QStringLiteral("OpenFile");
constexpr int kHeaderHeight = 20;
constexpr int kListsBelowTop = 30;  // the header band and its gap
// Made up of a 10 pixel gap, the 30 of kStripExtra and 10 at the bottom edge. A change to
// kStripExtra has to be carried over here and into the 40 that historyAfterDrag() subtracts.
constexpr int kBelowLists = 50;     // under the lists: the strip's gap and the bottom edge
constexpr int kStripExtra = 30;     // the strip's title band and margins
constexpr int kLeastListHeight = 40;
constexpr int kEntryHeight = 22;
constexpr int kExtensionWidth = 90;
// Kept free at the right edge for the width handle: a list there would take its clicks.
constexpr int kHandleRoom = 12;
}  // namespace

PanelMetrics readPanelMetrics(const Settings& s) {
    PanelMetrics m;
    m.left = std::clamp(s.coord.readInteger(kSection, QStringLiteral("Left"), 1), 1, 200);
    m.top = std::clamp(s.coord.readInteger(kSection, QStringLiteral("Top"), 1), 1, 200);
    m.width = std::max(kMinPanelWidth, s.size.readInteger(kSection, QStringLiteral("Width"), 385));
    m.historyRows = std::clamp(s.size.readInteger(kSection, QStringLiteral("LastfilesCount"), 1), 0, 100);
    m.historyHeight = s.size.readInteger(kSection, QStringLiteral("LastfilesHeight"), 89);
    m.listLeft = std::clamp(s.coord.readInteger(kSection, QStringLiteral("DrivecomboboxLeft"), 1), 0, 100);
    m.listTop = std::clamp(s.coord.readInteger(kSection, QStringLiteral("DrivecomboboxTop"), 1), 0, 100);
    m.nameLeft = std::clamp(s.coord.readInteger(kSection, QStringLiteral("FileeditLeft"), 0), 0, 100);
    m.nameTop = std::clamp(s.coord.readInteger(kSection, QStringLiteral("FileeditTop"), 0), -20, 20);
    return m;
}

PanelGeometry panelGeometry(const PanelMetrics& m, QSize size, int historyRows, bool saving) {
    PanelGeometry g;
    const int w = size.width();
    const int h = size.height();
    g.panel = QRect(QPoint(0, 0), size);
    // Two equal columns share what the margins, the 10 pixel gap and the handle's room leave: 385
    // wide with listLeft 1 gives (385 - 2 - 10 - 12) / 2 = 180 each.
    g.listWidth = std::max(0, (w - 2 * m.listLeft - 10 - kHandleRoom) / 2);
    const int listsTop = m.listTop + kListsBelowTop;
    // A strip taller than the panel can hold shows the rows that fit.
    const int fitting = std::max(0, (h - listsTop - kBelowLists - kLeastListHeight) / kHistoryRowHeight);
    const int rows = saving ? 0 : std::clamp(historyRows, 0, fitting);
    // At height 600 with listTop 1 and one row, the lists start at 31 and 70 pixels stay below
    // them. The directory list is then 499 high, and the strip runs from 540 to 590.
    const int below = saving ? kBelowLists : rows * kHistoryRowHeight + kBelowLists;
    g.directoryList = QRect(m.listLeft, listsTop, g.listWidth, std::max(0, h - listsTop - below));
    // QRect::right() is the last pixel inside, so the + 1 steps past the list before the gap of 10
    // is added; bottom() is treated the same way below.
    g.quickFind = QRect(g.directoryList.right() + 1 + 10, listsTop, g.listWidth, kHeaderHeight);
    const int filesTop = g.quickFind.bottom() + 1 + 10;
    g.fileList = QRect(g.quickFind.left(), filesTop, g.listWidth,
                       std::max(0, g.directoryList.bottom() + 1 - filesTop));

    g.disksButton = QRect(m.listLeft, m.listTop, std::max(0, g.listWidth - 20), kHeaderHeight);
    g.bmButton = QRect(g.directoryList.right() - 14, m.listTop, 40, kHeaderHeight);
    g.typesButton = QRect(g.bmButton.right() + 6, m.listTop, std::max(0, g.listWidth - 20), kHeaderHeight);

    g.widthHandle = QRect(w - 10, h / 2 - 20, 8, 40);
    g.historyRoom = w - m.listLeft - 45;
    // Only one branch fills its rectangles. The other mode's stay null, and paintHistory() relies
    // on that to skip the strip.
    if (saving) {
        const int top = h - 40 + m.nameTop;
        g.extensionBox = QRect(w - 10 - kExtensionWidth, top, kExtensionWidth, kEntryHeight);
        const int nameLeft = m.listLeft + m.nameLeft;
        g.nameEntry = QRect(nameLeft, top, std::max(0, g.extensionBox.left() - 5 - nameLeft), kEntryHeight);
    } else {
        const int stripTop = g.directoryList.bottom() + 1 + 10;
        g.historyStrip = QRect(m.listLeft, stripTop, std::max(0, w - 15 - m.listLeft),
                               rows * kHistoryRowHeight + kStripExtra);
        g.historyHandle = QRect(w / 2 - 20, stripTop - 8, 40, 7);
    }
    return g;
}

PanelPlacement placePanel(const PanelMetrics& m, QRect area, PanelDock dock, QPoint floatAt) {
    PanelPlacement p;
    // Left and top count from 1, so a setting of 1 puts the panel exactly on the area's edge.
    const int top = area.top() + m.top - 1;
    const int height = std::max(0, area.bottom() + 1 - top);
    switch (dock) {
        case PanelDock::Left: {
            p.panel = QRect(area.left() + m.left - 1, top, m.width, height);
            const int editorLeft = p.panel.right() + 1 + 5;
            p.editor =
                QRect(editorLeft, area.top(), std::max(0, area.right() + 1 - editorLeft), area.height());
            break;
        }
        // The panel's left setting plays no part here: an area 1000 wide and a panel of 385 leave
        // the editor 605, and the panel starts at 615, flush with the right edge.
        case PanelDock::Right: {
            p.editor =
                QRect(area.left(), area.top(), std::max(0, area.width() - m.width - 10), area.height());
            p.panel = QRect(p.editor.left() + p.editor.width() + 10, top, m.width, height);
            break;
        }
        // A floating panel covers the editor instead of narrowing it, so the editor keeps the
        // whole area.
        case PanelDock::Float:
            p.panel = QRect(floatAt, QSize(m.width, area.height()));
            p.editor = area;
            break;
    }
    return p;
}

// Only x decides. In a window of 1000 with a panel of 385, a release below 50 docks left and one
// from 565 on docks right. Left is tested first and wins where a narrow window makes the two zones
// overlap.
PanelDock dockFor(QPoint release, int windowWidth, int panelWidth) {
    if (release.x() < 50) return PanelDock::Left;
    if (release.x() >= windowWidth - panelWidth - 50) return PanelDock::Right;
    return PanelDock::Float;
}

bool onDragCorner(QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < 25 && p.y() < 25;
}

bool onWidthHandle(QPoint p, QSize panel) {
    return std::abs(p.x() - panel.width()) <= 20 && std::abs(p.y() - panel.height() / 2) <= 20;
}

bool onHistoryHandle(QPoint p, QSize panel, int stripTop) {
    return std::abs(p.x() - panel.width() / 2) <= 20 && std::abs(p.y() - stripTop) <= 10;
}

int widthAfterDrag(int releaseX, int windowWidth) {
    // The inner max keeps the upper bound from falling below the lower one in a window narrower
    // than 300, which std::clamp does not allow.
    return std::clamp(releaseX, kMinPanelWidth, std::max(kMinPanelWidth, windowWidth - 100));
}

HistoryDrag historyAfterDrag(int releaseY, int panelHeight, const PanelMetrics& m) {
    const int listsTop = m.listTop + kListsBelowTop;
    const int most =
        std::max(0, (panelHeight - listsTop - kBelowLists - kLeastListHeight) / kHistoryRowHeight);
    // Integer division: the strip snaps to whole rows at or below the release point.
    const int wanted = (panelHeight - releaseY - 40) / kHistoryRowHeight;
    HistoryDrag d;
    d.rows = std::clamp(releaseY > panelHeight - 40 ? 0 : wanted, 0, most);
    // Has to give the same top as panelGeometry(): at height 600 a release at 505 makes 55 / 20 =
    // 2 rows, so the strip's top is 520.
    d.stripTop = panelHeight - 40 - d.rows * kHistoryRowHeight;
    d.listHeight = panelHeight - d.stripTop - 10;
    return d;
}

Status storePanelWidth(Settings& settings, int width) {
    return settings.size.writeInteger(kSection, QStringLiteral("Width"), width);
}

Status storeHistoryRows(Settings& settings, const HistoryDrag& drag) {
    // If the row count cannot be written, its error is returned and the height is not attempted.
    if (Status s = settings.size.writeInteger(kSection, QStringLiteral("LastfilesCount"), drag.rows); !s)
        return s;
    return settings.size.writeInteger(kSection, QStringLiteral("LastfilesHeight"), drag.listHeight);
}

QString nameFromFirstLine(const QString& text) {
    const qsizetype end = text.indexOf(u'\n');
    QString name;
    for (const QChar c : QStringView(text).left(end < 0 ? text.size() : end)) {
        // Dropping control characters also removes the carriage return that a CRLF line end leaves
        // before the newline. Trimming comes last, so a blank first line gives an empty name.
        if (c == u'/' || c.category() == QChar::Other_Control) continue;
        name += c;
        if (name.size() >= 64) break;
    }
    return name.trimmed();
}

PanelDock OpenFilePanel::dock() const {
    // Floating overrides panelSide, which keeps the last docked side meanwhile.
    if (floating) return PanelDock::Float;
    return panelSide == u"right" ? PanelDock::Right : PanelDock::Left;
}

bool OpenFilePanel::toggle(const QString& purpose) {
    // "Save as ..." over a panel opened for opening asks for the name rather than
    // taking the panel away, which would look as if nothing had happened.
    const bool toSaving = panelShown && purpose == u"saveasfile" && !saving();
    // Set only after toSaving is worked out, because saving() reads this very field.
    panelPurpose = purpose;
    if (toSaving) return true;
    panelShown = !panelShown;
    return panelShown;
}

void OpenFilePanel::toggleList(const QString& which) {
    // Any open list closes, whichever button was clicked, so going from the disks to the file
    // types takes two clicks.
    panelList = panelList.isEmpty() ? which : QString();
}

#pragma once

#include "files/History.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

// The favorites page and the full-history page, drawn in the page area.
struct HistoryPageLook {
    QColor pole{255, 255, 255};      // color.ini [Message] ColorPole
    QColor fixed{188, 188, 188};     // [Message] FixedColor
    QColor text{0, 0, 0};            // [Message] ColorText
    QImage closeButton, closeButtonHover;  // z_ib_cw.bmp, z_ib_cw_a.bmp
};

inline const QColor kHistoryRowPen{244, 244, 255};
inline const QColor kHistoryRowFill{226, 226, 255};
inline const QColor kHistoryRowText{69, 67, 151};

struct HistoryPageState {
    int hoverTop = -1;        // top of the highlighted row, -1 for none
    bool closeHover = false;  // the pointer is over the close button
};

void paintFavoritesPage(QPainter& p, QSize size, const QList<history::Favorite>& favorites,
                        const HistoryPageLook& look, const HistoryPageState& state);
void paintHistoryPage(QPainter& p, QSize size, const QList<history::HistoryEntry>& entries,
                      const HistoryPageLook& look, const HistoryPageState& state);

// How many history entries the page shows: its height / 22.
int historyRowsShown(int pageHeight);
// The close button's place on a page of this width.
QRect closeButtonRect(int pageWidth, const HistoryPageLook& look);
// The highlighted row's top for a pointer at y, or -1 outside the `rows` rows
// the page shows (below the last entry, too).
int hoverRowTop(int y, int pageHeight, int rows);
// The history entry a row top stands for: rows from 60 (favorites: history::favoriteIndexAt).
int historyEntryAtRowTop(int top);

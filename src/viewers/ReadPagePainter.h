#pragma once

#include "viewers/ReadMode.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

// The plain proportional font of the read page, at `points`.
QFont readPageFont(int points, bool bold);

// Draws the read page on a page area of `size`: the paper, the title with its rule,
// the full-screen box, the lines of `page` in the text's font at `zoom` points and
// the footer "last of count".
void drawReadPage(QPainter& p, QSize size, const QImage& paper, const QString& title,
                  const ReadPageLines& page, int zoom);

// "-- THE END --" over the page, in its middle.
void drawTheEnd(QPainter& p, QSize size);
inline const QString kTheEnd = QStringLiteral("-- THE END --");

// How many lines of the text fit a page of `size` at `zoom` points.
int readLinesRoom(QSize size, int zoom);

/*
 * Paints the favorites and history pages and maps pointer positions back to their rows. Both
 * painters work in layers: paintFrame lays the background, title and close button, highlight fills
 * the hovered row, and row then writes the texts over it. Painting and hit testing share one grid,
 * with the first row at 60 and 20 pixels a row, so a change to it must be made in the hit tests,
 * highlight and both painters alike.
 */
#include "files/HistoryPages.h"

#include "mosa/PageRenderer.h"

#include <QFileInfo>

namespace {

const QColor kPageColour(250, 250, 255);

void paintFrame(QPainter& p, QSize size, int frameBottom, const QString& title, const HistoryPageLook& look,
                const HistoryPageState& state) {
    const int w = size.width();
    p.fillRect(QRect(QPoint(0, 0), size), kPageColour);
    p.setPen(Qt::black);
    p.drawRect(QRect(0, 0, w - 1, size.height() - 1));
    p.fillRect(QRect(QPoint(20, 10), QPoint(w - 21, frameBottom - 1)), look.pole);
    p.fillRect(QRect(QPoint(20, 10), QPoint(w - 20, 39)), look.fixed);
    QFont font = p.font();
    font.setPointSize(10);
    p.setFont(font);
    p.setPen(look.text);
    const QFontMetrics fm = p.fontMetrics();
    p.drawText(QPoint(w / 2 - fm.horizontalAdvance(title) / 2, 15 + fm.ascent()), title);
    // Without a hover image the normal button is drawn in both states.
    const QImage& close = state.closeHover && !look.closeButtonHover.isNull() ? look.closeButtonHover : look.closeButton;
    p.drawImage(closeButtonRect(w, look).topLeft(), close);
    // The font is left at 8 points for the rows, so the painters take their metrics only after
    // this call.
    font.setPointSize(8);
    p.setFont(font);
}

// Only a row that holds an entry is lit: below the last one there is nothing to pick.
void highlight(QPainter& p, int width, const HistoryPageState& state, int rows) {
    if (state.hoverTop < 60 || (state.hoverTop - 60) / 20 >= rows) return;
    p.setPen(kHistoryRowPen);
    p.setBrush(kHistoryRowFill);
    p.drawRect(QRect(QPoint(21, state.hoverTop - 1), QPoint(width - 21, state.hoverTop + 14)));
    p.setBrush(Qt::NoBrush);
}

void row(QPainter& p, int y, const HistoryPageState& state, const QColor& normal,
         std::initializer_list<std::pair<int, QString>> texts) {
    const bool lit = state.hoverTop >= 0 && y >= state.hoverTop && y < state.hoverTop + 20;
    p.setPen(lit ? kHistoryRowText : normal);
    for (const auto& [x, text] : texts) p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

}  // namespace

QRect closeButtonRect(int pageWidth, const HistoryPageLook& look) {
    // Without an image the button still has a place: a page 800 wide puts a 20 by 20 square at x
    // 755.
    const QSize s = look.closeButton.isNull() ? QSize(20, 20) : look.closeButton.size();
    return QRect(QPoint(pageWidth - s.width() - 25, 12), s);
}

// The room a column's text has before the next column starts, a small gap kept.
constexpr int columnRoom(int x, int nextX) { return nextX - x - 6; }

int historyRowsShown(int pageHeight) { return std::max(0, pageHeight / 22); }

int hoverRowTop(int y, int pageHeight, int rows) {
    if (y < 60 || y > pageHeight - 20) return -1;
    // Rounds down to the row grid: y 87 gives 80, which is row 1 and so needs at least 2 rows.
    const int top = (y / 20) * 20;
    return (top - 60) / 20 < rows ? top : -1;
}

// The check comes before the division, which rounds toward zero: 50 would otherwise give entry 0.
int historyEntryAtRowTop(int top) { return top < 60 ? -1 : (top - 60) / 20; }

void paintFavoritesPage(QPainter& p, QSize size, const QList<history::Favorite>& favorites,
                        const HistoryPageLook& look, const HistoryPageState& state) {
    p.save();
    // Three favorites put the last row at 100 and the frame's bottom at 126, just below that row's
    // 20 pixels.
    paintFrame(p, size, int(favorites.size()) * 20 + 66, QStringLiteral("Favorites"), look, state);
    highlight(p, size.width(), state, int(favorites.size()));
    const QFontMetrics fm = p.fontMetrics();
    for (int k = 1; k <= favorites.size(); ++k) {
        const history::Favorite& f = favorites[k - 1];
        row(p, 40 + 20 * k, state, look.text,
            {{30, FitText(f.name, fm, columnRoom(30, 300))}, {300, FitText(f.path, fm, size.width() - 330)}});
    }
    p.restore();
}

void paintHistoryPage(QPainter& p, QSize size, const QList<history::HistoryEntry>& entries,
                      const HistoryPageLook& look, const HistoryPageState& state) {
    p.save();
    paintFrame(p, size, size.height() - 10, QStringLiteral("History"), look, state);
    // highlight gets the same limit, so a row past the last painted entry is not lit.
    const int shown = std::min<int>(historyRowsShown(size.height()), int(entries.size()));
    highlight(p, size.width(), state, shown);
    const QFontMetrics fm = p.fontMetrics();
    for (int i = 0; i < shown; ++i) {
        const history::HistoryEntry& e = entries[i];
        row(p, 60 + 20 * i, state, look.text,
            {{30, FitText(QFileInfo(e.path).fileName(), fm, columnRoom(30, 300))},
             {300, FitText(e.date, fm, columnRoom(300, 400))},
             {400, FitText(e.time, fm, columnRoom(400, 500))},
             {500, FitText(e.path, fm, size.width() - 530)}});
    }
    p.restore();
}

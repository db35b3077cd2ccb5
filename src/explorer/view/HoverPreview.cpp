/*
 * Polls the pointer once per tick and, when it has not moved between two ticks, asks the explorer
 * to read the current cell's picture. The answer comes back later through `previewReady` to
 * `show`, which places the widget beside the cell. `asked_` ties the two halves together: it names
 * the picture requested during this rest and is emptied by a move, so a late answer is ignored.
 */
#include "explorer/view/HoverPreview.h"

#include "explorer/Explorer.h"
#include "mosa/TablePage.h"
#include "mosa/view/PageViewWidget.h"

#include <QCursor>
#include <QPainter>

namespace {
const QColor kFrameColor(60, 60, 90);
constexpr int kScrollBarSpace = 20;  // the page's own scroll bars at its right and bottom
}  // namespace

HoverPreview::HoverPreview(Explorer& explorer, TablePage& table, PageViewWidget* page)
    : QWidget(page), explorer_(explorer), table_(table), page_(page) {
    setObjectName(QStringLiteral("ExplorerHoverPreview"));
    // Clicks and moves go through to the page beneath, even where the preview covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(page_->mapFromGlobal(QCursor::pos())); });
    timer_.start();
    connect(&explorer_, &Explorer::previewReady, this, &HoverPreview::show);
}

// Rest means the same position at two ticks running, so the request goes out one to two seconds
// after the pointer stops.
void HoverPreview::tick(QPoint pointer) {
    const bool moved = pointer != lastPointer_;
    lastPointer_ = pointer;
    if (moved) {
        if (isVisible()) hide();
        asked_.clear();
        return;
    }
    if (!explorer_.shown() || !page_->isVisible() || !page_->rect().contains(pointer)) return;
    const QString picture = explorer_.currentPicture();
    // `asked_` stays set while the pointer rests, so the same picture is not read again at every
    // tick.
    if (picture.isEmpty() || picture == asked_) return;
    asked_ = picture;
    explorer_.readPreview(picture);
}

void HoverPreview::show(const QString& path, const QImage& picture) {
    // Only for the picture still current, with the pointer still at rest.
    if (path != asked_ || explorer_.currentPicture() != path) return;
    path_ = path;
    picture_ = picture;
    const MosaDocument& doc = table_.mosa;
    const CellGeometry g = doc.cellGeometry(doc.currentCell);
    const PageView view = page_->pageView();
    QPoint at(g.x + g.width + view.scrollX, g.y + view.scrollY);
    // Kept within the page area.
    at.setX(std::clamp(at.x(), 0, std::max(0, page_->width() - kScrollBarSpace - picture.width())));
    // On a page 800 high, a picture 300 high starts at 480 at the lowest. The inner maximum keeps
    // the upper bound from falling below 0 when the picture is larger than the page, since
    // `std::clamp` needs ordered bounds.
    at.setY(std::clamp(at.y(), 0, std::max(0, page_->height() - kScrollBarSpace - picture.height())));
    setGeometry(QRect(at, picture.size()));
    QWidget::show();
    raise();
}

void HoverPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), picture_);
    p.setPen(kFrameColor);
    // A one pixel pen draws the right and bottom edges just outside the rectangle given, so it is
    // made one smaller to keep them inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "keyboard/KeyboardPicture.h"

#include "keyboard/KeyTable.h"

#include <QFont>
#include <QPainter>

namespace keyboard {
namespace {

const QColor kBackground(206, 210, 222);
const QColor kFace(244, 244, 248);
const QColor kEdge(150, 156, 172);  // the keys' other sides: never the border colour
const QColor kLabel(40, 40, 48);
constexpr int kSpaceLeft = 74;

// A key from `left` to its right border at `right`, in a row band: the face and its
// left, top and bottom edges, then the right border in the key-border colour.
void drawKey(QPainter& p, int left, int right, const Row& row, const QString& label) {
    const int top = row.top + 1, bottom = row.bottom - 1;
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom)), kFace);
    p.setPen(kEdge);
    p.drawLine(left, top, right - 1, top);
    p.drawLine(left, bottom, right - 1, bottom);
    p.drawLine(left, top, left, bottom);
    p.setPen(kLabel);
    p.drawText(QRect(QPoint(left + 1, top), QPoint(right - 1, bottom)), Qt::AlignCenter, label);
    p.setPen(QColor(kBorderColor));
    p.drawLine(right, top, right, bottom);
}

struct Extra {
    int row;
    int left;
    int right;
    const char* label;
};
// Keys that type nothing here: their borders are at places the table does not list.
constexpr Extra kExtras[] = {
    {0, 275, 326, "Bksp"}, {1, 1, 31, "Tab"},      {1, 305, 326, ""},    {2, 1, 42, "Caps"},
    {2, 253, 273, "'"},    {2, 274, 326, "Enter"}, {3, 1, 53, "Shift"},  {3, 264, 305, "Shift"},
    {4, 1, 31, "Ctrl"},    {4, 32, 73, "Alt"},     {4, 243, 284, "Alt"}, {4, 285, 326, "Ctrl"},
};

}  // namespace

QImage drawPicture() {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(kLabel);
    p.drawText(QRect(6, 6, kPictureWidth - 12, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quillbox keyboard"));
    const std::span<const Row> all = rows();
    for (const Row& row : all) {
        // A key starts a step left of its border; the space bar after the left Alt.
        for (const Key& key : row.keys) {
            int left = key.border - kKeyStep + 1;
            if (key.character == u' ') left = kSpaceLeft;
            const QString label = key.character == u' ' ? QString() : QString(QChar(key.character)).toUpper();
            drawKey(p, left, key.border, row, label);
        }
    }
    for (const Extra& e : kExtras) drawKey(p, e.left, e.right, all[e.row], QString::fromLatin1(e.label));
    return image;
}

}  // namespace keyboard

// Draws the default skin's bitmaps at the sizes the program expects.
// Usage: quillbox_skingen OUTPUT_SKIN_DIR
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

struct Picture {
    const char* name;
    QSize size;
    std::function<void(QPainter&, QSize)> draw;
};

// The program's icon: a page with a quill stroke.
void drawIcon(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(s.width() * 0.16, s.height() * 0.08, s.width() * 0.62, s.height() * 0.84);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), s.width() / 32.0));
    p.setBrush(QColor(0xFA, 0xFA, 0xF5));
    p.drawRoundedRect(page, s.width() / 16.0, s.width() / 16.0);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), s.width() / 40.0));
    for (int i = 1; i <= 5; ++i) {
        const double y = page.top() + page.height() * i / 7.0;
        p.drawLine(QPointF(page.left() + page.width() * 0.12, y), QPointF(page.right() - page.width() * 0.3, y));
    }
    QPainterPath quill;
    quill.moveTo(s.width() * 0.92, s.height() * 0.06);
    quill.cubicTo(s.width() * 0.70, s.height() * 0.20, s.width() * 0.55, s.height() * 0.50,
                  s.width() * 0.48, s.height() * 0.78);
    quill.cubicTo(s.width() * 0.62, s.height() * 0.55, s.width() * 0.80, s.height() * 0.35,
                  s.width() * 0.92, s.height() * 0.06);
    p.setPen(QPen(QColor(0x20, 0x50, 0x90), s.width() / 48.0));
    p.setBrush(QColor(0x40, 0x80, 0xC8));
    p.drawPath(quill);
}

// The page's scroll arrows: a grey button with a dark triangle pointing `direction`.
void drawArrow(QPainter& p, QSize s, int direction) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0xE6, 0xE6, 0xF0));
    p.setPen(QColor(0x50, 0x50, 0xFF));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(s.width() / 2.0, s.height() / 2.0);
    const double r = std::min(s.width(), s.height()) / 3.5;
    QPolygonF tri;
    switch (direction) {
    case 0: tri << QPointF(c.x(), c.y() - r) << QPointF(c.x() - r, c.y() + r / 2) << QPointF(c.x() + r, c.y() + r / 2); break;
    case 1: tri << QPointF(c.x(), c.y() + r) << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x() + r, c.y() - r / 2); break;
    case 2: tri << QPointF(c.x() - r, c.y()) << QPointF(c.x() + r / 2, c.y() - r) << QPointF(c.x() + r / 2, c.y() + r); break;
    default: tri << QPointF(c.x() + r, c.y()) << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() - r / 2, c.y() + r); break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x60));
    p.drawPolygon(tri);
}

// The close button of the favorites and history pages, normal and under the pointer.
void drawCloseButton(QPainter& p, QSize s, bool hover) {
    p.fillRect(QRect(QPoint(0, 0), s), hover ? QColor(0xE0, 0x50, 0x50) : QColor(0xBC, 0xBC, 0xBC));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hover ? Qt::white : QColor(0x30, 0x30, 0x30), 2));
    p.drawLine(QPointF(5, 5), QPointF(s.width() - 5, s.height() - 5));
    p.drawLine(QPointF(s.width() - 5, 5), QPointF(5, s.height() - 5));
}

const Picture kPictures[] = {
    {"z_ib_cw.bmp", {18, 18}, [](QPainter& p, QSize s) { drawCloseButton(p, s, false); }},
    {"z_ib_cw_a.bmp", {18, 18}, [](QPainter& p, QSize s) { drawCloseButton(p, s, true); }},
    {"quillbox.png", {64, 64}, drawIcon},
    {"sc_up.bmp", {20, 17}, [](QPainter& p, QSize s) { drawArrow(p, s, 0); }},
    {"sc_down.bmp", {20, 17}, [](QPainter& p, QSize s) { drawArrow(p, s, 1); }},
    {"sc_left.bmp", {17, 20}, [](QPainter& p, QSize s) { drawArrow(p, s, 2); }},
    {"sc_right.bmp", {17, 20}, [](QPainter& p, QSize s) { drawArrow(p, s, 3); }},
};

}  // namespace

// The application icon at one size, for the desktop's icon theme.
int writeIcon(int size, const QString& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter, image.size());
    painter.end();
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--icon") == 0) {
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 1024) {
            std::fputs("quillbox_skingen: the icon size must be 16 to 1024\n", stderr);
            return 2;
        }
        return writeIcon(size, QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 2) {
        std::fputs("usage: quillbox_skingen OUTPUT_SKIN_DIR | --icon SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Picture& picture : kPictures) {
        const bool bitmap = QString::fromLatin1(picture.name).endsWith(QLatin1String(".bmp"));
        QImage image(picture.size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.draw(painter, picture.size);
        painter.end();
        const QString path = out.filePath(QString::fromLatin1(picture.name));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

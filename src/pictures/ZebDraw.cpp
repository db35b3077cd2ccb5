#include "pictures/PictureFile.h"
#include "pictures/ZebPage.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

const QString kLine = QStringLiteral("Line");
const QString kText = QStringLiteral("Text");
const QString kImage = QStringLiteral("Image");

// Field numbers of a record, as the format counts them from 1.
constexpr int kKind = 1;
constexpr int kX = 2;
constexpr int kY = 3;
constexpr int kWidthOrText = 4;
constexpr int kHeight = 5;
constexpr int kFontName = 6;
constexpr int kFontSize = 7;

// Coordinates far off the page are drawn as if they were this far off: nothing
// visible changes, and no sum of two of them can overflow.
constexpr qint64 kFar = 1 << 20;
constexpr qsizetype kMostTextShown = 10000;

QString field(const QStringList& record, int number) {
    return record.value(number - 1);
}

// A decimal integer as the format's numbers are written: leading blanks and a sign
// are allowed, nothing after the digits, and it must fit 32 bits.
std::optional<int> integerValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == text.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > qint64(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return int(value);
}

Status notAnInteger(const QString& text) {
    return Status::failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Reads the integer fields `numbers` of `record` into `out`, in order; the first
// that is not one is the failure.
Status readIntegers(const QStringList& record, std::initializer_list<int> numbers, qint64* out) {
    for (const int number : numbers) {
        const QString text = field(record, number);
        const std::optional<int> value = integerValue(text);
        if (!value) return notAnInteger(text);
        *out++ = std::clamp<qint64>(*value, -kFar, kFar);
    }
    return Status::success();
}

// A line of pen width `thickness` along one axis is a band of that many pixels
// centred on it (a pen of width 0 or less draws one pixel).
QRect band(qint64 x, qint64 y, qint64 length, qint64 thickness, bool horizontal) {
    const qint64 t = std::max<qint64>(1, thickness);
    const qint64 from = std::min<qint64>(0, length);
    const qint64 span = std::max<qint64>(1, std::abs(length));
    if (horizontal) return QRect(int(x + from), int(y - t / 2), int(span), int(t));
    return QRect(int(x - t / 2), int(y + from), int(t), int(span));
}

Status drawLine(const QStringList& record, QPainter& p) {
    qint64 v[4];
    if (Status s = readIntegers(record, {kX, kY, kWidthOrText, kHeight}, v); !s) return s;
    const qint64 x = v[0], y = v[1], w = v[2], h = v[3];
    if (h < w) p.fillRect(band(x, y, w, h, true), Qt::black);
    if (w < h) p.fillRect(band(x, y, h, w, false), Qt::black);
    return Status::success();
}

Status drawText(const QStringList& record, QPainter& p) {
    QFont font = p.font();
    font.setFamily(field(record, kFontName));
    qint64 size = 0;
    if (Status s = readIntegers(record, {kFontSize}, &size); !s) return s;
    font.setPointSize(int(std::clamp<qint64>(size, zeb::kMinFontPoints, zeb::kMaxFontPoints)));
    p.setFont(font);
    qint64 at[2];
    if (Status s = readIntegers(record, {kX, kY}, at); !s) return s;
    p.setPen(Qt::black);
    // No page is wide enough for more: a longer text would only cost time to lay out.
    const QString text = field(record, kWidthOrText).left(kMostTextShown);
    p.drawText(QPointF(double(at[0]), double(at[1] + p.fontMetrics().ascent())), text);
    return Status::success();
}

QString resolved(const QString& written, const QString& baseDir) {
    // The format comes from a system whose paths use "\"; a relative path is the page's own.
    QString path = written;
    path.replace(u'\\', u'/');
    if (QFileInfo(path).isAbsolute() || baseDir.isEmpty()) return path;
    return QDir(baseDir).filePath(path);
}

}  // namespace

namespace zeb {
PictureSource filePictures() {
    return [](const QString& path) -> Result<QImage> {
        QString notice;
        QSize full;
        Result<QImage> read = readPictureFile(path, &notice, &full);
        // A picture read smaller than it is still covers its own place on the page:
        // drawn at its full size, not enlarged in memory.
        if (read && !notice.isEmpty() && read->width() > 0)
            read->setDevicePixelRatio(double(full.width()) / read->width());
        return read;
    };
}
}  // namespace zeb

Status DrawZebPage(const ZebPage& page, QPainter& painter, const QString& baseDir) {
    return DrawZebPage(page, painter, baseDir, zeb::filePictures());
}

Status DrawZebPage(const ZebPage& page, QPainter& p, const QString& baseDir,
                   const zeb::PictureSource& pictures) {
    QStringList problems;  // pictures that could not be read, then a stop
    for (qsizetype l = 1; l < page.lines.size(); ++l) {
        const QStringList& record = page.lines.at(l);
        const QString kind = field(record, kKind);
        Status drawn = Status::success();
        if (kind == kLine) {
            drawn = drawLine(record, p);
        } else if (kind == kText) {
            drawn = drawText(record, p);
        } else if (kind == kImage && !field(record, kWidthOrText).isEmpty()) {
            qint64 at[2];
            drawn = readIntegers(record, {kX, kY}, at);
            if (drawn) {
                const Result<QImage> picture = pictures(resolved(field(record, kWidthOrText), baseDir));
                if (picture)
                    p.drawImage(QPoint(int(at[0]), int(at[1])), picture.value());
                else
                    problems << picture.message();
            }
        }
        if (!drawn) {
            problems << drawn.message();
            return Status::failure(problems.join(u'\n'));
        }
    }
    if (problems.isEmpty()) return Status::success();
    return Status::failure(problems.join(u'\n'));
}

QImage renderZebPage(const ZebPage& page, const QString& baseDir, QString* message) {
    return renderZebPage(page, baseDir, message, zeb::filePictures());
}

QImage renderZebPage(const ZebPage& page, const QString& baseDir, QString* message,
                     const zeb::PictureSource& pictures) {
    QImage image(zeb::kPageWidth, zeb::kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const Status drawn = DrawZebPage(page, p, baseDir, pictures);
    p.end();
    if (message) *message = drawn ? QString() : drawn.message();
    return image;
}

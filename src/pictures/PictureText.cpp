#include "pictures/PictureText.h"

#include "core/OwnFileText.h"
#include "pictures/PictureFile.h"

#include <QHash>

namespace {

// Letters, digits, the blank and punctuation; the blank, the point and the comma,
// the commonest, come again at the end with a second colour each.
const QString kCharacters = QStringLiteral(
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    " .,;:!?-()\"'№%/+=*_#@&<>[]{}\\|~"
    " .,");

// The colours: the red channel alone tells them apart (40 to 201); green and blue
// vary so that the text does not read as one flat stripe. None is white or black,
// so an ordinary picture's background and lines carry no text.
constexpr quint32 kFirstRed = 40;
constexpr quint32 kGreenBase = 0x30;
constexpr quint32 kBlueBase = 0x90;

quint32 colourValue(int index) {
    const auto i = quint32(index);
    return (kFirstRed + i) | ((kGreenBase + (i * 7) % 64) << 8) | ((kBlueBase + (i * 13) % 48) << 16);
}

quint32 valueOfPixel(QRgb pixel) {
    return quint32(qRed(pixel)) | (quint32(qGreen(pixel)) << 8) | (quint32(qBlue(pixel)) << 16);
}

QRgb pixelOfValue(quint32 value) {
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

struct Table {
    QList<quint32> values;
    QHash<quint32, QChar> characters;
    QHash<char16_t, quint32> written;
    Table() {
        for (int i = 0; i < kCharacters.size(); ++i) {
            const quint32 v = colourValue(i);
            values << v;
            characters.insert(v, kCharacters.at(i));
            if (!written.contains(kCharacters.at(i).unicode()))
                written.insert(kCharacters.at(i).unicode(), v);
        }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

namespace picturetext {
const QString& tableCharacters() {
    return kCharacters;
}
const QList<quint32>& tableValues() {
    return table().values;
}
QChar characterOf(quint32 value) {
    return table().characters.value(value);
}
qint64 valueOf(QChar c) {
    const auto it = table().written.constFind(c.unicode());
    return it == table().written.constEnd() ? -1 : qint64(*it);
}
}  // namespace picturetext

QStringList DecodePictureText(const QImage& picture) {
    QStringList lines;
    if (picture.isNull()) return lines;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = picturetext::kFirstRow; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QString line;
        for (int x = 0; x < rgb.width(); ++x) {
            const QChar c = picturetext::characterOf(valueOfPixel(row[x]));
            if (!c.isNull()) line.append(c);
        }
        lines << line;
    }
    return lines;
}

Result<QImage> EncodeTextPicture(const QString& text, int* leftOut) {
    QStringList lines = splitLines(text);
    // A text that ends with a line break has an empty last line, as the editor shows it.
    if (lines.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r')) lines << QString();
    QList<QList<quint32>> rows;
    int dropped = 0;
    int width = 1;
    for (const QString& line : lines) {
        QList<quint32> row;
        for (const QChar c : line) {
            const qint64 v = picturetext::valueOf(c);
            if (v < 0)
                ++dropped;
            else
                row << quint32(v);
        }
        width = std::max(width, int(row.size()));
        rows << row;
    }
    const qint64 height = picturetext::kFirstRow + rows.size();
    if (qint64(width) * height > picturefile::kPixelBudget)
        return Result<QImage>::failure(
            QStringLiteral(
                "The text makes a picture of %1 x %2 pixels, too large (at most %3 million pixels)")
                .arg(width)
                .arg(height)
                .arg(picturefile::kPixelBudget / 1'000'000));
    QImage picture(width, int(height), QImage::Format_RGB32);
    if (picture.isNull())
        return Result<QImage>::failure(QStringLiteral("There is no memory for the picture"));
    picture.fill(Qt::white);
    for (int r = 0; r < rows.size(); ++r) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(picturetext::kFirstRow + r));
        for (int x = 0; x < rows.at(r).size(); ++x) out[x] = pixelOfValue(rows.at(r).at(x));
    }
    if (leftOut) *leftOut = dropped;
    return picture;
}

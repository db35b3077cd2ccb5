// The picture floor for the end-to-end benchmarks: a bare Qt window that reads one
// picture with QImageReader and paints it, top-left part at (0, 0), unscaled, as
// the program shows a picture larger than its view. Reading and showing a picture
// costs at least this; what Quillbox adds on top is the difference reported.
//   floor_picture FILE [WxH]
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage image) : image_(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.drawImage(QPoint(0, 0), image_, QRect(QPoint(0, 0), size()));
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor_picture FILE [WxH]\n");
        return 2;
    }
    // Read before the window is shown, as the program does with a file named on its
    // command line: the first paint already has the picture.
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image)) {
        std::fprintf(stderr, "floor_picture: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    int width = 1000, height = 700;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    PictureWindow window(std::move(image));
    window.resize(width, height);
    window.show();
    return app.exec();
}

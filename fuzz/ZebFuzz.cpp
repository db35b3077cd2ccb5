// Zeb pages: splitting a file into fields and drawing the page.
// Input: the file's bytes.
// Properties: the limits hold (1000 lines, 500 fields a line); the header keeps
// only letters, digits and points; no field keeps a quote or a line break; the
// page is 997 x 1408 however it was drawn, and a page not drawn whole says why.
// Pictures come from memory only: "dot" is a small one, every other name is missing.
#include "FuzzSupport.h"

#include "pictures/ZebPage.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

bool headerCharacter(QChar c) {
    return c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

Result<QImage> confinedPicture(const QString& path) {
    if (path.endsWith(QLatin1String("/dot"))) {
        static const QImage dot = [] {
            QImage image(3, 2, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        }();
        return dot;
    }
    return Result<QImage>::failure(path + QStringLiteral(": not here"));
}

}  // namespace

// The font configuration library keeps its caches until the process ends; they
// are not this target's to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text records need fonts, and fonts a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Result<ZebPage> loaded = LoadZebPage(bytes);
    if (!loaded) return 0;
    const ZebPage& page = loaded.value();
    FUZZ_CHECK(page.lines.size() <= zeb::kMaxLines, QString::number(page.lines.size()));
    for (qsizetype l = 0; l < page.lines.size(); ++l) {
        const QStringList& fields = page.lines.at(l);
        FUZZ_CHECK(!fields.isEmpty() && fields.size() <= zeb::kMaxFields, QString::number(fields.size()));
        for (const QString& f : fields) {
            FUZZ_CHECK(!f.contains(u'"') && !fuzz::holdsLineBreak(f), f);
            if (l == 0) FUZZ_CHECK(std::all_of(f.begin(), f.end(), headerCharacter), f);
        }
    }
    // Drawn on a small surface, the same records run many times faster; the whole
    // page is drawn for every sixteenth input.
    QImage surface(256, 256, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    const Status drawn = DrawZebPage(page, painter, fuzz::scratchDir(), confinedPicture);
    painter.end();
    FUZZ_CHECK(drawn.ok() || !drawn.message().isEmpty(), QStringLiteral("a failure without a message"));
    if (size % 16 != 0) return 0;
    QString message;
    const QImage image = renderZebPage(page, fuzz::scratchDir(), &message, confinedPicture);
    FUZZ_CHECK(image.size() == QSize(zeb::kPageWidth, zeb::kPageHeight), message);
    FUZZ_CHECK(message == (drawn.ok() ? QString() : drawn.message()), message);
    return 0;
}

#pragma once

#include "app/AppContext.h"
#include "files/DocumentKind.h"

#include <QImage>
#include <QObject>

#include <functional>

class RuntimeFonts;
class TextDocument;

// What the picture kinds put on screen. The picture view follows its signals; the
// picture itself stays here for "Save as".
class PictureScreen : public QObject {
    Q_OBJECT
public:
    QImage image;  // the picture or Zeb page an open put on screen; null for a font preview
    // The picture the view shows now (one made there from a text too); without a
    // view, `image`.
    std::function<QImage()> shownImage;
    QImage current() const { return shownImage ? shownImage() : image; }

signals:
    void pictureShown(const QImage& image, const QString& notice);
    void zebPageShown(const QImage& page, const QString& problem);
    void fontShown(const QString& family);
};

// The three kinds share how they leave the text editor: the previous document's
// text must never pass for this file's.
class ShownPictureKind : public DocumentKind {
public:
    ShownPictureKind(AppContext& app, TextDocument& text, PictureScreen& screen)
        : app_(app), text_(text), screen_(screen) {}
    Result<bool> save(DocumentFiles& files, const SaveRequest& request) override;
    Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                        bool overwrite) override;
    QString bareNameExtension() const override { return QStringLiteral(".bmp"); }

protected:
    // The editor holds no text and the mode becomes `docKind`.
    void leaveText(const QString& docKind);

    AppContext& app_;
    TextDocument& text_;
    PictureScreen& screen_;
};

// Pictures of every format Qt's image readers take, shown in the picture view.
class PictureKind : public ShownPictureKind {
public:
    using ShownPictureKind::ShownPictureKind;
    QString name() const override { return QStringLiteral("picture"); }
    bool takes(const FileProbe& file) const override;
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override { return state.docKind == words::kGraphic; }
};

// Zeb pages: records drawn on a white page of 997 x 1408.
class ZebKind : public ShownPictureKind {
public:
    using ShownPictureKind::ShownPictureKind;
    QString name() const override { return QStringLiteral("zeb"); }
    bool takes(const FileProbe& file) const override { return file.ext == u".zeb"; }
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override { return state.docKind == words::kZeb; }
};

// TrueType and OpenType fonts, previewed over the editor area.
class FontKind : public ShownPictureKind {
public:
    FontKind(AppContext& app, TextDocument& text, PictureScreen& screen, RuntimeFonts& fonts)
        : ShownPictureKind(app, text, screen), fonts_(fonts) {}
    QString name() const override { return QStringLiteral("font"); }
    bool takes(const FileProbe& file) const override { return file.ext == u".ttf" || file.ext == u".otf"; }
    Result<DocumentRead> read(const FileProbe& file) override;
    Status show(DocumentRead&& read) override;
    bool isShown(const AppState& state) const override;

private:
    RuntimeFonts& fonts_;
    QString shownFile_;  // the font file last previewed
};

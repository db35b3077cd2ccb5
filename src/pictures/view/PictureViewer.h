#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "panels/view/OverlayPanel.h"
#include "pictures/PictureView.h"

#include <QImage>
#include <QObject>

class RuntimeFonts;
class TextDocument;

// The picture view: a picture, a Zeb page or a font preview shown in the overlay
// panel laid over the editor area. Like any content of the panel it goes away
// when the panel is put away (an open, a mode switch) or another dialog takes it.
class PictureViewer : public QObject, public OverlayContent {
    Q_OBJECT
public:
    PictureViewer(AppContext& app, TextDocument& text, RuntimeFonts& fonts, OverlayPanel& overlay,
                  CommandRegistry& commands);

    void registerCommands(CommandRegistry& commands);
    // The editor area, which the panel covers while something is shown here.
    void place(const QRect& editorArea);

    // A picture file (`docKind` "graphic"), placed by the "Stretched" and "Centered"
    // ticks. A notice (the picture was read scaled down) is shown under it.
    void showPicture(const QImage& image, const QString& notice = {});
    // A Zeb page (`docKind` "zeb") at (1, 1). A problem (a number that is none, a
    // missing picture) is shown under what was drawn.
    void showZebPage(const QImage& page, const QString& problem = {});
    // The preview of a font's family over the editor area (the ".ttf" open).
    void showFontPreview(const QString& family);
    // Another file is opened: the picture is let go, the panel put away and the
    // previewed font removed.
    void clear();

    QImage currentImage() const { return image_; }
    // "Save as" of a picture or a Zeb page: the picture as shown, unscaled.
    Status savePicture(const QString& path) const;
    const PictureView& geometry() const { return view_; }
    bool isShown() const { return kind_ != Kind::None; }
    QString fontFamily() const { return family_; }
    QString note() const { return note_; }
    // The note's band along the panel's bottom; a press on it puts it away.
    QRect noteRect() const;

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    void closing() override;

    static constexpr int kNoteHeight = 24;
    static constexpr int kNoteMargin = 8;

signals:
    // The picture menu is asked for at this global point (a right-button release).
    void menuRequested(const QPoint& globalPos);
    // "Stretched" or "Centered" changed its tick.
    void ticksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { None, Picture, Zeb, Font };
    void open(Kind kind);
    void placePanel();
    QRect panelArea() const;
    void apply(const PictureView& view);
    bool showsPicture() const { return kind_ == Kind::Picture || kind_ == Kind::Zeb; }
    void decodeToText();
    void encodeText();

    AppContext& app_;
    TextDocument& text_;
    RuntimeFonts& fonts_;
    OverlayPanel& overlay_;
    CommandRegistry& commands_;
    Kind kind_ = Kind::None;
    QImage image_;
    QString family_;
    QString note_;
    PictureView view_;  // keeps the ticks between pictures
    QRect editorArea_;
};

/*
 * Shows one thing at a time in the overlay panel, a picture, a Zeb page or a font preview, and
 * turns commands and mouse presses into changes of its geometry. The show functions fill the
 * image, family and note and then go through open(), which sets the kind and lays the panel over
 * the editor area. Later changes of geometry go through apply(), with the arithmetic left to the
 * pictureview functions. closing() empties the view but leaves view_ standing, so the ticks carry
 * over. Two commands convert between the picture and the text document.
 */
#include "pictures/view/PictureViewer.h"

#include "app/CommandIds.h"
#include "app/RuntimeFonts.h"
#include "pictures/FontPreview.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureText.h"
#include "textmode/TextDocument.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Around a picture smaller than the editor area, as the window's empty surface.
const QColor kBackground(0xF0, 0xF0, 0xF0);
const QColor kPreviewBackground(Qt::white);
const QColor kNoteBackground(0xFF, 0xF4, 0xC8);
const QColor kNoteText(Qt::black);
}  // namespace

PictureViewer::PictureViewer(AppContext& app, TextDocument& text, RuntimeFonts& fonts, OverlayPanel& overlay,
                             CommandRegistry& commands)
    : QObject(&overlay), app_(app), text_(text), fonts_(fonts), overlay_(overlay), commands_(commands) {
    // The panel passes on only left-button presses; the picture takes any button.
    overlay_.installEventFilter(this);
}

void PictureViewer::registerCommands(CommandRegistry& commands) {
    // Wraps a function from one view to the next as a command. It does nothing over a font preview
    // or with nothing shown, because only a picture or a Zeb page has a geometry to change.
    auto onPicture = [this](PictureView (*change)(PictureView)) {
        return [this, change] {
            if (showsPicture()) apply(change(view_));
        };
    };
    commands.add(cmd::PictureDown, onPicture(&pictureview::down));
    commands.add(cmd::PictureUp, onPicture(&pictureview::up));
    commands.add(cmd::ZoomOut, onPicture(&pictureview::zoomOut));
    commands.add(cmd::ZoomIn, onPicture(&pictureview::zoomIn));
    // The ticks say how the next pictures open, so they change with nothing shown too.
    commands.add(cmd::Stretched, [this] {
        apply(pictureview::toggleStretched(view_));
        emit ticksChanged();
    });
    commands.add(cmd::Centered, [this] {
        apply(pictureview::toggleCentered(view_, panelArea()));
        emit ticksChanged();
    });
    commands.add(cmd::DecodeFile, [this] { decodeToText(); });
    commands.add(cmd::EncodeTextPicture, [this] { encodeText(); });
}

QRect PictureViewer::panelArea() const {
    // Until place() has given a non-empty area, the whole window is covered.
    if (editorArea_.isValid()) return editorArea_;
    const QWidget* window = overlay_.parentWidget();
    return window ? window->rect() : overlay_.geometry();
}

void PictureViewer::place(const QRect& editorArea) {
    editorArea_ = editorArea;
    if (isShown()) placePanel();
}

void PictureViewer::placePanel() {
    const QRect area = panelArea();
    view_.panel = area;
    // The panel centres itself in the window; it is shifted from there onto the editor area.
    overlay_.resize(area.size());
    overlay_.recentre();
    // The shift is a distance, not a position: with the panel centred at (50, 100) and the area at
    // (0, 60) it is (-50, -40).
    overlay_.shiftBy(area.topLeft() - overlay_.pos());
}

void PictureViewer::open(Kind kind) {
    DialogSetup setup;
    setup.kind = DialogKind::Info;
    setup.buttons = 0;
    setup.modeless = true;  // the picture menu's keys and the window's keep working
    setup.panelSize = panelArea().size();
    overlay_.openDialog(setup, this);
    kind_ = kind;
    placePanel();
    overlay_.update();
}

void PictureViewer::showPicture(const QImage& image, const QString& notice) {
    image_ = image;
    family_.clear();
    note_ = notice;
    view_ = pictureview::placePicture(view_, image.size(), panelArea());
    open(Kind::Picture);
}

void PictureViewer::showZebPage(const QImage& page, const QString& problem) {
    image_ = page;
    family_.clear();
    note_ = problem;
    view_ = pictureview::placeZebPage(view_, page.size(), panelArea());
    open(Kind::Zeb);
}

void PictureViewer::showFontPreview(const QString& family) {
    image_ = QImage();
    family_ = family;
    note_.clear();
    open(Kind::Font);
}

void PictureViewer::clear() {
    // Read before family_ is emptied below. closing() leaves the family alone, so a font whose
    // preview was already put away is still released here.
    const bool hadFont = !family_.isEmpty();
    if (isShown() && overlay_.isUp()) overlay_.closeOverlay();
    closing();
    family_.clear();
    if (hadFont) fonts_.releaseAll();
}

void PictureViewer::closing() {
    kind_ = Kind::None;
    image_ = QImage();
    note_.clear();
}

Status PictureViewer::savePicture(const QString& path) const {
    return writePictureFile(image_, path);
}

void PictureViewer::apply(const PictureView& view) {
    // Compared before view_ is overwritten. With nothing shown the new view is only stored, which
    // is how a changed tick reaches the next picture.
    const bool panelMoved = view.panel != view_.panel;
    view_ = view;
    if (!isShown()) return;
    if (panelMoved) placePanel();
    overlay_.update();
}

QRect PictureViewer::noteRect() const {
    if (note_.isEmpty()) return {};
    const QSize panel = overlay_.size();
    // A note of two lines has one line break and gets a band 48 pixels high.
    const int lines = int(note_.count(u'\n')) + 1;
    const int height = kNoteHeight * lines;
    return QRect(0, panel.height() - height, panel.width(), height);
}

void PictureViewer::paint(QPainter& p, QSize surface) {
    p.fillRect(QRect(QPoint(0, 0), surface), kind_ == Kind::Font ? kPreviewBackground : kBackground);
    if (kind_ == Kind::Font) {
        p.save();
        p.setBrush(kPreviewBackground);
        p.setPen(Qt::black);
        DrawFontPreview(p, surface, family_);
        p.restore();
    } else if (!image_.isNull()) {
        if (view_.stretch) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(view_.picture, image_);
        } else {
            // A control smaller than its picture shows the picture's top-left part.
            p.drawImage(view_.picture.topLeft(), image_, QRect(QPoint(0, 0), view_.picture.size()));
        }
    }
    // Drawn last, so that the band lies over the lower part of the picture.
    if (note_.isEmpty()) return;
    const QRect band = noteRect();
    p.fillRect(band, kNoteBackground);
    p.setPen(kNoteText);
    p.drawText(band.adjusted(kNoteMargin, 0, -kNoteMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, note_);
}

OverlayContent::PressResult PictureViewer::press(QPoint pos) {
    // The note comes first because its band covers the picture, and a press that puts it away must
    // not also act on what lies below.
    if (!note_.isEmpty() && noteRect().contains(pos)) {
        note_.clear();
        overlay_.update();
        return Taken;
    }
    if (!showsPicture() || !view_.picture.contains(pos)) return Taken;
    // Counted from the picture's corner: a press at (101, 51) on a page placed at (1, 1) becomes
    // (100, 50). A Zeb page goes by the height, a picture by the distance from its left edge.
    const QPoint at = pos - view_.picture.topLeft();
    if (kind_ == Kind::Zeb) {
        apply(pictureview::pressOnZebPage(view_, at.y(), panelArea().top()));
        return Taken;
    }
    // "Next file" may open another picture before "Back file" runs: both were decided here.
    for (const char* command : pictureview::pressOnPicture(view_, at.x()))
        commands_.run(QLatin1String(command));
    return Taken;
}

bool PictureViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &overlay_ || !isShown()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Left presses are left to the panel, which passes them to press() itself; taking them here as
    // well would handle them twice.
    if (mouse->button() == Qt::LeftButton) return false;
    // Other buttons act on the press, and the right one also asks for the menu on its release, so
    // a right click does both. Neither event goes on to the panel.
    if (type == QEvent::MouseButtonPress)
        press(mouse->position().toPoint());
    else if (mouse->button() == Qt::RightButton)
        emit menuRequested(mouse->globalPosition().toPoint());
    return true;
}

void PictureViewer::decodeToText() {
    if (image_.isNull()) return;
    DecodedText decoded;
    // Decoded before the panel is closed, since closing() drops image_.
    decoded.text = DecodePictureText(image_).join(u'\n');
    text_.putText(std::move(decoded), LongLines::None);
    // The text is shown and is what Save as writes; the picture's file is never
    // written over with it (its note keeps Save away).
    app_.state().docKind = words::kText;
    if (overlay_.isUp()) overlay_.closeOverlay();
    ViewState& view = app_.view();
    view.overlayPanel = false;
    view.pictureView = false;
    view.textEditor = true;
    view.focus = QStringLiteral("text");
    app_.refresh();
}

void PictureViewer::encodeText() {
    int leftOut = 0;
    Result<QImage> picture = EncodeTextPicture(text_.text(), &leftOut);
    // On failure nothing has changed yet: the document kind and the view flags are set only once
    // the picture exists.
    if (!picture) {
        app_.showMessage(picture.message());
        return;
    }
    app_.state().docKind = words::kGraphic;
    ViewState& view = app_.view();
    view.textEditor = false;
    view.pictureView = true;
    QString notice;
    // With no character left out the notice stays empty and no band is shown.
    if (leftOut == 1) notice = QStringLiteral("1 character has no colour in the code table and was left out");
    if (leftOut > 1)
        notice =
            QStringLiteral("%1 characters have no colour in the code table and were left out").arg(leftOut);
    showPicture(picture.value(), notice);
    app_.refresh();
}

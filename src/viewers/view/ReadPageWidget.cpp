/*
 * Shows the editor's text as a scrollable paper page and keeps the program's state in step with
 * it. Entering, scrolling, zooming and edits go to mode_ and theEnd_ and ask for an update;
 * paintEvent then breaks the text for the current width and zoom, fetches the lines that fit and
 * draws them. paper_ is a cache: setting it to a null image makes the next paint build it again.
 * The page counts as shown while the shared pageView holds this view's name.
 */
#include "viewers/view/ReadPageWidget.h"

#include "app/CommandIds.h"
#include "viewers/ReadPageLayout.h"
#include "viewers/ReadPagePainter.h"

#include <Qsci/qsciscintilla.h>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
const QString kReadPageView = QStringLiteral("txtpicview");
// Paper where a paper picture is missing: the page is still read.
constexpr QRgb kPlainPaper = qRgb(250, 246, 234);
}  // namespace

// lines_ is declared before mode_, so it exists when mode_ is given it; it refers to the editor,
// which must outlive its use.
ReadPageWidget::ReadPageWidget(AppContext& app, const QsciScintilla& editor, QWidget* parent)
    : QWidget(parent), app_(app), lines_(editor), mode_(lines_) {
    setObjectName(QStringLiteral("ReadPage"));
    // Qt no longer clears the background, so paintEvent must cover the whole widget; the paper
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Typed into from the on-screen keyboard while it is read: broken again.
    connect(&editor, &QsciScintilla::textChanged, this, [this] {
        mode_.textChanged();
        update();
    });
}

void ReadPageWidget::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::ReadMode, [this] { enter(); });
    commands.add(cmd::ReadModeDown, [this] { scrollBy(kKeyStep); });
    commands.add(cmd::ReadModeUp, [this] { scrollBy(-kKeyStep); });
}

bool ReadPageWidget::reading() const {
    return app_.state().pageView == kReadPageView;
}

void ReadPageWidget::enter() {
    mode_.enter();
    theEnd_ = false;
    AppState& state = app_.state();
    state.pageView = kReadPageView;
    // The page shows the text; the document stays the text, so Save saves it.
    ViewState& view = app_.view();
    view.textEditor = false;
    view.gutterHandle = false;
    view.hexEditor = false;
    view.pageArea = true;
    view.focus = QStringLiteral("page");
    // The paper pictures are read at each entry, as the other pictures of the program
    // directory are: a picture put there since is used.
    Result<PaperPictures> pictures = loadPaperPictures(state.programDir);
    // Dropped first, so that a failed load leaves makePaper with the plain paper.
    paperPictures_.reset();
    if (pictures)
        paperPictures_ = std::move(pictures.value());
    else
        app_.showMessage(pictures.message());
    paper_ = QImage();
    app_.refresh();
    update();
}

void ReadPageWidget::leave() {
    if (fullScreen()) {
        // The flag falls before the signal, so a slot that asks fullScreen() gets false.
        mode_.state.readFullScreen = 0;
        emit fullScreenChanged(false);
    }
    // Another view may have set pageView by now, and its name must stay.
    if (reading()) app_.state().pageView = words::kDrawMosa;
    theEnd_ = false;
}

void ReadPageWidget::setZoom(int points) {
    mode_.setZoom(points);
    theEnd_ = false;
    update();
}

void ReadPageWidget::scrollBy(int displayLines) {
    if (!reading() || !isVisible()) return;
    const ReadMode::Step step = mode_.scroll(displayLines);
    if (step == ReadMode::Step::Nothing) return;
    theEnd_ = step == ReadMode::Step::TheEnd;
    update();
}

void ReadPageWidget::makePaper() {
    paper_ = QImage(size(), QImage::Format_RGB32);
    paper_.fill(kPlainPaper);
    if (paperPictures_) paintPaper(paper_, *paperPictures_, window()->size());
}

void ReadPageWidget::preparePage() {
    const QFont font = readPageFont(mode_.state.readZoom, false);
    const QFontMetricsF fm(font, this);
    // The lambda holds its own copy of fm, because the local one ends with this method.
    mode_.setWrap(
        readpage::textWidth(width()), [fm](QChar c) { return fm.horizontalAdvance(c); },
        mode_.state.readZoom);
    page_ = mode_.page(readLinesRoom(size(), mode_.state.readZoom));
}

void ReadPageWidget::paintEvent(QPaintEvent*) {
    if (paper_.size() != size()) makePaper();
    preparePage();
    QPainter p(this);
    drawReadPage(p, size(), paper_, app_.state().currentBaseName, page_, mode_.state.readZoom);
    if (theEnd_) drawTheEnd(p, size());
}

void ReadPageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    paper_ = QImage();
}

void ReadPageWidget::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    // The sign alone counts: -120 and -30 both scroll 5 display lines down.
    if (dy != 0) scrollBy(dy < 0 ? kWheelStep : -kWheelStep);
    event->accept();
}

void ReadPageWidget::mousePressEvent(QMouseEvent* event) {
    if (!readpage::insideFullScreenBox(width(), event->position().toPoint())) return;
    mode_.state.readFullScreen = fullScreen() ? 0 : 1;
    // The paper is painted for the window's size too, which the size check in paintEvent does not
    // see.
    paper_ = QImage();
    emit fullScreenChanged(fullScreen());
    update();
}

/*
 * Draws the table's inspector strip and turns clicks on it into changes to the table. Labels and
 * values are painted, not made of widgets: metrics_ holds the measured label widths, and both the
 * painting and the search for the clicked zone work from it. A zone either calls TableEditor at
 * once or opens a list, a typing field or the colour palette, whose result then goes to
 * TableEditor. refreshValues() decodes the current cell again and repaints. The pictures have to
 * be read before the metrics are computed, and both before the first painting.
 */
#include "tableeditor/view/InspectorStrip.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "core/Picture.h"
#include "mosa/StyleCodes.h"
#include "panels/view/OverlayPanel.h"
#include "tableeditor/PaletteBlend.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

using inspector::Zone;

namespace {
// These colour numbers go through colorFromBgr(); QColor's own constructor would take them as RGB
// and swap red and blue.
constexpr quint32 kFrameColour = 9913157;
constexpr quint32 kButtonArea = 16445680;
constexpr quint32 kFieldBackground = 16775930;
// Used both for the height of a line in the list and for the height of the whole list in
// openChooser(), so that the two agree.
constexpr int kChooserLine = 15;
constexpr int kPaletteScale = 2;  // the drawn palette's swatches are twice the picture's
const QSize kButtonFallback(96, 24);
// The order counts: buttons_, buttonsHover_, hovered_ and the positions in paintGridFace() all use
// the same index.
const char* const kButtonNames[4] = {"tb_insertline", "tb_deleteline", "tb_insertcolumn", "tb_deletecolumn"};
const char* const kButtonCaptions[4] = {"Insert line", "Delete line", "Insert column", "Delete column"};

// A picture button of the skin; without one, a plain button with its caption.
QImage loadButton(const QString& path, const char* caption, bool hover) {
    // An empty path, a missing file and a file that cannot be read as a picture all lead to the
    // drawn button.
    QImage image = path.isEmpty() || !QFileInfo::exists(path) ? QImage() : QImage(path);
    if (!image.isNull()) return image;
    image = QImage(kButtonFallback, QImage::Format_RGB32);
    image.fill(hover ? QColor(225, 232, 245) : QColor(245, 245, 245));
    QPainter p(&image);
    p.setPen(colorFromBgr(kFrameColour));
    // The outline of drawRect() reaches one pixel past the given width and height, so a 96 by 24
    // picture needs a 95 by 23 rectangle to show its right and bottom edges.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("MS Sans Serief"));
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(QColor(32, 32, 32));
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(caption));
    return image;
}

// Without a picture both states are drawn 13 by 13. The sizes should match, because
// computeMetrics() measures the unticked box and places the ticked one by it too.
QImage loadCheckBox(const QString& path, bool checked) {
    QImage image = path.isEmpty() || !QFileInfo::exists(path) ? QImage() : QImage(path);
    if (!image.isNull()) return image;
    image = QImage(13, 13, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(colorFromBgr(kFrameColour));
    p.drawRect(0, 0, 12, 12);
    if (checked) {
        p.setPen(QPen(QColor(32, 32, 32), 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return image;
}

// The palette picture the skin does not bring: the swatches on their places, each in
// the colour it gives the slot it is for.
QImage drawnPalette(const QString& target) {
    QImage image(inspector::kPaletteWidth * kPaletteScale, inspector::kPaletteHeight * kPaletteScale,
                 QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter p(&image);
    // From here on the coordinates are the picture's own: a swatch at x = 16 is drawn at pixel 32.
    p.scale(kPaletteScale, kPaletteScale);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 55, 7);  // the top strip: the default colour
    p.drawLine(4, 11, 59, 4);
    const int xs[] = {4, 16, 28, 40, 52}, ys[] = {16, 28, 40};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QString code = inspector::paletteCode(column, row);
            // A code is looked up as a text colour or as a fill colour, depending on the target;
            // one that gives no colour is drawn white.
            const std::optional<QColor> colour =
                target == u"colortext" ? stylecodes::textColor(code) : stylecodes::fillColor(code);
            p.setBrush(colour.value_or(Qt::white));
            p.drawRect(xs[column], ys[row], 7, 7);
        }
    }
    return image;
}

// The box is wide so that a label can be placed by its top left corner alone, without its width
// being known.
QRect textBox(int x, int y) {
    return QRect(x, y, 400, 16);
}
}  // namespace

// The palette in the overlay panel: one press picks, or not, and closes it.
class PaletteContent : public OverlayContent {
public:
    PaletteContent(TableEditor& editor, InspectorStrip& strip) : editor_(editor), strip_(strip) {}
    QImage picture;
    // Panel pixels for one unit of the palette's coordinates: 1 for the picture from a file,
    // kPaletteScale for the drawn one. It has to be set together with the picture.
    int scale = 1;
    void paint(QPainter& painter, QSize) override { painter.drawImage(0, 0, picture); }
    PressResult press(QPoint p) override {
        // The press comes in panel pixels and is brought back to the palette's units: at scale 2,
        // (57, 35) becomes (28, 17).
        if (const std::optional<QString> code =
                inspector::paletteCodeAt(QPoint(p.x() / scale, p.y() / scale)))
            editor_.pickColour(*code);
        strip_.refreshValues();
        return Close;
    }

private:
    TableEditor& editor_;
    InspectorStrip& strip_;
};

InspectorStrip::InspectorStrip(TableEditor& editor, AppContext& app, OverlayPanel& overlay, QWidget* window)
    : QWidget(window), editor_(editor), app_(app), overlay_(overlay) {
    setObjectName(QStringLiteral("GridInspector"));
    // Without tracking, move events come only while a button is held, and the buttons would not
    // light up under the pointer.
    setMouseTracking(true);
    font_ = QFont(QStringLiteral("MS Sans Serief"));
    font_.setPointSize(8);
    // These two colours hold until setSkin() reads the ones from the settings.
    background_ = colorFromBgr(0xE8EBEF);
    text_ = colorFromBgr(0x202020);
    hide();

    palette_ = std::make_unique<PaletteContent>(editor_, *this);

    connect(&editor_, &TableEditor::tableChanged, this, &InspectorStrip::refreshValues);
    // A value being typed belongs to the cell it was opened for: another cell drops it.
    connect(&editor_, &TableEditor::cursorMoved, this, [this] {
        closeField();
        refreshValues();
    });
    connect(&editor_, &TableEditor::inspectorChanged, this, [this] {
        closeField();
        hideChooser();
        // The overlay can show other dialogs, so it is dismissed only when the palette is up,
        // known by the word that showColourPalette() gives it.
        if (overlay_.isUp() && overlay_.dialog().word == u"selcol") overlay_.dismiss();
        refreshValues();
    });
    connect(&editor_.table(), &TablePage::pageChanged, this, [this] {
        closeField();
        hideChooser();
        refreshValues();
    });
}

// Defined here, below PaletteContent, because deleting the palette through its unique_ptr needs
// the complete class.
InspectorStrip::~InspectorStrip() = default;

// The value chooser and the typing field are made when first opened: most starts
// never show a table's inspector, and a list view and a line edit in the strip's
// font (a family the system resolves to another) are a good part of the work of
// a start.
QListWidget* InspectorStrip::chooser() {
    if (chooser_) return chooser_;
    // A child of the window and not of the strip: the list opens above the strip, where a child of
    // the strip would be cut off. Its position is therefore in the window's coordinates.
    chooser_ = new QListWidget(parentWidget());
    chooser_->setObjectName(QStringLiteral("PropertyChooser"));
    chooser_->setFont(font_);
    chooser_->setUniformItemSizes(true);
    chooser_->hide();
    // The filter handles Esc and the loss of focus for the list; see eventFilter().
    chooser_->installEventFilter(this);
    connect(chooser_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chosen(item->text()); });
    connect(chooser_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chosen(item->text()); });
    return chooser_;
}

QLineEdit* InspectorStrip::field() {
    if (field_) return field_;
    field_ = new QLineEdit(parentWidget());
    field_->setObjectName(QStringLiteral("InspectorField"));
    field_->setFrame(false);
    field_->setFont(font_);
    QPalette fp = field_->palette();
    fp.setColor(QPalette::Base, colorFromBgr(kFieldBackground));
    fp.setColor(QPalette::Text, colorFromBgr(kFrameColour));
    field_->setPalette(fp);
    field_->hide();
    field_->installEventFilter(this);
    return field_;
}

void InspectorStrip::hideChooser() {
    // The pointer is tested and chooser() is not called, which would make the list only to hide
    // it.
    if (chooser_) chooser_->hide();
}

void InspectorStrip::setSkin(const QString& skinDir, const QString& programDir) {
    programDir_ = programDir;
    const Settings& s = app_.settings();
    background_ = colorFromBgr(s.color.readColor(QStringLiteral("Form"), QStringLiteral("Colorfon"), 15));
    text_ = colorFromBgr(s.color.readColor(QStringLiteral("Form"), QStringLiteral("TextColor"), 0x00BCBCBC));
    // The cell face needs the height of its two rows of values at the least.
    cellFaceHeight_ =
        std::max(kGridFaceHeight,
                 s.coord.readInteger(QStringLiteral("Toolbars"), QStringLiteral("CellInspTopI"), 1) - 1);
    left_ = s.coord.readInteger(QStringLiteral("ToolbarMore"), QStringLiteral("Left"), 15);
    skinDir_ = skinDir;
    // Marks the pictures as out of date: a visible strip reads them again at once, a hidden one in
    // its next showEvent().
    picturesRead_ = false;
    if (isVisible()) readPictures();
    update();
}

// The pictures are read when the strip is first shown: most runs never show it.
void InspectorStrip::readPictures() {
    if (picturesRead_) return;
    picturesRead_ = true;
    // File names are joined on directly, so the directory must end with its separator. An empty
    // directory gives the drawn pictures.
    const QString& dir = skinDir_;
    checkBox_ = loadCheckBox(dir.isEmpty() ? QString() : dir + QStringLiteral("cb.bmp"), false);
    checkBoxOn_ = loadCheckBox(dir.isEmpty() ? QString() : dir + QStringLiteral("cb_p.bmp"), true);
    for (int i = 0; i < 4; ++i) {
        const QString name = dir.isEmpty() ? QString() : dir + QLatin1String(kButtonNames[i]);
        buttons_[size_t(i)] = loadButton(dir.isEmpty() ? QString() : name + QStringLiteral(".bmp"),
                                         kButtonCaptions[i], false);
        // The two pictures of a button are looked up separately, so a skin that lacks one still
        // shows the other.
        buttonsHover_[size_t(i)] = loadButton(dir.isEmpty() ? QString() : name + QStringLiteral("_a.bmp"),
                                              kButtonCaptions[i], true);
    }
    // Comes last because the metrics include the widths of the pictures just read.
    computeMetrics();
}

void InspectorStrip::showEvent(QShowEvent* event) {
    // Done before the strip is painted for the first time, which needs the pictures and the
    // metrics.
    readPictures();
    QWidget::showEvent(event);
}

void InspectorStrip::computeMetrics() {
    const QFontMetrics fm(font_);
    // The texts measured here must be the painted ones, trailing space included, or the values and
    // click zones drift away from their labels.
    auto w = [&fm](const char* text) { return fm.horizontalAdvance(QString::fromLatin1(text)); };
    inspector::FaceMetrics& m = metrics_;
    m.fontName = w("Font name: ");
    m.size = w("Size: ");
    m.fontColor = w("Font color: ");
    m.fonColor = w("Fon color: ");
    m.rect = w("Rect: ");
    m.lines = w("Lines: ");
    m.colWidth = w("Col width: ");
    m.rowHeight = w("Row height: ");
    m.function = w("Function: ");
    m.bold = w("Bold");
    m.italic = w("Italic");
    m.underline = w("Underline");
    m.checkBox = checkBox_.width();
    m.colCount = w("ColCount: ");
    m.rowCount = w("RowCount: ");
    m.grid = w("Grid: ");
    m.insertLine = buttons_[0].width();
    m.deleteLine = buttons_[1].width();
}

int InspectorStrip::faceHeight() const {
    // Any face other than "grid" counts as the cell face, as it does in paintEvent() and
    // releaseAt().
    return editor_.inspector.face == u"grid" ? kGridFaceHeight : cellFaceHeight_;
}

int InspectorStrip::stripLeft() const {
    return left_;
}

void InspectorStrip::refreshValues() {
    const MosaDocument& doc = editor_.table().mosa;
    // Painting and the typing fields read values_ and not the document, so a change to the cell
    // shows up only after this has run.
    values_ = inspector::DecodeInspectorValues(doc, doc.currentCell);
    update();
}

void InspectorStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(font_);
    if (editor_.inspector.face == u"grid")
        paintGridFace(p);
    else
        paintCellFace(p);
}

void InspectorStrip::paintCellFace(QPainter& p) {
    // What is placed here has to agree with the zones cellFaceZone() finds from the same metrics,
    // or a click would hit the wrong value.
    const inspector::FaceMetrics& m = metrics_;
    const int a = m.a(), b = m.b();
    p.setPen(colorFromBgr(kFrameColour));
    p.setBrush(Qt::NoBrush);
    // A QRect made from two points includes both of them: from 0 to 195 is 196 pixels wide.
    auto frame = [&p](int from, int to) { p.drawRoundedRect(QRect(QPoint(from, 0), QPoint(to, 50)), 5, 5); };
    frame(0, a + 195);
    frame(a + 200, a + m.fonColor + 250);
    frame(a + m.fonColor + 270, b + m.lines + 365);
    frame(b + m.lines + 370, b + m.lines + m.rowHeight + 465);

    p.setPen(text_);
    auto label = [&p](int x, int y, const QString& text) {
        p.drawText(textBox(x, y), Qt::AlignLeft | Qt::AlignTop, text);
    };
    label(10, 5, QStringLiteral("Font name: "));
    label(m.fontName + 140, 5, QStringLiteral("Size: "));
    // Each caption starts 10 pixels after its box, and the next box 30 pixels after the caption.
    // With a 13 pixel box and "Bold" 30 wide, "Bold" runs from 33 to 63, the second box stands at
    // 93 and "Italic" at 116.
    const int cb = m.checkBox;
    const unsigned flags = values_.styleFlags;
    p.drawImage(10, 30, flags & stylecodes::kBold ? checkBoxOn_ : checkBox_);
    label(cb + 20, 30, QStringLiteral("Bold"));
    p.drawImage(cb + m.bold + 50, 30, flags & stylecodes::kItalic ? checkBoxOn_ : checkBox_);
    label(2 * cb + m.bold + 60, 30, QStringLiteral("Italic"));
    p.drawImage(2 * cb + m.bold + m.italic + 90, 30,
                flags & stylecodes::kUnderline ? checkBoxOn_ : checkBox_);
    label(3 * cb + m.bold + m.italic + 100, 30, QStringLiteral("Underline"));
    label(a + 215, 5, QStringLiteral("Font color: "));
    label(a + 215, 30, QStringLiteral("Fon color: "));
    label(b + 285, 5, QStringLiteral("Rect: "));
    label(b + 285, 30, QStringLiteral("Lines: "));
    label(b + m.lines + 385, 5, QStringLiteral("Col width: "));
    label(b + m.lines + 385, 30, QStringLiteral("Row height: "));
    label(b + m.lines + m.rowHeight + 485, 30, QStringLiteral("Function: "));

    // The colour swatches: an unset colour is an empty square.
    auto swatch = [&](QRect r, const std::optional<QColor>& colour) {
        // A set colour is outlined in the background's colour, so only its filling is seen; an
        // unset one is a black outline around the background.
        p.setPen(colour ? background_ : QColor(Qt::black));
        p.setBrush(colour.value_or(background_));
        p.drawRect(r);
    };
    swatch(QRect(QPoint(a + m.fontColor + 225, 5), QPoint(a + m.fontColor + 235, 15)), values_.textColour);
    swatch(QRect(QPoint(b + 225, 30), QPoint(b + 235, 40)), values_.fillColour);

    // The swatches left their own pen in the painter, so the text colour is set again.
    p.setPen(text_);
    // Each value has its own width, which cuts a long text short before it reaches the next label:
    // the font name ends at m.fontName + 130, and "Size: " starts at m.fontName + 140.
    auto value = [&](int x, int y, int width, const QString& text) {
        p.drawText(QRect(x, y, width, 16), Qt::AlignLeft | Qt::AlignTop, text);
    };
    value(m.fontName + 20, 5, 110, values_.fontNameLabel);
    value(a + 150, 5, 30, values_.sizeLabel);
    value(b + m.rect + 295, 5, 55, values_.alignLabel);
    value(b + m.lines + 295, 30, 70, values_.bordersLabel);
    value(m.colWidthLeft(), 5, 40, QString::number(values_.width));
    value(m.rowHeightLeft(), 30, 40, QString::number(values_.height));
    // The function gets the rest of the strip; a strip that ends before this point gives 0 and not
    // a negative width.
    value(m.functionLeft(), 30, std::max(0, width() - m.functionLeft()), values_.functionText);
}

void InspectorStrip::paintGridFace(QPainter& p) {
    const inspector::FaceMetrics& m = metrics_;
    const int g = m.g();
    p.setPen(colorFromBgr(kFrameColour));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(QPoint(5, 0), QPoint(m.colCount + 55, 50)), 5, 5);
    p.drawRoundedRect(QRect(QPoint(m.colCount + 130, 0), QPoint(g + 190, 50)), 5, 5);
    p.setPen(text_);
    auto label = [&p](int x, int y, const QString& text) {
        p.drawText(textBox(x, y), Qt::AlignLeft | Qt::AlignTop, text);
    };
    const inspector::InspectorState& st = editor_.inspector;
    label(10, 5, QStringLiteral("ColCount: "));
    label(m.colCount + 20, 5, st.columnCountText);
    label(10, 30, QStringLiteral("RowCount: "));
    label(m.rowCount + 20, 30, st.rowCountText);
    label(m.colCount + 140, 5, QStringLiteral("Grid: "));
    label(g + 150, 5, editor_.table().mosa.gridLabel);
    // The insert and delete buttons are drawn for this kind of document only, and releaseAt()
    // makes the same test before it acts on them.
    if (app_.state().docKind != words::kMosa) return;
    p.fillRect(QRect(QPoint(g + 260, 0), QPoint(g + 460, 40)), colorFromBgr(kButtonArea));
    // The line buttons are above, the column buttons below. Both right-hand buttons are placed by
    // the width of the insert-line picture plus 6: at 96 pixels they start at g + 362.
    const QPoint at[4] = {
        {g + 260, 0}, {g + m.insertLine + 266, 0}, {g + 260, 30}, {g + m.insertLine + 266, 30}};
    for (int i = 0; i < 4; ++i)
        p.drawImage(at[i], hovered_ == i ? buttonsHover_[size_t(i)] : buttons_[size_t(i)]);
}

void InspectorStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    releaseAt(event->position().toPoint());
}

void InspectorStrip::releaseAt(QPoint p) {
    // A click here drops what was being typed into a cell or a field.
    if (editor_.editing()) editor_.cancelEdit();
    closeField();
    hideChooser();
    const inspector::FaceMetrics& m = metrics_;
    const inspector::InspectorState& st = editor_.inspector;
    if (st.face == u"grid") {
        const bool mosa = app_.state().docKind == words::kMosa;
        switch (inspector::gridFaceZone(m, p)) {
            case Zone::InsertLine:
                if (mosa) editor_.insertLine();
                break;
            case Zone::DeleteLine:
                if (mosa) editor_.deleteLine();
                break;
            case Zone::InsertColumn:
                if (mosa) editor_.insertColumn();
                break;
            case Zone::DeleteColumn:
                if (mosa) editor_.deleteColumn();
                break;
            case Zone::GridLines:
                openChooser(QStringLiteral("gridshow"), m.colCount + 140, 150);
                break;
            case Zone::ColumnCount:
                // The field starts 2 pixels above the value painted at y = 5 and is 20 high, so it
                // covers the 16 pixel text.
                openField(QStringLiteral("colcount"), st.columnCountText, QRect(m.colCount + 20, 3, 30, 20));
                break;
            case Zone::RowCount:
                openField(QStringLiteral("rowcount"), st.rowCountText, QRect(m.rowCount + 20, 28, 30, 20));
                break;
            default:
                break;
        }
        update();
        return;
    }
    const int b = m.b();
    const Zone zone = inspector::cellFaceZone(m, p);
    switch (zone) {
        case Zone::FontName:
            openChooser(QStringLiteral("fontname"), 10, 150);
            break;
        case Zone::TextSize:
            openChooser(QStringLiteral("textsize"), m.fontName + 140, 50);
            break;
        case Zone::TextColour:
            showColourPalette(QStringLiteral("colortext"));
            break;
        case Zone::FillColour:
            showColourPalette(QStringLiteral("colorfon"));
            break;
        case Zone::Alignment:
            openChooser(QStringLiteral("rect"), b + 285, 150);
            break;
        case Zone::Borders:
            openChooser(QStringLiteral("line"), b + 285, 150);
            break;
        case Zone::ColumnWidth:
            openField(QStringLiteral("colwidth"), QString::number(values_.width),
                      QRect(m.colWidthLeft(), 3, 34, 20));
            break;
        case Zone::RowHeight:
            openField(QStringLiteral("rowheight"), QString::number(values_.height),
                      QRect(m.rowHeightLeft(), 28, 34, 20));
            break;
        case Zone::Function: {
            const QString function = values_.functionText;
            const int left = m.functionLeft();
            const int windowWidth = parentWidget() ? parentWidget()->width() : width();
            // A function is shown with '!' in front, and no function opens an empty field. The
            // field ends 50 pixels short of the window's right edge but is at least 120 wide:
            // window 1000, strip at 15 and left 700 give 235.
            openField(QStringLiteral("function"), function.isEmpty() ? QString() : u'!' + function,
                      QRect(left, 28, std::max(120, windowWidth - x() - left - 50), 20));
            // Opened after the field, because the list's lower edge is taken from the field's
            // position.
            openChooser(QStringLiteral("function"), left, 200);
            break;
        }
        case Zone::Bold:
        case Zone::Italic:
        case Zone::Underline:
            editor_.toggleStyleFlag(zone);
            break;
        default:
            break;
    }
    refreshValues();
}

void InspectorStrip::openChooser(const QString& category, int left, int width) {
    // chosen() and closeField() read the category from here to tell the function list from the
    // others.
    editor_.inspector.chooserCategory = category;
    chooser();
    chooser_->clear();
    const QStringList labels = inspector::chooserLabelsFor(category);
    chooser_->addItems(labels);
    for (int i = 0; i < chooser_->count(); ++i)
        chooser_->item(i)->setSizeHint(QSize(width - 4, kChooserLine));
    // Above the strip (above the field for a function), as high as its lines, or as
    // the window leaves room for.
    const int bottom = category == u"function" ? field()->y() - 1 : y();
    // Ten labels ask for 10 * 15 + 4 = 154 pixels. With the strip at y = 100 the list gets 100 and
    // has to scroll.
    const int height = std::min(int(labels.size()) * kChooserLine + 4, std::max(40, bottom));
    // Kept inside the window: the function list starts far to the right.
    const int windowWidth = parentWidget() ? parentWidget()->width() : x() + left + width;
    // In a window 1000 wide, a list 200 wide that would start at 915 is moved back to 800.
    chooser_->setGeometry(std::max(0, std::min(x() + left, windowWidth - width)), bottom - height, width,
                          height);
    chooser_->show();
    chooser_->raise();
    if (category == u"function") return;  // the field keeps the keyboard
    chooser_->setCurrentRow(-1);
    chooser_->setFocus();
}

void InspectorStrip::chosen(const QString& label) {
    const QString category = editor_.inspector.chooserCategory;
    hideChooser();
    // kTextReference is the one label of the function list that is not a template; it goes on to
    // pickValue() like a label from any other list.
    if (category == u"function" && label != inspector::kTextReference) {
        // A template goes into the field, to be completed there.
        field()->setText(label);
        field_->setFocus();
        // For a label such as SUM() the bracket is found at 4, which puts the caret between the
        // brackets. A label without one gives -1, raised to 0.
        field_->setCursorPosition(std::max(0, int(label.indexOf(u')'))));
        editor_.inspector.chooserCategory.clear();
        return;
    }
    // The field is closed without being read, so a function half typed there gives way to the
    // label picked.
    if (category == u"function") closeField();
    editor_.pickValue(label);
    refreshValues();
}

void InspectorStrip::openField(const QString& purpose, const QString& text, QRect place) {
    // purpose_ also says whether a field is open: it is empty when none is. acceptField() chooses
    // the setter by it.
    purpose_ = purpose;
    editor_.state().editorPurpose = purpose;
    field();
    // The place is given in the strip's coordinates, but the field is a child of the window: with
    // the strip at (15, 500), (120, 3) becomes (135, 503).
    field_->setGeometry(place.translated(pos()));
    field_->setText(text);
    field_->selectAll();
    field_->show();
    field_->raise();
    field_->setFocus();
}

void InspectorStrip::closeField() {
    // Many paths call this without knowing whether a field is open; with none open nothing
    // happens.
    if (purpose_.isEmpty()) return;
    // The shared purpose is cleared only if it is still the one set by openField(), so that a
    // purpose set elsewhere since then is kept.
    if (editor_.state().editorPurpose == purpose_) editor_.state().editorPurpose.clear();
    // Emptied before the field is hidden, so that a call coming back in while the focus moves
    // returns at the first test.
    purpose_.clear();
    const bool hadFocus = field_ && field_->hasFocus();
    if (field_) {
        field_->hide();
        field_->clear();
    }
    // The function list belongs to the field and goes with it; a list of another category is left
    // alone.
    if (chooser_ && chooser_->isVisible() && editor_.inspector.chooserCategory == u"function") chooser_->hide();
    if (hadFocus && parentWidget()) app_.refresh();
}

void InspectorStrip::acceptField() {
    const QString typed = field()->text();
    Status done = Status::success();
    // The purposes exclude one another, so at most one setter runs. If none matches, the status
    // stays a success and the field just closes.
    if (purpose_ == u"colwidth") done = editor_.setColumnWidth(typed);
    if (purpose_ == u"rowheight") done = editor_.setRowHeight(typed);
    if (purpose_ == u"colcount") done = editor_.setColumnCount(typed);
    if (purpose_ == u"rowcount") done = editor_.setRowCount(typed);
    if (purpose_ == u"function") done = editor_.setFunctionText(typed);
    if (!done && purpose_ != u"function") {
        // The field stays with what was typed, to be put right.
        app_.showMessage(done.message());
        return;
    }
    // This empties purpose_, so the test on it has to come earlier.
    closeField();
    if (!done) app_.showMessage(done.message());  // the function is kept, and what is wrong with it said
    refreshValues();
}

bool InspectorStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptField();
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeField();
            return true;
        }
    }
    if (watched == chooser_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        chooser_->hide();
        // Esc closes only the list. If the function field is open it stays, and the refresh is
        // left out.
        if (purpose_.isEmpty()) app_.refresh();
        return true;
    }
    // A list that loses the focus is closed, unless the focus went to the field: the function list
    // stays up while its field is typed in.
    if (watched == chooser_ && event->type() == QEvent::FocusOut && !(field_ && field_->hasFocus()))
        chooser_->hide();
    return QWidget::eventFilter(watched, event);
}

void InspectorStrip::mouseMoveEvent(QMouseEvent* event) {
    if (editor_.inspector.face != u"grid") return;
    const QPoint p = event->position().toPoint();
    // An index in the order of kButtonNames; -1 stands for no button.
    int over = -1;
    switch (inspector::gridFaceZone(metrics_, p)) {
        case Zone::InsertLine:
            over = 0;
            break;
        case Zone::DeleteLine:
            over = 1;
            break;
        case Zone::InsertColumn:
            over = 2;
            break;
        case Zone::DeleteColumn:
            over = 3;
            break;
        default:
            break;
    }
    // Repaints only when another button, or none, comes under the pointer, not on every move.
    if (over != hovered_) {
        hovered_ = over;
        update();
    }
}

void InspectorStrip::leaveEvent(QEvent*) {
    // Once the pointer has left, no move event comes to clear the highlight, so it is cleared
    // here.
    if (hovered_ < 0) return;
    hovered_ = -1;
    update();
}

QImage InspectorStrip::palettePicture() const {
    // Null until the palette has first been opened; afterwards the last blended picture, even when
    // the panel is closed.
    return palette_->picture;
}

void InspectorStrip::showColourPalette(const QString& target) {
    if (app_.state().docKind != words::kMosa || !parentWidget()) return;
    // Set before the panel opens: a press passes pickColour() the colour code alone, without
    // saying whether it is meant for text or fill.
    editor_.inspector.paletteTarget = target;
    QImage picture = readPicture(programDir_ + QStringLiteral("selcol.bmp"));
    palette_->scale = 1;
    if (picture.isNull()) {
        picture = drawnPalette(target);
        palette_->scale = kPaletteScale;
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    // Its left edge over the colours' frame, its bottom edge on the strip's top.
    const QPoint topLeft(x() + metrics_.a() + 215, y() - picture.height() - 1);
    // Blended with what lies behind it: the setting is the share of the palette kept.
    if (translucency_ < 0) {
        // Read at the first opening and then kept; a negative value means it has not been read
        // yet.
        translucency_ = paletteblend::keptPercent(app_.settings().options.readInteger(
            QStringLiteral("EditorMosa"), QStringLiteral("PanelAtribsTransp"), 15));
    }
    // Grabbed before the panel opens, or an earlier palette would be mixed into its own
    // background. The offset of one pixel goes with the extra pixel in panelSize: a 100 by 80
    // picture gets a 101 by 81 panel.
    const QImage under = parentWidget()->grab(QRect(topLeft + QPoint(1, 1), picture.size())).toImage();
    picture = paletteblend::blend(picture, under, translucency_);
    palette_->picture = picture;
    DialogSetup setup;
    setup.kind = DialogKind::Info;
    setup.word = QStringLiteral("selcol");
    setup.panelSize = picture.size() + QSize(1, 1);
    // The overlay gets a plain pointer; palette_ goes on owning the content, which is used again
    // at the next opening.
    overlay_.openDialog(setup, palette_.get());
    // The panel is moved by the difference between where it opened and where it belongs: from
    // (300, 200) to (230, 150) is a shift of (-70, -50).
    overlay_.shiftBy(topLeft - overlay_.pos());
}

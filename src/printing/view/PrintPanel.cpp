/*
 * Draws and runs the print panel inside the overlay panel and sends the open document to a printer
 * or a PDF file. open() gathers the picture, the look and the list of printers; paint() draws from
 * those members, and the rectangle functions serve both painting and hit tests, so the two agree.
 * A button is armed in press() and acts in release(); Print closes the panel before printTo()
 * runs. The application state decides what is printed: a drawn table, a picture or Zeb page, or
 * otherwise text. The preview's page limits live in the table page and outlast the panel.
 */
#include "printing/view/PrintPanel.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "app/Settings.h"
#include "core/AtomicWrite.h"
#include "mosa/TableExport.h"
#include "mosa/TablePage.h"
#include "pictures/PictureKinds.h"
#include "textmode/TextDocument.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// pressed_ and hovered_ hold one of these, or -1 for none. The two arrows are only hovered, as a
// press on them acts at once.
enum Hit { kPrint = 0, kPreview = 1, kCancel = 2, kPrevious = 3, kNext = 4 };

constexpr int kArrowSize = 10;
constexpr int kLabelX = 25;
constexpr int kValueX = 125;
constexpr int kPageNumberX = 115;
constexpr int kPageCountX = 155;
constexpr QSize kPageField{30, 20};

// The facts of a printer of the system, or of the PDF file's printer.
printing::PrinterFacts realPrinterFacts(const QString& name) {
    printing::PrinterFacts facts;
    facts.name = name;
    std::unique_ptr<QPrinter> printer;
    if (name == printing::kPdfPrinter) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    }
    // The whole sheet with its margins, in the printer's dots: A4 at 600 dots per inch is about
    // 4960 x 7016.
    const QRect page = printer->pageLayout().fullRectPixels(printer->resolution());
    facts.pageWidth = page.width();
    facts.pageHeight = page.height();
    facts.landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
    facts.dpiX = printer->logicalDpiX();
    facts.dpiY = printer->logicalDpiY();
    return facts;
}

// Fills a triangle inside r with its tip at the middle of the left or right edge, darker when
// active, and puts the painter's state back for the caller.
void drawArrow(QPainter& p, const QRect& r, bool left, bool active, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(active ? color.darker(160) : color);
    const QPolygon shape = left ? QPolygon({QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom()),
                                            QPoint(r.left(), r.center().y())})
                                : QPolygon({QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom()),
                                            QPoint(r.right(), r.center().y())});
    p.drawPolygon(shape);
    p.restore();
}

}  // namespace

PrintPanel::PrintPanel(AppContext& app, TextDocument& text, TablePage& table, PictureScreen& pictures,
                       OverlayPanel& overlay)
    : QObject(&overlay),
      printerFacts(realPrinterFacts),
      app_(app),
      text_(text),
      table_(table),
      pictures_(pictures),
      overlay_(overlay) {}

void PrintPanel::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::Print, [this] { open(); });
}

bool PrintPanel::onTable() const {
    const AppState& s = app_.state();
    // A mosa document counts as a table only in its drawn view; in another view it is printed as
    // text.
    return s.docKind == u"mosa" && s.tableView == u"drawmosa";
}

bool PrintPanel::onPicture() const {
    const AppState& s = app_.state();
    return s.docKind == u"graphic" || s.docKind == u"zeb";
}

int PrintPanel::pageCount() const {
    // The table's count is as fresh as the last CountPages(), which open() runs; everything else
    // is offered as one page.
    return onTable() ? table_.mosa.pageCount : 1;
}

bool PrintPanel::previewShown() const {
    return table_.printGuides;
}

void PrintPanel::open() {
    if (app_.state().docKind == words::kHex) {
        app_.showMessage(QStringLiteral("A file shown in hex is not printed; open it as text to print it"));
        return;
    }
    // Taken before the panel replaces the picture view in the overlay panel.
    picture_ = onPicture() ? pictures_.current() : QImage();
    pictureIsZeb_ = app_.state().docKind == u"zeb";
    if (onTable()) {
        table_.mosa.layOut();
        table_.mosa.CountPages();
        // The page number left from an earlier opening is kept if the table still has it: 5
        // becomes 3 on a table of 3 pages. std::clamp needs a count of at least 1.
        printPage_ = std::clamp(printPage_, 1, table_.mosa.pageCount);
    } else {
        printPage_ = 1;
    }
    const Settings& settings = app_.settings();
    const QString skin = app_.state().skinDir;
    print_ = loadButtonPictures(skin, QStringLiteral("b_print"));
    preview_ = loadButtonPictures(skin, QStringLiteral("b_preview"));
    cancel_ = loadButtonPictures(skin, QStringLiteral("b_cansel"));
    background_ = colorFromBgr(
        settings.color.readColor(QStringLiteral("CreateDialog"), QStringLiteral("Fon"), 14211288));
    const PanelColors colors = readPanelColors(settings);
    pole_ = colors.pole;
    fixed_ = colors.fixed;
    textColor_ = colors.text;
    buttonLeft_ = settings.coord.readInteger(QStringLiteral("Print"), QStringLiteral("ButtonLeft"), 1);
    buttonTopI_ = settings.coord.readInteger(QStringLiteral("Message"), QStringLiteral("ButtonTopI"), 40);

    printers_ = QPrinterInfo::availablePrinterNames();
    // Taken out first so that the PDF entry appears once and last. The list is therefore never
    // empty, which first() and at() below rely on.
    printers_.removeAll(printing::kPdfPrinter);
    printers_ << printing::kPdfPrinter;
    warning_.clear();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // indexOf() gives -1 for a default printer that is not in the list; max() turns that into the
    // first entry.
    current_ = std::max(0, int(printers_.indexOf(preferred.isEmpty() ? printers_.first() : preferred)));
    facts_ = printerFacts(printers_.at(current_));

    DialogSetup setup;
    setup.kind = DialogKind::Info;
    setup.word = QStringLiteral("print");
    setup.panelSize = kPanel;
    setup.buttons = 0;
    overlay_.openDialog(setup, this);
}

void PrintPanel::choosePrinter(int index) {
    // Indexes outside the list are ignored, so the arrows stop at either end and do not wrap
    // round. An unchanged index returns before the facts are asked for again.
    if (index < 0 || index >= printers_.size() || index == current_) return;
    current_ = index;
    facts_ = printerFacts(printers_.at(current_));
    overlay_.update();
}

QRect PrintPanel::printButtonRect() const {
    // A button whose picture has no size still gets 89 x 26, so it can be drawn and pressed.
    // buttonTopI_ is counted up from the panel's bottom edge.
    const QSize size = print_.size().isEmpty() ? QSize(89, 26) : print_.size();
    return QRect(QPoint(buttonLeft_, kPanel.height() - buttonTopI_), size);
}

QRect PrintPanel::previewButtonRect() const {
    const QSize size = preview_.size().isEmpty() ? QSize(89, 26) : preview_.size();
    return QRect(QPoint((kPanel.width() - size.width()) / 2, kPanel.height() - buttonTopI_), size);
}

QRect PrintPanel::cancelButtonRect() const {
    const QSize size = cancel_.size().isEmpty() ? QSize(89, 26) : cancel_.size();
    return QRect(QPoint(kPanel.width() - buttonLeft_ - size.width(), kPanel.height() - buttonTopI_), size);
}

QRect PrintPanel::previousPrinterRect() {
    return QRect(QPoint(kPageNumberX, kTop + 35), QSize(kArrowSize, kArrowSize));
}

QRect PrintPanel::nextPrinterRect() const {
    return QRect(QPoint(kPanel.width() - 30, kTop + 35), QSize(kArrowSize, kArrowSize));
}

QRect PrintPanel::pageNumberRect() {
    // Both corners belong to a QRect made from two points, so this one is 29 x 9 pixels.
    return QRect(QPoint(111, kTop + 151), QPoint(139, kTop + 159));
}

ButtonState PrintPanel::stateOf(int button) const {
    if (pressed_ == button) return ButtonState::Pressed;
    return hovered_ == button ? ButtonState::Active : ButtonState::Normal;
}

void PrintPanel::paint(QPainter& p, QSize surface) {
    const int w = surface.width();
    const int t = kTop;
    // With a frame the fill stays clear of the sides and of the strip at the top; a plain overlay
    // is filled from edge to edge.
    if (!overlay_.plain())
        p.fillRect(QRect(15, overlay_.look().stripHeight + 1, w - 30,
                         surface.height() - overlay_.look().stripHeight - 25),
                   background_);
    else
        p.fillRect(QRect(QPoint(0, 0), surface), background_);
    p.setPen(pole_);
    p.setBrush(Qt::NoBrush);
    // Three sides only; the filled title row drawn next closes the top.
    p.drawPolyline(
        QPolygon({QPoint(w - 20, t), QPoint(w - 20, t + 170), QPoint(20, t + 170), QPoint(20, t)}));
    p.setBrush(fixed_);
    p.setPen(fixed_);
    p.drawRect(QRect(QPoint(20, t + 29), QPoint(109, t + 170)));
    p.drawRect(QRect(QPoint(20, t), QPoint(w - 20, t + 29)));
    QFont font = overlay_.font();
    font.setPointSize(10);
    p.setFont(font);
    p.setPen(textColor_);
    p.drawText(QRect(20, t + 5, w - 40, 20), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Information"));
    font.setPointSize(8);
    p.setFont(font);
    // drawText() at a point takes the baseline, so the ascent is added to each row's top.
    const int ascent = p.fontMetrics().ascent();
    const QStringList labels{QStringLiteral("Printer :"),     QStringLiteral("Warnings :"),
                             QStringLiteral("Page height :"), QStringLiteral("Page width :"),
                             QStringLiteral("Orientation :"), QStringLiteral("DPI :"),
                             QStringLiteral("Printing str :")};
    // Rows are 20 pixels apart, and the values below are placed by the same sum: "Page height" has
    // index 2, which gives t + 70.
    for (int i = 0; i < labels.size(); ++i) p.drawText(kLabelX, t + 30 + 20 * i + ascent, labels.at(i));
    // While the field is open it shows the number in place of the painted one.
    if (!pageField_ || !pageField_->isVisible())
        p.drawText(kPageNumberX, t + 150 + ascent, QString::number(printPage_));
    p.drawText(kPageCountX, t + 150 + ascent, QStringLiteral("of ") + QString::number(pageCount()));
    // `PaintPrinterDetails`. The printer's name sits between the two arrows.
    const QFontMetrics metrics = p.fontMetrics();
    // The name starts at x 130 and is cut to end 5 pixels before the right arrow.
    p.drawText(kValueX + 5, t + 30 + ascent,
               metrics.elidedText(facts_.name, Qt::ElideRight, nextPrinterRect().left() - kValueX - 10));
    if (!warning_.isEmpty()) {
        p.save();
        p.setPen(Qt::red);
        p.drawText(kValueX, t + 50 + ascent, metrics.elidedText(warning_, Qt::ElideRight, w - 30 - kValueX));
        p.restore();
    }
    p.drawText(kValueX, t + 70 + ascent, QString::number(facts_.pageHeight));
    p.drawText(kValueX, t + 90 + ascent, QString::number(facts_.pageWidth));
    p.drawText(kValueX, t + 110 + ascent, printing::orientationText(facts_));
    p.drawText(kValueX, t + 130 + ascent, printing::resolutionText(facts_));
    drawArrow(p, previousPrinterRect(), true, hovered_ == kPrevious, textColor_);
    drawArrow(p, nextPrinterRect(), false, hovered_ == kNext, textColor_);
    const DialogLook& look = overlay_.look();
    paintPictureButton(p, print_, printButtonRect(), stateOf(kPrint), QStringLiteral("Print"), look);
    // Only a table has page limits to preview; press() and hover() make the same test.
    if (onTable())
        paintPictureButton(p, preview_, previewButtonRect(), stateOf(kPreview), QStringLiteral("Preview"),
                           look);
    paintPictureButton(p, cancel_, cancelButtonRect(), stateOf(kCancel), QStringLiteral("Cancel"), look);
}

OverlayContent::PressResult PrintPanel::press(QPoint pos) {
    // Any press on the panel puts the preview's page limits away.
    setGuides(false);
    pressed_ = -1;
    // The page number and the arrows act on the press; the buttons further down are only armed and
    // wait for release().
    if (pageNumberRect().contains(pos)) {
        pressPageNumber();
        return Taken;
    }
    if (previousPrinterRect().contains(pos)) {
        choosePrinter(current_ - 1);
        return Taken;
    }
    if (nextPrinterRect().contains(pos)) {
        choosePrinter(current_ + 1);
        return Taken;
    }
    if (printButtonRect().contains(pos))
        pressed_ = kPrint;
    else if (onTable() && previewButtonRect().contains(pos))
        pressed_ = kPreview;
    else if (cancelButtonRect().contains(pos))
        pressed_ = kCancel;
    overlay_.update();
    return Taken;
}

OverlayContent::PressResult PrintPanel::release(QPoint pos) {
    // Cleared before the button acts, because the action closes the panel. A button acts only when
    // the release falls on it too, so sliding off it calls the press off.
    const int was = std::exchange(pressed_, -1);
    overlay_.update();
    if (was == kPrint && printButtonRect().contains(pos)) pressPrint();
    if (was == kPreview && previewButtonRect().contains(pos)) pressPreview();
    if (was == kCancel && cancelButtonRect().contains(pos)) pressCancel();
    return Taken;
}

void PrintPanel::hover(QPoint pos) {
    int over = -1;
    if (printButtonRect().contains(pos))
        over = kPrint;
    else if (onTable() && previewButtonRect().contains(pos))
        over = kPreview;
    else if (cancelButtonRect().contains(pos))
        over = kCancel;
    else if (previousPrinterRect().contains(pos))
        over = kPrevious;
    else if (nextPrinterRect().contains(pos))
        over = kNext;
    if (over == hovered_) return;
    hovered_ = over;
    overlay_.update();
}

bool PrintPanel::key(int key) {
    // Escape closes the innermost thing: an open page field first, keeping the old number, and
    // otherwise the whole panel. True means that the key was used.
    if (!pageField_ || !pageField_->isVisible()) {
        if (key == Qt::Key_Escape) {
            pressCancel();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        storePageNumber();
        return true;
    }
    if (key == Qt::Key_Escape) {
        hidePageField();
        return true;
    }
    return false;
}

void PrintPanel::pressPageNumber() {
    // Made on first use as a child of the overlay, which deletes it, and afterwards only hidden
    // and shown again.
    if (!pageField_) {
        pageField_ = new QLineEdit(&overlay_);
        pageField_->setFrame(false);
        connect(pageField_, &QLineEdit::returnPressed, this, &PrintPanel::storePageNumber);
    }
    pageField_->setGeometry(QRect(QPoint(kPageNumberX - 5, kTop + 150), kPageField));
    pageField_->setText(QString::number(printPage_));
    pageField_->selectAll();
    pageField_->show();
    pageField_->setFocus();
    overlay_.update();
}

void PrintPanel::storePageNumber() {
    // Enter may lead here through returnPressed as well as key(). After a success the field is
    // hidden, so a second call ends here.
    if (!pageField_ || !pageField_->isVisible()) return;
    const Result<int> page = printing::parsePageNumber(pageField_->text(), pageCount());
    if (!page) {
        // The field stays for another try.
        warning_ = page.message();
        overlay_.update();
        app_.setStatusText(page.message());
        app_.startStatusTimer();
        pageField_->selectAll();
        return;
    }
    printPage_ = page.value();
    warning_.clear();
    hidePageField();
}

void PrintPanel::hidePageField() {
    if (!pageField_) return;
    pageField_->hide();
    overlay_.focusTarget()->setFocus();
    overlay_.update();
}

void PrintPanel::setGuides(bool on) {
    // The table is asked to redraw only on a real change, so repeated calls cost nothing.
    if (table_.printGuides == on) return;
    table_.printGuides = on;
    emit table_.pageRedrawRequested();
}

void PrintPanel::pressPreview() {
    if (!onTable()) return;
    // The limits belong to the table, so the panel gets out of the way first. They stay until a
    // press on the panel, Cancel or a print removes them; open() leaves them alone.
    overlay_.closeOverlay();
    setGuides(true);
    app_.setStatusText(QStringLiteral("Preview: the red lines are the limits of the printed pages"));
    app_.startStatusTimer();
}

void PrintPanel::pressCancel() {
    overlay_.closeOverlay();
    setGuides(false);
}

void PrintPanel::pressPrint() {
    // A printer of the system starts at once, and the empty path tells printTo() so. The PDF entry
    // needs a file name first, and its printing goes on in the callback.
    if (printers_.value(current_) != printing::kPdfPrinter) {
        overlay_.closeOverlay();
        printTo(QString());
        return;
    }
    QString suggested = app_.state().currentBaseName;
    if (suggested.isEmpty()) suggested = QStringLiteral("print");
    overlay_.closeOverlay();
    if (askPdfName) askPdfName(suggested, [this](const QString& path) { printTo(path); });
}

void PrintPanel::printTo(const QString& pdfPath) {
    const bool toPdf = !pdfPath.isEmpty();
    const QString title = app_.state().currentBaseName;
    // The current printer of the system, and how many of its dots a screen pixel takes.
    const auto onPrinter = [&](const std::function<Status(QPrinter&, int scaleX, int scaleY)>& draw) {
        QPrinter printer(QPrinterInfo::printerInfo(printers_.value(current_)), QPrinter::HighResolution);
        printer.setDocName(title);
        return draw(printer, printing::printScale(printer.logicalDpiX(), overlay_.logicalDpiX()),
                    printing::printScale(printer.logicalDpiY(), overlay_.logicalDpiY()));
    };
    Status printed = Status::success();
    if (onTable()) {
        MosaDocument& doc = table_.mosa;
        doc.layOut();
        // The PDF call takes no page number, while the printer gets just printPage_.
        printed = toPdf ? tableexport::writePdf(doc, pdfPath, title)
                        : onPrinter([&](QPrinter& printer, int sx, int sy) {
                              return printing::printTablePage(doc, printer, printPage_, sx, sy);
                          });
    } else if (onPicture()) {
        // The copy taken in open() comes first, because the picture view gave up its place to the
        // panel; the current picture serves when there is no copy.
        const QImage picture = picture_.isNull() ? pictures_.current() : picture_;
        if (picture.isNull()) {
            app_.showMessage(QStringLiteral("There is no picture to print"));
            return;
        }
        printed = toPdf ? printing::printPictureToPdf(picture, pdfPath, title)
                        : onPrinter([&](QPrinter& printer, int sx, int sy) {
                              return printing::printPicture(picture, printer, sx, sy);
                          });
    } else {
        const QStringList lines = textLines ? textLines() : QStringList();
        const QFont font = textFont ? textFont() : overlay_.font();
        // The scales go unused here: printTextLines() sizes the font by the device's own
        // resolution.
        printed = toPdf ? printing::printTextToPdf(lines, font, pdfPath, title)
                        : onPrinter([&](QPrinter& printer, int, int) {
                              return printing::printTextLines(lines, printer, font);
                          });
    }
    // Runs after a failed print as well, so the limits do not stay behind an error message.
    setGuides(false);
    if (!printed) {
        app_.showMessage(printed.message());
        return;
    }
    app_.setStatusText(toPdf ? QStringLiteral("Printed to: ") + pdfPath
                             : QStringLiteral("Sent to the printer: ") + printers_.value(current_));
    app_.startStatusTimer();
}

void PrintPanel::closing() {
    if (pageField_) pageField_->hide();
    // picture_ is kept, as pressPrint() puts the panel away before printTo() draws it.
    hovered_ = pressed_ = -1;
    if (picture_.isNull() || !showPictureAgain) return;
    // Once the panel is fully away, and only if nothing else took its place.
    QTimer::singleShot(0, this, [this, picture = picture_, zeb = pictureIsZeb_] {
        if (!overlay_.isUp() && onPicture()) showPictureAgain(picture, zeb);
    });
}

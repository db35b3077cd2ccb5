#pragma once

#include "app/CommandRegistry.h"
#include "panels/view/OverlayPanel.h"
#include "printing/Printing.h"

#include <QImage>
#include <QObject>

#include <functional>

class QLineEdit;
class TablePage;
class TextDocument;
class PictureScreen;

// The print panel: the printers of the system and a PDF file, the current one's
// page and resolution, the page to print, Preview (the page limits drawn on the
// table), Print and Cancel.
class PrintPanel : public QObject, public OverlayContent {
    Q_OBJECT
public:
    PrintPanel(AppContext& app, TextDocument& text, TablePage& table, PictureScreen& pictures,
               OverlayPanel& overlay);

    void registerCommands(CommandRegistry& commands);
    // `ShowPrintPanel`.
    void open();

    // Where the text to print comes from (the editor's lines) and in which font.
    std::function<QStringList()> textLines;
    std::function<QFont()> textFont;
    // Asks the user for the name of a PDF file to print into; `chosen` gets the path.
    std::function<void(const QString& suggested, std::function<void(const QString&)> chosen)> askPdfName;
    // The picture view gives the overlay panel up while the print panel is there:
    // this shows the picture (or, with `zeb`, the Zeb page) again afterwards.
    std::function<void(const QImage& picture, bool zeb)> showPictureAgain;
    // The printer's facts; tests replace it (no printer is needed to list one).
    std::function<printing::PrinterFacts(const QString& name)> printerFacts;

    const QStringList& printers() const { return printers_; }
    int currentPrinter() const { return current_; }
    void choosePrinter(int index);
    int printPage() const { return printPage_; }
    int pageCount() const;
    bool previewShown() const;
    QLineEdit* pageField() const { return pageField_; }
    // What the panel says on its "Warnings :" row: why a page number was refused.
    QString warning() const { return warning_; }

    // The presses of the panel, by what they hit.
    void pressPageNumber();
    void pressPrint();
    void pressPreview();
    void pressCancel();
    // Prints to `pdfPath` (the PDF entry) or to the current printer; the outcome is
    // on the status line or in a message.
    void printTo(const QString& pdfPath);

    QRect printButtonRect() const;
    QRect previewButtonRect() const;
    QRect cancelButtonRect() const;
    static QRect previousPrinterRect();
    QRect nextPrinterRect() const;
    static QRect pageNumberRect();

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    PressResult release(QPoint pos) override;
    void hover(QPoint pos) override;
    bool key(int key) override;
    void closing() override;

    static constexpr QSize kPanel{400, 300};
    static constexpr int kTop = 50;  // the information box's top

private:
    bool onTable() const;
    bool onPicture() const;
    void storePageNumber();
    void hidePageField();
    void setGuides(bool on);
    ButtonState stateOf(int button) const;

    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    PictureScreen& pictures_;
    OverlayPanel& overlay_;
    QStringList printers_;
    int current_ = 0;
    printing::PrinterFacts facts_;
    int printPage_ = 1;
    QLineEdit* pageField_ = nullptr;
    ButtonPictures print_, preview_, cancel_;
    QColor background_, pole_, fixed_, textColor_;
    int buttonLeft_ = 1;
    int buttonTopI_ = 40;
    QString warning_;
    QImage picture_;  // the picture or Zeb page on screen when the panel opened
    bool pictureIsZeb_ = false;
    int hovered_ = -1;  // 0 Print, 1 Preview, 2 Cancel, 3 previous printer, 4 next printer
    int pressed_ = -1;
};

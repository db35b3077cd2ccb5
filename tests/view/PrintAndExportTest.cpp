/*
 * Runs commands against a real main window in a sandbox directory and checks printing, HTML export
 * and the conversion of a spreadsheet into a table. A test has the fixture write a document and
 * build a fresh Shell and MainWindow on it; the window and panel helpers work only after that.
 * Commands go through the shell, presses reach the overlay panel as mouse clicks, and results are
 * read back from the shell's state, the status text and the files on disk. Tests that print
 * replace the printer facts before the panel opens.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/TablePage.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "panels/view/OverlayPanel.h"
#include "pictures/view/PictureViewer.h"
#include "printing/view/PrintPanel.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the window goes before the Shell it was built on, and
// both go before the sandbox. Keep the declarations in this order.
struct PrintAndExportTest : ::testing::Test {
    Sandbox box;
    std::unique_ptr<Shell> app;
    std::unique_ptr<MainWindow> window;
    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override { window.reset(); }
    Shell& shell() { return *app; }
    // The file is written first because its path is the start argument that startUp receives. An
    // earlier window is dropped before app is replaced, since it was built on a reference to the
    // old Shell. The returned path is the one to compare with currentFile.
    QString startOn(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        window.reset();
        app = std::make_unique<Shell>();
        window = std::make_unique<MainWindow>(*app);
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(900, 700);
        window->show();
        return p;
    }
    // Works on a copy inside the sandbox, so a test may change the table without touching the
    // shared fixture.
    QString startOnTable() {
        return startOn(QStringLiteral("t.mosa"),
                       readBytes(QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa")));
    }
    PrintPanel* print() { return window->printPanel(); }
    OverlayPanel* overlay() { return window->overlay(); }
    void press(QPoint at) { QTest::mouseClick(overlay(), Qt::LeftButton, {}, at); }
    // The file panel, open for a choice, shows `dir`: exactly one file is listed, and is clicked.
    void pickTheOnlyFileIn(const QString& dir) {
        OpenFilePanelWidget* files = window->openPanel();
        files->showDirectory(dir);
        // The listing may fill in later, so this polls for at most 200 times 10 ms, two seconds,
        // and stops as soon as a row appears.
        for (int i = 0; i < 200 && files->fileList()->model()->rowCount() == 0; ++i) QTest::qWait(10);
        // A failed ASSERT returns only from this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too.
        ASSERT_EQ(files->fileList()->model()->rowCount(), 1);
        const QModelIndex first = files->fileList()->model()->index(0, 0);
        QTest::mouseClick(files->fileList()->viewport(), Qt::LeftButton, {},
                          files->fileList()->visualRect(first).center());
    }
    // No printer is needed: the facts of every printer are made up.
    void fakePrinters() {
        // The lookup is set on the panel of the current window, so this must follow startOn and be
        // repeated if another window is built.
        print()->printerFacts = [](const QString& name) {
            printing::PrinterFacts f;
            f.name = name;
            // At 600 dots per inch, 4960 by 7016 dots is about 8.27 by 11.69 inches, an A4 page.
            f.pageWidth = 4960;
            f.pageHeight = 7016;
            f.dpiX = f.dpiY = 600;
            return f;
        };
    }
};

}  // namespace

TEST_F(PrintAndExportTest, CtrlPOpensThePanelWithThePdfFileAmongThePrinters) {
    startOnTable();
    fakePrinters();
    shell().commands.run(QLatin1String(cmd::Print));
    ASSERT_TRUE(overlay()->isUp());
    EXPECT_EQ(shell().state().overlay, "print");
    EXPECT_EQ(print()->printers().last(), printing::kPdfPrinter);
    EXPECT_EQ(overlay()->size(), PrintPanel::kPanel);
    // The arrows go through the printers and stop at the ends.
    const int count = int(print()->printers().size());
    // One press more than there are printers reaches the end from any starting place, and the
    // surplus presses show that the choice does not wrap round.
    for (int i = 0; i < count + 1; ++i) press(print()->nextPrinterRect().center());
    EXPECT_EQ(print()->currentPrinter(), count - 1);
    press(PrintPanel::previousPrinterRect().center());
    // With three printers the choice goes from 2 back to 1. With the PDF entry alone count - 2
    // would be -1, so the expected value is held at 0.
    EXPECT_EQ(print()->currentPrinter(), std::max(0, count - 2));
}

TEST_F(PrintAndExportTest, PreviewDrawsThePageLimitsUntilThePanelIsPressedAgain) {
    startOnTable();
    fakePrinters();
    shell().commands.run(QLatin1String(cmd::Print));
    // Preview puts the panel away but leaves the guides on. They must survive reopening the panel
    // and go only when a button on it is pressed, here Cancel.
    press(print()->previewButtonRect().center());
    EXPECT_FALSE(overlay()->isUp());
    EXPECT_TRUE(shell().table.printGuides);
    EXPECT_TRUE(shell().table.pageMarks().printGuides);
    shell().commands.run(QLatin1String(cmd::Print));
    EXPECT_TRUE(shell().table.printGuides);  // still shown while the panel is back
    press(print()->cancelButtonRect().center());
    EXPECT_FALSE(overlay()->isUp());
    EXPECT_FALSE(shell().table.printGuides);
}

TEST_F(PrintAndExportTest, ThePageFieldTakesOnlyAPageOfTheTable) {
    startOnTable();
    fakePrinters();
    shell().commands.run(QLatin1String(cmd::Print));
    ASSERT_EQ(print()->pageCount(), 1);
    press(PrintPanel::pageNumberRect().center());
    QLineEdit* field = print()->pageField();
    ASSERT_TRUE(field && field->isVisible());
    EXPECT_EQ(field->text(), "1");
    // The refusal must quote the text as typed, and the same sentence must reach both the status
    // and the panel.
    field->setText(QStringLiteral("x1"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->isVisible());  // refused; the field stays for another try
    EXPECT_EQ(shell().status().status, "'x1' is not a valid integer value");
    EXPECT_EQ(print()->warning(), "'x1' is not a valid integer value");  // on the panel's "Warnings :" row
    field->setText(QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(print()->printPage(), 1);
    EXPECT_TRUE(print()->warning().isEmpty());
}

TEST_F(PrintAndExportTest, PrintToPdfAsksForTheNameAndWritesTheText) {
    startOn(QStringLiteral("notes.txt"), "first line\nsecond line\n");
    fakePrinters();
    shell().commands.run(QLatin1String(cmd::Print));
    // The PDF entry is the last in the list, so its index is the size less one.
    print()->choosePrinter(int(print()->printers().size()) - 1);
    press(print()->printButtonRect().center());
    EXPECT_FALSE(overlay()->isUp());
    OpenFilePanelWidget* files = window->openPanel();
    ASSERT_TRUE(files->isVisible());  // the name is asked for in the file panel
    const QString target = box.path(QStringLiteral("docs/notes.pdf"));
    // The target is handed over directly instead of being typed into the file panel, so this
    // checks the writing and not the choice of a name.
    print()->printTo(target);
    EXPECT_TRUE(readBytes(target).startsWith("%PDF"));
    EXPECT_EQ(shell().status().status, "Printed to: " + target);
    // Printing into a file must not make that file the current document.
    EXPECT_EQ(shell().state().currentFile, box.path(QStringLiteral("docs/notes.txt")));
}

TEST_F(PrintAndExportTest, SaveAsHtmlExportsAndTheTableStaysModified) {
    const QString table = startOnTable();
    const QByteArray before = readBytes(table);
    // The angle brackets show whether the export escapes cell text. The cell is changed directly
    // in the table, so the modified flag is set by hand on the next line.
    shell().table.mosa.setCellText({1, 1}, QStringLiteral("Changed <b>"));
    shell().state().modified = 1;
    const QString html = box.path(QStringLiteral("docs/t.html"));
    ASSERT_TRUE(shell().files.CommitSaveAs(html, false).ok());
    const QByteArray page = readBytes(html);
    EXPECT_TRUE(page.startsWith("<HTML>\r\n<HEAD>\r\n"));
    EXPECT_TRUE(page.contains("\r\nChanged &lt;b&gt;\r\n"));
    // The table's own file was not written: it is still the current one, still modified.
    EXPECT_EQ(shell().state().currentFile, table);
    EXPECT_EQ(shell().state().modified, 1);
    EXPECT_EQ(readBytes(table), before);
}

TEST_F(PrintAndExportTest, ConvertXlsToMosaOpensTheSheetAsATableFromTheVersionStore) {
    startOn(QStringLiteral("a.txt"), "abc");
    // The sheet lies beside a.txt. The panel's mask lets through only spreadsheet types, which is
    // why the helper can expect a single row.
    const QString sheet = box.path(QStringLiteral("docs/basic.xlsx"));
    writeBytes(sheet, readBytes(QStringLiteral(QUILLBOX_FIXTURES "/sheets/basic.xlsx")));
    shell().commands.run(QLatin1String(cmd::ConvertXlsToMosa));
    ASSERT_TRUE(window->openPanel()->isVisible());
    EXPECT_EQ(window->openPanel()->panelState().mask, "*.xls;*.xlsx;*.xlsm;*.ods;*.csv");
    ASSERT_NO_FATAL_FAILURE(pickTheOnlyFileIn(box.path(QStringLiteral("docs"))));  // only the sheet is listed
    const QString converted =
        QDir(shell().state().versionStoreDir).filePath(QStringLiteral("covert_XLS_To_Mosa.mosa"));
    EXPECT_EQ(shell().state().currentFile, converted);
    EXPECT_EQ(shell().state().docKind, "mosa");
    EXPECT_EQ(shell().table.mosa.cellText({1, 1}), "Name");  // the sheet's A1
    // The message may come after the table is already open, so wait up to one second for it.
    for (int i = 0; i < 100 && !overlay()->isUp(); ++i) QTest::qWait(10);
    ASSERT_TRUE(overlay()->isUp());
    EXPECT_TRUE(overlay()->dialog().message.startsWith("Table has been exported!"))
        << overlay()->dialog().message.toStdString();
}

TEST_F(PrintAndExportTest, APictureComesBackAfterThePanelAndPrintsIntoAPdf) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = box.path(QStringLiteral("docs/p.png"));
    // QImage::save does not create directories, and startOn, which would write into docs, has not
    // run yet.
    QDir().mkpath(box.path(QStringLiteral("docs")));
    ASSERT_TRUE(picture.save(path));
    startOn(QStringLiteral("a.txt"), "abc");
    ASSERT_TRUE(shell().files.OpenSelectedFile(path).ok());
    ASSERT_TRUE(window->pictureViewer()->isShown());
    fakePrinters();
    shell().commands.run(QLatin1String(cmd::Print));
    ASSERT_EQ(shell().state().overlay, "print");
    press(print()->cancelButtonRect().center());
    // The viewer may return a moment after the panel closes; allow it up to half a second.
    for (int i = 0; i < 50 && !window->pictureViewer()->isShown(); ++i) QTest::qWait(10);
    EXPECT_TRUE(window->pictureViewer()->isShown());  // the picture is back, not an empty page
    EXPECT_EQ(window->pictureViewer()->currentImage().size(), QSize(40, 30));

    shell().commands.run(QLatin1String(cmd::Print));
    const QString pdf = box.path(QStringLiteral("docs/p.pdf"));
    print()->printTo(pdf);
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(shell().status().status, "Printed to: " + pdf);
}

TEST_F(PrintAndExportTest, CancelOnTheSaveQuestionStopsTheConversion) {
    const QString table = startOnTable();
    shell().table.mosa.setCellText({1, 1}, QStringLiteral("changed"));
    shell().state().modified = 1;
    const QString sheet = box.path(QStringLiteral("docs/basic.xlsx"));
    writeBytes(sheet, readBytes(QStringLiteral(QUILLBOX_FIXTURES "/sheets/basic.xlsx")));
    // The path is taken before the command runs, so the later check looks where a finished
    // conversion would have put its table.
    const QString converted =
        QDir(shell().state().versionStoreDir).filePath(QStringLiteral("covert_XLS_To_Mosa.mosa"));
    shell().commands.run(QLatin1String(cmd::ConvertXlsToMosa));
    ASSERT_NO_FATAL_FAILURE(pickTheOnlyFileIn(box.path(QStringLiteral("docs"))));
    ASSERT_TRUE(overlay()->asksQuestion());
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, overlay()->buttonRect(2).center());  // "Cansel"
    // Gives delayed work a chance to run; without the pause the checks for a missing file and a
    // missing message could pass too early.
    QTest::qWait(20);
    EXPECT_FALSE(QFile::exists(converted));
    EXPECT_EQ(shell().state().currentFile, table);
    EXPECT_EQ(shell().state().modified, 1);
    EXPECT_FALSE(overlay()->isUp());  // no "exported" message for a conversion that did not happen
}

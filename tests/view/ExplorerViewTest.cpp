/*
 * Shows a folder as a table page in a real window and checks what the mouse and keyboard do there:
 * double-clicks walk into folders and back up, cells refuse editing, and a resting pointer brings
 * a picture preview. The fixture builds a small folder tree, starts the window on it and turns
 * cells into click points. The last test follows the open-file panel's result list into a new
 * text.
 */
#include "app/CommandIds.h"
#include "explorer/view/HoverPreview.h"
#include "mosa/view/PageViewWidget.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace explorer;

namespace {

struct ExplorerViewTest : WindowTest {
    PageViewWidget* page = nullptr;

    void SetUp() override {
        // The base set-up comes first, because the sandbox and window it prepares are used from
        // here on.
        WindowTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLBOX_DATA_OUT "/_explorer.mosa"),
                                box.dataDir() + QStringLiteral("/_explorer.mosa")));
        // In the listing "Docs" stands in row 4 of the folder column, and "p.jpg", the second
        // file, in row 5 of the file column; the tests rely on these places.
        QDir().mkpath(box.path("tree/Docs"));
        writeBytes(box.path("tree/a.txt"), "a");
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(box.path("tree/p.jpg")));
        window->startUp(parseStartArgs({box.path("tree")}), box.environment());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        page = window->pageArea();
        ASSERT_TRUE(page->isVisible());
        page->grab();  // laid out
    }
    // As the window system sends it: a press and a release, then the second press
    // as a double-click.
    void doubleClick(CellRef cell) {
        QTest::mouseClick(page, Qt::LeftButton, {}, at(cell));
        QTest::mouseDClick(page, Qt::LeftButton, {}, at(cell));
    }
    // Gives a point 10 pixels into the cell and halfway down it. The scroll offsets are added
    // because they are zero or negative: a cell at y 100, 24 high, scrolled by -50 is hit at 62.
    QPoint at(CellRef cell) const {
        const CellGeometry g = shell.table.mosa.cellGeometry(cell);
        const PageView v = page->pageView();
        return {g.x + 10 + v.scrollX, g.y + g.height / 2 + v.scrollY};
    }
};

}  // namespace

TEST_F(ExplorerViewTest, ADoubleClickOnAFolderListsItAndTheWindowFollows) {
    EXPECT_EQ(shell.state().statusWord, words::kExplorer);
    ASSERT_EQ(shell.table.mosa.computedText({kFolderColumn, 4}), "Docs");
    doubleClick({kFolderColumn, 4});
    EXPECT_EQ(shell.state().currentFile, box.path("tree/Docs"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(shell.title.contains(box.path("tree/Docs")));
    doubleClick({kUpColumn, kUpRow});
    EXPECT_EQ(shell.state().currentFile, box.path("tree"));
}

TEST_F(ExplorerViewTest, NoCellOfTheListingOpensTheCellEditor) {
    // A cell with no entry, tried with each usual way into editing: double-click, F2, and plain
    // typing ended by Return.
    const CellRef empty{3, 8};
    doubleClick(empty);
    QTest::keyClick(page, Qt::Key_F2);
    QTest::keyClicks(page, "Zebra");
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_FALSE(shell.tableEditor.editing());
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_TRUE(shell.table.mosa.cellText(empty).isEmpty());
}

TEST_F(ExplorerViewTest, ThePreviewComesWhenThePointerRestsAndGoesWhenItMoves) {
    auto* preview = page->findChild<HoverPreview*>();
    ASSERT_NE(preview, nullptr);
    const CellRef picture{kFileColumn, 5};
    ASSERT_EQ(shell.table.mosa.computedText(picture), "p.jpg");
    QTest::mouseClick(page, Qt::LeftButton, {}, at(picture));
    // Ticks are called by hand, so the test need not wait for a timer; the first one only notes
    // where the pointer is.
    preview->tick(at(picture));
    preview->tick(at(picture));  // a second tick at rest asks for the preview
    // The preview does not appear at once after the tick, so the test waits up to ten seconds for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview->isVisible(); }, 10000));
    EXPECT_EQ(preview->shownPath(), box.path("tree/p.jpg"));
    // The 640 by 480 picture is scaled to a width of 300 with its proportions kept: 300 * 480 /
    // 640 = 225.
    EXPECT_EQ(preview->size(), QSize(300, 225));
    preview->tick(at(picture) + QPoint(5, 0));
    EXPECT_FALSE(preview->isVisible());
}

TEST_F(ExplorerViewTest, ExportToTextEditorMakesANewTextOfTheResultList) {
    // The file is opened before the folder is shown, so that the panel's list has an entry for it.
    ASSERT_TRUE(shell.files.OpenSelectedFile(box.path("tree/a.txt")));
    ASSERT_TRUE(shell.explorer.showFolder(box.path("tree")));
    shell.commands.run(QLatin1String(cmd::OpenFile));
    // Taken before the export, to compare with the new text afterwards.
    const QStringList rows = window->openPanel()->resultTexts();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.join(u' ').contains(QStringLiteral("a.txt")));
    shell.commands.run(QLatin1String(cmd::ExportToTextEditor));
    EXPECT_EQ(shell.state().docKind, words::kText);
    // The exported text belongs to no file yet.
    EXPECT_TRUE(shell.state().currentFile.isEmpty());
    EXPECT_EQ(shell.text.text(), rows.join(u'\n'));
}

/*
 * Tests the tab of the file information window that shows and edits the properties of a Kiva
 * document, with clicks and keys at fixed pixel positions. The fixture writes a document with a
 * few known properties, opens it and brings the window up; the tests then compare the rows shown,
 * the place of the edit field and what gets stored. A slot is a property's index in the document
 * and a row its place on screen, and the two part ways from the file group on.
 */
#include "app/CommandIds.h"
#include "kiva/KivaFile.h"
#include "kiva/KivaKind.h"
#include "panels/view/FileInfoPanel.h"
#include "panels/view/OverlayPanel.h"
#include "support/WindowTest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows stand 20 pixels apart from y = 78 (the content box's top, 73, plus 5).
constexpr int rowY(int row) {
    // Gives the middle of a row, so a press lands well inside its 20 pixels: row 0 spans 78 to 97
    // and yields 88, row 8 yields 248.
    return 73 + 5 + 20 * row + 10;
}

// Keeps its own copy of the properties written to the file, which serves as the expected texts;
// edits go to the document's properties, read through live().
struct KivaTagsViewTest : WindowTest {
    kiva::KivaProperties properties;
    FileInfoPanel* info = nullptr;

    void openTags() {
        properties[0] = u"Поездка"_s;
        properties[1] = u"Иван"_s;
        properties[5] = u"01.02.2024 9:05:07"_s;
        // Slot 9 has no row in the tab, so this text must not turn up among the rows.
        properties[9] = u"hidden"_s;
        properties[15] = u"лето"_s;
        properties[30] = u"episode"_s;
        // A Kiva document on screen: the window finds its properties through its kind.
        kiva::KivaDocument document;
        document.properties = properties;
        document.lines = QStringList{u"text"_s};
        startOn(u"notes.kiva"_s, kiva::WriteKiva(document).value());
        window->resize(800, 720);
        info = window->fileInfo();
        shell.commands.run(QLatin1String(cmd::FileInformation));
        ASSERT_TRUE(panel()->isUp());
    }
    OverlayPanel* panel() const { return window->overlay(); }
    // The properties of the document on screen, as the tab edits them.
    const kiva::KivaProperties& live() {
        // Returns a reference, not a copy, so a check made after Enter sees what was stored.
        return *dynamic_cast<KivaKind*>(shell.files.kinds().named(u"kiva"_s))->properties();
    }
    void press(int x, int y) { QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(x, y)); }
    QStringList shownRows() const {
        QStringList shown;
        for (const fileinfo::Row& row : info->rows()) shown << row.label + u'|' + row.value;
        return shown;
    }
};

}  // namespace

TEST_F(KivaTagsViewTest, TagsTabListsTheAuthorGroupABlankRowAndTheFileGroup) {
    openTags();
    EXPECT_EQ(shell.state().overlay, "info file my");
    EXPECT_EQ(info->tab(), "tags");
    const QStringList shown = shownRows();
    // 7 author rows, 1 blank row and 16 file rows (slots 15 to 30) make 24.
    ASSERT_EQ(shown.size(), 24);
    EXPECT_EQ(shown.at(0), u"Caption :|Поездка"_s);
    EXPECT_EQ(shown.at(5), u"Date created :|01.02.2024 9:05:07"_s);
    EXPECT_EQ(shown.at(6), u"Date change :|"_s);
    EXPECT_EQ(shown.at(7), u"|"_s);
    EXPECT_EQ(shown.at(8), u"Date of event :|лето"_s);  // y = top + 165
    EXPECT_EQ(shown.at(23), u"Episode/Article :|episode"_s);
    EXPECT_FALSE(shown.join(u'\n').contains(u"hidden"_s));

    // Without a Kiva document the tab shows the common rows and nothing to press.
    info->setKivaProperties(nullptr);
    EXPECT_EQ(info->rows().size(), 7);
    press(300, rowY(1));
    EXPECT_EQ(info->kivaFieldSlot(), -1);
}

TEST_F(KivaTagsViewTest, PressesOnEditableRowsPlaceTheFieldOverThem) {
    openTags();
    struct Case {
        const char* name;
        QPoint at;
        int slot;  // -1: no field
    };
    // The pressable part runs from x = 110 to 681, so 109 and 682 open nothing. The press at y =
    // 241 falls into row 8, which spans 238 to 257.
    const Case cases[] = {
        {"caption", {300, rowY(0)}, 0},
        {"left end of the pressable part", {110, rowY(1)}, 1},
        {"left of it", {109, rowY(1)}, -1},
        {"right end", {700 - 19, rowY(4)}, 4},
        {"right of it", {700 - 18, rowY(4)}, -1},
        {"date created, shown only", {300, rowY(5)}, -1},
        {"date change, shown only", {300, rowY(6)}, -1},
        {"the blank row", {300, rowY(7)}, -1},
        {"first of the file group", {300, 73 + 165 + 3}, 15},
        {"last row", {300, rowY(23)}, 30},
        {"below the rows", {300, rowY(24)}, -1},
    };
    for (const Case& c : cases) {
        // Esc puts the field of the case before away (and only that).
        if (info->kivaFieldSlot() >= 0) QTest::keyClick(panel(), Qt::Key_Escape);
        ASSERT_TRUE(panel()->isUp()) << c.name;
        press(c.at.x(), c.at.y());
        EXPECT_EQ(info->kivaFieldSlot(), c.slot) << c.name;
        if (c.slot < 0) continue;
        QLineEdit* field = info->kivaField();
        ASSERT_TRUE(field && field->isVisible()) << c.name;
        // Turns the slot back into its row: slot 30 gives 30 - 15 + 8 = 23, so the field's top is
        // 78 + 460 = 538.
        const int row = c.slot < 15 ? c.slot : c.slot - 15 + 8;
        EXPECT_EQ(field->geometry(), QRect(280, 78 + 20 * row, 700 - 25 - 280, 20)) << c.name;
        EXPECT_EQ(field->text(), properties[size_t(c.slot)]) << c.name;
    }
}

TEST_F(KivaTagsViewTest, EnterStoresTheFieldAndEscLeavesThePropertyAsItWas) {
    openTags();
    QSignalSpy edited(info, &FileInfoPanel::kivaPropertiesEdited);
    press(300, rowY(1));
    QLineEdit* field = info->kivaField();
    ASSERT_TRUE(field);
    window->activateWindow();
    QCoreApplication::processEvents();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Peter"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(panel()->isUp());  // Esc put the field away, not the window
    EXPECT_EQ(live()[1], u"Иван"_s);
    EXPECT_EQ(edited.count(), 0);

    press(300, rowY(1));
    EXPECT_EQ(field->text(), u"Иван"_s);
    // The line break ends up as one space, in the stored property and in the row alike.
    field->setText(u"Пётр\nПервый"_s);  // as a paste may bring it
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(panel()->isUp());
    EXPECT_EQ(live()[1], u"Пётр Первый"_s);
    EXPECT_EQ(info->rows().at(1).value, u"Пётр Первый"_s);
    EXPECT_EQ(edited.count(), 1);

    // With the field away, Esc closes the window as before.
    QTest::keyClick(panel(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(live()[1], u"Пётр Первый"_s);
}

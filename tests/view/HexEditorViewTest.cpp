#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/MenuTable.h"
#include "app/view/Menus.h"
#include "commands/view/CommandBarField.h"
#include "hexmode/view/HexEditorWidget.h"
#include "panels/view/OverlayPanel.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct HexView {
    RecordingApp app;
    HexDocument doc{app};
    HexEditorWidget widget{doc, app};

    explicit HexView(const QByteArray& bytes) {
        app.appState.docKind = words::kHex;
        doc.setBytes(bytes);
        widget.resize(800, 300);
        widget.show();
        widget.setFocus();
    }
    QByteArray content() const { return doc.store.read(0, doc.store.size()); }
    // The centre of a byte's hex digits on screen.
    QPoint hexCell(qint64 pos) const {
        const HexLayout l = widget.layout();
        const int column = int(pos % l.lineSize());
        const int line = int(pos / l.lineSize() - widget.topLine());
        return {l.hexX(column) + l.hexWidth() / 2, line * l.lineHeight() + l.lineHeight() / 2};
    }
};

}  // namespace

TEST(HexEditorView, TypingOverwritesAndInsertToggles) {
    HexView v("\x11\x22\x33");
    QTest::keyClicks(&v.widget, "4a");
    EXPECT_EQ(v.content(), "\x4A\x22\x33");
    QTest::keyClick(&v.widget, Qt::Key_Insert);
    QTest::keyClicks(&v.widget, "0f");
    EXPECT_EQ(v.content(), "\x4A\x0F\x22\x33");
    QTest::keyClick(&v.widget, Qt::Key_Tab);  // the character column
    QTest::keyClicks(&v.widget, "Z");
    EXPECT_EQ(v.content(), "\x4A\x0FZ\x22\x33");
    QTest::keyClick(&v.widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(v.content(), "\x4A\x0F\x22\x33");
    QTest::keyClick(&v.widget, Qt::Key_Backspace);  // in insert mode: the byte before
    EXPECT_EQ(v.content(), "\x4A\x22\x33");
}

// Moving and selecting with keys and the mouse changes no byte and marks nothing.
TEST(HexEditorView, KeysAndMouseSelectWithoutMarkingModified) {
    QByteArray bytes;
    for (int i = 0; i < 64; ++i) bytes.append(char(i));
    HexView v(bytes);
    QTest::keyClick(&v.widget, Qt::Key_Right);
    QTest::keyClick(&v.widget, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&v.widget, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(v.doc.copyText(), QStringLiteral("0102"));
    QTest::keyClick(&v.widget, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v.doc.caret.cursor, 19);

    QTest::mouseClick(v.widget.viewport(), Qt::LeftButton, {}, v.hexCell(20));
    EXPECT_EQ(v.doc.caret.cursor, 20);
    QTest::mousePress(v.widget.viewport(), Qt::LeftButton, {}, v.hexCell(33));
    QTest::mouseMove(v.widget.viewport(), v.hexCell(36));
    QTest::mouseRelease(v.widget.viewport(), Qt::LeftButton, {}, v.hexCell(36));
    EXPECT_EQ(v.doc.copyText(), QStringLiteral("212223"));
    v.widget.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("212223"));
    EXPECT_TRUE(v.app.calls.isEmpty()) << v.app.calls.join(u',').toStdString();
    EXPECT_EQ(v.content(), bytes);
}

// A file of gigabytes: the end is reached at once and only the pages on screen
// are read from the disk.
TEST(HexEditorView, AHugeFileReadsOnlyTheVisiblePages) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("huge.bin"));
    writeBytes(path, "start");
    ASSERT_TRUE(QFile(path).resize(qint64(3) << 30));
    HexView v("");
    ASSERT_TRUE(v.doc.openFile(path));
    QTest::keyClick(&v.widget, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.doc.caret.cursor, qint64(3) << 30);
    EXPECT_GT(v.widget.topLine(), (qint64(3) << 30) / 16 - 100);
    (void)v.widget.grab();
    QTest::keyClick(&v.widget, Qt::Key_PageUp);
    (void)v.widget.grab();
    EXPECT_LE(v.doc.store.pagesRead(), 4u);
    QTest::keyClick(&v.widget, Qt::Key_Home, Qt::ControlModifier);
    (void)v.widget.grab();
    EXPECT_EQ(v.doc.store.read(0, 5), "start");
}

namespace {

// The program's window started on a binary file, which it shows in hex mode.
struct HexWindow {
    Sandbox box;
    Shell shell;
    MainWindow window{shell};

    explicit HexWindow(const QByteArray& bytes) {
        box.writeDefaultData();
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
        const QString file = box.path(QStringLiteral("docs/data.bin"));
        writeBytes(file, bytes);
        window.startUp(parseStartArgs({file}), box.environment());
        window.show();
    }
};

}  // namespace

TEST(HexEditorView, OptionItemsCheckThemselvesAndWriteTheirKey) {
    HexWindow w(QByteArray("\x00\x01\x02", 3));
    Shell& shell = w.shell;
    MainWindow& window = w.window;
    EXPECT_EQ(shell.state().docKind, "hex");
    EXPECT_TRUE(window.hexEditor()->isVisible());
    auto checked = [&](const char* command) { return window.menus().actions(command).value(0)->isChecked(); };
    EXPECT_TRUE(checked(cmd::HexTranslationAnsi));
    window.menus().actions(cmd::HexTranslationDos8).value(0)->trigger();
    EXPECT_TRUE(checked(cmd::HexTranslationDos8));
    EXPECT_FALSE(checked(cmd::HexTranslationAnsi));
    EXPECT_TRUE(checked(cmd::HexOffsetHex));
    EXPECT_EQ(shell.settings().options.readString(QStringLiteral("Hexeditor"), QStringLiteral("translation")),
              "dos8");

    // Copy from the hex menu's key acts on the grid, not on the text editor.
    shell.hex.moveTo(0);
    shell.hex.moveTo(2, true);
    QTest::keyClick(window.hexEditor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0001"));
}

TEST(HexEditorView, CtrlSSavesTheBytesAsInTheOtherViews) {
    HexWindow w(QByteArray("\x00\x01\x02", 3));
    const QString file = w.box.path(QStringLiteral("docs/data.bin"));
    QWidget* grid = w.window.hexEditor();
    grid->setFocus();
    QTest::keyClicks(grid, "4a");
    ASSERT_EQ(w.shell.state().modified, 1);
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readBytes(file), QByteArray("\x4A\x01\x02", 3));
    EXPECT_EQ(w.shell.state().modified, 0);
}

// The text view of a file whose bytes were saved from the hex view shows them, and
// bytes changed in the hex view are asked about before the text view comes back;
// before, the text view kept the old text and its next save wrote the bytes away.
TEST(HexEditorView, BackInTheTextViewTheTextIsTheFileTheHexViewSaved) {
    Sandbox box;
    box.writeDefaultData();
    Shell shell;
    MainWindow window{shell};
    shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    const QString file = box.path(QStringLiteral("docs/notes.txt"));
    writeBytes(file, "line one\n");
    window.startUp(parseStartArgs({file}), box.environment());
    window.show();
    ASSERT_EQ(shell.state().docKind, "text");
    QWidget* grid = window.hexEditor();

    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowHexMode)));
    ASSERT_EQ(shell.state().docKind, "hex");
    QTest::keyClicks(grid, "4c");  // "l" becomes "L"
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(readBytes(file), "Line one\n");
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTextMode)));
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(window.textEditor()->text(), "Line one\n");
    EXPECT_EQ(shell.state().modified, 0);

    // A byte changed and not saved: leaving is asked about; No drops the byte.
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowHexMode)));
    QTest::keyClicks(grid, "58");
    ASSERT_EQ(shell.state().modified, 1);
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTextMode)));
    OverlayPanel& overlay = *window.overlay();
    ASSERT_TRUE(overlay.isUp());
    EXPECT_EQ(shell.state().docKind, "hex");                                          // nothing left yet
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, overlay.buttonRect(1).center());  // No
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_EQ(readBytes(file), "Line one\n");
    EXPECT_EQ(window.textEditor()->text(), "Line one\n");

    // A text with changes of its own is kept, and its Save asks before writing over
    // what the hex view saved.
    window.textEditor()->insert(QStringLiteral("Q"));
    ASSERT_EQ(shell.state().modified, 1);
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTableMode)));
    writeBytes(file, "LINE ONE\n");  // the table's save, or any other view's
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTextMode)));
    EXPECT_EQ(window.textEditor()->text(), "QLine one\n");
    EXPECT_EQ(shell.state().modified, 1);
    QTest::keyClick(window.textEditor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readBytes(file), "LINE ONE\n");
    ASSERT_TRUE(overlay.isUp());
    EXPECT_EQ(overlay.dialog().word, "diskchanged");
}

// An INI file opens as a table with its text behind it; once the table's save has
// changed the file, the text view shows the file, not the text as first read.
TEST(HexEditorView, AnIniFileSavedFromItsTableIsReadAgainForTheTextView) {
    Sandbox box;
    box.writeDefaultData();
    Shell shell;
    MainWindow window{shell};
    shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    // The program's own INI-editor description, which the INI table needs.
    writeBytes(box.dataDir() + QStringLiteral("/inieditor.vorn"),
               readBytes(QStringLiteral(QUILLBOX_FIXTURES "/../../data/inieditor.vorn")));
    const QString file = box.path(QStringLiteral("docs/st.ini"));
    writeBytes(file, "[A]\nk=old\n");
    window.startUp(parseStartArgs({file}), box.environment());
    window.show();
    ASSERT_EQ(shell.state().docKind, "mosa");
    writeBytes(file, "[A]\nk=new\n");  // what the table's save writes
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ShowTextMode)));
    EXPECT_EQ(window.textEditor()->text(), "[A]\nk=new\n");
    EXPECT_EQ(shell.state().modified, 0);
}

TEST(HexEditorView, GoToAsksInTheOverlayAndMovesOnlyOnANumber) {
    HexWindow w(QByteArray(100, '\0'));
    OverlayPanel& overlay = *w.window.overlay();
    const struct {
        const char* answer;
        qint64 expected;
    } cases[] = {{"0x10", 16}, {"$10", 16}, {"16", 16}, {"bogus", 5}, {"0x", 5}};
    for (const auto& c : cases) {
        w.shell.hex.moveTo(5);
        ASSERT_TRUE(w.shell.commands.run(QLatin1String(cmd::HexGoTo)));
        ASSERT_TRUE(overlay.isUp()) << c.answer;
        QLineEdit* field = overlay.inputField();
        EXPECT_EQ(field->text(), QStringLiteral("5"));  // the caret's position, in decimal
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.answer));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(overlay.isUp()) << c.answer;
        EXPECT_EQ(w.shell.hex.caret.cursor, c.expected) << c.answer;
    }
    EXPECT_EQ(w.shell.state().modified, 0);
}

// Ctrl+Z and Ctrl+Y in the window take hex edits back and forth, as the hex menu's
// Undo and Redo do; the modified mark follows. In a one-line field they stay the field's.
TEST(HexEditorView, UndoAndRedoKeysAndCommandsReachTheGrid) {
    HexWindow w(QByteArray("\x00\x01\x02", 3));
    QWidget* grid = w.window.hexEditor();
    grid->setFocus();
    auto content = [&] { return w.shell.hex.store.read(0, 3); };
    QTest::keyClicks(grid, "4a");
    ASSERT_EQ(content(), QByteArray("\x4A\x01\x02", 3));
    ASSERT_EQ(w.shell.state().modified, 1);

    const struct {
        const char* step;
        std::function<void()> press;
        QByteArray expected;
        int modified;
    } steps[] = {
        {"Ctrl+Z", [&] { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier); }, QByteArray("\x40\x01\x02", 3), 1},
        {"Undo", [&] { w.shell.commands.run(QLatin1String(cmd::Undo)); }, QByteArray("\x00\x01\x02", 3), 0},
        {"Ctrl+Y", [&] { QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier); }, QByteArray("\x40\x01\x02", 3), 1},
        {"Redo", [&] { w.shell.commands.run(QLatin1String(cmd::Redo)); }, QByteArray("\x4A\x01\x02", 3), 1},
        {"Ctrl+Z again", [&] { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier); }, QByteArray("\x40\x01\x02", 3), 1},
    };
    for (const auto& s : steps) {
        s.press();
        EXPECT_EQ(content(), s.expected) << s.step;
        EXPECT_EQ(w.shell.state().modified, s.modified) << s.step;
    }
    for (const char* caption : {"Undo", "Redo"}) {
        bool listed = false;
        for (const MenuEntry& e : menuTable()) listed |= e.menu == MenuId::Hex && QLatin1String(e.caption) == caption;
        EXPECT_TRUE(listed) << caption << " is not in the hex menu";
    }

    // In the address bar, Ctrl+Z undoes the typing there and leaves the bytes alone.
    QLineEdit* bar = w.window.commandBar();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(content(), QByteArray("\x40\x01\x02", 3));
}

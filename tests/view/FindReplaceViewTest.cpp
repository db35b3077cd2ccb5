// The find-and-replace dialog, the quick-search field and F3 in a real window,
// the page's quick search, and the open-file panel's quick find.
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/view/PageViewWidget.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "textmode/TextFinder.h"
#include "textmode/view/EditorSearchTarget.h"
#include "textmode/view/FindReplacePanel.h"
#include "textmode/view/QuickSearchField.h"
#include "textmode/view/TextEditorWidget.h"
#include "textmode/view/TextSearchView.h"

#include "app/MenuPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct FindReplaceViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;

    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override { window.reset(); }
    void startOn(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        window = std::make_unique<MainWindow>(shell);
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    TextEditorWidget* editor() const { return window->textEditor(); }
    FindReplacePanel* dialog() const { return window->textSearch()->dialog(); }
    QuickSearchField* field() const { return window->textSearch()->field(); }
    OverlayPanel* overlay() const { return window->overlay(); }
    void press(FindReplacePanel::Button b) {
        QTest::mouseClick(overlay(), Qt::LeftButton, {}, dialog()->buttonRect(b).center());
    }
    void openDialog(const QString& what, const QString& wherein = QString()) {
        QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(dialog()->isOpen());
        dialog()->searchField()->setText(what);
        dialog()->replacementField()->setText(wherein);
    }
    QString selected() const { return editor()->selectedText(); }
    qsizetype selectionStart() const { return editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART); }
    // A key as the user types it: to whatever has the keyboard.
    static void typed(int key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), mods);
    }
    static void typed(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }
    QString status() const { return shell.status().status; }
    void replaceAllOverALargeText(const QByteArray& line, int perLine, int megabytes = 3, bool stepped = false);
};

}  // namespace

TEST_F(FindReplaceViewTest, CtrlFOpensTheDialogBesideAnEditorThatStaysInUse) {
    startOn(QStringLiteral("a.txt"), "ab x AB x aB");
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog()->isOpen());
    EXPECT_EQ(shell.state().overlay, FindReplacePanel::kWord);
    EXPECT_EQ(overlay()->width(), 300);  // a third of the window, but no narrower than its fields need
    EXPECT_EQ(overlay()->height(), 220);
    EXPECT_TRUE(dialog()->searchField()->isVisible());
    EXPECT_TRUE(dialog()->searchField()->hasFocus());
    // No cover: the editor takes the mouse and the keys while the dialog is up.
    const QPoint inEditor = editor()->geometry().topLeft() + QPoint(5, 5);
    EXPECT_NE(window->childAt(inEditor), overlay()->cover());
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_Z);
    EXPECT_TRUE(editor()->text().contains(u'z'));
    EXPECT_TRUE(dialog()->isOpen());
    // Esc in the editor puts the dialog away, not the window.
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_FALSE(overlay()->isUp());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindReplaceViewTest, FindSelectsEachMatchInTurnKeepsTheKeyboardAndWrapsRound) {
    startOn(QStringLiteral("a.txt"), "ab x AB x aB");
    openDialog(QStringLiteral("Ab"));
    for (const char* match : {"ab", "AB", "aB"}) {
        press(FindReplacePanel::Find);
        EXPECT_EQ(selected(), QLatin1String(match));
        EXPECT_TRUE(dialog()->searchField()->hasFocus());
    }
    press(FindReplacePanel::Find);
    EXPECT_EQ(status(), findtext::kWrappedToTop);
    EXPECT_EQ(selectionStart(), 0);
    EXPECT_EQ(selected(), "ab");
    // Typed after a press on a button, letters go on into the field, not the text.
    typed(QStringLiteral("c"));
    EXPECT_EQ(dialog()->searchField()->text(), "Abc");
    EXPECT_EQ(editor()->text(), "ab x AB x aB");
}

// The keys of a user who searches with the keyboard alone: every Enter finds the
// next match (round the end of the text), and nothing typed reaches the text.
TEST_F(FindReplaceViewTest, EnterInTheDialogFindsAndNothingTypedThereReachesTheText) {
    const QString text = QStringLiteral("The quick brown fox\njumps over the lazy fox\n");
    startOn(QStringLiteral("fox.txt"), text.toUtf8());
    editor()->setFocus();
    editor()->setCursorPosition(1, 3);
    typed(Qt::Key_Home, Qt::ControlModifier);
    typed(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog()->isOpen());
    typed(QStringLiteral("fox"));
    EXPECT_EQ(dialog()->searchField()->text(), "fox");
    for (qsizetype at : {16, 40, 16}) {
        typed(Qt::Key_Return);
        EXPECT_EQ(editor()->text(), text);
        EXPECT_EQ(selectionStart(), at);
        EXPECT_EQ(selected(), "fox");
        EXPECT_TRUE(dialog()->searchField()->hasFocus());
    }
    EXPECT_EQ(status(), findtext::kWrappedToTop);
    // Shift+Enter finds backward, round the start.
    typed(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(selectionStart(), 40);
    EXPECT_EQ(status(), findtext::kWrappedToBottom);
    // After a search that finds nothing the letters still go into the field.
    typed(QStringLiteral("es"));
    typed(Qt::Key_Return);
    EXPECT_EQ(status(), findtext::notFound(QStringLiteral("foxes")));
    typed(QStringLiteral("x"));
    EXPECT_EQ(dialog()->searchField()->text(), "foxesx");
    // Tab goes round the dialog's own parts, never on to the text.
    for (QWidget* next : {static_cast<QWidget*>(dialog()->replacementField()),
                          static_cast<QWidget*>(dialog()->inSelectionBox()),
                          static_cast<QWidget*>(dialog()->searchField())}) {
        typed(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    typed(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog()->inSelectionBox());
    typed(Qt::Key_Return);  // Enter on the choice finds too; it never ticks or types
    EXPECT_FALSE(dialog()->inSelectionBox()->isChecked());
    EXPECT_EQ(editor()->text(), text);
    EXPECT_EQ(shell.state().modified, 0);
    // Esc puts the dialog away, and the keys go back to the text.
    typed(Qt::Key_Escape);
    EXPECT_FALSE(overlay()->isUp());
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindReplaceViewTest, ReplaceAllIsOneUndoStepAndReportsItsCount) {
    startOn(QStringLiteral("a.txt"), "aa");
    openDialog(QStringLiteral("a"), QStringLiteral("ba"));
    press(FindReplacePanel::ReplaceAll);
    EXPECT_EQ(editor()->text(), "baba");
    EXPECT_EQ(status(), findtext::replacedCount(2));
    EXPECT_EQ(shell.state().modified, 1);
    editor()->undo();
    EXPECT_EQ(editor()->text(), "aa");
}

// Over megabytes the control's change notices are left out, and the document still
// learns of the edit. Dense matches go in as one stretch, sparse ones one by one;
// no capital P anywhere in either.
void FindReplaceViewTest::replaceAllOverALargeText(const QByteArray& line, int perLine, int megabytes, bool stepped) {
    QByteArray text;
    for (int i = 0; text.size() < megabytes * 1024 * 1024; ++i) text += QByteArray::number(i) + line;
    const qsizetype lines = text.count('\n');
    startOn(QStringLiteral("big.txt"), text);
    ASSERT_EQ(shell.state().modified, 0);
    openDialog(QStringLiteral("PATH"), QStringLiteral("route"));
    // Many sparse matches go in step by step, the window drawn in between with the
    // progress (dense ones go in as one stretch).
    bool progressShown = false;
    const QMetaObject::Connection watch = QObject::connect(&shell, &Shell::changed, [&] {
        if (shell.status().gaugeVisible && shell.status().gaugeText.startsWith(QStringLiteral("Replacing")))
            progressShown = true;
    });
    press(FindReplacePanel::ReplaceAll);
    QObject::disconnect(watch);
    EXPECT_EQ(progressShown, stepped);
    if (stepped) {
        EXPECT_GT(perLine * lines, EditorSearchTarget::kMatchesPerStep);
    }
    EXPECT_FALSE(shell.status().gaugeVisible);
    EXPECT_EQ(status(), findtext::replacedCount(perLine * lines));
    QByteArray expected = text;
    expected.replace("path", "route");
    EXPECT_TRUE(editor()->documentUtf8() == expected);
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(window->statusLabels().saved->text(), "Modified");
    // Undone by its key in the text (the dialog's own fields undo their typing), the
    // whole goes back in one step, to the text as saved; redo brings the change back,
    // and the document knows both.
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(editor()->documentUtf8() == text);
    EXPECT_FALSE(editor()->isUndoAvailable());
    EXPECT_EQ(shell.state().modified, 0);
    editor()->redo();
    EXPECT_TRUE(editor()->documentUtf8() == expected);
    EXPECT_EQ(shell.state().modified, 1);
    editor()->undo();
    EXPECT_TRUE(editor()->documentUtf8() == text);
    EXPECT_EQ(shell.state().modified, 0);
}

TEST_F(FindReplaceViewTest, ReplaceAllOfDenseMatchesInALargeTextIsOneUndoStep) {
    replaceAllOverALargeText(" path to the path\n", 2);
}

TEST_F(FindReplaceViewTest, ReplaceAllOfSparseMatchesInALargeTextIsOneUndoStep) {
    replaceAllOverALargeText(QByteArray(" path ") + QByteArray(400, 'x') + "\n", 1);
}

TEST_F(FindReplaceViewTest, ReplaceAllOverAVeryLargeTextShowsItsProgressAndIsOneUndoStep) {
    replaceAllOverALargeText(" path to the path\n", 2, 9, true);
}

TEST_F(FindReplaceViewTest, ReplaceAllOfManySparseMatchesShowsItsProgressAndIsOneUndoStep) {
    replaceAllOverALargeText(QByteArray(" path ") + QByteArray(260, 'x') + "\n", 1, 6, true);
}

// Whatever is selected, Replace all covers the whole text until "In selection" is
// ticked; an empty replacement deletes; each Replace all is one step of undo.
TEST_F(FindReplaceViewTest, ReplaceAllCoversTheWholeTextUnlessInSelectionIsTicked) {
    const QString text = QStringLiteral("fox one fox two fox");
    startOn(QStringLiteral("a.txt"), text.toUtf8());
    editor()->setSelection(0, 0, 0, 5);  // "fox o", left selected by earlier work
    openDialog(QStringLiteral("FOX"));
    QCheckBox* inSelection = dialog()->inSelectionBox();
    ASSERT_TRUE(inSelection->isVisible());
    EXPECT_EQ(inSelection->text(), "In selection");
    EXPECT_FALSE(inSelection->isChecked());
    EXPECT_FALSE(inSelection->geometry().intersects(dialog()->buttonRect(FindReplacePanel::Cancel)));
    press(FindReplacePanel::ReplaceAll);
    EXPECT_EQ(editor()->text(), " one  two ");
    EXPECT_EQ(status(), findtext::replacedCount(3));
    editor()->undo();
    EXPECT_EQ(editor()->text(), text);

    editor()->setSelection(0, 4, 0, 11);  // "one fox"
    QTest::mouseClick(inSelection, Qt::LeftButton);
    ASSERT_TRUE(inSelection->isChecked());
    dialog()->replacementField()->setText(QStringLiteral("cat"));
    press(FindReplacePanel::ReplaceAll);
    EXPECT_EQ(editor()->text(), "fox one cat two fox");
    EXPECT_EQ(selected(), "one cat");
    // Ticked with nothing selected: nothing changes, and the status line says why.
    editor()->setCursorPosition(0, 0);
    press(FindReplacePanel::ReplaceAll);
    EXPECT_EQ(editor()->text(), "fox one cat two fox");
    EXPECT_EQ(status(), findtext::kNoSelection);
    // The choice stays as it was left for the next opening.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(dialog()->inSelectionBox()->isChecked());
    EXPECT_TRUE(dialog()->inSelectionBox()->isVisible());
}

TEST_F(FindReplaceViewTest, ReplaceChangesTheSelectionOnlyAndCancelClosesOnRelease) {
    startOn(QStringLiteral("a.txt"), "one one");
    openDialog(QStringLiteral("one"), QStringLiteral("two"));
    press(FindReplacePanel::Find);
    press(FindReplacePanel::Replace);
    EXPECT_EQ(editor()->text(), "two one");
    EXPECT_EQ(selectionStart(), 4);  // the next match, ready for the next press
    // Cancel pressed shows its pressed picture and acts only on the release.
    QTest::mousePress(overlay(), Qt::LeftButton, {}, dialog()->buttonRect(FindReplacePanel::Cancel).center());
    EXPECT_EQ(dialog()->buttonState(FindReplacePanel::Cancel), ButtonState::Pressed);
    EXPECT_TRUE(dialog()->isOpen());
    QTest::mouseRelease(overlay(), Qt::LeftButton, {},
                        dialog()->buttonRect(FindReplacePanel::Cancel).center());
    EXPECT_FALSE(overlay()->isUp());
    EXPECT_TRUE(shell.state().overlay.isEmpty());
    // The texts stay for the next opening.
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(dialog()->searchField()->text(), "one");
    EXPECT_EQ(dialog()->replacementField()->text(), "two");
}

TEST_F(FindReplaceViewTest, TheDialogIsDraggedByItsTopBand) {
    startOn(QStringLiteral("a.txt"), "text");
    openDialog(QStringLiteral("x"));
    const QPoint before = overlay()->pos();
    QTest::mousePress(overlay(), Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseMove(overlay(), QPoint(190, 40));
    QTest::mouseRelease(overlay(), Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(overlay()->pos() - before, QPoint(40, 30));
    emit shell.changed();  // a refresh leaves it where it was put
    EXPECT_EQ(overlay()->pos() - before, QPoint(40, 30));
    EXPECT_TRUE(dialog()->isOpen());
}

TEST_F(FindReplaceViewTest, QuickSearchEnterLowersTheTextAndFindsAndF3GoesOneMatchOn) {
    startOn(QStringLiteral("a.txt"), "x ab AB aB");
    EXPECT_EQ(field()->text(), QuickSearchField::kRestingText);
    // Readable at rest and in use: no smaller than 8 points.
    EXPECT_GE(field()->font().pointSize(), QuickSearchField::kLeastPoints);
    QTest::mouseClick(field(), Qt::LeftButton);
    EXPECT_GE(field()->font().pointSize(), QuickSearchField::kLeastPoints);
    EXPECT_EQ(field()->selectedText(), QuickSearchField::kRestingText);
    QTest::keyClicks(field(), QStringLiteral("AB"));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(field()->text(), "ab");
    EXPECT_EQ(editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 2);
    EXPECT_TRUE(field()->hasFocus());  // the search does not take the keyboard away
    QTest::keyClick(field(), Qt::Key_F3);
    EXPECT_EQ(editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 5);
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 8);
    // Esc puts the field back to rest; the window stays.
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_TRUE(field()->atRest());
    EXPECT_GE(field()->font().pointSize(), QuickSearchField::kLeastPoints);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FindReplaceViewTest, QuickSearchGoesOnFromTheTopWhenTheCaretIsBelowTheOnlyMatch) {
    const QByteArray text = "a fox\nmore\nlines\n";
    startOn(QStringLiteral("a.txt"), text);
    editor()->setCursorPosition(2, 1);
    QTest::mouseClick(field(), Qt::LeftButton);
    QTest::keyClicks(field(), QStringLiteral("Fox"));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(selected(), "fox");
    EXPECT_EQ(selectionStart(), 2);
    EXPECT_EQ(status(), findtext::kWrappedToTop);
    // F3 from the text finds it again, round the end; nothing else changes.
    editor()->setFocus();
    editor()->setCursorPosition(1, 0);
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(selectionStart(), 2);
    EXPECT_TRUE(editor()->documentUtf8() == text);
}

TEST_F(FindReplaceViewTest, CtrlAltPOpensTheEditorMenuAtTheCaretInsideTheWindow) {
    startOn(QStringLiteral("a.txt"), "line one\nline two\nline three\nline four\n");
    window->resize(700, 560);
    QCoreApplication::processEvents();
    editor()->setFocus();
    editor()->setCursorPosition(2, 5);
    QTest::keyClick(editor(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QRect shown(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QPoint caret = editor()->mapToGlobal(editor()->caretPoint());
    EXPECT_TRUE(shown.contains(caret));
    EXPECT_EQ(menu->pos(), menuPlaceInside(caret, menu->sizeHint(), shown));
    EXPECT_TRUE(shown.contains(menu->geometry()));
    menu->close();
}

TEST_F(FindReplaceViewTest, F3BeforeAnySearchOffersTheEmptyField) {
    startOn(QStringLiteral("a.txt"), "text");
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_TRUE(field()->hasFocus());
}

TEST_F(FindReplaceViewTest, TypingOnTheTablePageMarksCellsAndBringsTheFirstRowUp) {
    // A table of one column and 40 rows: "c1r1" ... "c1r40", with "Zeta" in row 10.
    QByteArray t = "2\r\n41\r\nongrid\r\n";
    for (int r = 1; r <= 40; ++r)
        t += (r == 10 ? QByteArray("Zeta") : "c1r" + QByteArray::number(r)) + "\r\n";
    for (int r = 1; r <= 40; ++r) t += "\r\n";
    t += "64\r\n";
    for (int r = 1; r <= 40; ++r) t += "24\r\n";
    startOn(QStringLiteral("t.mosa"), t);
    ASSERT_TRUE(window->pageArea()->isVisible());
    field()->setFocus();
    field()->selectAll();
    QTest::keyClicks(field(), QStringLiteral("ze"));
    const MosaDocument& doc = shell.table.mosa;
    EXPECT_TRUE(doc.findMark({1, 10}));
    EXPECT_FALSE(doc.findMark({1, 9}));
    EXPECT_EQ(window->pageArea()->scroll().scrollY, MosaDocument::kHeaderSize - doc.cellGeometry({1, 10}).y);
    EXPECT_LT(window->pageArea()->scroll().scrollY, 0);
    // Emptied, the field takes the marks away.
    field()->selectAll();
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_FALSE(doc.findMark({1, 10}));
}

TEST_F(FindReplaceViewTest, TheOpenFilePanelFindsFilesAsTheFieldIsTyped) {
    startOn(QStringLiteral("a.txt"), "text");
    const QString root = box.path(QStringLiteral("tree/"));
    for (const char* f : {"rep1.txt", "sub/rep2.txt", ".hidden/rep3.txt", "other.txt"})
        writeBytes(root + QLatin1String(f), "x");
    shell.commands.run(QLatin1String(cmd::OpenFile));
    OpenFilePanelWidget* panel = window->openPanel();
    QLineEdit* quick = panel->quickFind();
    ASSERT_TRUE(quick->isVisible());
    quick->setFocus();
    // Typed at once: letter by letter, each part of the path would start a search.
    quick->setText(root + QStringLiteral("rep.txt"));
    emit quick->textEdited(quick->text());
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->resultTitle().startsWith(u"Found"); }));
    EXPECT_EQ(panel->resultTitle(), "Found: 2");
    QListWidget* list = panel->resultList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("rep1.txt     ( %1 )").arg(root));
    // A directory typed and entered is opened in the lists; the field rests again.
    quick->setText(root + QStringLiteral("sub"));
    emit quick->textEdited(quick->text());
    QTest::keyClick(quick, Qt::Key_Return);
    EXPECT_EQ(panel->panelState().directory, QDir::cleanPath(root + QStringLiteral("sub")));
    EXPECT_TRUE(quick->text().isEmpty());
    EXPECT_EQ(panel->resultTitle(), "History");
    EXPECT_FALSE(panel->quickFinder().running());
    // A click on a hit opens it.
    quick->setText(root + QStringLiteral("rep.txt"));
    emit quick->textEdited(quick->text());
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->resultTitle().startsWith(u"Found"); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(shell.state().currentFile, root + QStringLiteral("sub/rep2.txt"));
}

TEST_F(FindReplaceViewTest, CtrlFLeavesAQuestionToBeAnswered) {
    startOn(QStringLiteral("a.txt"), "abc");
    editor()->insert(QStringLiteral("X"));
    ASSERT_FALSE(window->close());
    ASSERT_TRUE(overlay()->asksQuestion());
    shell.commands.run(QLatin1String(cmd::FindReplace));
    EXPECT_TRUE(overlay()->asksQuestion());
    EXPECT_FALSE(dialog()->isOpen());
}

TEST(DefaultSkin, DrawsTheFindDialogButtonsInTheirStates) {
    const QDir skin(QStringLiteral(QUILLBOX_DATA_OUT "/skins/Standard"));
    for (const char* stem : {"b_find", "b_replace", "b_replacea"}) {
        for (const char* state : {"", "_a", "_p"}) {
            const QString name = QLatin1String(stem) + QLatin1String(state) + QStringLiteral(".bmp");
            EXPECT_FALSE(QImage(skin.filePath(name)).isNull()) << name.toStdString();
        }
    }
}

#include "textmode/view/EditorAccessible.h"
#include "textmode/view/TextEditorWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// The bytes the version keeper copies are the text the user sees, wherever the
// control's buffer has its gap after edits.
TEST(TextEditorWidget, TheBytesTakenAreTheTextShown) {
    TextEditorWidget editor;
    editor.setDocumentText(QStringLiteral("first line\r\nsecond – ünïcode line\r\nthird"), LineEnd::CrLf);
    EXPECT_EQ(editor.documentUtf8(), editor.documentText().toUtf8());
    editor.insertAt(QStringLiteral("inserted "), 1, 3);
    editor.insertAt(QStringLiteral("€"), 0, 0);
    EXPECT_EQ(editor.documentUtf8(), editor.documentText().toUtf8());
    EXPECT_TRUE(editor.documentText().startsWith(QStringLiteral("€first")));
}

TEST(TextEditorWidget, ALoadedDocumentIsNotAnEditToUndo) {
    TextEditorWidget editor;
    editor.setDocumentText(QStringLiteral("one"), LineEnd::Lf);
    editor.setDocumentText(QStringLiteral("two"), LineEnd::Lf);
    EXPECT_FALSE(editor.isUndoAvailable());
    editor.insertAt(QStringLiteral("x"), 0, 3);
    editor.undo();
    EXPECT_EQ(editor.documentText(), "two");
    EXPECT_FALSE(editor.isUndoAvailable());
}

TEST(TextEditorWidget, ATextWithNulCharactersComesBackWhole) {
    TextEditorWidget editor;
    const QByteArray bytes("before\0after\nsecond", 19);
    editor.setDocumentUtf8(bytes, LineEnd::Lf);
    EXPECT_EQ(editor.documentUtf8(), bytes);
    EXPECT_EQ(editor.lineCount(), 2);
}

// A very large text goes without colouring, which would cost a byte per character
// more; the next ordinary text is coloured again, and both keep the editor's
// encoding and undo. (The size that counts as very large is lowered here.)
TEST(TextEditorWidget, AVeryLargeTextIsKeptWithoutColouringAndTheNextOneIsColouredAgain) {
    TextEditorWidget editor;
    editor.setUnstyledFrom(4096);
    ASSERT_EQ(editor.shownHighlighter(), QStringLiteral("Links"));
    QByteArray big;
    const QByteArray line("ünïcode line with a link http://example.org\n");
    while (big.size() < 4096) big += line;
    editor.setDocumentUtf8(big, LineEnd::Lf);
    EXPECT_TRUE(editor.unstyled());
    EXPECT_EQ(editor.lexer(), nullptr);
    EXPECT_EQ(editor.documentUtf8().size(), big.size());
    EXPECT_TRUE(editor.documentUtf8() == big);
    editor.insertAt(QStringLiteral("é"), 0, 0);
    EXPECT_TRUE(editor.documentUtf8().startsWith("éü"));
    editor.undo();
    EXPECT_TRUE(editor.documentUtf8().startsWith("ün"));
    big.clear();

    editor.setDocumentText(QStringLiteral("small ü"), LineEnd::Lf);
    EXPECT_FALSE(editor.unstyled());
    EXPECT_NE(editor.lexer(), nullptr);
    EXPECT_EQ(editor.shownHighlighter(), QStringLiteral("Links"));
    EXPECT_EQ(editor.documentText(), QStringLiteral("small ü"));
    EXPECT_FALSE(editor.isUndoAvailable());
    editor.insertAt(QStringLiteral("x"), 0, 0);
    EXPECT_EQ(editor.documentText(), QStringLiteral("xsmall ü"));
}

// A text built by the control's loader (as a large file is, on another thread)
// replaces the document in one step: coloured or not by its size, not modified,
// nothing to undo; an ordinary text then goes back into the control's own document.
TEST(TextEditorWidget, ATextBuiltApartIsShownInOneStep) {
    TextEditorWidget editor;
    editor.setUnstyledFrom(4096);
    const QByteArray line("строка with ünïcode\r\n");
    for (const qsizetype size : {qsizetype(100), qsizetype(5000)}) {
        editor.setDocumentText(QStringLiteral("before"), LineEnd::Lf);
        const QByteArray text = line.repeated(size / line.size() + 1);
        std::unique_ptr<TextLoader> loader = editor.createLoader(text.size());
        ASSERT_NE(loader, nullptr);
        // Pieces cut between characters, as the reader hands them over.
        std::thread feeder([&] {
            for (qsizetype at = 0; at < text.size(); at += line.size()) {
                ASSERT_TRUE(loader->add(QByteArrayView(text).sliced(at, std::min(line.size(), text.size() - at))));
            }
        });
        feeder.join();
        EXPECT_EQ(editor.documentText(), QStringLiteral("before")) << "shown only when whole";
        editor.showLoaded(std::move(loader), LineEnd::CrLf);
        EXPECT_TRUE(editor.documentUtf8() == text) << size;
        EXPECT_EQ(editor.unstyled(), size >= 4096) << size;
        EXPECT_EQ(editor.eolMode(), QsciScintilla::EolWindows);
        EXPECT_FALSE(editor.isModified());
        EXPECT_FALSE(editor.isUndoAvailable());
        EXPECT_EQ(editor.lines(), text.count('\n') + 1);
        editor.insertAt(QStringLiteral("é"), 0, 0);
        EXPECT_TRUE(editor.documentUtf8().startsWith("éстрока"));
        editor.undo();
        EXPECT_FALSE(editor.isModified());
    }
    // A loader dropped unused leaves the document alone.
    {
        std::unique_ptr<TextLoader> unused = editor.createLoader(10);
        ASSERT_TRUE(unused->add("abc"));
    }
    editor.setDocumentText(QStringLiteral("small ü"), LineEnd::Lf);
    EXPECT_FALSE(editor.unstyled());
    EXPECT_EQ(editor.shownHighlighter(), QStringLiteral("Links"));
    EXPECT_EQ(editor.documentText(), QStringLiteral("small ü"));
}

namespace {
// The most characters a shown line of the control has.
long longestShownLine(TextEditorWidget& editor) {
    long longest = 0;
    for (int line = 0; line < editor.lines(); ++line) {
        const long start = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = editor.SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        longest = std::max(longest, editor.SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS,
                                                         static_cast<unsigned long>(start), end));
    }
    return longest;
}
}  // namespace

// A line too long to edit reaches the control in rows it lays out in a moment (it
// lays out a whole line to draw any of it); the text, its line count, its numbers,
// a jump to a line and what is copied stay the file's own.
TEST(TextEditorWidget, ALineTooLongToEditIsShownInShortRowsAndKeptWhole) {
    TextEditorWidget editor;
    QByteArray longLine;
    while (longLine.size() <= 2 * kViewOnlyLineChars) longLine += "ünïcode words and Wörter ";
    const QByteArray text = "first\r\n" + longLine + "\r\nlast";
    for (const bool builtApart : {false, true}) {
        editor.setDocumentText(QStringLiteral("before"), LineEnd::Lf);
        if (builtApart) {
            std::unique_ptr<TextLoader> loader = editor.createLoader(text.size());
            ASSERT_NE(loader, nullptr);
            // Pieces ending between characters, as the reader hands them over.
            for (qsizetype at = 0; at < text.size();) {
                qsizetype end = std::min(text.size(), at + 65536);
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
                ASSERT_TRUE(loader->add(QByteArrayView(text).sliced(at, end - at)));
                at = end;
            }
            editor.showLoaded(std::move(loader), LineEnd::CrLf);
        } else {
            editor.setDocumentUtf8(text, LineEnd::CrLf);
        }
        SCOPED_TRACE(builtApart ? "built apart" : "given whole");
        EXPECT_TRUE(editor.documentUtf8() == text);
        EXPECT_EQ(editor.lineCount(), 3);
        EXPECT_GT(editor.lines(), 3);
        EXPECT_LE(longestShownLine(editor), kLongLineRowChars);
        // Numbers on the first row of each line only.
        const int last = editor.lines() - 1;
        EXPECT_EQ(editor.gutterLabel(0), "1");
        EXPECT_EQ(editor.gutterLabel(1), "2");
        EXPECT_EQ(editor.gutterLabel(2), "");
        EXPECT_EQ(editor.gutterLabel(last - 1), "");
        EXPECT_EQ(editor.gutterLabel(last), "3");
        editor.goToTextLine(2);
        int line = -1, index = -1;
        editor.getCursorPosition(&line, &index);
        EXPECT_EQ(line, last);
        // Two rows copied are one piece of the line, by the menu and by the key.
        const long from = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 1UL);
        const long to = editor.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 3UL);
        const QString expected = QString::fromUtf8(text.mid(7, to - from - 2));
        ASSERT_TRUE(longLine.startsWith(expected.toUtf8()));
        editor.SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(from), to);
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        editor.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    }
    // The next ordinary text is shown and numbered as it is.
    editor.setDocumentText(QStringLiteral("a\nb"), LineEnd::Lf);
    EXPECT_TRUE(editor.rowBreaks().empty());
    EXPECT_EQ(editor.lines(), 2);
    EXPECT_EQ(editor.gutterLabel(1), "2");
    EXPECT_EQ(editor.documentText(), QStringLiteral("a\nb"));
}

// The gutter is as wide as the largest line number, and widens as lines are added:
// a text of 1,452,374 lines shows every digit of its last number.
TEST(TextEditorWidget, TheGutterWidensAsTheLineNumbersGrow) {
    TextEditorWidget editor;
    auto widthOf = [&editor](const char* digits) {
        return int(editor.SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER, digits));
    };
    editor.setDocumentUtf8(QByteArray(9, '\n'), LineEnd::Lf);
    EXPECT_GT(editor.marginWidth(0), widthOf("9999"));
    editor.append(QString(99990, u'\n'));
    ASSERT_EQ(editor.lines(), 100000);
    EXPECT_GT(editor.marginWidth(0), widthOf("100000"));
    editor.setDocumentUtf8(QByteArray(1452373, '\n'), LineEnd::Lf);
    ASSERT_EQ(editor.lineCount(), 1452374);
    EXPECT_GT(editor.marginWidth(0), widthOf("1452374"));
    // Back to a short text, back to the width the settings ask for.
    editor.setDocumentUtf8("one", LineEnd::Lf);
    EXPECT_LT(editor.marginWidth(0), widthOf("1452374"));
}

// The editor can be destroyed while the large text is shown.
TEST(TextEditorWidget, AnEditorShowingAVeryLargeTextClosesCleanly) {
    auto editor = std::make_unique<TextEditorWidget>();
    editor->setUnstyledFrom(4096);
    editor->setDocumentUtf8(QByteArray(5000, 'a'), LineEnd::Lf);
    EXPECT_TRUE(editor->unstyled());
    editor.reset();
}

// Dragging the slider names the lines that come on screen, the first and the last,
// and the hint goes with the release.
TEST(TextEditorWidget, DraggingTheScrollBarShowsTheLinesThatComeOnScreen) {
    TextEditorWidget editor;
    QStringList lines;
    for (int i = 1; i <= 500; ++i) lines << QStringLiteral("line %1").arg(i);
    editor.setDocumentText(lines.join(QLatin1Char('\n')), LineEnd::Lf);
    editor.resize(400, 300);
    editor.show();
    QApplication::processEvents();
    const long onScreen = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    ASSERT_GT(onScreen, 2);
    QScrollBar* bar = editor.verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(100);
    EXPECT_EQ(editor.scrollHint(), QStringLiteral("Lines 101 - %1").arg(100 + onScreen));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), editor.scrollHint());
    bar->setSliderPosition(bar->maximum());
    EXPECT_TRUE(editor.scrollHint().endsWith(QStringLiteral(" - 500")));
    bar->setSliderDown(false);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

// An input method is told about the caret's line, counted in characters from its
// start, whatever comes before it in the text.
TEST(TextEditorWidget, AnInputMethodSeesTheCaretsLine) {
    TextEditorWidget editor;
    editor.setDocumentText(QStringLiteral("first line\nsecond ünïcode\nthird"), LineEnd::Lf);
    editor.setSelection(1, 2, 1, 9);  // anchor after "se", caret after "second ün"
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("second ünïcode"));
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), 9);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 2);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), QStringLiteral("second ün"));
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImTextAfterCursor).toString(), QStringLiteral("ïcode"));
    // An anchor on another line counts as the line's edge.
    editor.setSelection(0, 3, 2, 2);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("third"));
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_EQ(editor.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 0);
}

// Assistive technology gets the editor's own interface: offsets in UTF-16 units
// (a character beyond the first plane counts two), lines and the caret.
TEST(TextEditorWidget, AssistiveTechnologySeesTheTextInUtf16Offsets) {
    TextEditorWidget editor;
    editor.setDocumentText(QStringLiteral("ab\r\nжи😀з\nlast"), LineEnd::CrLf);
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(dynamic_cast<EditorAccessible*>(seen), nullptr);
    QAccessibleTextInterface* text = seen->textInterface();
    ASSERT_NE(text, nullptr);
    const QString whole = QStringLiteral("ab\r\nжи😀з\nlast");
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    for (int offset = 0; offset <= whole.size(); ++offset) {
        if (offset < whole.size() && whole[offset].isLowSurrogate()) continue;
        EXPECT_EQ(EditorAccessible::offsetOf(&editor, EditorAccessible::positionOf(&editor, offset)), offset)
            << offset;
    }
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), QStringLiteral("жи😀з\n"));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 10);
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("b"));
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("жи😀з\n"));
    EXPECT_EQ(text->textBeforeOffset(11, QAccessible::LineBoundary, &start, &end), QStringLiteral("жи😀з\n"));
    text->setCursorPosition(8);
    EXPECT_EQ(text->cursorPosition(), 8);
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 12);  // "ab\r\nжи😀" in bytes
    text->setSelection(0, 4, 6);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("жи"));
    EXPECT_EQ(text->selectionCount(), 1);
}

// A large text says it changed once the change is done, as a small one does,
// without the control's count from the start of the text at every keystroke.
TEST(TextEditorWidget, ALargeTextSaysItChangedAfterEachEdit) {
    TextEditorWidget editor;
    editor.setQuietChangesFrom(4096);
    editor.setDocumentUtf8(QByteArray("line\n").repeated(1000), LineEnd::Lf);
    ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK) & QsciScintillaBase::SC_MOD_INSERTTEXT, 0);
    int edits = 0, lines = 0;
    QObject::connect(&editor, &TextEditorWidget::userEdited, [&] {
        ++edits;
        lines = editor.lines();
    });
    editor.insertAt(QStringLiteral("new\n"), 1000, 0);
    editor.insertAt(QStringLiteral("more"), 1001, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(edits, 1);  // told once, with the text as it is after both
    EXPECT_EQ(lines, 1002);
    EXPECT_TRUE(editor.isModified());
    editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 5L);
    QCoreApplication::processEvents();
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(lines, 1001);
    // A new text is not an edit, nor is an edit still to be told before it.
    editor.insertAt(QStringLiteral("x"), 0, 0);
    editor.setDocumentText(QStringLiteral("small"), LineEnd::Lf);
    QCoreApplication::processEvents();
    EXPECT_EQ(edits, 2);
    editor.insertAt(QStringLiteral("x"), 0, 0);
    EXPECT_EQ(edits, 3);  // an ordinary text is told at once
}

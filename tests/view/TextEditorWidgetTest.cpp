#include "textmode/view/TextEditorWidget.h"

#include <gtest/gtest.h>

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

// The question before a text's encoding changes, as the window asks it, and the
// encoding in the status strip.
#include "app/view/MainWindow.h"
#include "files/DocumentFiles.h"
#include "panels/view/OverlayPanel.h"
#include "support/WindowTest.h"
#include "textmode/view/TextEditorWidget.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct EncodingQuestionViewTest : WindowTest {
    QString encodingShown() const { return window->statusLabels().encoding->text(); }
};

}  // namespace

TEST_F(EncodingQuestionViewTest, TheStripNamesTheEncodingAsItIsOpened) {
    // The bytes need care in how they are written. The BOM literal is split because "abc" would
    // otherwise be read on as hex digits of the last escape, and the UTF-16 text gives its length,
    // 6, because a plain C string would end at its first zero byte.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"plain.txt", "abc", "UTF-8"},
        {"bom.txt", "\xEF\xBB\xBF" "abc", "UTF-8 BOM"},
        {"wide.txt", QByteArray("\xFF\xFE" "a\0b\0", 6), "UTF-16LE"},
    };
    // The window starts on another file, so each case is opened in a window already running and
    // the strip has to change.
    startOn(QStringLiteral("first.txt"), "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = box.path(QStringLiteral("docs/") + QLatin1String(c.name));
        writeBytes(path, c.bytes);
        ASSERT_TRUE(shell.files.OpenSelectedFile(path));
        EXPECT_EQ(encodingShown(), QLatin1String(c.shown));
        EXPECT_TRUE(window->statusLabels().encoding->isVisible());
    }
}

TEST_F(EncodingQuestionViewTest, SaveAsksAndNoKeepsTheFile) {
    const QByteArray cp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0";  // "Привет мир"
    const QString file = startOn(QStringLiteral("ru.txt"), cp1251);
    shell.text.textFormat.encoding = "windows-1251";  // as a longer file is recognised
    shell.refresh();
    EXPECT_EQ(encodingShown(), "cp1251");
    // This letter has no place in windows-1251, so the text can no longer be saved in its own
    // encoding.
    window->textEditor()->insert(QStringLiteral("ő"));
    // True here does not mean written: the question is up, and the file waits for the answer.
    ASSERT_TRUE(shell.files.SaveDocument());
    OverlayPanel* question = window->overlay();
    ASSERT_TRUE(question->isUp());
    EXPECT_EQ(question->dialog().word, DocumentFiles::kEncodingQuestion);
    EXPECT_NE(question->dialog().message.indexOf(u'ő'), -1) << question->dialog().message.toStdString();
    EXPECT_EQ(question->buttonFocus(), -1);  // Enter alone changes nothing
    QTest::mouseClick(question, Qt::LeftButton, {}, question->buttonRect(1).center());  // "No"
    EXPECT_FALSE(question->isUp());
    EXPECT_EQ(readBytes(file), cp1251);
    EXPECT_EQ(encodingShown(), "cp1251");

    // "No" left the letter in the text, so the same save has to ask again.
    ASSERT_TRUE(shell.files.SaveDocument());
    ASSERT_TRUE(question->isUp());
    QTest::mouseClick(question, Qt::LeftButton, {}, question->buttonRect(0).center());  // "Yes"
    // "Yes" writes plain UTF-8 with no BOM, since toUtf8() adds none.
    EXPECT_EQ(readBytes(file), window->textEditor()->text().toUtf8());
    EXPECT_TRUE(window->textEditor()->text().startsWith(u'ő'));
    EXPECT_EQ(encodingShown(), "UTF-8");
}

/*
 * Opens files of several kinds through a started shell and checks what the user would then have in
 * front of them. Each test goes through OpenSelectedFile and compares the shell's state, its view
 * flags and the signals of the picture screen. The fixture opens a text first, so a successful
 * open must replace that document and a failed one must leave it untouched. Opening the text again
 * shows that a page item or a loaded font is put away.
 */
#include "support/TestSupport.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct PictureKindsTest : ::testing::Test, StartedShell {
    QString textOpen;
    // Runs before each test. The fatal assertion here keeps the test body from running without an
    // open text to compare with.
    void SetUp() override {
        textOpen = file(u"kept.txt"_s, "kept text\n");
        ASSERT_TRUE(shell.files.OpenSelectedFile(textOpen));
    }
    QString picture(const QString& name, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = box.path(u"docs/"_s + name);
        // A fatal assertion works only in a function returning void, so this one reports a failure
        // and goes on.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // A failed open leaves the text that was open, its name and its mode.
    void expectTextKept() {
        EXPECT_EQ(shell.state().currentFile, textOpen);
        EXPECT_EQ(shell.state().docKind, "text");
        EXPECT_EQ(editor.contents, "kept text\n");
    }
};

}  // namespace

TEST_F(PictureKindsTest, APictureIsShownInPlaceOfTheTextAndSavedAsAnotherFormat) {
    // The spy must exist before the file is opened, since it records only signals sent after its
    // creation.
    QSignalSpy shown(&shell.pictureScreen, &PictureScreen::pictureShown);
    const QString png = picture(u"red.png"_s, {40, 30}, "PNG");
    ASSERT_TRUE(shell.files.OpenSelectedFile(png));
    EXPECT_EQ(shell.files.shownKind()->name(), "picture");
    EXPECT_EQ(shell.state().docKind, "graphic");
    EXPECT_EQ(shell.state().currentFile, png);
    ASSERT_EQ(shown.count(), 1);
    // The first index picks the emission, the second its argument.
    EXPECT_EQ(shown[0][0].value<QImage>().size(), QSize(40, 30));
    // The text before must never pass for the picture's.
    EXPECT_TRUE(editor.contents.isEmpty());
    EXPECT_FALSE(shell.view().textEditor);

    const QString bmp = box.path(u"docs/red.bmp"_s);
    ASSERT_TRUE(shell.files.CommitSaveAs(bmp, false).value());
    const QImage written(bmp);
    EXPECT_EQ(written.size(), QSize(40, 30));
    EXPECT_EQ(written.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(PictureKindsTest, FilesThatCannotBeShownLeaveTheOpenDocument) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    // A header and 1000 Line entries of the same form as the page test below uses, so the refusal
    // comes from their number, which the message has to name.
    QByteArray tooManyLines = "Zeb,1.0\n";
    for (int i = 0; i < 1000; ++i) tooManyLines += "Line,1,1,5,1\n";
    const Case cases[] = {
        {"broken.png", "not a picture at all", "broken.png"},
        {"broken.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12), "broken.jpg"},
        {"long.zeb", tooManyLines, "1000"},
        {"broken.ttf", "no font here", "broken.ttf"},
    };
    for (const Case& c : cases) {
        const Status opened = shell.files.OpenSelectedFile(file(QString::fromLatin1(c.name), c.bytes));
        ASSERT_FALSE(opened) << c.name;
        EXPECT_TRUE(opened.message().contains(QString::fromLatin1(c.says))) << opened.message().toStdString();
        // Checked after each case, so a kind that disturbs the open text is caught before the next
        // file is tried.
        expectTextKept();
    }
}

TEST_F(PictureKindsTest, AZebPageIsDrawnOnItsWholePageWithItsItem) {
    QSignalSpy shown(&shell.pictureScreen, &PictureScreen::zebPageShown);
    ASSERT_TRUE(shell.files.OpenSelectedFile(file(u"page.zeb"_s, "Zeb,1.0\nLine,10,20,300,2\n")));
    EXPECT_EQ(shell.files.shownKind()->name(), "zeb");
    EXPECT_TRUE(shell.view().zebViewerItem);
    ASSERT_EQ(shown.count(), 1);
    const QImage page = shown[0][0].value<QImage>();
    EXPECT_EQ(page.size(), QSize(997, 1408));
    // The line begins at 10, 20 and is 300 long, so x = 100 lies on it, while twenty pixels lower
    // the page is blank.
    EXPECT_EQ(page.pixelColor(100, 20), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(100, 40), QColor(Qt::white));
    // Another file puts the item away again.
    ASSERT_TRUE(shell.files.OpenSelectedFile(textOpen));
    EXPECT_FALSE(shell.view().zebViewerItem);
}

TEST_F(PictureKindsTest, AFontIsPreviewedAndLetGoWhenAnotherFileOpens) {
    const QString font = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_s;
    if (!QFileInfo::exists(font)) GTEST_SKIP() << "no DejaVu font here";
    QSignalSpy shown(&shell.pictureScreen, &PictureScreen::fontShown);
    ASSERT_TRUE(shell.files.OpenSelectedFile(font));
    EXPECT_EQ(shell.files.shownKind()->name(), "font");
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toString(), "DejaVu Sans");
    // The font stays registered while its preview is shown; the count falls to 0 once the text is
    // opened.
    EXPECT_EQ(shell.runtimeFonts.count(), 1);
    ASSERT_TRUE(shell.files.OpenSelectedFile(textOpen));
    EXPECT_EQ(shell.runtimeFonts.count(), 0);
}

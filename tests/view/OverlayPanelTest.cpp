#include "app/view/MainWindow.h"
#include "app/Appearance.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct OverlayPanelTest : ::testing::Test {
    Sandbox box;
    std::unique_ptr<Shell> app;
    std::unique_ptr<MainWindow> window;

    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override { window.reset(); }
    Shell& shell() { return *app; }
    // A new window (and application object) on `path`.
    void startWindow(const QString& path, QStringList args = {}) {
        window.reset();
        app = std::make_unique<Shell>();
        window = std::make_unique<MainWindow>(*app);
        window->startUp(parseStartArgs(args << path), box.environment());
        window->resize(800, 600);
        window->show();
    }
    QString startOn(const QString& name, const QByteArray& bytes, QStringList args = {}) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        startWindow(p, args);
        return p;
    }
    OverlayPanel* panel() const { return window->overlay(); }
    void click(int button) { QTest::mouseClick(panel(), Qt::LeftButton, {}, panel()->buttonRect(button).center()); }
    void typeIntoText() { window->textEditor()->insert(QStringLiteral("X")); }
};

}  // namespace

TEST_F(OverlayPanelTest, KeysAnswerTheSaveQuestion) {
    struct Case {
        const char* name;
        QList<int> keys;
        bool closes;
        QByteArray onDisk;
    };
    const Case cases[] = {
        {"Enter on Yes", {Qt::Key_Return}, true, "Xabc"},
        {"Y", {Qt::Key_Y}, true, "Xabc"},
        {"N", {Qt::Key_N}, true, "abc"},
        {"Enter on No", {Qt::Key_Right, Qt::Key_Return}, true, "abc"},
        {"Enter on Cansel", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, false, "abc"},
        {"Esc", {Qt::Key_Escape}, false, "abc"},
    };
    for (const Case& c : cases) {
        const QString file = startOn(QStringLiteral("a.txt"), "abc");
        typeIntoText();
        ASSERT_FALSE(window->close()) << c.name;
        ASSERT_TRUE(panel()->isUp()) << c.name;
        for (int key : c.keys) QTest::keyClick(panel(), Qt::Key(key));
        EXPECT_EQ(window->isVisible(), !c.closes) << c.name;
        EXPECT_EQ(readBytes(file), c.onDisk) << c.name;
        if (!c.closes) {
            EXPECT_FALSE(panel()->isUp()) << c.name;
            EXPECT_EQ(shell().state().modified, 1) << c.name;  // the document is kept with its changes
        }
    }
}

TEST_F(OverlayPanelTest, YesSavesATableDocumentBeforeClosing) {
    const QString file = startOn(QStringLiteral("t.mosa"),
                                 readBytes(QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa")));
    ASSERT_EQ(shell().state().docKind, "mosa");
    shell().table.mosa.setCellText(CellRef{1, 1}, u"fresh words");
    shell().markModified();
    ASSERT_FALSE(window->close());
    click(0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(readBytes(file).contains("fresh words"));
}

TEST_F(OverlayPanelTest, ReadOnlyQuestionWritesAndTheFileStaysReadOnly) {
    const QString file = box.path(QStringLiteral("docs/ro.txt"));
    writeBytes(file, "abc");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    startWindow(file);
    ASSERT_EQ(shell().state().fileReadOnly, 1);
    typeIntoText();
    ASSERT_FALSE(window->close());
    EXPECT_EQ(panel()->dialog().word, "wantsaveRO");
    EXPECT_EQ(panel()->dialog().message,
              "The file is READ-ONLY attribute! Are you sure you want to save changes?");
    QTest::keyClick(panel(), Qt::Key_Y);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readBytes(file), "Xabc");
    EXPECT_FALSE(QFileInfo(file).permissions() & QFile::WriteOwner);
}

TEST_F(OverlayPanelTest, AFailedSaveKeepsTheWindowAndSaysWhy) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    // The file's place is taken by a folder: nothing can be written there.
    QFile::remove(file);
    QDir().mkpath(file);
    ASSERT_FALSE(window->close());
    click(0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell().state().modified, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel()->dialog().word, "message");
    EXPECT_FALSE(panel()->dialog().message.isEmpty()) << panel()->dialog().message.toStdString();
}

TEST_F(OverlayPanelTest, AMessageWaitsUntilTheQuestionIsAnswered) {
    startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    ASSERT_FALSE(window->close());
    emit shell().message(QStringLiteral("Something happened"));
    EXPECT_EQ(panel()->dialog().word, "wantsave");
    QTest::keyClick(panel(), Qt::Key_Escape);
    QCoreApplication::processEvents();  // the message follows once the question is gone
    EXPECT_EQ(panel()->dialog().message, "Something happened");
}

TEST_F(OverlayPanelTest, AQuestionPutAwayByAModeSwitchCountsAsCanselAndIsAskedAgain) {
    startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    ASSERT_FALSE(window->close());
    shell().showHexMode();  // puts the overlay panel away
    EXPECT_FALSE(panel()->isUp());
    EXPECT_TRUE(window->isVisible());
    shell().showTextMode();
    ASSERT_FALSE(window->close());
    EXPECT_TRUE(panel()->isUp());
    EXPECT_EQ(panel()->dialog().word, "wantsave");
}

TEST_F(OverlayPanelTest, OverwriteQuestionWritesOnlyOnYes) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString other = box.path(QStringLiteral("docs/other.txt"));
    writeBytes(other, "keep me");
    Result<bool> r = shell().files.CommitSaveAs(other, false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.value());
    ASSERT_EQ(panel()->dialog().word, "wantoverwrite");
    EXPECT_EQ(panel()->dialog().message, "The file already exists. To rewrite it?");
    QTest::keyClick(panel(), Qt::Key_Return);  // nothing selected: Enter alone does not overwrite
    EXPECT_TRUE(panel()->isUp());
    QTest::keyClick(panel(), Qt::Key_N);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(other), "keep me");
    EXPECT_EQ(shell().state().overlay, "");

    ASSERT_FALSE(shell().files.CommitSaveAs(other, false).value());
    click(0);
    EXPECT_EQ(readBytes(other), "abc");
    EXPECT_EQ(shell().state().currentFile, other);
}

TEST_F(OverlayPanelTest, PlainLayoutDrawsThreeRectangleButtons) {
    startOn(QStringLiteral("a.txt"), "abc", {QStringLiteral("/ess")});
    ASSERT_EQ(shell().state().plainLayout, "on");
    typeIntoText();
    ASSERT_FALSE(window->close());
    EXPECT_EQ(panel()->size(), QSize(327, 140));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel()->buttonRect(i), QRect(QPoint(20 + 99 * i, 90), QSize(89, 26)));
    EXPECT_EQ(panel()->surface().pixelColor(5, 5), colorFromBgr(13319999));  // the top band
    click(2);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OverlayPanelTest, TitleStripIsTranslucentOnlyWhenSwitchedOn) {
    for (const char* onOff : {"off", "on"}) {
        const QByteArray options =
            QByteArray("[Window]\r\nWidth=800\r\nTransparencyOnOff=") + onOff + "\r\nTransparencyWin9xme=50\r\n";
        writeBytes(box.dataDir() + QStringLiteral("/options.ini"), options);
        writeBytes(box.programDir() + QStringLiteral("options.ini"), options);
        startOn(QStringLiteral("a.txt"), "abc");
        typeIntoText();
        ASSERT_FALSE(window->close());
        // The frame alone, as it is drawn before any blending.
        QImage frame(panel()->size(), QImage::Format_RGB32);
        {
            QPainter p(&frame);
            paintDialogFrame(p, panel()->size(), panel()->skin(), panel()->look().background);
        }
        const QImage strip = panel()->surface().copy(0, 1, panel()->width(), panel()->look().stripHeight);
        const bool same = strip == frame.copy(0, 1, panel()->width(), panel()->look().stripHeight);
        EXPECT_EQ(same, QByteArray(onOff) == "off") << onOff;
        // Under the strip lies the white editor: the blend makes the strip lighter.
        if (!same) EXPECT_GT(strip.pixelColor(200, 5).lightness(), frame.pixelColor(200, 6).lightness());
    }
}

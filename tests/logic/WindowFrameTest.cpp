#include "app/WindowFrame.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace frame;

namespace {
// The whole frame as one piece.
QImage blendWhole(const QImage& frame, const QImage& under, int limit) {
    return blendPiece(frame, frame.rect(), frame.size(), under, limit);
}
}  // namespace

namespace {

// Every name 50 pixels wide: Quillbox 40..90, MosaEditor 110..160, INIEditor 180..230,
// HexEditor 250..300, Viewer 320..370.
std::vector<ModeName> names() {
    return layModeNames([](const QString&) { return 50; });
}

FrameSkin buttonSkin() {
    FrameSkin skin;
    skin.close = QImage(24, 20, QImage::Format_RGB32);
    skin.maximize = QImage(22, 20, QImage::Format_RGB32);
    skin.minimize = QImage(22, 20, QImage::Format_RGB32);
    skin.pin = QImage(16, 26, QImage::Format_RGB32);
    return skin;
}

}  // namespace

TEST(WindowFrame, ModeNamesFollowEachOtherTwentyPixelsApart) {
    const auto n = names();
    ASSERT_EQ(n.size(), 5u);
    EXPECT_EQ(n[0].name, u"Quillbox");
    EXPECT_EQ(n[0].x, 40);
    EXPECT_EQ(n[1].x, 110);
    EXPECT_EQ(n[4].name, u"Viewer");
    EXPECT_EQ(n[4].x, 320);
}

TEST(WindowFrame, TheMenusOfTheTitleStripHaveTheirSpots) {
    const auto n = names();
    struct Case {
        QPoint at;
        std::optional<TitleMenuSpot> spot;
    } cases[] = {
        {{20, 15}, TitleMenuSpot{TitleMenu::Main, {5, 30}}},  // the mark at the left end
        {{6, 2}, TitleMenuSpot{TitleMenu::Main, {5, 30}}},
        {{60, 15}, TitleMenuSpot{TitleMenu::TextEditor, {40, 30}}},  // on "Quillbox"
        {{130, 15}, TitleMenuSpot{TitleMenu::Table, {110, 30}}},     // on "MosaEditor"
        {{200, 15}, std::nullopt},                                   // INIEditor has no menu
        {{100, 15}, std::nullopt},                                   // between names
        {{20, 30}, std::nullopt},                                    // below the strip
    };
    for (const Case& c : cases) EXPECT_EQ(titleMenuAt(c.at, 30, n), c.spot) << c.at.x() << "," << c.at.y();
    // Without the names only the mark opens a menu.
    EXPECT_EQ(titleMenuAt({60, 15}, 30, {}), std::nullopt);
}

TEST(WindowFrame, TitleButtonsStayAnchoredToTheRightEdge) {
    const FrameSkin skin = buttonSkin();
    for (int width : {1000, 640}) {
        const TitleButtons b = placeTitleButtons(width, skin, {3, 4, 5});
        EXPECT_EQ(b.close, QRect(width - 28, 3, 24, 20));
        EXPECT_EQ(b.maximize, QRect(width - 52, 4, 22, 20));
        EXPECT_EQ(b.minimize, QRect(width - 77, 5, 22, 20));
        EXPECT_EQ(pinPlace(b, skin), QRect(width - 127, 0, 16, 26));
    }
    // A skin without button pictures has nothing to press.
    EXPECT_TRUE(placeTitleButtons(1000, FrameSkin(), {}).close.isEmpty());
}

TEST(WindowFrame, APressInTheTitleStripSwitchesModesRunsButtonsOrMoves) {
    const TitleButtons b = placeTitleButtons(1000, buttonSkin(), {3, 3, 3});
    const QRect pin = pinPlace(b, buttonSkin());
    struct Case {
        QPoint at;
        bool namesShown;
        bool pinShown;
        TitleHit hit;
        Mode mode;
    } cases[] = {
        {{50, 10}, true, false, TitleHit::Mode, Mode::Text},
        {{130, 10}, true, false, TitleHit::Mode, Mode::Table},
        {{200, 10}, true, false, TitleHit::Mode, Mode::Ini},
        {{260, 10}, true, false, TitleHit::Mode, Mode::Hex},
        {{370, 10}, true, false, TitleHit::Mode, Mode::Explorer},
        {{100, 10}, true, false, TitleHit::None, Mode::Text},  // between two names
        {{50, 10}, false, false, TitleHit::Move, Mode::Text},  // names off: the strip moves
        {{20, 10}, false, false, TitleHit::None, Mode::Text},
        {{500, 10}, true, false, TitleHit::Move, Mode::Text},
        {{980, 10}, true, false, TitleHit::Close, Mode::Text},
        {{955, 10}, true, false, TitleHit::Maximize, Mode::Text},
        {{930, 10}, true, false, TitleHit::Minimize, Mode::Text},
        {{pin.left() + 2, 10}, true, true, TitleHit::Pin, Mode::Text},
        {{pin.left() + 2, 10}, true, false, TitleHit::Move, Mode::Text},
        {{500, 40}, true, false, TitleHit::None, Mode::Text},  // below the strip
    };
    for (const Case& c : cases) {
        const TitleAction a = hitTitle(c.at, 30, c.namesShown ? names() : std::vector<ModeName>(), b,
                                       c.pinShown ? std::optional<QRect>(pin) : std::nullopt);
        EXPECT_EQ(a.hit, c.hit) << c.at.x() << "," << c.at.y();
        if (c.hit == TitleHit::Mode) {
            EXPECT_EQ(a.mode, c.mode) << c.at.x();
        }
    }
}

TEST(WindowFrame, EdgesResizeWhereTheGripsAre) {
    const QSize w(1000, 800);
    struct Case {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{995, 795}, Qt::RightEdge | Qt::BottomEdge},
        {{3, 400}, Qt::LeftEdge},
        {{3, 100}, {}},  // the left grip starts 150 pixels down
        {{990, 400}, Qt::RightEdge},
        {{500, 1}, Qt::TopEdge},
        {{950, 1}, {}},  // the title buttons' corner
        {{500, 797}, Qt::BottomEdge},
        {{500, 400}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(resizeEdges(c.at, w), c.edges) << c.at.x() << "," << c.at.y();
}

TEST(WindowFrame, AMovePastAThirdDocksToThatHalfAndBackRestoresTheStoredSize) {
    const QRect screen(0, 0, 1600, 1000);
    const QSize stored(900, 700);
    // The left edge one pixel beyond two thirds of the width out of the screen.
    const QRect outLeft(-(600 / 3) * 2 - 1, 100, 600, 500);
    Docked d = dockAfterMove(outLeft, screen, Dock::Normal, false, stored);
    EXPECT_EQ(d.dock, Dock::Left);
    EXPECT_EQ(d.geometry, QRect(0, 0, 800, 970));
    // Exactly at two thirds it stays where it was dropped.
    EXPECT_FALSE(dockAfterMove(outLeft.translated(1, 0), screen, Dock::Normal, false, stored).moved);

    d = dockAfterMove(QRect(1500, 100, 600, 500), screen, Dock::Normal, false, stored);
    EXPECT_EQ(d.dock, Dock::Right);
    EXPECT_EQ(d.geometry, QRect(800, 0, 800, 970));

    // Moved back into the screen from a dock: the stored size, centred.
    d = dockAfterMove(QRect(400, 0, 800, 970), screen, Dock::Right, false, stored);
    EXPECT_EQ(d.dock, Dock::Normal);
    EXPECT_TRUE(d.moved);
    EXPECT_EQ(d.geometry.size(), stored);
    EXPECT_EQ(d.geometry.center(), screen.center());
    // An ordinary move leaves the window where it was dropped.
    EXPECT_FALSE(dockAfterMove(QRect(300, 50, 900, 700), screen, Dock::Normal, false, stored).moved);
}

// Held right of the mode names, a window cannot be pushed two thirds out to the
// right; letting it go with the pointer at the screen's edge docks it too.
TEST(WindowFrame, LettingGoAtTheScreensEdgeDocksToThatHalf) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize stored(960, 700);
    const QRect dropped(869, 100, 960, 700);  // held at x = 410 of the window
    struct Case {
        std::optional<QPoint> pointer;
        Dock dock;
        bool moved;
    };
    const Case cases[] = {
        {QPoint(1279, 110), Dock::Right, true},
        {QPoint(1278, 110), Dock::Normal, false},
        {std::nullopt, Dock::Normal, false},
        {QPoint(0, 110), Dock::Left, true},
    };
    for (const Case& c : cases) {
        const Docked d = dockAfterMove(dropped, screen, Dock::Normal, false, stored, c.pointer);
        EXPECT_EQ(d.dock, c.dock) << (c.pointer ? c.pointer->x() : -1);
        EXPECT_EQ(d.moved, c.moved) << (c.pointer ? c.pointer->x() : -1);
    }
    EXPECT_EQ(dockAfterMove(dropped, screen, Dock::Normal, false, stored, QPoint(1279, 110)).geometry,
              QRect(640, 0, 640, 994));
}

TEST(WindowFrame, TransparencyLevelsGiveTheirAlpha) {
    const std::pair<const char*, int> expected[] = {{"100 %", 255}, {"90 %", 230}, {"80 %", 204},
                                                    {"75 %", 192},  {"50 %", 128}, {"25 %", 64}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(kLevels[i].caption, expected[i].first);
        EXPECT_EQ(kLevels[i].alpha, expected[i].second);
    }
}

TEST(WindowFrame, TheFrameBlendsWithWhatIsBehindOnlyAtItsEdgesWithAWeightThatFallsToTheLimit) {
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(qRgb(100, 100, 100));
    QImage under(200, 15, QImage::Format_RGB32);
    under.fill(qRgb(0, 0, 0));
    const QImage out = blendWhole(frame, under, 50);
    EXPECT_EQ(qRed(out.pixel(0, 0)), 89);      // the row starts at 89
    EXPECT_EQ(qRed(out.pixel(30, 0)), 88);     // one less every 30 pixels
    EXPECT_EQ(qRed(out.pixel(0, 20)), 89);     // rows below the capture repeat it
    EXPECT_EQ(qRed(out.pixel(5, 50)), 89);     // the left side
    EXPECT_EQ(qRed(out.pixel(100, 50)), 100);  // the middle is the window's own
    EXPECT_EQ(qRed(out.pixel(100, 90)), 86);   // the bottom rows again
    // A limit above the start: the weight is the limit from the first step on.
    const QImage high = blendWhole(frame, under, 95);
    EXPECT_EQ(qRed(high.pixel(0, 0)), 89);
    EXPECT_EQ(qRed(high.pixel(30, 0)), 95);
    // Nothing captured: the frame as it is.
    EXPECT_EQ(blendWhole(frame, QImage(), 50).pixel(0, 0), frame.pixel(0, 0));
}

TEST(WindowFrame, TheBlendedEdgesDrawnAlonePaintWhatTheWholeBlendedFrameWould) {
    QImage frame(317, 143, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(x % 256, (x + y) % 256, 200 - y));
    QImage under(317, 15, QImage::Format_RGB32);
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) under.setPixel(x, y, qRgb(255 - x % 256, y * 10, x % 7));
    const QImage whole = blendWhole(frame, under, 60);
    QImage pieced = frame;
    {
        QPainter p(&pieced);
        for (const QRect& area : blendedAreas(frame.size()))
            p.drawImage(area.topLeft(), blendPiece(frame.copy(area), area, frame.size(), under, 60));
    }
    EXPECT_EQ(pieced, whole);
    EXPECT_EQ(blendedAreas(frame.size())[1], QRect(0, 119, 317, 24));
    EXPECT_EQ(blendedAreas(frame.size())[3], QRect(302, 30, 15, 89));
}

TEST(WindowFrame, FileTypesHaveTheirDescriptions) {
    EXPECT_EQ(fileTypeDescription(QStringLiteral(".ini")), u"File of initialization");
    EXPECT_EQ(fileTypeDescription(QStringLiteral(".HTML")),
              u"File Hypertext Markup Language ( Opera, FireFox, Internet Explorer )");
    EXPECT_TRUE(fileTypeDescription(QStringLiteral(".xyz")).isEmpty());
    EXPECT_EQ(layoutWord(QStringLiteral("ru_RU")), u"ru");
    EXPECT_EQ(layoutWord(QStringLiteral("en_US")), u"eng");
    EXPECT_EQ(layoutWord(QStringLiteral("de_DE")), u"eng");
}

TEST(WindowFrame, TheLanguagePanelNamesTheLayoutAndTheCodePage) {
    EXPECT_EQ(languageName(QStringLiteral("ru")), u"Russia");
    EXPECT_EQ(languageName(QStringLiteral("eng")), u"English");
    EXPECT_EQ(codePageDescription(QString()), u"not detected");
    EXPECT_EQ(codePageDescription(QStringLiteral("RUSCII")), u"RUSCII - Or CodePage 866 of DOS");
    EXPECT_EQ(codePageDescription(QStringLiteral("KOI8-R")), u"KOI8-R");
}

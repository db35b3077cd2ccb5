/*
 * Turns the skin's pictures and the window's size into rectangles, and pointer positions into
 * decisions, keeping no state between calls. The names laid out by layModeNames and the rectangles
 * from placeTitleButtons go on to hitTitle, and the names to titleMenuAt as well, so a press is
 * judged by the same numbers that placed things. A picture that is missing becomes a 0 × 0
 * rectangle, which keeps its position but contains no point. Independent functions decide resizing
 * and docking, mix the frame with its background and look up label texts.
 */
#include "app/WindowFrame.h"

#include "app/Settings.h"
#include "core/Picture.h"

#include <algorithm>

namespace frame {

namespace {

// The name is appended as it stands, so `skinDir` must bring its own trailing separator. An empty
// directory means no skin and gives a null image without touching the disk.
QImage picture(const QString& skinDir, const char* name) {
    if (skinDir.isEmpty()) return {};
    return readPicture(skinDir + QLatin1String(name));
}

QRect placeAt(int x, int top, const QImage& image) {
    return QRect(x, top, image.width(), image.height());
}

}  // namespace

FrameSkin loadFrameSkin(const QString& skinDir) {
    FrameSkin s;
    s.left = picture(skinDir, "leftb_fon.bmp");
    s.right = picture(skinDir, "rightb_fon.bmp");
    s.title = picture(skinDir, "z_fon.bmp");
    s.titleLeft = picture(skinDir, "z_left.bmp");
    s.titleRight = picture(skinDir, "z_right.bmp");
    s.status = picture(skinDir, "ss_fon.bmp");
    s.statusLeft = picture(skinDir, "ss_left.bmp");
    s.statusRight = picture(skinDir, "ss_right.bmp");
    s.pin = picture(skinDir, "pin.bmp");
    s.close = picture(skinDir, "z_ib_close.bmp");
    s.closeHover = picture(skinDir, "z_ib_close_a.bmp");
    s.maximize = picture(skinDir, "z_ib_max.bmp");
    s.maximizeHover = picture(skinDir, "z_ib_max_a.bmp");
    s.minimize = picture(skinDir, "z_ib_min.bmp");
    s.minimizeHover = picture(skinDir, "z_ib_min_a.bmp");
    s.english = picture(skinDir, "eng.bmp");
    s.englishHover = picture(skinDir, "eng_a.bmp");
    s.russian = picture(skinDir, "rus.bmp");
    s.russianHover = picture(skinDir, "rus_a.bmp");
    return s;
}

// Each name starts where the running x stands: with widths 60 and 70 the first three begin at 40,
// 120 and 210. The left-to-right order matters, because hitTitle takes the last entry's end as the
// start of the drag area.
std::vector<ModeName> layModeNames(const std::function<int(const QString&)>& widthOf) {
    static const std::pair<Mode, const char*> names[] = {{Mode::Text, "Quillbox"},
                                                         {Mode::Table, "MosaEditor"},
                                                         {Mode::Ini, "INIEditor"},
                                                         {Mode::Hex, "HexEditor"},
                                                         {Mode::Explorer, "Viewer"}};
    std::vector<ModeName> out;
    int x = kFirstModeX;
    for (const auto& [mode, text] : names) {
        ModeName n{mode, QString::fromLatin1(text), x, widthOf(QString::fromLatin1(text))};
        x += n.width + kModeGap;
        out.push_back(n);
    }
    return out;
}

ButtonTops readButtonTops(const Settings& settings, bool maximized) {
    const QString key = maximized ? QStringLiteral("topMax") : QStringLiteral("top");
    const int fallback = maximized ? 1 : 100;
    // A top outside the strip would put the button out of reach.
    const auto read = [&](const char* section) {
        // The clamp also covers values from the settings file: 500 becomes 200 and -5 becomes 0.
        return std::clamp(settings.coord.readInteger(QLatin1String(section), key, fallback), 0, 200);
    };
    // The values fill ButtonTops by position, so this order must stay that of its fields.
    return {read("Zagalovok_close"), read("Zagalovok_Max"), read("Zagalovok_min")};
}

// The offsets are to each picture's left edge, not its right: in a frame 800 wide the buttons
// start at 772, 748 and 723. The rectangles hold for this width only and have to be placed again
// after a resize.
TitleButtons placeTitleButtons(int frameWidth, const FrameSkin& skin, ButtonTops tops) {
    return {placeAt(frameWidth - 28, tops.close, skin.close),
            placeAt(frameWidth - 52, tops.maximize, skin.maximize),
            placeAt(frameWidth - 77, tops.minimize, skin.minimize)};
}

// Measured from the minimize button's left edge, which stays valid even when that picture is
// missing; 723 gives 673.
QRect pinPlace(const TitleButtons& buttons, const FrameSkin& skin) {
    return placeAt(buttons.minimize.left() - 50, 0, skin.pin);
}

TitleAction hitTitle(QPoint p, int titleHeight, const std::vector<ModeName>& names,
                     const TitleButtons& buttons, std::optional<QRect> pin) {
    // The buttons come before the height check, so one whose top or picture reaches below the
    // strip still answers there.
    if (buttons.close.contains(p)) return {TitleHit::Close};
    if (buttons.maximize.contains(p)) return {TitleHit::Maximize};
    if (buttons.minimize.contains(p)) return {TitleHit::Minimize};
    if (p.y() < 0 || p.y() >= titleHeight) return {};
    if (pin && pin->contains(p)) return {TitleHit::Pin};
    for (const ModeName& n : names) {
        // Both ends count, so a name answers on one pixel more than its width. The gaps between
        // names fall through to None, since dragging starts only after the last name.
        if (p.x() >= n.x && p.x() <= n.x + n.width) return {TitleHit::Mode, n.mode};
    }
    const int movesFrom = names.empty() ? kFirstModeX : names.back().x + names.back().width;
    // Without a minimize picture there is no button to stop at, so the drag area runs on to the
    // right without limit.
    const int movesTo = buttons.minimize.isNull() ? INT_MAX : buttons.minimize.left();
    if (p.x() > movesFrom && p.x() < movesTo) return {TitleHit::Move};
    return {};
}

// The two-corner constructor includes both points: columns 6 to 34 and rows 0 to titleHeight - 1.
// The mark thus ends before the first name at 40.
QRect mainMenuMark(int titleHeight) {
    return QRect(QPoint(6, 0), QPoint(34, titleHeight - 1));
}

std::optional<TitleMenuSpot> titleMenuAt(QPoint p, int titleHeight, const std::vector<ModeName>& names) {
    if (p.y() < 0 || p.y() >= titleHeight) return std::nullopt;
    if (mainMenuMark(titleHeight).contains(p)) return TitleMenuSpot{TitleMenu::Main, QPoint(5, titleHeight)};
    for (const ModeName& n : names) {
        // The same inclusive range as in hitTitle, so a name's menu and its press cover the same
        // pixels. The other three modes match here but have no menu, and the search ends with
        // nullopt.
        if (p.x() < n.x || p.x() > n.x + n.width) continue;
        if (n.mode == Mode::Text) return TitleMenuSpot{TitleMenu::TextEditor, QPoint(n.x, titleHeight)};
        if (n.mode == Mode::Table) return TitleMenuSpot{TitleMenu::Table, QPoint(n.x, titleHeight)};
    }
    return std::nullopt;
}

Qt::Edges resizeEdges(QPoint p, QSize window) {
    const int w = window.width(), h = window.height();
    Qt::Edges edges;
    // The corner is tested first because the side tests below leave it out: in an 800 × 600 window
    // (795, 595) gives right and bottom, (795, 300) only right.
    if (p.x() >= w - 10 && p.y() >= h - 10) return Qt::RightEdge | Qt::BottomEdge;
    if (p.x() < 10 && p.y() > 150 && p.y() < h - 30) edges |= Qt::LeftEdge;
    if (p.x() >= w - 15 && p.y() > 30 && p.y() < h - 10) edges |= Qt::RightEdge;
    // Stopping 100 pixels short of the right end keeps this edge clear of the title buttons, the
    // leftmost of which starts at w - 77.
    if (p.y() < 2 && p.x() < w - 100) edges |= Qt::TopEdge;
    if (p.y() >= h - 5 && p.x() < w - 50) edges |= Qt::BottomEdge;
    return edges;
}

// The thirds are of the window's own width: a window 900 wide on a 1920 screen docks right once
// its left edge passes 1620, and left once it is below -600, so under 300 pixels remain visible.
// The pointer can trigger either side by itself, and the right side wins if both apply.
Docked dockAfterMove(QRect window, QRect screen, Dock was, bool maximized, QSize stored,
                     std::optional<QPoint> pointer) {
    const int sw = screen.width(), sh = screen.height();
    const int left = window.left() - screen.left();
    const bool atRight = pointer && pointer->x() >= screen.right();
    const bool atLeft = pointer && pointer->x() <= screen.left();
    if (left + window.width() / 3 > sw || atRight)
        return {QRect(screen.left() + sw / 2, screen.top(), sw / 2, sh - 30), Dock::Right, true};
    if (left < -((window.width() / 3) * 2) || atLeft)
        return {QRect(screen.left(), screen.top(), sw / 2, sh - 30), Dock::Left, true};
    if (was == Dock::Normal) return {window, Dock::Normal, false};
    // A maximized window only loses its dock state; its geometry is left alone.
    if (maximized) return {window, Dock::Normal, false};
    // The stored size may come from a larger screen, so it is cut to this one before centring.
    const QSize size = stored.boundedTo(screen.size());
    QRect back(QPoint(0, 0), size);
    back.moveCenter(screen.center());
    return {back, Dock::Normal, true};
}

std::array<QRect, 4> blendedAreas(QSize size) {
    const int w = size.width(), h = size.height();
    // 54 is the top 30 rows plus the bottom 24: at 800 × 600 the sides are 546 high, from row 30
    // to 575. In a frame lower than 54 the top and bottom overlap and the sides vanish.
    const int sides = std::max(0, h - 54);
    return {QRect(0, 0, w, std::min(30, h)), QRect(0, std::max(0, h - 24), w, std::min(24, h)),
            QRect(0, 30, std::min(15, w), sides), QRect(std::max(0, w - 15), 30, std::min(15, w), sides)};
}

// `place` must not be larger than `piece`, because its offsets index the piece's pixels directly.
// With no background the piece comes back unblended. The caller's image stays unchanged, as
// scanLine detaches the copy.
QImage blendPiece(const QImage& piece, const QRect& place, QSize frameSize, const QImage& under, int limit) {
    QImage out = piece.convertToFormat(QImage::Format_RGB32);
    if (under.isNull() || out.isNull()) return out;
    const QImage back = under.convertToFormat(QImage::Format_RGB32);
    const int w = frameSize.width(), h = frameSize.height();
    // The weight depends on the column only: 89 at the left end, then down the ramp.
    std::vector<unsigned> weights(std::max(0, w));
    int weight = 89;
    for (int x = 0; x < w; ++x) {
        if (x > 0 && x % 30 == 0) {
            // The ramp stops one above the limit: with 70 it reaches 71 at column 540 and stays. A
            // limit above 89, say 95, is taken in one jump at column 30.
            if (weight - 1 > limit) --weight;
            if (weight - 1 < limit) weight = limit;
        }
        // Keeps 100 - b from wrapping round in unsigned arithmetic when the limit lies outside 0
        // to 100.
        weights[x] = unsigned(std::clamp(weight, 0, 100));
    }
    // Every piece of a start's frame goes through here: the sizes are read once, and
    // the channels are mixed in unsigned arithmetic (the same values, fewer steps).
    const int backWidth = back.width(), backHeight = back.height();
    const int left = std::max(0, place.left());
    const int right = std::min(place.right(), w - 1), bottom = std::min(place.bottom(), h - 1);
    for (int y = std::max(0, place.top()); y <= bottom; ++y) {
        const bool wholeRow = y < 30 || y > h - 25;
        const bool sides = y >= 30 && y <= h - 24;
        if (!wholeRow && !sides) continue;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y - place.top()));
        const auto* src = reinterpret_cast<const QRgb*>(back.constScanLine(y % backHeight));
        for (int x = left; x <= right; ++x) {
            // In side rows the middle is jumped over: at w = 800, x goes from 15 to 784 and the
            // loop's increment lands on 785, the first column of the right side.
            if (!wholeRow && x >= 15 && x < w - 15) {
                x = w - 16;  // on to the right edge
                continue;
            }
            // Columns past the background's width reuse its last one, whereas rows wrap round.
            const QRgb s = src[std::min(x, backWidth - 1)];
            const unsigned b = weights[x], rest = 100 - b;
            QRgb& d = dst[x - place.left()];
            // With weight 89, a frame value of 200 over 100 gives (17800 + 1100) / 100 = 189.
            d = qRgb(int((b * unsigned(qRed(d)) + rest * unsigned(qRed(s))) / 100),
                     int((b * unsigned(qGreen(d)) + rest * unsigned(qGreen(s))) / 100),
                     int((b * unsigned(qBlue(d)) + rest * unsigned(qBlue(s))) / 100));
        }
    }
    return out;
}

// `ext` needs its leading dot: ".TXT" is found because case is ignored, "txt" is not.
QString fileTypeDescription(const QString& ext) {
    static const std::pair<const char*, const char*> table[] = {
        {".txt", "Textual file ( Notepad, WordPad, Word etc. )"},
        {".mosa", "Text format. Company Norvane ( Quillbox )"},
        {".htm", "File Hypertext Markup Language ( Opera, FireFox, Internet Explorer )"},
        {".html", "File Hypertext Markup Language ( Opera, FireFox, Internet Explorer )"},
        {".shtml", "File Hypertext Markup Language ( Opera, FireFox, Internet Explorer )"},
        {".vorn", "Language of commands \"Vemmic\". Company Norvane"},
        {".zeb", "Project documentation. Company Norvane ( Nib, Quillbox )"},
        {".ini", "File of initialization"},
        {".inf", "Information for installation"},
        {".dpr", "Project Borland C ++ or Delphi ( Borland Delphi )"},
        {".bat", "File of batch process ( DOS )"},
        {".dfm", "The form Borland Delphi ( Borland Delphi )"},
        {".pas", "Initial code Pascal ( Borland Delphi )"},
    };
    const QString e = ext.toLower();
    for (const auto& [extension, text] : table) {
        if (e == QLatin1String(extension)) return QString::fromLatin1(text);
    }
    return {};
}

// Only the "ru" prefix counts, so an empty or unknown language name yields "eng".
QString layoutWord(const QString& languageName) {
    return languageName.startsWith(QLatin1String("ru"), Qt::CaseInsensitive) ? QStringLiteral("ru")
                                                                             : QStringLiteral("eng");
}

QString languageName(const QString& layoutWord) {
    return layoutWord == u"ru" ? QStringLiteral("Russia") : QStringLiteral("English");
}

// Unlike file extensions, names must match in case too: "cp1251" ends as "not detected", as does
// an empty name.
QString codePageDescription(const QString& codePage) {
    static const std::pair<const char*, const char*> table[] = {
        {"CP1251", "CP1251 - Code page Windows"},
        {"ISO8859-5", "ISO8859-5 - ISO-page"},
        {"KOI8-U", "KOI8-U - Code page used practically in all versions in Unix"},
        {"KOI8-R", "KOI8-R"},
        {"RUSCII", "RUSCII - Or CodePage 866 of DOS"},
        {"Windows-1251", "Windows-1251"},
    };
    for (const auto& [name, text] : table) {
        if (codePage == QLatin1String(name)) return QString::fromLatin1(text);
    }
    return QStringLiteral("not detected");
}

}  // namespace frame

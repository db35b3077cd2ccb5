/*
 * Keeps the text editor's live settings and changes them on behalf of menu commands, the gutter
 * handle and the value chooser. A typical change runs one way: the field in `settings` is set, its
 * key is written to the options file if it has one, and changed() has the application refresh.
 * Some switches skip the write and last only for the run. load() replaces the whole struct, so it
 * belongs before any setter. The chooser's path, applyChoice, checks its input first and also
 * marks the application state as modified.
 */
#include "textmode/EditorOptions.h"

#include "app/CommandIds.h"
#include "textmode/EditorGestures.h"

namespace {

QString onOff(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Puts red in the lowest byte, the reverse of QRgb: Red, 0xFF0000 in the palette below, becomes
// 0x0000FF. Alpha is dropped.
quint32 toBgr(const QColor& c) {
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

}  // namespace

// Matches the name without regard to case but does not trim it, so callers strip spaces first, as
// applyChoice does. An unknown name gives nullopt.
std::optional<QColor> paletteColor(const QString& name) {
    static const struct {
        const char* name;
        QRgb rgb;
    } kPalette[] = {
        {"Black", 0x000000},  {"White", 0xFFFFFF},  {"Red", 0xFF0000},     {"Green", 0x008000},
        {"Lime", 0x00FF00},   {"Blue", 0x0000FF},   {"Maroon", 0x800000},  {"Olive", 0x808000},
        {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},    {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Yellow", 0xFFFF00}, {"Fuchsia", 0xFF00FF},
    };
    for (const auto& c : kPalette) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return QColor::fromRgb(c.rgb);
    }
    return std::nullopt;
}

// Overwrites every field at once and does not call changed(), so loading alone triggers no
// refresh.
void EditorOptions::load() {
    settings = readEditorSettings(app_.settings().options);
}

void EditorOptions::write(const char* key, const QString& value) {
    // A settings file that cannot be written was reported once at start.
    (void)app_.settings().options.writeString(editorkeys::kSection, QString::fromLatin1(key), value);
}

void EditorOptions::changed() {
    app_.refresh();
}

void EditorOptions::registerCommands(CommandRegistry& c) {
    const char* spacing[] = {cmd::LineSpacing1, cmd::LineSpacing2, cmd::LineSpacing3,
                             cmd::LineSpacing4, cmd::LineSpacing5, cmd::LineSpacing6};
    // The loop index is captured by value, so each command keeps its own number; the + 1 turns
    // indexes 0 to 5 into spacings of 1 to 6 pixels.
    for (int i = 0; i < 6; ++i) c.add(spacing[i], [this, i] { setLineSpacing(i + 1); });
    const char* digits[] = {cmd::GutterDigits1, cmd::GutterDigits2, cmd::GutterDigits3, cmd::GutterDigits4,
                            cmd::GutterDigits5};
    for (int i = 0; i < 5; ++i) c.add(digits[i], [this, i] { setGutterDigits(i + 1); });
    // Flipped in memory only: no key is written, so the next load() does not see the change.
    // HideSelection below works the same way.
    c.add(cmd::GutterGradient, [this] {
        settings.gutterGradient = !settings.gutterGradient;
        changed();
    });
    c.add(cmd::GutterLeadingZeros, [this] { toggleLeadingZeros(); });
    c.add(cmd::GutterLeftOffset0, [this] { setLeftOffset(0); });
    c.add(cmd::GutterLeftOffset1, [this] { setLeftOffset(1); });
    c.add(cmd::GutterRightOffset0, [this] { setRightOffset(0); });
    c.add(cmd::GutterRightOffset1, [this] { setRightOffset(1); });
    c.add(cmd::GutterNumberLine, [this] { toggleNumberLine(); });
    c.add(cmd::GutterZeroStart, [this] { toggleZeroStart(); });
    c.add(cmd::HideSelection, [this] {
        settings.hideSelection = !settings.hideSelection;
        changed();
    });
    c.add(cmd::CaretVerticalLine, [this] { setInsertCaret(CaretShape::VerticalLine); });
    c.add(cmd::CaretBlock, [this] { setInsertCaret(CaretShape::Block); });
    c.add(cmd::CaretHalfBlock, [this] { setInsertCaret(CaretShape::HalfBlock); });
    c.add(cmd::CaretHorizontalLine, [this] { setInsertCaret(CaretShape::HorizontalLine); });
    const char* highlighters[] = {cmd::HighlighterHTML,  cmd::HighlighterPascal, cmd::HighlighterBat,
                                  cmd::HighlighterLinks, cmd::HighlighterDfm,    cmd::HighlighterJavaScripts,
                                  cmd::HighlighterCSS,   cmd::HighlighterPHP};
    // Command and word are paired by position, so the array above must keep the order of
    // highlighterWords(), and that list needs at least eight entries.
    for (int i = 0; i < 8; ++i) {
        const QString word = highlighterWords()[i];
        c.add(highlighters[i], [this, word] { setHighlighter(word); });
    }
    c.add(cmd::AutoCorrect, [this] { toggleAutoCorrect(); });
}

void EditorOptions::setLineSpacing(int pixels) {
    settings.lineSpacing = pixels;
    write("LineSpacing", QString::number(pixels));
    changed();
}

void EditorOptions::setGutterDigits(int digits) {
    settings.gutterDigits = digits;
    write("Gutter", QString::number(digits));
    changed();
}

void EditorOptions::toggleLeadingZeros() {
    settings.leadingZeros = !settings.leadingZeros;
    write("Leadingzeros", onOff(settings.leadingZeros));
    changed();
}

void EditorOptions::setLeftOffset(int pixels) {
    settings.leftOffset = pixels;
    write("LeftOffset", QString::number(pixels));
    changed();
}

void EditorOptions::setRightOffset(int pixels) {
    settings.rightOffset = pixels;
    write("RightOffset", QString::number(pixels));
    changed();
}

void EditorOptions::toggleNumberLine() {
    settings.numberLine = !settings.numberLine;
    write("NumberLine", onOff(settings.numberLine));
    changed();
}

void EditorOptions::toggleZeroStart() {
    settings.zeroStart = !settings.zeroStart;
    write("ZeroStart", onOff(settings.zeroStart));
    changed();
}

void EditorOptions::setInsertCaret(CaretShape shape) {
    settings.insertCaret = shape;
    write("InsertCaret", caretShapeWord(shape));
    changed();
}

void EditorOptions::setHighlighter(const QString& word) {
    // Not stored: every start begins with the links highlighter.
    app_.view().highlighter = word;
    changed();
}

void EditorOptions::toggleAutoCorrect() {
    settings.autoCorrect = !settings.autoCorrect;
    changed();
}

// Stores the digit count and returns the snapped place for the handle. A drop at 20 pixels snaps
// to {30, 3}: three digits are saved and 30 is returned.
int EditorOptions::dropGutterHandle(int distance) {
    const GutterHandleSnap snap = snapGutterHandle(distance);
    setGutterDigits(snap.digits);
    return snap.offset;
}

// Each branch validates before it touches `settings`, so a false return leaves everything as it
// was.
bool EditorOptions::applyChoice(const QString& word, const QString& value) {
    const QString w = word.toLower();
    if (w == u"textsize") {
        bool ok = false;
        const int size = value.trimmed().toInt(&ok);
        // Both limits are accepted: 4 and 144 pass, while 3, 145 and text that is not a whole
        // number are refused.
        if (!ok || size < 4 || size > 144) return false;
        settings.textSize = size;
        write("Textsize", QString::number(size));
    } else if (w == u"colortext" || w == u"colorfon") {
        const std::optional<QColor> color = paletteColor(value.trimmed());
        if (!color) return false;
        if (w == u"colortext")
            settings.textColor = toBgr(*color);
        else
            settings.background = toBgr(*color);
    } else if (w == u"fontstyle") {
        const QStringList parts = value.split(QLatin1Char('&'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) return false;
        // The parts are applied to a copy, so an unknown one spoils nothing: "Bold&Foo" returns
        // false and bold stays unchanged. Parts work from left to right on the current style, so
        // "Normal&Bold" ends up bold only, "Bold&Normal" ends up plain, and "Italic" alone keeps
        // an existing bold.
        EditorSettings next = settings;
        for (const QString& part : parts) {
            const QString p = part.trimmed().toLower();
            if (p == u"normal")
                next.bold = next.italic = next.underline = next.strikeout = false;
            else if (p == u"bold")
                next.bold = true;
            else if (p == u"italic")
                next.italic = true;
            else if (p == u"underline")
                next.underline = true;
            else if (p == u"strikeout")
                next.strikeout = true;
            else
                return false;
        }
        settings = next;
    } else {
        return false;
    }
    write("Textstyle", settings.bold ? QStringLiteral("Bold") : QStringLiteral("Normal"));
    // Only accepted choices get this far, so a refused one neither marks anything modified nor
    // causes a refresh.
    app_.markModified();
    app_.enableSaveIfModified();
    changed();
    return true;
}

/*
 * Turns the stored editor options into an EditorSettings value and derives from it what the
 * settings menu and the gutter display. Reading starts from the struct's own defaults, and each
 * key then overwrites its field, is clamped into range, or leaves the default standing. The menu
 * marks, digit count and line labels are computed from a settings value passed in, so they hold no
 * state and can be recomputed after any change.
 */
#include "textmode/EditorSettings.h"

#include "app/CommandIds.h"

#include <QStringList>

#include <algorithm>

namespace {

// Stored words are matched without regard to case, so "block" and "Block" in the options mean the
// same.
bool sameWord(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString caretShapeWord(CaretShape shape) {
    switch (shape) {
        case CaretShape::VerticalLine:
            return QStringLiteral("Verticalline");
        case CaretShape::HorizontalLine:
            return QStringLiteral("Horizontalline");
        case CaretShape::Block:
            return QStringLiteral("Block");
        case CaretShape::HalfBlock:
            return QStringLiteral("HalfBlock");
    }
    // Reached only by a value outside the four enumerators; the result is then an empty string.
    return {};
}

// Compares the word with what caretShapeWord gives for each shape, so the two directions cannot
// drift apart. A new shape must also join the list in this loop, or its word would be written but
// not recognised.
std::optional<CaretShape> caretShapeFromWord(const QString& word) {
    for (CaretShape s :
         {CaretShape::VerticalLine, CaretShape::HorizontalLine, CaretShape::Block, CaretShape::HalfBlock}) {
        if (sameWord(word, caretShapeWord(s))) return s;
    }
    return std::nullopt;
}

// A missing key and a bad value can end differently: the fallback passed to a read call need not
// equal the struct's default. Without a "Gutter" key the digit count is 4, not the struct's 3.
EditorSettings readEditorSettings(const ProfileFile& options) {
    using editorkeys::kSection;
    EditorSettings s;
    auto key = [](const char* name) { return QString::fromLatin1(name); };
    // A spacing that is not one of the menu's numbers keeps the control's 5.
    if (const std::optional<int> spacing = options.tryReadInteger(kSection, key("LineSpacing"));
        spacing && *spacing >= 1 && *spacing <= 6)
        s.lineSpacing = *spacing;
    // The gutter cannot show fewer than one digit, and more than nine is no line count.
    s.gutterDigits = std::clamp(options.readInteger(kSection, key("Gutter"), 4), 1, 9);
    s.leadingZeros = options.readSwitch(kSection, key("Leadingzeros"), false);
    s.leftOffset = std::clamp(options.readInteger(kSection, key("LeftOffset"), 0), 0, 1);
    s.rightOffset = std::clamp(options.readInteger(kSection, key("RightOffset"), 0), 0, 1);
    s.numberLine = options.readSwitch(kSection, key("NumberLine"), true);
    s.zeroStart = options.readSwitch(kSection, key("ZeroStart"), false);
    // The fallback is the current shape's own word, so a missing key converts back to the same
    // shape; an unknown word gives nullopt and changes nothing.
    if (const std::optional<CaretShape> caret = caretShapeFromWord(
            options.readString(kSection, key("InsertCaret"), caretShapeWord(s.insertCaret))))
        s.insertCaret = *caret;
    s.autoCorrect = options.readSwitch(kSection, key("AutoCorrect"), true);
    // The two border keys lean opposite ways: any word but "None" keeps the border, while only
    // "True" turns on the 3D one.
    s.border = !sameWord(options.readString(kSection, key("BorderStyle"), key("Single")), key("None"));
    s.border3D = sameWord(options.readString(kSection, key("BorderD"), key("False")), key("True"));
    s.background = options.readColor(kSection, key("Colorfon"), kDefaultEditorBackground);
    // Without the key textColor stays empty, which keeps "not set" distinct from a stored black,
    // 0.
    if (options.hasKey(kSection, key("Colortext")))
        s.textColor = options.readColor(kSection, key("Colortext"), 0);
    // Sizes past what a screen can show would only hide the text.
    s.textSize = std::clamp(options.readInteger(kSection, key("Textsize"), kDefaultTextSize), 4, 144);
    // A missing key reads as "Normal" and clears bold; a word that is neither of these two keeps
    // the struct's bold = true.
    const QString style = options.readString(kSection, key("TextStyle"), key("Normal"));
    if (sameWord(style, key("Normal")))
        s.bold = false;
    else if (sameWord(style, key("Bold")))
        s.bold = true;
    return s;
}

const QStringList& highlighterWords() {
    static const QStringList words = {"HTML", "Pascal", "Bat", "Links", "Dfm", "JavaScripts", "CSS", "PHP"};
    return words;
}

// The arrays are matched to settings by position: entry i stands for the value i + 1, and
// highlighters[i] for highlighterWords()[i], so both highlighter lists must keep the same order
// and length.
QList<QPair<const char*, bool>> editorMenuMarks(const EditorSettings& s, const QString& highlighter) {
    const char* spacing[] = {cmd::LineSpacing1, cmd::LineSpacing2, cmd::LineSpacing3,
                             cmd::LineSpacing4, cmd::LineSpacing5, cmd::LineSpacing6};
    const char* digits[] = {cmd::GutterDigits1, cmd::GutterDigits2, cmd::GutterDigits3, cmd::GutterDigits4,
                            cmd::GutterDigits5};
    const char* highlighters[] = {cmd::HighlighterHTML,  cmd::HighlighterPascal, cmd::HighlighterBat,
                                  cmd::HighlighterLinks, cmd::HighlighterDfm,    cmd::HighlighterJavaScripts,
                                  cmd::HighlighterCSS,   cmd::HighlighterPHP};
    QList<QPair<const char*, bool>> marks;
    for (int i = 0; i < 6; ++i) marks.append({spacing[i], s.lineSpacing == i + 1});
    // Settings allow up to 9 digits but the menu offers 5, so with 6 to 9 none of these items is
    // checked.
    for (int i = 0; i < 5; ++i) marks.append({digits[i], s.gutterDigits == i + 1});
    marks.append({cmd::GutterGradient, s.gutterGradient});
    marks.append({cmd::GutterLeadingZeros, s.leadingZeros});
    marks.append({cmd::GutterLeftOffset0, s.leftOffset == 0});
    marks.append({cmd::GutterLeftOffset1, s.leftOffset == 1});
    marks.append({cmd::GutterRightOffset0, s.rightOffset == 0});
    marks.append({cmd::GutterRightOffset1, s.rightOffset == 1});
    marks.append({cmd::GutterNumberLine, s.numberLine});
    marks.append({cmd::GutterZeroStart, s.zeroStart});
    marks.append({cmd::HideSelection, s.hideSelection});
    marks.append({cmd::CaretVerticalLine, s.insertCaret == CaretShape::VerticalLine});
    marks.append({cmd::CaretBlock, s.insertCaret == CaretShape::Block});
    marks.append({cmd::CaretHalfBlock, s.insertCaret == CaretShape::HalfBlock});
    marks.append({cmd::CaretHorizontalLine, s.insertCaret == CaretShape::HorizontalLine});
    // This comparison is case-sensitive, unlike the option words: "html" would check no item.
    for (int i = 0; i < 8; ++i) marks.append({highlighters[i], highlighter == highlighterWords()[i]});
    marks.append({cmd::AutoCorrect, s.autoCorrect});
    return marks;
}

int gutterDigitsFor(const EditorSettings& s, int lineCount) {
    // Numbering from 0 makes the last number one smaller: 1000 lines end at 999 and need 3 digits,
    // against 4 when counting from 1. An empty count would give -1, whose minus sign would count
    // as a digit, hence the max with 0 below.
    const int largest = s.zeroStart ? lineCount - 1 : lineCount;
    return std::max({1, s.gutterDigits, int(QString::number(std::max(0, largest)).size())});
}

QString gutterLineLabel(const EditorSettings& s, int line) {
    if (!s.numberLine) return {};
    const int number = s.zeroStart ? line : line + 1;
    return s.leadingZeros ? QStringLiteral("%1").arg(number, s.gutterDigits, 10, QLatin1Char('0'))
                          : QString::number(number);
}

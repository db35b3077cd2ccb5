#pragma once

#include "core/ProfileFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The insert-mode caret shapes of the editor settings menu.
enum class CaretShape { VerticalLine, HorizontalLine, Block, HalfBlock };

// How the text editor is set up: the control's fixed look as created, changed by the
// [Editor] keys of options.ini at start and by the gutter's settings menu afterwards.
struct EditorSettings {
    int lineSpacing = 5;  // extra pixels between lines
    int gutterDigits = 3;
    bool leadingZeros = false;
    int leftOffset = 0;
    int rightOffset = 0;
    bool numberLine = true;
    bool zeroStart = false;
    bool gutterGradient = false;
    bool hideSelection = false;
    CaretShape insertCaret = CaretShape::VerticalLine;
    bool autoCorrect = true;
    bool border = true;                // "BorderStyle" Single
    bool border3D = false;             // "BorderD"
    quint32 background = 0xFFFFFF;     // 0x00BBGGRR; the control's own white until read
    std::optional<quint32> textColor;  // the control's black unless set
    int textSize = 0;                  // points; 0 while the control keeps its 18-pixel font
    bool bold = true;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const EditorSettings&) const = default;
};

namespace editorkeys {
inline const QString kSection = QStringLiteral("Editor");
}

inline constexpr quint32 kDefaultEditorBackground = 16382457;  // grey 249
inline constexpr int kDefaultTextSize = 8;

// The settings as start-up leaves them: every [Editor] key read, a missing key giving
// its default. Values that make no sense leave the control's own setting.
EditorSettings readEditorSettings(const ProfileFile& options);

// The words "InsertCaret" stores, and back; nullopt for any other word.
QString caretShapeWord(CaretShape shape);
std::optional<CaretShape> caretShapeFromWord(const QString& word);

// The eight highlighters, in the menu's order, by the word the menu shows.
const QStringList& highlighterWords();

// Every checkable item of the gutter settings menu with its mark for these settings
// and this highlighter: the item of the current choice checked, its siblings not.
QList<QPair<const char*, bool>> editorMenuMarks(const EditorSettings& settings, const QString& highlighter);

// The number the gutter shows for a line (0-based): from 0 or 1, padded with zeros to
// the digit count when asked; empty when line numbers are off.
QString gutterLineLabel(const EditorSettings& settings, int line);
// The digits the gutter makes room for in a text of `lineCount` lines: those the
// settings ask for, or more when the largest line number has more.
int gutterDigitsFor(const EditorSettings& settings, int lineCount);

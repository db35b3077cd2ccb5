#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "textmode/EditorSettings.h"

#include <QColor>

#include <optional>

// The text editor's settings while the program runs: read from options.ini at start,
// changed by the gutter's settings menu, the gutter-width handle and the value
// chooser's editor target, and written back at once where a key holds them. The
// window applies them to the control whenever it shows the state again.
class EditorOptions {
public:
    explicit EditorOptions(AppContext& app) : app_(app) {}

    EditorSettings settings;

    // Reads the [Editor] keys (start-up, after the settings files are open).
    void load();
    void registerCommands(CommandRegistry& commands);

    void setLineSpacing(int pixels);
    void setGutterDigits(int digits);
    void toggleLeadingZeros();
    void setLeftOffset(int pixels);
    void setRightOffset(int pixels);
    void toggleNumberLine();
    void toggleZeroStart();
    void setInsertCaret(CaretShape shape);
    void setHighlighter(const QString& word);
    void toggleAutoCorrect();
    // The gutter-width handle dropped `distance` pixels right of the editor's left
    // edge; returns where the handle goes.
    int dropGutterHandle(int distance);

    // The value chooser with the editor as its target ("textsize", "colortext",
    // "colorfon", "fontstyle" and a value). False when the word or value means
    // nothing to the editor.
    bool applyChoice(const QString& word, const QString& value);

private:
    void write(const char* key, const QString& value);
    void changed();

    AppContext& app_;
};

// The standard sixteen-colour palette's colours by the names the value chooser offers.
std::optional<QColor> paletteColor(const QString& name);

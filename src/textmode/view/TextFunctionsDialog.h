#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "textmode/TextFunctionMenu.h"
#include "textmode/TextFunctionRun.h"

#include <QObject>

class OverlayPanel;
class QsciScintilla;

// The additional-functions chooser in the overlay panel, and the functions it runs
// on the text editor: each is one undoable change of the editor's text.
class TextFunctionsDialog : public QObject {
    Q_OBJECT
public:
    TextFunctionsDialog(AppContext& app, QsciScintilla& editor, OverlayPanel& overlay);

    // "Additional functions" (Ctrl+Alt+F): opens the chooser, or puts away whatever
    // dialog is up.
    void registerCommands(CommandRegistry& commands);
    void toggle();
    // The code page last chosen under "Choose the coding", empty before any.
    const QString& currentCodePage() const { return codePage_; }

    // Runs one function on the editor as the chooser would.
    void run(textfn::TextFunction function, const QString& codePage = QString());

private:
    void showList(textfn::ChooserList list);
    void chosen(const QString& entry);
    textfn::TextFunctionInput input(textfn::TextFunction function, const QString& codePage);
    void saveAsPicture();
    int visibleColumns() const;

    AppContext& app_;
    QsciScintilla& editor_;
    OverlayPanel& overlay_;
    textfn::ChooserList list_ = textfn::ChooserList::Functions;
    QString codePage_;
};

// Replaces the whole text, or the selection, as one undoable step that changes only
// the stretch that differs (the caret stays where it was when it is outside it).
void replaceWholeText(QsciScintilla& editor, const QString& text);
void replaceSelectedText(QsciScintilla& editor, const QString& text);

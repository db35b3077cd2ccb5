#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What one dialog of the overlay panel shows: the words, the frame's settings
// section, the buttons or the choice list. Only one dialog is up at a time.
enum class DialogKind { Buttons, Choices, About, Info, Input };

struct DialogSetup {
    DialogKind kind = DialogKind::Buttons;
    QString word;                                 // `overlay` while the dialog is up
    QString section = QStringLiteral("Message");  // its size.ini / coordinats.ini section
    QString message;
    QString headline;  // a line above the message (the save questions name the file)
    QString title;     // written in the translucent title strip, when that is on
    bool warning = false;
    int buttons = 3;               // 1: "OK"; 2: "Yes" and "No"; 3: and "Cansel"
    bool overwriteLayout = false;  // the second button stands further off
    int initialFocus = 0;          // the button selected at first, -1 for none
    QStringList choices;           // for DialogKind::Choices
    QString input;                 // for DialogKind::Input: the field's text at first
    QSize panelSize;               // a size of its own; otherwise from the settings
    bool closesItself = false;     // any button puts it away, and nobody is told (messages)
    bool modeless = false;         // the window beside it stays in use (find and replace)
};

namespace dialogs {
inline const QString kSaveQuestion = QStringLiteral("Do you want save ?");
inline const QString kReadOnlyQuestion =
    QStringLiteral("The file is READ-ONLY attribute! Are you sure you want to save changes?");
inline const QString kOverwriteQuestion = QStringLiteral("The file already exists. To rewrite it?");

// The line above a save question: which document has changed.
QString changedHeadline(const QString& currentFileName);
// "wantsave" or "wantsaveRO" for the document named `currentFileName`.
DialogSetup saveQuestion(const QString& overlayWord, const QString& currentFileName);
DialogSetup overwriteQuestion();
// "Save" found `fileName` changed on disk by another program: write over it or not.
DialogSetup diskChangeQuestion(const QString& fileName);
// Save on a file whose read-only attribute is set.
DialogSetup readOnlySaveQuestion(const QString& fileName);
// A message the user acknowledges with "OK" (Enter, Esc or a click).
DialogSetup message(const QString& text);
// A one-line field under `prompt`, filled with `initial` and selected; Enter or
// "OK" answers with its text, Esc leaves it unanswered.
DialogSetup askText(const QString& overlayWord, const QString& prompt, const QString& initial,
                    const QString& title = {});
// Whether the dialog's answer keys follow its selected button (the save questions
// and the overwrite question; list dialogs answer with their list).
bool answersWithButtons(const DialogSetup& setup);
}  // namespace dialogs

// What a key does in a button dialog, given the selected button.
struct DialogKeyAnswer {
    enum Action { None, Move, Press, Dismiss } action = None;
    int button = -1;  // the button pressed or newly selected
};
DialogKeyAnswer answerDialogKey(const DialogSetup& setup, int focus, int key);

#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"
#include "panels/OverlayDialog.h"

#include <QObject>

#include <functional>

class OverlayPanel;
class QWidget;

// The questions of opening and saving, asked in the window's overlay panel: the
// save question before a replace or the close, and the overwrite question of
// "Save as".
class FileDialogs : public QObject {
    Q_OBJECT
public:
    FileDialogs(DocumentFiles& files, AppContext& app, OverlayPanel& overlay, QWidget* window);

    // The sibling viewer's items, which need the window.
    void registerCommands(CommandRegistry& commands);
    // The save question before anything replaces unsaved changes (and the close),
    // drawn in the overlay panel; its answer goes to DocumentFiles.
    void showSaveQuestion(const QString& overlayWord);
    // "Save as" met an existing file: Yes writes it, No leaves it.
    void showOverwriteQuestion(const QString& target);
    // The same question for a file named for another purpose: "Yes" runs `confirmed`.
    void askOverwrite(const QString& target, std::function<void()> confirmed);
    // A text holds `characters` its encoding cannot: Yes saves it as UTF-8, No
    // keeps the encoding and writes nothing.
    static DialogSetup encodingQuestion(const QString& fileName, const QString& encoding,
                                        const QString& characters);

private:
    void answer(int button);
    void dismissed();

    DocumentFiles& files_;
    AppContext& app_;
    OverlayPanel& overlay_;
    QWidget* window_;
    QString overwriteTarget_;
    std::function<void()> overwriteConfirmed_;  // for a file named for another purpose
    bool askingAgain_ = false;
};

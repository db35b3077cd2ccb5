#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"

#include <QObject>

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

private:
    void answer(int button);
    void dismissed();

    DocumentFiles& files_;
    AppContext& app_;
    OverlayPanel& overlay_;
    QWidget* window_;
    QString overwriteTarget_;
    bool askingAgain_ = false;
};

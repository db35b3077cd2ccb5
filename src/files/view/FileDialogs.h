#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"

#include <QObject>

class OverlayPanel;
class QWidget;

// The questions of opening and saving asked over the window: the save question
// before a replace.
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
    DocumentFiles& files_;
    AppContext& app_;
    void answer(int button);
    void dismissed();

    OverlayPanel& overlay_;
    QWidget* window_;
    QString overwriteTarget_;
    bool askingAgain_ = false;
};

#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"

#include <QObject>

class OverlayPanel;
class QWidget;

// The questions and choices of opening and saving, asked over the window: the
// file to open, the name to save as, the save question before a replace.
class FileDialogs : public QObject {
    Q_OBJECT
public:
    FileDialogs(DocumentFiles& files, AppContext& app, OverlayPanel& overlay, QWidget* window);

    // "Open file", "Save as ..." and the sibling viewer's items, which need the window.
    void registerCommands(CommandRegistry& commands);
    void saveAs();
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
};

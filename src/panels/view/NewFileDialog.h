#pragma once

#include "app/CommandRegistry.h"
#include "files/NewDocument.h"

#include <QObject>

class OverlayPanel;

// The New-file chooser in the overlay panel: its lists one after another, and the
// new document made from the last choice.
class NewFileDialog : public QObject {
    Q_OBJECT
public:
    NewFileDialog(NewDocuments& documents, AppContext& app, OverlayPanel& overlay);

    // "New file" (Ctrl+N): opens the chooser, or puts away whatever dialog is up.
    void registerCommands(CommandRegistry& commands);
    void toggle();

private:
    void showStep(const NewFileStep& step);
    void chosen(const QString& entry);

    NewDocuments& documents_;
    AppContext& app_;
    OverlayPanel& overlay_;
    bool nextList_ = false;  // the chooser replaces its own list: not a dismissal
};

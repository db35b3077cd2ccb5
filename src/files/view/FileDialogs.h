#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

// The questions and choices of opening and saving, asked over the window: the
// file to open, the name to save as, the save question before a replace.
class FileDialogs : public QObject {
    Q_OBJECT
public:
    FileDialogs(DocumentFiles& files, AppContext& app, QWidget* window);

    // "Open file", "Save as ..." and the sibling viewer's items, which need the window.
    void registerCommands(CommandRegistry& commands);
    void saveAs();
    void showSaveQuestion(const QString& overlayWord);
    QMessageBox* saveQuestion() const { return saveQuestion_; }

private:
    DocumentFiles& files_;
    AppContext& app_;
    QWidget* window_;
    QPointer<QMessageBox> saveQuestion_;
};

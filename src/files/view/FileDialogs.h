#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

// The questions of opening and saving asked over the window: the save question
// before a replace.
class FileDialogs : public QObject {
    Q_OBJECT
public:
    FileDialogs(DocumentFiles& files, AppContext& app, QWidget* window);

    // The sibling viewer's items, which need the window.
    void registerCommands(CommandRegistry& commands);
    void showSaveQuestion(const QString& overlayWord);
    QMessageBox* saveQuestion() const { return saveQuestion_; }

private:
    DocumentFiles& files_;
    AppContext& app_;
    QWidget* window_;
    QPointer<QMessageBox> saveQuestion_;
};

#pragma once

#include "app/CommandRegistry.h"

#include <QObject>

class AppContext;
class EditorOptions;
class OverlayPanel;

// "File Inspector": the value chooser in the overlay panel with the text editor as
// its target; first the property, then its value, which the editor takes at once.
class FileInspectorDialog : public QObject {
    Q_OBJECT
public:
    static inline const QString kOverlay = QStringLiteral("fileinspector");

    FileInspectorDialog(EditorOptions& options, AppContext& app, OverlayPanel& overlay);
    void registerCommands(CommandRegistry& commands);
    // Opens the chooser, or puts it away when it is up.
    void toggle();

private:
    void showList(const QString& message, const QStringList& entries);
    void chosen(const QString& entry);

    EditorOptions& options_;
    AppContext& app_;
    OverlayPanel& overlay_;
    QString word_;  // the property chosen, while its values are listed
};

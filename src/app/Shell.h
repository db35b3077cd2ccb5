#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "app/KeyTable.h"
#include "app/RuntimeFonts.h"
#include "app/StartArgs.h"
#include "commands/MenuCommands.h"
#include "core/FileAttributes.h"
#include "explorer/Explorer.h"
#include "files/DocumentFiles.h"
#include "files/Navigation.h"
#include "files/NewDocument.h"
#include "files/VersionCopies.h"
#include "files/VersionKeeper.h"
#include "hexmode/HexDocument.h"
#include "mosa/TablePage.h"
#include "pictures/PictureKinds.h"
#include "tableeditor/TableEditor.h"
#include "textmode/EditorOptions.h"
#include "textmode/TextDocument.h"

#include <QObject>
#include <QTimer>

// Runs another program detached; the view passes QProcess::startDetached, tests a recorder.
using ProcessStarter =
    std::function<void(const QString& program, const QStringList& arguments, const QString& workingDir)>;

// The application object: owns the state every part shares, implements the
// routines on it and composes the subsystems, which own everything else. It
// holds no widgets; the window mirrors what it decides through `changed`.
class Shell : public QObject, public AppContext {
    Q_OBJECT
public:
    static constexpr int kStatusTimeoutMs = 2000;

    explicit Shell(QObject* parent = nullptr);

    AppState appState;
    Settings appSettings;
    ViewState viewState;
    StatusBarModel statusBar;
    CommandRegistry commands;
    RuntimeFonts runtimeFonts;
    QString title;
    QString trayText;

    // The subsystems, in the order they depend on each other.
    TextDocument text{*this};
    EditorOptions editorOptions{*this};
    TablePage table{*this};
    TableEditor tableEditor{*this, table};
    HexDocument hex{*this};
    Navigation navigation{*this};
    VersionKeeper versions{*this, text, table};
    DocumentFiles files{*this, text, table, navigation, versions, hex};
    VersionCopies copies{*this, files, table};
    NewDocuments newDocuments{*this, files, text, table, versions};
    CommandMenus commandMenus{*this, commands, text, table};
    PictureScreen pictureScreen;
    Explorer explorer{*this, files, table, text};

    void setProcessStarter(ProcessStarter starter) { startProcess_ = std::move(starter); }
    QTimer& statusTimer() { return statusTimer_; }

    // Start-up, in the order the window's creation runs it.
    void start(const StartArgs& args, const StartEnvironment& env);
    // A large file named on the command line is opened once the window is shown
    // (start leaves it waiting here).
    bool hasDeferredStartFile() const { return !deferredStartFile_.isEmpty(); }
    void openDeferredStartFile();

    // What every subsystem shares.
    AppState& state() override { return appState; }
    Settings& settings() override { return appSettings; }
    ViewState& view() override { return viewState; }
    StatusBarModel& status() override { return statusBar; }
    const AppState& state() const { return appState; }
    const ViewState& view() const { return viewState; }
    const StatusBarModel& status() const { return statusBar; }
    void markModified() override;
    void markSaved() override;
    void enableSaveIfModified() override;
    void showDocumentTitle(bool saved) override;
    void readFileAttributes() override;
    bool changedOnDisk() const override;
    void noteFileRead() override { stampCurrentFile(); }
    void noteTextRead(const QString& path) override;
    void setStatusText(const QString& line) override;
    void setStatusForEditing() override;
    void startStatusTimer() override { statusTimer_.start(); }
    void stopStatusTimer() override { statusTimer_.stop(); }
    void showMessage(const QString& line) override { emit message(line); }
    void refresh() override { emit changed(); }
    void showTextMode() override;
    void showTableMode() override;
    bool askBeforeReplacing(std::function<void()> replace) override;
    Status openDocument(const QString& path, OpenRoute route) override;
    bool showsVersionCopy() const override { return copies.showsVersionCopy(); }
    void startProcess(const QString& program, const QStringList& arguments, const QString& dir) override;
    bool runJob(const QString& what, const std::function<void(JobControl&)>& work) override;

    void restoreStatusLine();
    void toggleReadOnlyAttribute();
    Status resetSettings();
    void showStatusHelp(StatusLabel label);

    // The other mode switches.
    void showHexMode();
    void showZebMode();
    void nextMode();
    // "MosaEditor" as the user asks for it: the page, when it holds the open
    // document; otherwise a message says why not.
    void switchToTableMode();
    void goToTextEditor();
    void hexTextEditorItem();
    void togglePlainLayout();
    // The table's file in the text editor, as its lines of text.
    void viewTableAsText();

    // The window sees every key before the focused control; true when it took it.
    bool handleKeyPress(const KeyStroke& stroke, bool cellEditing);
    void handleKeyRelease(int key);
    bool ctrlHeld() const { return ctrlHeld_; }
    bool altHeld() const { return altHeld_; }

signals:
    void changed();
    void message(const QString& text);
    void popupMenuRequested(MenuId menu);

private:
    void registerDocumentKinds();
    void registerCommands();
    QString editingStatus() const;
    void stampCurrentFile();
    // The text view and the hex and table views of one file: see Modes.cpp.
    void noteLeavingText();
    void backToText(const std::function<void()>& show);
    void syncTextWithFile();

    ProcessStarter startProcess_;
    QTimer statusTimer_;
    StartEnvironment env_;
    bool ctrlHeld_ = false;
    bool altHeld_ = false;
    bool jobRunning_ = false;
    QString deferredStartFile_;
    // The current file as this program last read or wrote it.
    QString stampedFile_;
    std::optional<FileStamp> stamp_;
    // The file as it was when the text view was left for another view of it, and
    // whether the text then held changes not saved.
    struct TextLeft {
        QString file;
        std::optional<FileStamp> stamp;
        bool modified = false;
    } textLeft_;
};

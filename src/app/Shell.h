#pragma once

#include "app/AppState.h"
#include "app/CommandRegistry.h"
#include "app/KeyTable.h"
#include "app/RuntimeFonts.h"
#include "app/Settings.h"
#include "app/ViewState.h"
#include "core/AtomicWrite.h"
#include "core/Result.h"
#include "core/TextFileFormat.h"
#include "files/History.h"
#include "mosa/CellFunctions.h"
#include "mosa/MosaDocument.h"
#include "mosa/PageRenderer.h"
#include "tableeditor/TableEditState.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

struct DocumentRead;

// The text editor as the logic sees it; the view implements it over its control.
class TextEditorPort {
public:
    virtual ~TextEditorPort() = default;
    virtual void setDocumentText(const QString& text, LineEnd lineEnd) = 0;
    virtual QString documentText() const = 0;
    virtual int lineCount() const = 0;
};

// Runs another program detached; the view passes QProcess::startDetached, tests a recorder.
using ProcessStarter =
    std::function<void(const QString& program, const QStringList& arguments, const QString& workingDir)>;

// Where this copy of the program lives.
struct StartEnvironment {
    QString programDir;       // per-user program directory, trailing "/"
    QString systemDir;        // shared system directory
    QString dataDir;          // installed default data used to seed programDir
    QString executable;
    QString defaultVersionStoreDir;
    QString homeDir;
};

struct StartArgs {
    bool readOnlyView = false;
    bool plainLayout = false;
    QString filePath;
    QString startMessage;  // shown once the window is up: an argument that could not be used
};

// Only the first two arguments count; a path in the second is ignored.
StartArgs parseStartArgs(const QStringList& arguments);

// The application object: owns the state and runs the routines every part shares.
// It holds no widgets; the window mirrors what it decides through `changed`.
class Shell : public QObject {
    Q_OBJECT
public:
    static constexpr int kStatusTimeoutMs = 2000;

    explicit Shell(QObject* parent = nullptr);

    AppState state;
    Settings settings;
    ViewState view;
    StatusBarModel status;
    TableEditState tableEdit;
    CommandRegistry commands;
    TextFormat textFormat;
    MosaDocument mosa;
    OwnEncoding mosaEncoding = OwnEncoding::Cp1251;
    bool currentCellMarker = false;
    FunctionTexts functionTexts;
    QString fileBrowserDir;
    RuntimeFonts runtimeFonts;
    QString title;
    QString trayText;

    void setTextEditor(TextEditorPort* editor) { textEditor_ = editor; }
    void setProcessStarter(ProcessStarter starter) { startProcess_ = std::move(starter); }
    QTimer& statusTimer() { return statusTimer_; }

    // Start-up, in the order the window's creation runs it.
    void start(const StartArgs& args, const StartEnvironment& env);

    // Shared routines.
    void markModified();
    void enableSaveIfModified();
    void showDocumentTitle(bool saved);
    void markSaved();
    void restoreStatusLine();
    void readFileAttributes();
    void toggleReadOnlyAttribute();
    Status resetSettings();
    void showStatusHelp(StatusLabel label);
    void setStatusText(const QString& text);

    // Modes.
    void showTextMode();
    void showTableMode();
    void showHexMode();
    void showZebMode();
    void nextMode();
    void goToTextEditor();
    void hexTextEditorItem();
    void togglePlainLayout();

    // Documents.
    Status loadTextFile(const QString& path);
    // Loads a file into the view for its type (`LoadByType`): tables in the table
    // page, everything else as text for now. Title, status and lists are the
    // caller's. A start from the command line keeps a table whose fourth line is
    // "Text" in the text editor.
    Status loadByType(const QString& path, bool keepTextTables = false);
    // The main open: the file becomes current with the saved star in the title.
    Status OpenSelectedFile(const QString& path);
    // Opens `path` without the saved star and without recording it: history,
    // favorites, links. `currentFile` becomes `path` only once it has opened.
    Status OpenPath(const QString& path);
    void ApplyFileType();
    // "Save": by mode and extension; both Save items end disabled.
    Status SaveDocument();
    // "Save as": writes the document to `target` by mode and extension. An existing
    // target is not written until `overwrite` confirms it: the result is then false
    // and `overlay` is "wantoverwrite".
    Result<bool> CommitSaveAs(const QString& target, bool overwrite);
    // How a document's file is written: a file that has to be overwritten in place
    // is first copied into the version store.
    WriteOptions documentWriteOptions() const;
    // After a save: a write in place is said in the status line, and stays there.
    void noteWriteInPlace(const WriteOutcome& outcome, const QString& path);
    // The neighbouring file of the current one in its directory, opened.
    Status BackFile();
    Status NextFile();
    // Reads the table file again, as it is on disk now.
    Status Reload();
    // Hands the current HTML file to a sibling program through its hand-off file
    // (Tagsmith.txt or Pageglass.txt) and starts the program that file names.
    Status handToSibling(const QString& handOffName, const QString& command);
    // Back: the full history's entry at `historyPointer` (999 until the first Back).
    Status Back();
    // The forward step of the mini navigation bar.
    Status Forward();
    int historyPointer = 999;
    // Recent directories as the browser menu's items show them (lines 1-5, 7, 8).
    QStringList recentDirs;
    // The favorites page and the full-history page in the page area.
    void showFavoritesPage();
    void showHistoryPage();
    void closeListPage();
    // A click on a row (its top in page coordinates) opens that entry's file.
    Status openListRow(int rowTop);
    Status addBookmark();
    // Deletes the favorite on the row where the menu was opened (page height y).
    Status deleteBookmark(int y);
    QList<history::Favorite> favorites;
    QList<history::HistoryEntry> historyEntries;
    int bookmarkMenuY = -1;
    // The place the browser menu was last opened over ("favorites", "lastfiles", ...).
    QString browserMenuContext;

    // "Back to past": copies of the open document, once a minute after the first
    // half second; the list of copies as a table page.
    void startVersionTimer();
    QTimer& versionTimer() { return versionTimer_; }
    void WriteVersion();
    // Waits until every copy the timer started is on disk.
    void waitForVersionWrites() { versionPool_.waitForDone(); }
    Status ShowVersionList();
    // Opens a copy from the store as a copy: the title names its original and time,
    // Save does not write it, and "Restore this version" puts it back.
    Status openVersionCopy(const QString& copyPath);
    bool showsVersionCopy() const;
    bool isVersionCopyPath(const QString& path) const;
    QString versionCopyTitle() const;
    // The original as it is now goes into the store, then the copy is written over it.
    Status restoreVersion();
    // Runs the action of the current cell (a second click on it).
    void runCellAction(class PageScroll& scroll);
    // Reads a table document into the page; on failure the page keeps what it showed.
    Status loadTableFile(const QString& path);
    PageMarks pageMarks() const;

    void textEdited();
    void dropFiles(const QStringList& paths);

    // New windows.
    void openNewWindow();
    void duplicateInNewWindow();

    // Returns true when the window may close now; otherwise the save question is
    // up (`overlay` says which) and nothing has been discarded.
    bool requestClose();
    // Yes saves and then goes on with what asked (close, open), No discards the
    // changes and goes on, Cancel (neither) keeps everything as it is.
    void answerSaveQuestion(bool save, bool discard);

    // The window sees every key before the focused control; true when it took it.
    bool handleKeyPress(const KeyStroke& stroke, bool cellEditing);
    void handleKeyRelease(int key);
    bool ctrlHeld() const { return ctrlHeld_; }
    bool altHeld() const { return altHeld_; }

signals:
    void changed();
    void pageChanged();        // another table is on the page: drawn again from its top-left
    void pageRedrawRequested();  // the same table changed: drawn again where it is
    void message(const QString& text);
    void closeApproved();
    void saveQuestionRequested(const QString& overlayWord);
    // "Save" on a document without a file: the window asks for a name.
    void saveAsRequested();
    void popupMenuRequested(MenuId menu);

private:
    void registerCommands();
    void openCommandLineFile(const QString& path);
    void recordOpen(const QString& path);
    Status openHistoryEntry();
    void setCurrentFileNameForCopy(bool table);
    void versionCopyWritten(bool ok, const QString& reason);
    void showListPage(const QString& pageWord);
    // Every path that replaces the document on screen goes through here first.
    // With unsaved changes it asks the save question, keeps `replace` until the
    // answer and returns true; the caller then does nothing now.
    bool askBeforeReplacing(std::function<void()> replace);
    void reportFailure(const Status& s);
    // Shows a document that was read completely (`LoadByType`'s second half).
    void showDocument(DocumentRead&& read, bool keepTextTables);
    // The text of a document just read goes into the editor with its format.
    void putInTextEditor(const DocumentRead& read);
    void markReplaced();
    void showHtmlItems();
    void setStatusForEditing();
    QString editingStatus() const;

    TextEditorPort* textEditor_ = nullptr;
    ProcessStarter startProcess_;
    QTimer statusTimer_;
    QTimer versionTimer_;
    QThreadPool versionPool_;  // one thread: copies are written one after another
    bool firstVersionRun_ = true;
    int untitledCount_ = 0;
    // The text copy last handed to the writer: which document at which edit count.
    struct TextCopyMark {
        QString document;
        quint64 generation = 0;
        bool valid = false;
    } lastTextCopy_;
    quint64 editGeneration_ = 0;  // goes up with every change of the document
    // Set by the writer when a copy could not be written, read at the next tick.
    std::shared_ptr<std::atomic<bool>> copyFailed_ = std::make_shared<std::atomic<bool>>(false);
    bool versionFailing_ = false;  // a failure is on screen; cleared by the next good copy
    QString versionListOrigin_;    // the document open when the version list was shown
    struct VersionCopyView {
        QString copyPath;
        QString original;  // empty when it is not known
        QString stamp;     // the copy's date and time as shown
    } versionCopy_;
    // The last table copy written: which document and its bytes. Only the writer's
    // one thread reads or sets it; the window thread just hands the pointer on.
    struct TableCopyMark {
        QString document;
        QByteArray bytes;
    };
    std::shared_ptr<TableCopyMark> lastTableCopy_ = std::make_shared<TableCopyMark>();
    StartEnvironment env_;
    bool ctrlHeld_ = false;
    bool altHeld_ = false;
    std::function<void()> pendingReplace_;  // waits for the save question's answer
    bool replaceApproved_ = false;          // the answer came: replace without asking
};

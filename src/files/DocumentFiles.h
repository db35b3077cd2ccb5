#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "core/AtomicWrite.h"
#include "files/DocumentKind.h"

#include <QObject>

#include <functional>
#include <utility>

struct DocumentRead;
class HexDocument;
class Navigation;
class TablePage;
class TextDocument;
class VersionKeeper;

// Opening and saving by file type: which view a file goes to, the save question
// before anything replaces unsaved changes, "Save" and "Save as", the neighbouring
// files of a directory, and handing a document to another window or program.
class DocumentFiles : public QObject {
    Q_OBJECT
public:
    // `overlay` while the question before a text's encoding changes is up.
    static inline const QString kEncodingQuestion = QStringLiteral("encodingchange");

    DocumentFiles(AppContext& app, TextDocument& text, TablePage& table, Navigation& navigation,
                  VersionKeeper& versions, HexDocument& hex, QObject* parent = nullptr);

    void registerCommands(CommandRegistry& commands);

    // The table of document kinds; the kinds are registered where the subsystems
    // are composed, in the order they are asked.
    DocumentKinds& kinds() { return kinds_; }
    void addKind(std::unique_ptr<DocumentKind> kind) { kinds_.add(std::move(kind)); }
    // The kind of the document on screen (null: the page holds a list).
    DocumentKind* shownKind() const { return kinds_.shown(app_.state()); }

    // Loads a file into the view of the kind that takes it (`LoadByType`): read
    // whole first, then shown; a failure leaves what is on screen. Title, status
    // and lists are the caller's. A start from the command line keeps a table whose
    // fourth line is "Text" in the text editor.
    Status loadByType(const QString& path, bool keepTextTables = false);
    // The main open: the file becomes current with the saved star in the title.
    Status OpenSelectedFile(const QString& path);
    // Opens `path` without the saved star and without recording it: history,
    // favorites, links. `currentFile` becomes `path` only once it has opened.
    Status OpenPath(const QString& path);
    // The file named on the command line, read before the window shows it.
    void openCommandLineFile(const QString& path);
    void ApplyFileType();
    // The neighbouring file of the current one in its directory, opened.
    Status BackFile();
    Status NextFile();
    // Reads the document again, as it is on disk now.
    Status Reload();
    void dropFiles(const QStringList& paths);
    // The document on screen is the one just read: nothing in it is unsaved.
    void markReplaced();
    void showHtmlItems();

    // "Save": by mode and extension; both Save items end disabled. A file that
    // another program changed since it was read or written here is not written over
    // until `overChanged` confirms it, nor a file marked read-only until
    // `overReadOnly` does: the window is asked first.
    Status SaveDocument(bool overChanged = false, bool overReadOnly = false);
    // "Save as": writes the document to `target` by mode and extension. An existing
    // target is not written until `overwrite` confirms it: the result is then false
    // and `overlay` is "wantoverwrite".
    Result<bool> CommitSaveAs(const QString& target, bool overwrite);
    // How a document's file is written: a file that has to be overwritten in place
    // is first copied into the version store, and `whenKept`, if given, is told
    // where the copy is before the file is written.
    WriteOptions documentWriteOptions(
        std::function<Status(const QString& file, const QString& copy)> whenKept = {}) const;
    // The same for the hex view, which reads its unchanged bytes from the file.
    WriteOptions hexWriteOptions();
    Result<bool> saveTextAsTable(const QString& target);
    // Steps a kind's save takes. True when a question was put instead of writing:
    // another program changed the file, or it is marked read-only.
    bool questionBeforeWrite(const SaveRequest& request);
    bool questionBeforeReadOnlyWrite(const SaveRequest& request);
    // "Save" of a document without a file: the window asks for a name, with
    // `extension` chosen in its list when given.
    void requestSaveAs(const QString& extension = {}) {
        saveAsExtension_ = extension;
        emit saveAsRequested();
    }
    // The extension the Save as panel is asked to choose; read once.
    QString takeSaveAsExtension() { return std::exchange(saveAsExtension_, QString()); }
    // The status line says that the save turned `path` into UTF-8.
    void noteSavedAsUtf8(const QString& path);
    // "Save as" wrote a picture of the document to `path`: the document is as
    // saved as it can be, and stays the current one.
    void notePictureSaved(const QString& path);
    // "Save as" exported the document to `path` in another form (an HTML page, a
    // text, a picture, a PDF): the document stays the current one, and stays
    // modified if it was, since its own file has not been written.
    void noteExported(const QString& path);
    // After "Save as" wrote the document to `path`: it is the current file now.
    void becomeSavedAs(const QString& path);
    static constexpr int kTextTableColumnWidth = 600;
    // After a save: a write in place is said in the status line, and stays there.
    void noteWriteInPlace(const WriteOutcome& outcome, const QString& path);

    // Every path that replaces the document on screen goes through here first.
    // With unsaved changes it asks the save question, keeps `replace` until the
    // answer and returns true; the caller then does nothing now.
    bool askBeforeReplacing(std::function<void()> replace);
    // Yes saves and then goes on with what asked (close, open), No discards the
    // changes and goes on, Cancel (neither) keeps everything as it is.
    void answerSaveQuestion(bool save, bool discard);
    // The answer to "save as UTF-8?", asked when a text holds characters its code
    // page cannot: true writes the text as UTF-8, which the document then is; false
    // keeps the code page and writes nothing (the status line names the characters).
    void answerEncodingQuestion(bool toUtf8);
    // The document's encoding for the status strip ("cp1251", "UTF-8 BOM", ...);
    // empty for a view that has none.
    QString encodingLabel() const;
    // True when the text does not fit its encoding: the question is put instead of
    // writing, and the write waits for its answer.
    bool askBeforeEncodingChange(const QString& path, bool saveAs, bool overwriteOrChanged,
                                 bool overReadOnly);
    // Returns true when the window may close now; otherwise the save question is
    // up (`overlay` says which) and nothing has been discarded.
    bool requestClose();
    // The save question that is up was asked by a close of the window (and not by
    // an open or a new document).
    bool questionClosesWindow() const { return closeAsked_; }

    // Hands the current HTML file to a sibling program through its hand-off file
    // (Tagsmith.txt or Pageglass.txt) and starts the program that file names.
    Status handToSibling(const QString& handOffName, const QString& command);
    // New windows: an empty one, or one showing the current file.
    void openNewWindow();
    void duplicateInNewWindow();
    void setExecutable(const QString& executable) { executable_ = executable; }

signals:
    // An open read its file whole and is about to show it in place of the
    // document on screen.
    void replacingDocument();
    // A save is about to write the document: an edit still open goes into it first.
    void aboutToWrite();
    void saveQuestionRequested(const QString& overlayWord);
    // "Save" on a document without a file: the window asks for a name.
    void saveAsRequested();
    // "Save as" met an existing file: nothing was written; the window asks whether
    // to overwrite it and answers with CommitSaveAs(target, true).
    void overwriteQuestionRequested(const QString& target);
    // "Save" found the file changed on disk by another program: nothing was written;
    // the window asks whether to write over it and answers with SaveDocument(true).
    void diskChangeQuestionRequested(const QString& path);
    // Save was asked for a file whose read-only attribute is set: nothing was written.
    void readOnlyQuestionRequested(const QString& path);
    // The text holds `characters` that its encoding `encoding` cannot: nothing was
    // written; the window asks whether to save it as UTF-8.
    void encodingQuestionRequested(const QString& path, const QString& encoding, const QString& characters);
    // "Save as" wrote the document to `path` (a picture of a table leaves the
    // current file as it was).
    void savedAs(const QString& path);
    void closeApproved();

private:
    // Names the document an open has just shown, as its kind wants it named.
    void nameOpened(const QString& path);

    bool ask(std::function<void()> replace, bool closing);
    // Temporary files beside `path` of its saves that were cut off (the program
    // killed half way) are removed, and the user is told.
    void removeLeftoversOfSaves(const QString& path);

    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    Navigation& navigation_;
    VersionKeeper& versions_;
    HexDocument& hex_;
    DocumentKinds kinds_;
    DocumentKind* openedKind_ = nullptr;  // the kind the last open went to
    QString saveAsExtension_;
    QString executable_;
    std::function<void()> pendingReplace_;  // waits for the save question's answer
    bool askedReadOnly_ = false;            // the save question up is the read-only one
    bool replaceApproved_ = false;          // the answer came: replace without asking
    bool closeAsked_ = false;               // the waiting step is the window's close
    // The write that waits for the encoding question's answer.
    struct PendingEncodingChange {
        bool active = false;
        bool saveAs = false;
        QString path;
        bool overwriteOrChanged = false;  // Save as: overwrite; Save: over another program's changes
        bool overReadOnly = false;
        QString characters;
    } pendingEncoding_;
    std::function<void()> afterEncodingAnswer_;  // a close or open that asked for the save
};

#pragma once

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/ViewState.h"
#include "core/JobControl.h"
#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

// How another document is opened: as the user's choice (title with the saved star,
// recorded in the history), as a path from a list or a link (no star, not
// recorded), or as a copy from the version store.
enum class OpenRoute { Selected, Path, VersionCopy };

// What every subsystem shares, and the routines that work on it. The application
// implements it; tests implement it with a recorder. A subsystem that needs
// another subsystem takes that subsystem's class, not this.
class AppContext {
public:
    virtual ~AppContext() = default;

    virtual AppState& state() = 0;
    virtual Settings& settings() = 0;
    virtual ViewState& view() = 0;
    virtual StatusBarModel& status() = 0;

    // The document's marks: title, "Modified"/"Saved", the Save items.
    virtual void markModified() = 0;
    virtual void markSaved() = 0;
    virtual void enableSaveIfModified() = 0;
    virtual void showDocumentTitle(bool saved) = 0;
    virtual void readFileAttributes() = 0;
    // Whether the current file was changed on disk by someone else since this program
    // last read or wrote it; false when that is not known.
    virtual bool changedOnDisk() const = 0;
    // The document now holds the current file as it is on disk (it was just read):
    // changes by others are counted from here.
    virtual void noteFileRead() = 0;
    // The text editor now holds the text of `path` as it is on disk, whichever view
    // shows the document (a table or INI file keeps its text there too).
    virtual void noteTextRead(const QString& path) = 0;

    // The status line: a text that the status timer puts back after a while.
    virtual void setStatusText(const QString& text) = 0;
    virtual void setStatusForEditing() = 0;
    virtual void startStatusTimer() = 0;
    virtual void stopStatusTimer() = 0;

    virtual void showMessage(const QString& text) = 0;
    // The window shows again what the state says.
    virtual void refresh() = 0;

    virtual void showTextMode() = 0;
    virtual void showTableMode() = 0;

    // Every path that replaces the document on screen asks here first. With unsaved
    // changes the save question goes up, `replace` waits for its answer and the
    // result is true: the caller then does nothing now.
    virtual bool askBeforeReplacing(std::function<void()> replace) = 0;
    // Opening another document (asks the save question itself).
    virtual Status openDocument(const QString& path, OpenRoute route) = 0;
    // True when the document on screen is a copy from the version store.
    virtual bool showsVersionCopy() const = 0;
    // Runs another program detached (this installation's own, or a sibling's).
    virtual void startProcess(const QString& program, const QStringList& arguments, const QString& dir) = 0;

    // Runs `work` on another thread while the window stays drawn and shows on the
    // status line `what` and how far the work has come (JobControl); input waits,
    // except Esc, which asks the work to stop. Returns when the work has ended:
    // false when it was asked to stop (or another job was running).
    virtual bool runJob(const QString& what, const std::function<void(JobControl&)>& work) = 0;

    void report(const Status& s) {
        if (!s) showMessage(s.message());
    }
};

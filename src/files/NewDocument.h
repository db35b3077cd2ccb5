#pragma once

#include "app/AppContext.h"
#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <functional>

class DocumentFiles;
class MosaDocument;
class TablePage;
class TextDocument;
class VersionKeeper;

// One list of the New-file chooser: the message above it and its entries.
struct NewFileStep {
    QString message;
    QStringList entries;
    bool operator==(const NewFileStep&) const = default;
};

enum class NewFileOutcome {
    NextStep,     // the chooser shows `step`
    Unchanged,    // nothing happened; the chooser keeps its list
    Created,      // the new document is on screen and the chooser is closed
    AskedToSave,  // the chooser is closed and the save question is up; the new
                  // document replaces the old one after a Yes (once saved) or a No
};

struct NewFileChoice {
    NewFileOutcome outcome = NewFileOutcome::Unchanged;
    NewFileStep step;  // the list to show while the chooser stays up
};

// The New-file chooser without its widgets: the lists of its steps and the new
// documents it makes (an empty text, INI table or table, or a copy of a template
// from the program directory's "Stencils" folders). Every new document replaces
// the open one, so it waits for the save question when there are unsaved changes
// (the waiting step refers to this object: it lives as long as the DocumentFiles).
class NewDocuments {
public:
    static inline const QString kOverlay = QStringLiteral("newfile");

    NewDocuments(AppContext& app, DocumentFiles& files, TextDocument& text, TablePage& table,
                 VersionKeeper& versions);

    // The first list; `overlay` becomes "newfile".
    NewFileStep start();
    // The list shown now; empty when the chooser is closed.
    const NewFileStep& step() const { return step_; }
    // Acts on an entry of the list shown now. A failure (an entry that is not in
    // the list, a template that cannot be read) leaves the chooser and the open
    // document as they were.
    Result<NewFileChoice> choose(const QString& entry);
    // Esc: the chooser closes and nothing changes.
    void cancel();

    // The file names in a template folder ("ini", "mosa" or "html"), sorted.
    QStringList templateNames(const QString& kind) const;
    QString templateDir(const QString& kind) const;

    // A new text document holding `lines`, one a line (the open document is asked
    // about first): the file panel's result list exported to the text editor.
    Status newTextWithLines(const QStringList& lines);

    // The number a new table takes after the document named `currentFileName`.
    static int nextNumber(const QString& currentFileName);

private:
    enum class Stage { Closed, Type, Ini, Mosa, Html, IniTemplates, MosaTemplates, HtmlTemplates };

    NewFileChoice show(Stage stage);
    Result<NewFileChoice> replaceWith(std::function<Status()> make);

    Status makeText();
    Status makeIniTable();
    Status makeTable();
    Status makeFromTemplate(const QString& kind, const QString& name);
    // An INI template as an INI table; false (with nothing changed) when the
    // template has more lines than the table holds and stays text.
    Result<bool> makeIniTableFromTemplate(const QString& path, const QString& name);

    void emptyTextEditor();
    void becomeNew(const QString& ext);
    void markUnsaved();

    AppContext& app_;
    DocumentFiles& files_;
    TextDocument& text_;
    TablePage& table_;
    VersionKeeper& versions_;
    Stage stage_ = Stage::Closed;
    NewFileStep step_;
};

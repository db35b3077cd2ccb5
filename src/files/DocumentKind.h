#pragma once

#include "core/AtomicWrite.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct AppState;
struct DocumentRead;
class DocumentFiles;

// What the open routine knows of a file before a kind reads it. The looks that
// cost a read (the first bytes, whether the text editor can hold it) are taken
// once, when a kind first asks.
class FileProbe {
public:
    FileProbe(const QString& path, bool keepTextTables, bool iniTables);

    QString path;         // as the caller gave it
    QString ext;          // lower-cased, with its dot; empty without one
    qint64 size = -1;     // -1: not a file that can be looked at
    bool keepTextTables;  // a start from the command line: a text table stays text
    bool iniTables;       // the INI editor is on

    // The file's first bytes (up to kHeadBytes); empty when it cannot be read.
    const QByteArray& head() const;
    // Why the text editor cannot hold the file (hexReasonFor); empty for a text.
    const QString& hexReason() const;

    static constexpr qint64 kHeadBytes = 4096;

private:
    mutable std::optional<QByteArray> head_;
    mutable std::optional<QString> hexReason_;
};

// "Save" of the document on screen, as the window asked for it.
struct SaveRequest {
    bool overChanged = false;   // another program's changes may be written over
    bool overReadOnly = false;  // the read-only mark may be written over
    bool noFile = false;        // the document has no file yet
};

// How the version store copies a document of a kind.
enum class VersionCopyWay {
    None,        // nothing to keep (a picture, a font: they are not edited here)
    EditorText,  // the text editor's content, in the document's encoding
    TablePage,   // the table on the page, as its file
    IniTable,    // the INI table, as the INI file a save writes
    OwnBytes,    // the kind's own bytes (versionCopyBytes)
};

// One kind of document: which files it takes, how it reads them, shows them,
// saves them and keeps versions of them. The kinds are registered in one table
// where the subsystems are composed; opening asks the table which kind takes a
// file and changes nothing on screen until that kind has read it whole.
class DocumentKind {
public:
    virtual ~DocumentKind() = default;

    // A short name for messages and tests ("text", "table", "hex" ...).
    virtual QString name() const = 0;
    // Whether this kind takes the file. Kinds are asked in the order they were
    // registered; the first that takes the file reads it.
    virtual bool takes(const FileProbe& file) const = 0;
    // Reads the whole document into `DocumentRead` (logic only; a large file may
    // be read off the window thread). A failure changes nothing on screen.
    virtual Result<DocumentRead> read(const FileProbe& file) = 0;
    // Puts a document this kind read on screen: its view, `docKind` and the
    // mode's state. A failure leaves what was on screen.
    virtual Status show(DocumentRead&& read) = 0;

    // After an open has named the document (`setCurrentFile`): what a kind sets
    // beyond the file's name (the explorer: a folder has no extension and is its
    // own directory).
    virtual void opened(AppState& /*state*/) {}

    // Whether the document on screen is of this kind, by the window's state (a
    // mode switch can change the view without an open).
    virtual bool isShown(const AppState& state) const = 0;
    // "Save": true when the document was written or there was nothing to write
    // (the Save items are then disabled); false when a question or the Save as
    // panel is up instead, or the Save item stays on.
    virtual Result<bool> save(DocumentFiles& files, const SaveRequest& request) = 0;
    // "Save as" to `target` (its extension `ext`, lower-cased), which either does
    // not exist or may be overwritten. False when a question is up instead.
    virtual Result<bool> saveAs(DocumentFiles& files, const QString& target, const QString& ext,
                                bool overwrite);
    // The extension a name typed without one gets in "Save as" (empty: none).
    virtual QString bareNameExtension() const { return {}; }

    virtual VersionCopyWay versionCopyWay() const { return VersionCopyWay::None; }
    // The copy's bytes for VersionCopyWay::OwnBytes; null when there is nothing to copy.
    virtual QByteArray versionCopyBytes() const { return {}; }

    // Whether this kind makes its documents from a text that "Save as" gives its
    // extension `ext` (a Kiva document from the open text).
    virtual bool makesFromText(const QString& /*ext*/) const { return false; }

    // Comparing two documents of this kind has its place here; until it is built
    // a kind compares nothing.
    virtual bool comparable() const { return false; }
};

// The table of kinds, in the order they are asked.
class DocumentKinds {
public:
    // Adds `kind` at the end, or in front of `before` (a kind already in the table).
    void add(std::unique_ptr<DocumentKind> kind, const DocumentKind* before = nullptr);
    // The first kind that takes the file; null when none does.
    DocumentKind* kindFor(const FileProbe& file) const;
    // The kind of the document on screen; null when the view holds none (a list page).
    DocumentKind* shown(const AppState& state) const;
    DocumentKind* named(const QString& name) const;
    // The kind that makes a document of the open text saved as `ext`; null: none.
    DocumentKind* kindForSavingTextAs(const QString& ext) const;
    int count() const { return int(kinds_.size()); }

private:
    std::vector<std::unique_ptr<DocumentKind>> kinds_;
};

#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "explorer/ExplorerKind.h"
#include "explorer/Thumbnails.h"

#include <QObject>

#include <functional>

class DocumentFiles;
class TablePage;
class TextDocument;

// The explorer: folders listed on a table page, and the folder and file commands
// of the browser menu. The folder it acts on is the one listed while the
// explorer is up, the file panel's folder otherwise.
class Explorer : public QObject {
    Q_OBJECT
public:
    Explorer(AppContext& app, DocumentFiles& files, TablePage& table, TextDocument& text,
             QObject* parent = nullptr);

    void registerCommands(CommandRegistry& commands);

    ExplorerSettings settings;

    // Lists `dir` (the open document is asked about first, as any open does).
    Status showFolder(const QString& dir);
    // "Explorer": the open document's folder, or the home folder.
    Status StartExplorer();
    bool shown() const;
    // The folder the commands act on.
    QString folder() const;
    // The entry of the current cell: a listed file or folder (empty when it is neither).
    QString currentFile() const;
    QString currentFolderEntry() const;
    // Lists the folder again, as it is now.
    void relist();

    Status createFolder();
    Status deleteFolder();
    void copyFolder();
    Status pasteFolder();
    Status deleteFile();

    // The current cell moved: a picture file gets its thumbnail at the page's
    // preview place (made on a worker thread).
    void currentCellChanged();
    // The picture the current cell names, for the preview where the pointer
    // rests; empty when it names none.
    QString currentPicture() const;
    // Asks for the larger preview of `path`; previewReady brings it.
    void readPreview(const QString& path) { previews_.read(path, true); }

    // Asked before a file that cannot go to the trash is deleted for good; the
    // window puts the question (tests answer it). No answer: nothing is deleted.
    std::function<bool(const QString& path, const QString& why)> confirmDelete;
    QString copiedFolder;

signals:
    // The filters or the thumbnails changed: the menu's ticks follow.
    void settingsChanged();
    void previewReady(const QString& path, const QImage& picture);

private:
    void toggleFilter(bool ListingFilter::*field);

    AppContext& app_;
    DocumentFiles& files_;
    TablePage& table_;
    TextDocument& text_;
    ThumbnailReader thumbnails_;
    ThumbnailReader previews_;
};

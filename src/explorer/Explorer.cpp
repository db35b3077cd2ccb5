/*
 * Turns the browser's menu commands into work on the folder listed on the table page. A command
 * takes its target from the current cell or from folder(), lets a folderops function do the work,
 * lists the folder again, and then puts its result in the status text. Folders are opened through
 * DocumentFiles like any document, so whether the explorer is up is read from the application
 * state and not kept here. Thumbnails and previews come back later by signal, so their handlers
 * test again whether the explorer is still shown.
 */
#include "explorer/Explorer.h"

#include "app/CommandIds.h"
#include "explorer/FolderOperations.h"
#include "files/DocumentFiles.h"
#include "mosa/TablePage.h"
#include "pictures/PictureFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

Explorer::Explorer(AppContext& app, DocumentFiles& files, TablePage& table, TextDocument& text,
                   QObject* parent)
    : QObject(parent), app_(app), files_(files), table_(table), text_(text) {
    // The added "/" makes absolutePath() give the folder itself: "/a/b/" gives "/a/b", where
    // "/a/b" would give "/a" and no thumbnail would match.
    connect(&thumbnails_, &ThumbnailReader::ready, this,
            [this](const QString& path, bool, const QImage& image, const QString& error) {
                // A thumbnail that comes after the explorer went to another folder is dropped.
                if (!shown() || QFileInfo(path).absolutePath() != QFileInfo(folder() + u'/').absolutePath())
                    return;
                if (image.isNull()) {
                    app_.setStatusText(error);
                    return;
                }
                table_.mosa.setCellPicture(explorer::kPreviewCell, image);
                // The layout is marked stale before the redraw is requested, so the page is not
                // drawn from measures taken without the picture.
                table_.mosa.geometryValid = false;
                app_.setStatusText(QStringLiteral("%1: %2 x %3")
                                       .arg(QFileInfo(path).fileName())
                                       .arg(image.width())
                                       .arg(image.height()));
                emit table_.pageRedrawRequested();
            });
    // A preview that fails is dropped silently, while a failed thumbnail puts its error in the
    // status text. The path goes along with the image, so the receiver can tell which request it
    // answers.
    connect(&previews_, &ThumbnailReader::ready, this,
            [this](const QString& path, bool, const QImage& image, const QString&) {
                if (shown() && !image.isNull()) emit previewReady(path, image);
            });
}

QString Explorer::currentPicture() const {
    const QString path = currentFile();
    return !path.isEmpty() && isPictureFile(path) && QFileInfo(path).isFile() ? path : QString();
}

// Runs on each move of the current cell, so it returns at once and leaves the reading to the
// ThumbnailReader. The false asks for the small picture; readPreview passes true for the larger
// one.
void Explorer::currentCellChanged() {
    if (!shown() || !settings.showThumbnails) return;
    const QString picture = currentPicture();
    if (!picture.isEmpty()) thumbnails_.read(picture, false);
}

// The handlers capture this, so the explorer must live as long as the registry can run them.
// copyFolder returns no Status because it only remembers a path.
void Explorer::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::ShowExplorerMode, [this] { app_.report(StartExplorer()); });
    commands.add(cmd::CreateDirectory, [this] { app_.report(createFolder()); });
    commands.add(cmd::DeleteDirectory, [this] { app_.report(deleteFolder()); });
    commands.add(cmd::CopyDirectory, [this] { copyFolder(); });
    commands.add(cmd::PasteDirectory, [this] { app_.report(pasteFolder()); });
    commands.add(cmd::DeleteFile, [this] { app_.report(deleteFile()); });
    commands.add(cmd::FilterReadOnly, [this] { toggleFilter(&ListingFilter::readOnly); });
    commands.add(cmd::FilterHidden, [this] { toggleFilter(&ListingFilter::hidden); });
    // Nothing is listed again here, unlike with the filters: the entries stay the same, and
    // currentCellChanged reads the setting at the next move.
    commands.add(cmd::ShowThumbnails, [this] {
        settings.showThumbnails = !settings.showThumbnails;
        emit settingsChanged();
    });
    commands.add(cmd::OpenDirectoryInFileManager, [this] {
        // A folder is handed to the desktop, which shows it in its file manager.
        const QString dir = folder();
        if (!QFileInfo(dir).isDir() || !QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
            app_.showMessage(
                QStringLiteral("The folder \"%1\" could not be shown in the file manager").arg(dir));
    });
}

// Both words are needed: the status word tells the explorer from other table pages, and the
// document kind tells that a table page is up. ExplorerKind::isShown makes the same test.
bool Explorer::shown() const {
    const AppState& s = app_.state();
    return s.statusWord == words::kExplorer && s.docKind == words::kMosa;
}

// While the explorer is up, the open "file" of the state is the listed folder itself. Without it
// the panel's folder counts, and the home folder when the panel has none.
QString Explorer::folder() const {
    if (shown()) return app_.state().currentFile;
    const QString dir = app_.view().fileBrowserDir;
    return dir.isEmpty() ? QDir::homePath() : dir;
}

Status Explorer::showFolder(const QString& dir) {
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (!QFileInfo(clean).isDir())
        return Status::failure(QStringLiteral("The folder \"%1\" does not exist").arg(clean));
    // The folder goes the way of any file to be opened; ExplorerKind::takes claims it because the
    // path is a directory.
    return files_.OpenSelectedFile(clean);
}

Status Explorer::StartExplorer() {
    const QString& dir = app_.state().currentDir;
    return showFolder(!dir.isEmpty() && QFileInfo(dir).isDir() ? dir : QDir::homePath());
}

void Explorer::relist() {
    if (!shown()) return;
    // Loading puts a new page in place, so the current cell is remembered first.
    const CellRef current = table_.mosa.currentCell;
    if (Status s = files_.loadByType(app_.state().currentFile); !s) {
        app_.showMessage(s.message());
        return;
    }
    // The cell is kept by position, not by name: after a deletion in row 7 the cell stays in row
    // 7, which then names the next entry. If the new page has no such data cell, the page's own
    // choice stands.
    if (table_.mosa.isDataCell(current)) table_.mosa.currentCell = current;
    app_.refresh();
}

namespace {

// What the current cell's action names when the cell is an entry of `column`
// with that action; empty otherwise.
QString currentEntry(const MosaDocument& page, int column, QStringView action) {
    const CellRef cell = page.currentCell;
    // The column alone does not prove an entry: emptied cells and the "... and 50 more files" note
    // stand in it too, but have no action.
    if (cell.column != column || page.actionName(cell) != action) return {};
    return explorer::actionTarget(page.cellAction(cell).actionArg1);
}

}  // namespace

QString Explorer::currentFile() const {
    if (!shown()) return {};
    const QString target = currentEntry(table_.mosa, explorer::kFileColumn, u"openurl");
    // Most names are stored bare and need the folder put before them: "x.txt" in "/a" gives
    // "/a/x.txt". Names with a colon, comma or bracket were stored as whole paths and come back
    // absolute.
    if (target.isEmpty() || QFileInfo(target).isAbsolute()) return target;
    return explorer::joinedPath(folder(), target);
}

QString Explorer::currentFolderEntry() const {
    return shown() ? currentEntry(table_.mosa, explorer::kFolderColumn, u"readydir") : QString();
}

Status Explorer::createFolder() {
    // The result carries the path really made, which may end in "New directory (2)" when the plain
    // name is taken.
    const Result<QString> made = folderops::createFolder(folder());
    if (!made) return made.status();
    relist();
    app_.setStatusText(QStringLiteral("Made the folder \"%1\"").arg(made.value()));
    return Status::success();
}

Status Explorer::deleteFolder() {
    // The folder picked on the page, else the one listed (then its parent is listed).
    const QString entry = currentFolderEntry();
    const QString target = entry.isEmpty() ? folder() : entry;
    if (Status s = folderops::deleteEmptyFolder(target); !s) return s;
    // Once the listed folder itself is gone it cannot be listed again, so its parent is opened.
    // With the explorer not up, relist() does nothing and no page is opened.
    if (entry.isEmpty() && shown()) {
        if (Status s = showFolder(explorer::parentFolder(target)); !s) return s;
    } else {
        relist();
    }
    app_.setStatusText(QStringLiteral("Deleted the empty folder \"%1\"").arg(target));
    return Status::success();
}

void Explorer::copyFolder() {
    const QString entry = currentFolderEntry();
    // Just the path is kept. The contents are read at paste time, so changes made in between are
    // copied too.
    copiedFolder = entry.isEmpty() ? folder() : entry;
    app_.setStatusText(
        QStringLiteral("\"%1\" is copied by Paste directory into the folder listed then").arg(copiedFolder));
}

Status Explorer::pasteFolder() {
    if (copiedFolder.isEmpty())
        return Status::failure(QStringLiteral("No folder to paste: choose one with Copy directory first"));
    // Both paths are fixed before the job starts, so a later choice of folder cannot redirect a
    // running copy.
    const QString source = copiedFolder;
    const QString target = folder();
    // Starts as a failure, so a job that ends before the copy gives a result is not taken for a
    // success.
    Result<QString> made = Result<QString>::failure(QString());
    const bool finished =
        app_.runJob(QStringLiteral("Copying \"%1\"").arg(QFileInfo(source).fileName()),
                    [&](JobControl& job) { made = folderops::copyFolderInto(source, target, job); });
    // Comes before the results are looked at, so the page shows the folder as it is after a failed
    // copy as well.
    relist();
    if (!finished && !made)
        return Status::failure(
            QStringLiteral("The copy of \"%1\" was stopped; nothing of it was kept").arg(source));
    if (!made) return made.status();
    app_.setStatusText(QStringLiteral("Copied \"%1\" to \"%2\"").arg(source, made.value()));
    return Status::success();
}

Status Explorer::deleteFile() {
    const QString path = currentFile();
    if (path.isEmpty())
        return Status::failure(QStringLiteral("Pick a file in the explorer's file list first"));
    if (Status trashed = folderops::moveToTrash(path); !trashed) {
        // A refusal, or no confirmDelete set, ends in success with a status text: the user's "no"
        // is not an error to report.
        if (!confirmDelete || !confirmDelete(path, trashed.message())) {
            app_.setStatusText(QStringLiteral("\"%1\" was not deleted").arg(path));
            return Status::success();
        }
        if (Status s = folderops::deleteFile(path); !s) return s;
        relist();
        app_.setStatusText(QStringLiteral("Deleted \"%1\" for good").arg(path));
        return Status::success();
    }
    relist();
    app_.setStatusText(
        QStringLiteral("Moved \"%1\" to the trash (it can be brought back from there)").arg(path));
    return Status::success();
}

// The member pointer says which flag of the filter to turn, so one function serves both filter
// commands.
void Explorer::toggleFilter(bool ListingFilter::*field) {
    settings.filter.*field = !(settings.filter.*field);
    emit settingsChanged();
    relist();
}

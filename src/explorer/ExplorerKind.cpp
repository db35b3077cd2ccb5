/*
 * Makes a folder open like a document, with a table page as its view. For a path that takes()
 * claims, read() lists the folder on a page made from the template and hands it over in a
 * DocumentRead, without touching the page on screen; show() then moves that page into the table
 * page, and opened() fits the application state to a folder. Saving writes nothing, while saveAs()
 * exports the listing and leaves the explorer as it is.
 */
#include "explorer/ExplorerKind.h"

#include "app/Convert.h"
#include "core/ProgramDirs.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "mosa/TableKind.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Columns count from 0, so 8 + 2 = 10 columns reach the file column and leave one spare after it.
constexpr int kPlainPageColumns = explorer::kFileColumn + 2;
constexpr int kPlainColumnWidth = 200;

// A page for the listing when the template cannot be read.
MosaDocument plainPage() {
    // The rows reach past the preview place: row 14 + 2 gives 16 rows, 0 to 15. Column 0 keeps its
    // own width.
    MosaDocument doc;
    (void)doc.resize(kPlainPageColumns, explorer::kPreviewCell.row + 2);
    for (int c = 1; c < kPlainPageColumns; ++c) doc.setColumnWidth(c, kPlainColumnWidth);
    return doc;
}

}  // namespace

QString ExplorerKind::templatePath(const QString& programDir) {
    return programdirs::joinPath(programDir, QStringLiteral("_explorer.mosa"));
}

// A template that cannot be read is no error for the caller: the folder is still listed, and the
// reason travels in the notice until show() puts it in the status text.
mosafile::Loaded ExplorerKind::OpenExplorerTemplate(QString* notice) const {
    const QString pagePath = templatePath(app_.state().programDir);
    QString functionError;
    Result<mosafile::Loaded> page = OpenMosaFile(pagePath, table_.functionTexts, &functionError);
    if (page) return std::move(page.value());
    *notice = QStringLiteral("The explorer's page cannot be read (%1): the folder is listed on a plain page")
                  .arg(page.message());
    return mosafile::Loaded{plainPage(), OwnEncoding::Cp1251};
}

bool ExplorerKind::takes(const FileProbe& file) const {
    // isDir() follows links, so a link to a folder is listed as a folder too.
    return QFileInfo(file.path).isDir();
}

Result<DocumentRead> ExplorerKind::read(const FileProbe& file) {
    Result<explorer::Listing> listing =
        explorer::readListing(file.path, settings_.filter, explorer::volumeRoots());
    if (!listing) return listing.status();
    DocumentRead read;
    read.path = listing.value().dir;
    read.table = OpenExplorerTemplate(&read.notice);
    explorer::BuildExplorerListing(read.table->document, listing.value(), table_.functionTexts);
    const explorer::Listing& l = listing.value();
    // There is room for one notice, and the one about the template goes first. The note rows on
    // the page still tell what was left out. With 1000 files and 10 folders the text names 50
    // files and 0 folders.
    if ((l.filesLeftOut > 0 || l.dirsLeftOut > 0) && read.notice.isEmpty()) {
        read.notice =
            QStringLiteral(
                "The page lists %1 entries of a kind at most: %2 files and %3 folders are not listed")
                .arg(explorer::kMaxListed)
                .arg(l.filesLeftOut)
                .arg(l.dirsLeftOut);
    }
    return read;
}

Status ExplorerKind::show(DocumentRead&& read) {
    // The text editor holds nothing of a folder, and nothing may be saved over it.
    text_.holdNoText();
    // The table can be taken without a test because read() fills it on each successful return,
    // from the template or as a plain page.
    table_.show(std::move(*read.table), templatePath(app_.state().programDir), QString());
    app_.view().hexNote = QStringLiteral("a folder (it is listed in the explorer)");
    app_.status().fileType = QStringLiteral("Folder");
    TableKind::showTablePage(app_);
    // Set after showTablePage, so the explorer's word stands whatever that call leaves there;
    // isShown() needs it.
    app_.state().statusWord = words::kExplorer;
    app_.status().status = QStringLiteral("Status: ") + read.path;
    if (!read.notice.isEmpty()) app_.setStatusText(read.notice);
    return Status::success();
}

void ExplorerKind::opened(AppState& state) {
    // A folder is its own directory, and its name has no extension.
    QString dir = state.currentFile;
    state.statusWord = words::kExplorer;
    state.currentExt.clear();
    // For "/a/b" the directory becomes "/a/b/" and the name "b". The root stays "/" in both, since
    // QFileInfo gives it an empty file name.
    state.currentDir = dir.endsWith(u'/') ? dir : dir + u'/';
    state.currentFileName = dir == u"/" ? dir : QFileInfo(dir).fileName();
    state.currentBaseName = state.currentFileName;
}

bool ExplorerKind::isShown(const AppState& state) const {
    return state.statusWord == words::kExplorer && state.docKind == words::kMosa;
}

// Answers with success and a status text, so a save command on a folder ends without an error and
// without a write.
Result<bool> ExplorerKind::save(DocumentFiles&, const SaveRequest&) {
    app_.setStatusText(QStringLiteral("The explorer lists a folder: there is nothing to save"));
    return true;
}

Result<bool> ExplorerKind::saveAs(DocumentFiles& files, const QString& target, const QString& ext, bool) {
    // The listing can be kept as a page or a text; the explorer stays what it is.
    if (ext == u".mosa") {
        const Result<WriteOutcome> written = SaveMosaFile(table_.mosa, target, QDate::currentDate(),
                                                          table_.mosaEncoding, files.documentWriteOptions());
        if (!written) return written.status();
    } else if (Status s = exportTable(table_.mosa, target, ext); !s) {
        return s;
    }
    // The target is noted as an export and the state is not changed here, so the folder remains
    // what is open.
    files.noteExported(target);
    return true;
}

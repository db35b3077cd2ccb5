/*
 * Reads a folder into a Listing of limited size and writes that onto a table page. Each entry
 * becomes a cell with a visible text and a function text such as "readydir(PATH)"; ReadFunctions
 * runs at the end, when all function texts are in place. entryFunction() and actionTarget() are a
 * pair: what the first encodes the second must decode, so they have to change together.
 */
#include "explorer/ExplorerListing.h"

#include "core/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace explorer {

namespace {

// Text colour blue ("AF") and underlined ("AD"), as links are drawn.
void styleAsLink(MosaDocument& doc, CellRef cell) {
    doc.setStyleSlot(cell, 1, u"AF");
    doc.setStyleSlot(cell, 3, u"AD");
}

// The name is set as computed text and the cell's stored text is emptied. The action is reset so
// that none from the template outlives the new function text. Empty text and function blank a
// cell.
void writeEntry(MosaDocument& doc, CellRef cell, const QString& text, const QString& function) {
    doc.setCellText(cell, {});
    doc.setComputedText(cell, text);
    doc.setFunctionText(cell, function);
    doc.setCellAction(cell, CellAction());
}

// The page reaches the file column and holds `rowCount` rows at least; rows added
// below the template's own take the height of its last row.
Status growTo(MosaDocument& doc, int rowCount) {
    // The page grows and never shrinks. A template of 20 rows that needs 30 gets rows 20 to 29,
    // each as high as row 19; with fewer than two rows the default height is used.
    const int before = doc.rowCount();
    const int height = before > 1 ? doc.rowHeight(before - 1) : MosaDocument::kDefaultRowHeight;
    if (Status s = doc.resize(std::max(doc.columnCount(), kFileColumn + 1), std::max(before, rowCount)); !s)
        return s;
    for (int r = before; r < rowCount; ++r) doc.setRowHeight(r, height);
    return Status::success();
}

}  // namespace

QString parentFolder(const QString& dir) {
    // Expects no trailing "/": "/a/b/" would give "/a/b". The test for 0 or less covers "/a" and
    // "/" as well as a name without any slash.
    const qsizetype slash = dir.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : dir.left(slash);
}

QString joinedPath(const QString& dir, const QString& name) {
    // The root already ends in "/", so "/" and "x" give "/x" and not "//x".
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

QString entryFunction(const QString& action, const QString& target) {
    const bool plain = std::none_of(target.begin(), target.end(),
                                    [](QChar c) { return c == u',' || c == u'(' || c == u')'; });
    if (plain) return action + u'(' + target + u')';
    // Every character the reader stops at is written as %XX; "/" stays readable.
    return action + QStringLiteral("(file://") +
           QString::fromLatin1(QUrl::toPercentEncoding(target, "/", ",()")) + u')';
}

QString actionTarget(const QString& argument) {
    if (argument.startsWith(QLatin1String("file://"))) return QUrl(argument, QUrl::StrictMode).toLocalFile();
    return argument;
}

QStringList volumeRoots() {
    QStringList roots;
    for (const Volume& v : mountedVolumes()) {
        // A container mounts single files too (/etc/hosts): only folders are volumes.
        if (QFileInfo(v.rootPath).isDir()) roots << v.rootPath;
        // Counted after the folder test, so mounted single files do not use up the 26 places.
        if (roots.size() == kMaxVolumes) break;
    }
    return roots;
}

Result<Listing> readListing(const QString& dir, const ListingFilter& filter, const QStringList& volumes) {
    QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    const QFileInfo info(clean);
    if (!info.exists())
        return Result<Listing>::failure(QStringLiteral("The folder \"%1\" does not exist").arg(clean));
    if (!info.isDir()) return Result<Listing>::failure(QStringLiteral("\"%1\" is not a folder").arg(clean));
    DirectoryListing read = listDirectory(clean, filter);
    if (!read.error.isEmpty()) return Result<Listing>::failure(read.error);
    Listing out;
    out.dir = clean;
    out.volumes = volumes.mid(0, kMaxVolumes);
    // The counts must be taken before the lists are cut: of 1000 files 50 are left out, and then
    // 950 kept. The floor of 0 serves lists shorter than the limit.
    out.dirsLeftOut = int(std::max<qsizetype>(0, read.dirs.size() - kMaxListed));
    out.filesLeftOut = int(std::max<qsizetype>(0, read.files.size() - kMaxListed));
    read.dirs.resize(std::min<qsizetype>(read.dirs.size(), kMaxListed));
    read.files.resize(std::min<qsizetype>(read.files.size(), kMaxListed));
    out.dirs = std::move(read.dirs);
    out.files = std::move(read.files);
    return out;
}

QString leftOutText(int count, bool files) {
    return files ? QStringLiteral("... and %1 more files, not listed").arg(count)
                 : QStringLiteral("... and %1 more folders, not listed").arg(count);
}

void BuildExplorerListing(MosaDocument& doc, const Listing& listing, const FunctionTexts& texts) {
    // A list that was cut needs one more row for its "not listed" note.
    const qsizetype dirRows = listing.dirs.size() + (listing.dirsLeftOut > 0 ? 1 : 0);
    const qsizetype fileRows = listing.files.size() + (listing.filesLeftOut > 0 ? 1 : 0);
    // The longest column decides. 10 folders, 3 files and 2 volumes need 10 + 4 + 2 = 16 rows:
    // entries in rows 4 to 13 and two spare rows below.
    const int needed = int(std::max({dirRows, fileRows, qsizetype(listing.volumes.size())})) + kFirstRow + 2;
    // The template's own rows (its preview place among them) stay.
    (void)growTo(doc, std::max(needed, kPreviewCell.row + 1));
    // The template's example entries go; its headers and the rest stay.
    for (int column : {kFolderColumn, kFileColumn}) {
        // Runs to the last row of the page, so no example entry is left below a short listing.
        for (int r = kFirstRow; r < doc.rowCount(); ++r) writeEntry(doc, {column, r}, {}, {});
    }
    for (int i = 0; i < listing.volumes.size(); ++i) {
        const CellRef cell{kVolumeColumn, kFirstRow + i};
        // Stops at the page's edge, since the result of growTo() is not relied on here.
        if (!doc.isDataCell(cell)) break;
        writeEntry(doc, cell, listing.volumes[i],
                   entryFunction(QStringLiteral("readydisc"), listing.volumes[i]));
        styleAsLink(doc, cell);
    }
    int row = kFirstRow;
    // Folders are stored with their whole path, so currentFolderEntry() can use the target as it
    // stands. After the loop, row is the first free one, where the note goes.
    for (const QString& name : listing.dirs) {
        writeEntry(doc, {kFolderColumn, row++}, name,
                   entryFunction(QStringLiteral("readydir"), joinedPath(listing.dir, name)));
    }
    if (listing.dirsLeftOut > 0)
        writeEntry(doc, {kFolderColumn, row}, leftOutText(listing.dirsLeftOut, false), {});
    // In the root parentFolder() gives "/" again, so "Up" lists the root once more.
    const CellRef up{kUpColumn, kUpRow};
    writeEntry(doc, up, QStringLiteral("Up"),
               entryFunction(QStringLiteral("readydir"), parentFolder(listing.dir)));
    styleAsLink(doc, up);
    row = kFirstRow;
    for (const QString& name : listing.files) {
        // A name the reader would cut, or that reads as an address ("ab:c"), goes
        // as the whole path.
        const bool asPath =
            name.contains(u':') || name.contains(u',') || name.contains(u'(') || name.contains(u')');
        // In "/d" the name "x.txt" gives "openurl(x.txt)" and "ab:c" gives "openurl(/d/ab:c)". For
        // "a,b" the whole path is needed because entryFunction() turns it into a file address.
        writeEntry(doc, {kFileColumn, row++}, name,
                   entryFunction(QStringLiteral("openurl"), asPath ? joinedPath(listing.dir, name) : name));
    }
    if (listing.filesLeftOut > 0)
        writeEntry(doc, {kFileColumn, row}, leftOutText(listing.filesLeftOut, true), {});
    // Rows and texts have changed, so measures taken earlier no longer hold.
    doc.geometryValid = false;
    (void)ReadFunctions(doc, texts);
}

}  // namespace explorer

#pragma once

#include "core/Result.h"
#include "mosa/CellFunctions.h"
#include "mosa/MosaDocument.h"
#include "openpanel/DirectoryListing.h"

#include <QString>
#include <QStringList>

// The explorer lists a folder on a table page made from a template: volumes in
// column 4, subfolders in column 6, "Up" in column 2, files in column 8. The
// page is never a document of its own: nothing of it is saved.
namespace explorer {

inline constexpr int kFirstRow = 4;
inline constexpr int kVolumeColumn = 4;
inline constexpr int kFolderColumn = 6;
inline constexpr int kFileColumn = 8;
inline constexpr int kUpColumn = 2;
inline constexpr int kUpRow = 6;
// Where the template keeps the place for a picture's preview.
inline constexpr CellRef kPreviewCell{2, 14};
// The page lists this many files (and folders) at most; it says how many more there are.
inline constexpr int kMaxListed = 950;
// Volumes take the places of drive letters: 26 at most.
inline constexpr int kMaxVolumes = 26;

struct Listing {
    QString dir;  // absolute, without a trailing "/" (except the root itself)
    QStringList volumes;
    QStringList dirs;
    QStringList files;
    int dirsLeftOut = 0;
    int filesLeftOut = 0;
};

// The folder's entries, cut to what the page shows. A folder that cannot be read
// is refused with the system's reason.
Result<Listing> readListing(const QString& dir, const ListingFilter& filter, const QStringList& volumes);

// The volumes the page offers: mounted file systems that are folders.
QStringList volumeRoots();

// "/a/b" -> "/a", "/a" -> "/", "/" -> "/".
QString parentFolder(const QString& dir);
QString joinedPath(const QString& dir, const QString& name);

// The function text of an entry: "readydir(PATH)", "openurl(NAME)" ... A target
// the function reader would cut (a comma or a bracket in it) is written as a
// file address (so it must then be an absolute path), which the actions decode.
QString entryFunction(const QString& action, const QString& target);
// The path an action's argument names (a file address decoded).
QString actionTarget(const QString& argument);

// Writes the listing into the template's table and reads the functions.
void BuildExplorerListing(MosaDocument& doc, const Listing& listing, const FunctionTexts& texts);

// The text of the note that says how many entries are not listed.
QString leftOutText(int count, bool files);

}  // namespace explorer

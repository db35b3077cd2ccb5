/*
 * Tests the explorer page from reading a folder to acting on it. A folder is read into a filtered,
 * sorted listing, which is then laid into the template page as cells whose functions navigate or
 * open. Further tests create, delete, copy and trash real folders and files, and scale pictures
 * for thumbnails and previews. Tests that touch the disk work in a temporary folder of their own,
 * and failures are expected as results with a message.
 */
#include "explorer/ExplorerListing.h"
#include "explorer/FolderOperations.h"
#include "explorer/Thumbnails.h"
#include "mosa/MosaFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace explorer;

namespace {

const QString kTemplate = QStringLiteral(QUILLBOX_FIXTURES "/../../data/_explorer.mosa");

// A failed load is recorded and an empty document returned, so the value of a failed result is
// never taken.
MosaDocument templatePage() {
    Result<mosafile::Loaded> loaded = LoadMosaFile(kTemplate);
    EXPECT_TRUE(loaded) << loaded.message().toStdString();
    return loaded ? std::move(loaded.value().document) : MosaDocument();
}

// QTemporaryDir deletes the folder with its contents when the test ends, so no test sees another's
// files.
struct Folder {
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.path() + u'/' + relative; }
    // Paths such as "full/keep.txt" are passed without creating the folder first; the tests count
    // on writeBytes to make it.
    void file(const QString& relative) const { writeBytes(path(relative), "x"); }
    void dir(const QString& relative) const { QDir().mkpath(path(relative)); }
};

// The default filter lets hidden and read-only files through, so a test sees everything it made
// unless it asks otherwise.
Listing listed(const QString& dir, const ListingFilter& filter = ListingFilter{true, true},
               const QStringList& volumes = {}) {
    Result<Listing> l = readListing(dir, filter, volumes);
    EXPECT_TRUE(l) << l.message().toStdString();
    return l ? l.value() : Listing();
}

}  // namespace

TEST(ExplorerListing, EntriesGoToTheirColumnsWithTheFunctionsThatNavigateOrOpen) {
    Folder f;
    f.dir("Beta");
    f.dir("alpha");
    f.file("b.txt");
    f.file("A.txt");
    MosaDocument page = templatePage();
    const QString headerBefore = page.cellText({kFileColumn, 3});
    BuildExplorerListing(page, listed(f.root.path(), {true, true}, {"/", "/mnt/data"}), FunctionTexts());

    EXPECT_EQ(page.computedText({kVolumeColumn, 4}), "/");
    EXPECT_EQ(page.computedText({kVolumeColumn, 5}), "/mnt/data");
    EXPECT_EQ(page.actionName({kVolumeColumn, 5}), "readydisc");
    EXPECT_EQ(page.cellAction({kVolumeColumn, 5}).actionArg1, "/mnt/data");
    EXPECT_EQ(page.styleSlot({kVolumeColumn, 4}, 1), "AF");
    EXPECT_EQ(page.styleSlot({kVolumeColumn, 4}, 3), "AD");
    // Sorted without case, as the file panel lists them.
    EXPECT_EQ(page.computedText({kFolderColumn, 4}), "alpha");
    // Plain code order would put "Beta" first, since B is 0x42 and a is 0x61.
    EXPECT_EQ(page.computedText({kFolderColumn, 5}), "Beta");
    EXPECT_EQ(page.cellAction({kFolderColumn, 5}).actionArg1, f.path("Beta"));
    EXPECT_EQ(page.computedText({kFileColumn, 4}), "A.txt");
    // A file's function carries the bare name, whereas a folder's action carries the full path.
    EXPECT_EQ(page.functionText({kFileColumn, 5}), "openurl(b.txt)");
    EXPECT_EQ(page.actionName({kFileColumn, 5}), "openurl");
    EXPECT_EQ(page.computedText({kUpColumn, kUpRow}), "Up");
    EXPECT_EQ(page.cellAction({kUpColumn, kUpRow}).actionArg1, parentFolder(f.root.path()));
    // The template's look stays: its headers and the preview place.
    EXPECT_EQ(page.cellText({kFileColumn, 3}), headerBefore);
    EXPECT_FALSE(headerBefore.isEmpty());
    EXPECT_TRUE(page.isDataCell(kPreviewCell));
}

TEST(ExplorerListing, ASecondListingLeavesNothingOfTheFirst) {
    Folder f;
    for (QString n : {"a", "b", "c"}) f.file(n + ".txt");
    f.dir("sub");
    f.file("sub/only.txt");
    MosaDocument page = templatePage();
    BuildExplorerListing(page, listed(f.root.path()), FunctionTexts());
    BuildExplorerListing(page, listed(f.path("sub")), FunctionTexts());
    EXPECT_EQ(page.computedText({kFileColumn, 4}), "only.txt");
    // The first listing put b.txt in this row. The second has a single file, so the row has to be
    // cleared, both its text and its action.
    EXPECT_TRUE(page.computedText({kFileColumn, 5}).isEmpty());
    EXPECT_TRUE(page.actionName({kFileColumn, 5}).isEmpty());
    EXPECT_TRUE(page.computedText({kFolderColumn, 4}).isEmpty());
}

TEST(ExplorerListing, ParentFolders) {
    const struct {
        const char* dir;
        const char* parent;
    } cases[] = {{"/home/ann/Docs", "/home/ann"}, {"/home", "/"}, {"/", "/"}};
    // The root is its own parent, so going up from it stays there.
    for (const auto& c : cases) EXPECT_EQ(parentFolder(c.dir), c.parent) << c.dir;
    // The root already ends in a slash, and joining must not add a second one.
    EXPECT_EQ(joinedPath("/", "etc"), "/etc");
    EXPECT_EQ(joinedPath("/home", "ann"), "/home/ann");
}

// A comma or a bracket would cut the function's argument: such names go as file
// addresses and come back exact.
TEST(ExplorerListing, NamesWithCommasAndBracketsReachTheirActionsWhole) {
    Folder f;
    f.dir("A, (b)");
    f.file("odd,(name).txt");
    f.file("ab:c.txt");
    MosaDocument page = templatePage();
    BuildExplorerListing(page, listed(f.root.path()), FunctionTexts());
    EXPECT_EQ(actionTarget(page.cellAction({kFolderColumn, 4}).actionArg1), f.path("A, (b)"));
    EXPECT_EQ(page.computedText({kFolderColumn, 4}), "A, (b)");
    // A colon needs the same care as a comma, because "ab:" at the start could be read as the
    // scheme of an address.
    EXPECT_EQ(actionTarget(page.cellAction({kFileColumn, 4}).actionArg1), f.path("ab:c.txt"));
    EXPECT_EQ(actionTarget(page.cellAction({kFileColumn, 5}).actionArg1), f.path("odd,(name).txt"));
}

TEST(ExplorerListing, AtMost950FilesAndTheRestAreCounted) {
    for (const int count : {950, 1200}) {
        Folder f;
        // Padding to five digits makes name order equal number order, so file i is expected in row
        // 4 + i.
        for (int i = 0; i < count; ++i) f.file(QStringLiteral("f%1.txt").arg(i, 5, 10, QChar(u'0')));
        const Listing l = listed(f.root.path());
        EXPECT_EQ(l.files.size(), 950) << count;
        EXPECT_EQ(l.filesLeftOut, count - 950);
        MosaDocument page = templatePage();
        BuildExplorerListing(page, l, FunctionTexts());
        EXPECT_EQ(page.computedText({kFileColumn, 4 + 949}), "f00949.txt");
        // The row just below the last listed file, 954. With 1200 files it tells that 1200 - 950 =
        // 250 were left out; with exactly 950 it stays empty.
        const QString after = page.computedText({kFileColumn, 4 + 950});
        if (count == 950)
            EXPECT_TRUE(after.isEmpty());
        else
            EXPECT_EQ(after, leftOutText(250, true));
    }
}

TEST(ExplorerListing, FiltersForHiddenAndReadOnlyFiles) {
    Folder f;
    f.file(".hidden");
    f.file("plain.txt");
    f.file("locked.txt");
    // Without any write permission the file counts as read-only, which the second filter flag
    // controls.
    QFile::setPermissions(f.path("locked.txt"), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(listed(f.root.path(), {true, true}).files, QStringList({".hidden", "locked.txt", "plain.txt"}));
    EXPECT_EQ(listed(f.root.path(), {false, true}).files, QStringList({"locked.txt", "plain.txt"}));
    EXPECT_EQ(listed(f.root.path(), {false, false}).files, QStringList({"plain.txt"}));
}

TEST(ExplorerListing, AFolderThatIsNotThereOrIsAFileIsRefused) {
    Folder f;
    f.file("a.txt");
    const Result<Listing> missing = readListing(f.path("gone"), {}, {});
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.message().contains("does not exist"));
    const Result<Listing> file = readListing(f.path("a.txt"), {}, {});
    ASSERT_FALSE(file);
    EXPECT_TRUE(file.message().contains("not a folder"));
}

TEST(FolderOperations, NewFoldersTakeTheNextFreeName) {
    Folder f;
    const Result<QString> first = folderops::createFolder(f.root.path());
    const Result<QString> second = folderops::createFolder(f.root.path());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(QFileInfo(first.value()).fileName(), "New directory");
    // The number starts at 2, because the folder without a number counts as the first.
    EXPECT_EQ(QFileInfo(second.value()).fileName(), "New directory (2)");
    EXPECT_TRUE(QFileInfo(second.value()).isDir());
}

TEST(FolderOperations, OnlyAnEmptyFolderIsDeleted) {
    Folder f;
    f.file("full/keep.txt");
    f.dir("empty");
    const Status full = folderops::deleteEmptyFolder(f.path("full"));
    ASSERT_FALSE(full);
    EXPECT_TRUE(full.message().contains("not empty"));
    EXPECT_EQ(readBytes(f.path("full/keep.txt")), "x");
    EXPECT_TRUE(folderops::deleteEmptyFolder(f.path("empty")));
    EXPECT_FALSE(QFileInfo::exists(f.path("empty")));
    // A folder that is already gone is a failure too, not a silent success.
    EXPECT_FALSE(folderops::deleteEmptyFolder(f.path("gone")));
}

// The destination already has a "Pics", so the copy becomes "Pics (2)" as a whole. The two folders
// are not merged, which is why a.txt must not turn up beside mine.txt.
TEST(FolderOperations, APastedFolderIsCopiedWholeUnderAFreeNameAndWritesOverNothing) {
    Folder f;
    f.file("src/Pics/a.txt");
    writeBytes(f.path("src/Pics/deep/b.bin"), QByteArray(3 * 1024 * 1024, 'b'));
    // The link's target is relative to the link's own folder. Copied as a link, it points to the
    // b.bin inside the copy and not back into the source.
    QFile::link("deep/b.bin", f.path("src/Pics/link"));
    f.file("dest/Pics/mine.txt");
    JobControl job;
    const Result<QString> made = folderops::copyFolderInto(f.path("src/Pics"), f.path("dest"), job);
    ASSERT_TRUE(made) << made.message().toStdString();
    EXPECT_EQ(made.value(), f.path("dest/Pics (2)"));
    EXPECT_EQ(readBytes(f.path("dest/Pics (2)/deep/b.bin")).size(), 3 * 1024 * 1024);
    EXPECT_EQ(QFileInfo(f.path("dest/Pics (2)/link")).symLinkTarget(), f.path("dest/Pics (2)/deep/b.bin"));
    EXPECT_EQ(readBytes(f.path("dest/Pics/mine.txt")), "x");
    EXPECT_FALSE(QFileInfo::exists(f.path("dest/Pics/a.txt")));
    EXPECT_EQ(job.percent(), 100);
}

TEST(FolderOperations, AFolderIsNotCopiedIntoItselfAndAStoppedCopyLeavesNothing) {
    Folder f;
    f.file("src/a.txt");
    JobControl job;
    // Here the source is also the destination, so the copy would land inside the folder being
    // read. The inner folder below is the same case one level deeper.
    EXPECT_FALSE(folderops::copyFolderInto(f.path("src"), f.path("src"), job));
    f.dir("src/inner");
    EXPECT_FALSE(folderops::copyFolderInto(f.path("src"), f.path("src/inner"), job));
    f.dir("dest");
    // The stop is requested before the copy starts, and the refused copy must not leave even an
    // empty folder behind.
    job.requestStop();
    EXPECT_FALSE(folderops::copyFolderInto(f.path("src"), f.path("dest"), job));
    EXPECT_TRUE(QDir(f.path("dest")).isEmpty());
}

TEST(FolderOperations, ADeletedFileGoesToTheTrashFromWhereItCanComeBack) {
    Folder f;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The trash lives under this variable's folder, so the test fills a trash of its own and not
    // the user's.
    qputenv("XDG_DATA_HOME", f.path("share").toUtf8());
    writeBytes(f.path("docs/a.txt"), "keep me");
    const Status s = folderops::moveToTrash(f.path("docs/a.txt"));
    // The variable is restored before the first ASSERT, which would leave the test early and let
    // the changed value leak into later ones. A null value means it was not set at all, which
    // differs from set but empty.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
    ASSERT_TRUE(s) << s.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.path("docs/a.txt")));
    EXPECT_EQ(readBytes(f.path("share/Trash/files/a.txt")), "keep me");
    EXPECT_TRUE(QFileInfo::exists(f.path("share/Trash/info/a.txt.trashinfo")));
}

TEST(ExplorerThumbnails, SizesKeepTheProportionRoundedHalfToEven) {
    using namespace thumbnails;
    const struct {
        // A thumbnail is 200 wide whatever its height, while a preview has its longer side at 300.
        // For 400 x 303 that gives 303 * 200 / 400 = 151.5, rounded to the even 152, and 303 * 300
        // / 400 = 227.25, rounded to 227. A picture without width has no proportion and gives the
        // invalid default QSize.
        QSize picture, thumbnail, preview;
    } cases[] = {
        {{400, 300}, {200, 150}, {300, 225}},
        {{400, 301}, {200, 150}, {300, 226}},  // 150.5 -> 150, 225.75 -> 226
        {{400, 303}, {200, 152}, {300, 227}},  // 151.5 -> 152
        {{300, 600}, {200, 400}, {150, 300}},  // higher than wide: the height is 300
        {{0, 10}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thumbnailSize(c.picture), c.thumbnail) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(previewSize(c.picture), c.preview) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ExplorerThumbnails, APictureIsReadSmallAndADamagedOneIsAMessage) {
    Folder f;
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    ASSERT_TRUE(big.save(f.path("big.jpg")));
    // The size rule is passed in as a function: 1600 x 1200 becomes 200 wide and 1200 * 200 / 1600
    // = 150 high.
    const Result<QImage> small = thumbnails::readSmall(f.path("big.jpg"), &thumbnails::thumbnailSize, 200);
    ASSERT_TRUE(small) << small.message().toStdString();
    EXPECT_EQ(small.value().size(), QSize(200, 150));
    writeBytes(f.path("broken.jpg"), "not a picture at all");
    const Result<QImage> broken =
        thumbnails::readSmall(f.path("broken.jpg"), &thumbnails::thumbnailSize, 200);
    ASSERT_FALSE(broken);
    // The message must name the file, so the user can tell which picture of a folder could not be
    // read.
    EXPECT_TRUE(broken.message().contains("broken.jpg"));
}

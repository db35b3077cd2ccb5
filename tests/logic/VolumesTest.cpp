/*
 * Checks how mounted file systems become the list of volumes, and how program directories are
 * built from names and the environment. The volume tests run the live mount table once, then feed
 * fixed tables to volumesFromMounts so that the order can be compared exactly. The directory tests
 * set process-wide environment variables and unset them again, so the calls between have to keep
 * their order.
 */
#include "core/ProgramDirs.h"
#include "core/Volumes.h"

#include <gtest/gtest.h>

TEST(Volumes, TypeWords) {
    struct Case { const char* fs; const char* root; const char* word; };
    // The word depends on the mount point as well as the file system: vfat stands here twice, with
    // another word under /media than at /boot/efi.
    const Case cases[] = {
        {"ext4", "/", "Local drive"},      {"tmpfs", "/run", "RAM drive"},
        {"nfs4", "/mnt/share", "Network drive"}, {"cifs", "/mnt/win", "Network drive"},
        {"iso9660", "/media/cd", "LaserDisk drive"}, {"vfat", "/media/u/STICK", "Fllopy drive"},
        {"vfat", "/boot/efi", "Local drive"},
    };
    for (const Case& c : cases) EXPECT_EQ(volumeTypeWord(c.fs, c.root), c.word) << c.fs << " " << c.root;
}

TEST(Volumes, RootComesFirstAndPseudoFileSystemsAreLeftOut) {
    const QList<Volume> volumes = mountedVolumes();
    // Stops the test here, because first() on an empty QList is not allowed.
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().rootPath, "/");
    for (const Volume& v : volumes) {
        EXPECT_FALSE(v.rootPath.startsWith("/proc")) << v.rootPath.toStdString();
        EXPECT_FALSE(v.rootPath.startsWith("/sys")) << v.rootPath.toStdString();
    }
}

TEST(Volumes, FixedMountTablesGiveRootFirstThenAStableOrder) {
    struct Case {
        const char* name;
        QList<MountEntry> mounts;
        QStringList roots;
    };
    // After "/" the roots come in path order, whatever the order of the table. In the first case
    // /proc and /sys drop out and "/" is added, giving "/", "/boot/efi", "/home".
    const Case cases[] = {
        // A chroot or container: "/" is no mount point of its own.
        {"no root mount",
         {{"/proc", "proc", ""}, {"/home", "ext4", "home"}, {"/sys", "sysfs", ""}, {"/boot/efi", "vfat", ""}},
         {"/", "/boot/efi", "/home"}},
        {"root listed last",
         {{"/run", "tmpfs", ""}, {"/media/u/STICK", "vfat", "STICK"}, {"/", "ext4", "system"}},
         {"/", "/media/u/STICK", "/run"}},
        // A mount point mounted twice shows once, so drive numbers do not shift.
        {"repeated mount point", {{"/mnt/a", "ext4", ""}, {"/", "btrfs", ""}, {"/mnt/a", "ext4", ""}}, {"/", "/mnt/a"}},
        {"empty table", {}, {"/"}},
    };
    for (const Case& c : cases) {
        QStringList roots;
        for (const Volume& v : volumesFromMounts(c.mounts)) roots.append(v.rootPath);
        EXPECT_EQ(roots, c.roots) << c.name;
    }
    // Root is second in the table, so its label and type word have to move to the front along with
    // its path.
    const QList<Volume> withLabel = volumesFromMounts({{"/home", "ext4", ""}, {"/", "ext4", "system"}});
    EXPECT_EQ(withLabel.first().label, "system");
    EXPECT_EQ(withLabel.first().typeWord, "Local drive");
}

TEST(ProgramDirs, RelativeNamesFromDataFilesAcceptBothSlashes) {
    // The slash that ends the base is not doubled; an absolute name, as in the last check,
    // replaces the base.
    EXPECT_EQ(programdirs::joinPath("/p/", "help\\Index.mosa"), "/p/help/Index.mosa");
    EXPECT_EQ(programdirs::joinPath("/p", "Stencils/html"), "/p/Stencils/html");
    EXPECT_EQ(programdirs::joinPath("/p", "/abs/x"), "/abs/x");
}

TEST(ProgramDirs, EnvironmentChoosesTheDirectories) {
    qputenv("QUILLBOX_HOME", "/tmp/qb-home");
    qputenv("QUILLBOX_SYSTEM_DIR", "/tmp/qb-sys");
    qputenv("XDG_STATE_HOME", "/tmp/qb-state");
    EXPECT_EQ(programdirs::programDir(), "/tmp/qb-home/");
    EXPECT_EQ(programdirs::systemDir(), "/tmp/qb-sys");
    EXPECT_EQ(programdirs::defaultVersionStoreDir(), "/tmp/qb-state/quillbox/BackToPast");
    // Cleared before the next part, so that the directory expected there can come from
    // XDG_DATA_HOME alone.
    qunsetenv("QUILLBOX_HOME");
    qunsetenv("QUILLBOX_SYSTEM_DIR");
    qunsetenv("XDG_STATE_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/qb-data");
    EXPECT_EQ(programdirs::programDir(), "/tmp/qb-data/quillbox/");
    qunsetenv("XDG_DATA_HOME");
}

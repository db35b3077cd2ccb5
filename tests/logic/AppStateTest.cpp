/*
 * Checks the name parts that setCurrentFile derives from a path, and the document title and tray
 * hint built from them.
 */
#include "app/AppState.h"

#include <gtest/gtest.h>

TEST(AppState, FileFieldsFollowThePath) {
    struct Case { const char* path; const char* ext; const char* name; const char* base; const char* dir; };
    const Case cases[] = {
        {"/docs/notes.old.TXT", ".txt", "notes.old.TXT", "notes", "/docs/"},
        {"/docs/README", "", "README", "README", "/docs/"},
        {"/home/u/.bashrc", ".bashrc", ".bashrc", "", "/home/u/"},
        {"/a.b/report.final.Mosa", ".mosa", "report.final.Mosa", "report", "/a.b/"},
    };
    // The extension runs from the last dot and is lower-cased, while the base name ends at the
    // first: notes.old.TXT gives .txt and notes. In .bashrc the one dot leaves the base name
    // empty.
    for (const Case& c : cases) {
        AppState s;
        setCurrentFile(s, QString::fromUtf8(c.path));
        EXPECT_EQ(s.currentExt, c.ext) << c.path;
        EXPECT_EQ(s.currentFileName, c.name) << c.path;
        EXPECT_EQ(s.currentBaseName, c.base) << c.path;
        EXPECT_EQ(s.currentDir, c.dir) << c.path;
    }
}

TEST(AppState, HandedOffExtensionKeepsItsCase) {
    AppState s;
    // Without this false the extension would come out as .txt.
    setCurrentFile(s, QStringLiteral("/d/A.TXT"), false);
    EXPECT_EQ(s.currentExt, ".TXT");
}

TEST(AppState, TitleAndTrayHintWithTheSavedStarAndTrailingBlank) {
    AppState s;
    setCurrentFile(s, QStringLiteral("/docs/notes.old.TXT"));
    EXPECT_EQ(documentTitle(s, true), "*notes.old.TXT ( /docs/notes.old.TXT ) ");
    EXPECT_EQ(documentTitle(s, false), "notes.old.TXT ( /docs/notes.old.TXT ) ");
    EXPECT_EQ(trayHint(s, true), "Quillbox - *notes.old.TXT ( /docs/notes.old.TXT ) ");
}

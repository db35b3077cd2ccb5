// "quillbox:reset": the window and directory options back to their first values,
// and empty favorites, history and recent lists.
#include "app/Shell.h"

#include "core/OwnFileText.h"

namespace {

// The loop sets the length, so a count of 0 gives an empty list.
QStringList repeated(const QString& line, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << line;
    return out;
}

}  // namespace

// Writes go one after another and the first failure returns at once. Nothing is rolled back: if
// the third window key fails, the first two keep their reset values and the four list files are
// not reached.
Status Shell::resetSettings() {
    ProfileFile options(appState.programDir + QStringLiteral("options.ini"));
    const QString window = QStringLiteral("Window");
    const QString other = QStringLiteral("Other");
    const std::pair<QString, QString> windowValues[] = {
        {QStringLiteral("Height"), QStringLiteral("500")},
        {QStringLiteral("Width"), QStringLiteral("600")},
        {QStringLiteral("Max"), QStringLiteral("off")},
        {QStringLiteral("TransparencyOS"), QStringLiteral("win2kxp")},
        {QStringLiteral("TransparencyWin2kxp"), QStringLiteral("140")},
        {QStringLiteral("TransparencyWin9xme"), QStringLiteral("55")},
        {QStringLiteral("TransparencyOnOff"), QStringLiteral("on")},
        {QStringLiteral("Display modes on the title bar"), QStringLiteral("on")},
    };
    for (const auto& [key, value] : windowValues) {
        if (Status s = options.writeString(window, key, value); !s) return s;
    }
    // An environment without a default store keeps the directory now in use, so the key is not
    // emptied by the reset.
    const QString versionStore = env_.defaultVersionStoreDir.isEmpty()
                                     ? appState.versionStoreDir
                                     : env_.defaultVersionStoreDir;
    if (Status s = options.writeString(other, QStringLiteral("BackToPastDir"), versionStore); !s) return s;
    const QString home = env_.homeDir.isEmpty() ? QStringLiteral("/") : env_.homeDir;
    if (Status s = options.writeString(other, QStringLiteral("LastDir"), home); !s) return s;

    // The four files are rewritten whole; one that is missing is simply created.
    const QString root = QStringLiteral("/");
    // Two head lines and 996 empty entries make a file of 998 lines.
    QStringList history = {QStringLiteral("History"), QStringLiteral("String:=")};
    history += repeated(QStringLiteral("File:="), 996);
    // Eight lines result: five roots, an empty sixth line, then two more roots. The position of
    // the empty line is part of the data.
    QStringList lastDirs = repeated(root, 5);
    lastDirs << QString() << root << root;
    const std::pair<QString, QStringList> ownLists[] = {
        {QStringLiteral("favorites.vorn"), {QStringLiteral("Favorites"), QStringLiteral("Bookmark:=")}},
        {QStringLiteral("lastfiles_full.vorn"), history},
        {QStringLiteral("lastdir.txt"), lastDirs},
        {QStringLiteral("lastfiles.txt"), repeated(root, 5)},
    };
    // The name is appended directly to programDir, which must therefore end in a slash.
    for (const auto& [name, lines] : ownLists) {
        if (Status s = writeOwnLines(appState.programDir + name, lines); !s) return s;
    }
    return Status::success();
}

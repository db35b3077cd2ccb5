// The window's creation steps, in the order every later part relies on.
#include "app/Shell.h"
#include "files/VersionStore.h"

#include "app/Convert.h"
#include "app/HandOffFile.h"
#include "core/MessageText.h"
#include "core/ProgramDirs.h"
#include "files/StreamedText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

StartArgs parseStartArgs(const QStringList& arguments) {
    StartArgs args;
    for (int i = 0; i < std::min<qsizetype>(2, arguments.size()); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("/onlyread")) args.readOnlyView = true;
        else if (a == QLatin1String("/ess")) args.plainLayout = true;
        else if (i == 0) args.filePath = a;
    }
    return args;
}

StartEnvironment currentStartEnvironment() {
    StartEnvironment env;
    env.programDir = programdirs::programDir();
    env.systemDir = programdirs::systemDir();
    env.dataDir = programdirs::defaultDataDir();
    env.executable = QCoreApplication::applicationFilePath();
    env.defaultVersionStoreDir = programdirs::defaultVersionStoreDir();
    env.homeDir = QDir::homePath();
    return env;
}

void Shell::start(const StartArgs& args, const StartEnvironment& env) {
    env_ = env;
    files.setExecutable(env.executable);
    appState = AppState();
    viewState.highlighter = QStringLiteral("Links");  // every start begins with the links highlighter
    appState.plainLayout = words::kOff;
    appState.readOnlyView = args.readOnlyView ? words::kOn : words::kOff;
    const QString home = env.homeDir.isEmpty() ? QDir::homePath() : env.homeDir;
    QString skinNote;

    if (args.plainLayout) {
        // No hand-off file, no skin, no settings: a fixed layout and defaults.
        appState.plainLayout = words::kOn;
        viewState.plainLayoutApplied = true;
        appSettings.detach();
        appState.programDir = env.programDir;
        appState.windowsDir = env.systemDir;
    } else {
        appState.windowsDir = env.systemDir;
        QDir().mkpath(appState.windowsDir);
        appState.programDir = env.programDir;
        if (Status s = programdirs::seedProgramDir(env.dataDir, appState.programDir); !s) emit message(s.message());

        Result<handoff::EnsureResult> handOff = handoff::ensure(appState.windowsDir, appState.programDir, env.executable);
        if (!handOff) emit message(handOff.message());
        else if (handOff->registerWithLauncher) handoff::registerWithLauncher(appState.windowsDir);

        // Version store: the configured directory when it exists, else the default.
        ProfileFile options(appState.programDir + QStringLiteral("options.ini"));
        const QString other = QStringLiteral("Other");
        const QString configured = options.readString(other, QStringLiteral("BackToPastDir"));
        if (!configured.isEmpty() && QFileInfo(configured).isDir()) {
            appState.versionStoreDir = configured;
        } else {
            appState.versionStoreDir = env.defaultVersionStoreDir;
            (void)options.writeString(other, QStringLiteral("BackToPastDir"), appState.versionStoreDir);
        }
        // A directory that holds anything but copies stays unmarked: copies go
        // there, but nothing is ever removed from it.
        if (Result<bool> store = versionstore::prepareStore(appState.versionStoreDir); !store)
            emit message(store.message());
        appState.iniEditorOn = options.readInteger(QStringLiteral("INIeditor"), QStringLiteral("INIeditor"), 1);

        const SkinChoice skin = chooseSkin(appState.programDir);
        appState.skinName = skin.name;
        appState.skinDir = skin.dir;
        skinNote = skin.note;
        appSettings.open(appState);
        // Said once here; the writes that follow are refused without a word each.
        if (const QString unreadable = appSettings.unreadableFiles(); !unreadable.isEmpty()) emit message(unreadable);
        table.functionTexts = readFunctionTexts(appSettings.options);

        appState.docKind = words::kText;
        appState.statusWord = words::kWaiting;
        text.clear();

        // A file another copy handed over is shown as plain text, without the star.
        Result<QString> handed = handoff::consumeFileSlot(appState.windowsDir);
        if (handed && !handed->isEmpty()) {
            if (Status s = text.loadTextFile(handed.value()); !s) {
                emit message(s.message());
            } else {
                setCurrentFile(appState, handed.value(), false);
                setStatusForEditing();
                showDocumentTitle(false);
                readFileAttributes();
            }
        }

        files.showHtmlItems();

        // A large file is opened once the window is up, where its progress shows.
        if (!args.filePath.isEmpty()) {
            if (QFileInfo(args.filePath).size() >= kStreamedTextFrom && !args.plainLayout)
                deferredStartFile_ = args.filePath;
            else
                files.openCommandLineFile(args.filePath);
        }
    }

    editorOptions.load();

    const QString lastDir = appSettings.options.readString(QStringLiteral("Other"), QStringLiteral("LastDir"), home);
    viewState.fileBrowserDir = QFileInfo(lastDir).isDir() ? lastDir : home;

    if (appState.readOnlyView == words::kOn) viewState.commandBar = false;

    // The history and the recent lists learn about a file opened at start.
    // (One opened later is recorded then.)
    if (!args.plainLayout) navigation.recordStart(viewState.fileBrowserDir);
    commandMenus.readToolbar();
    viewState.tagsmithItem = false;
    viewState.zebViewerItem = false;
    if (!skinNote.isEmpty()) statusBar.status = skinNote;
    if (!args.startMessage.isEmpty()) emit message(args.startMessage);
    emit changed();
}

void Shell::openDeferredStartFile() {
    const QString path = std::exchange(deferredStartFile_, QString());
    if (path.isEmpty()) return;
    files.openCommandLineFile(path);
    navigation.recordStart(viewState.fileBrowserDir);
    emit changed();
}

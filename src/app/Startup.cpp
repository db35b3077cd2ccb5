// The window's creation steps, in the order every later part relies on.
#include "app/Shell.h"
#include "files/VersionStore.h"

#include "app/Convert.h"
#include "app/HandOffFile.h"
#include "files/History.h"
#include "core/MessageText.h"
#include "core/ProgramDirs.h"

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

void Shell::start(const StartArgs& args, const StartEnvironment& env) {
    env_ = env;
    state = AppState();
    state.plainLayout = words::kOff;
    state.readOnlyView = args.readOnlyView ? words::kOn : words::kOff;
    const QString home = env.homeDir.isEmpty() ? QDir::homePath() : env.homeDir;
    QString skinNote;

    if (args.plainLayout) {
        // No hand-off file, no skin, no settings: a fixed layout and defaults.
        state.plainLayout = words::kOn;
        view.plainLayoutApplied = true;
        settings.detach();
        state.programDir = env.programDir;
        state.windowsDir = env.systemDir;
    } else {
        state.windowsDir = env.systemDir;
        QDir().mkpath(state.windowsDir);
        state.programDir = env.programDir;
        if (Status s = programdirs::seedProgramDir(env.dataDir, state.programDir); !s) emit message(s.message());

        Result<handoff::EnsureResult> handOff = handoff::ensure(state.windowsDir, state.programDir, env.executable);
        if (!handOff) emit message(handOff.message());
        else if (handOff->registerWithLauncher) handoff::registerWithLauncher(state.windowsDir);

        // Version store: the configured directory when it exists, else the default.
        ProfileFile options(state.programDir + QStringLiteral("options.ini"));
        const QString other = QStringLiteral("Other");
        const QString configured = options.readString(other, QStringLiteral("BackToPastDir"));
        if (!configured.isEmpty() && QFileInfo(configured).isDir()) {
            state.versionStoreDir = configured;
        } else {
            state.versionStoreDir = env.defaultVersionStoreDir;
            (void)options.writeString(other, QStringLiteral("BackToPastDir"), state.versionStoreDir);
        }
        // A directory that holds anything but copies stays unmarked: copies go
        // there, but nothing is ever removed from it.
        if (Result<bool> store = versionstore::prepareStore(state.versionStoreDir); !store)
            emit message(store.message());
        state.iniEditorOn = options.readInteger(QStringLiteral("INIeditor"), QStringLiteral("INIeditor"), 1);

        const SkinChoice skin = chooseSkin(state.programDir);
        state.skinName = skin.name;
        state.skinDir = skin.dir;
        skinNote = skin.note;
        settings.open(state);
        // Said once here; the writes that follow are refused without a word each.
        if (const QString unreadable = settings.unreadableFiles(); !unreadable.isEmpty()) emit message(unreadable);
        functionTexts = readFunctionTexts(settings.options);

        state.docKind = words::kText;
        state.statusWord = words::kWaiting;
        if (textEditor_) textEditor_->setDocumentText(QString(), LineEnd::Lf);

        // A file another copy handed over is shown as plain text, without the star.
        Result<QString> handed = handoff::consumeFileSlot(state.windowsDir);
        if (handed && !handed->isEmpty()) {
            if (Status s = loadTextFile(handed.value()); !s) {
                emit message(s.message());
            } else {
                setCurrentFile(state, handed.value(), false);
                setStatusForEditing();
                showDocumentTitle(false);
                readFileAttributes();
            }
        }

        showHtmlItems();

        if (!args.filePath.isEmpty()) openCommandLineFile(args.filePath);
    }

    const QString lastDir = settings.options.readString(QStringLiteral("Other"), QStringLiteral("LastDir"), home);
    fileBrowserDir = QFileInfo(lastDir).isDir() ? lastDir : home;

    if (state.readOnlyView == words::kOn) view.commandBar = false;

    // The history and the recent lists learn about a file opened at start.
    if (!args.plainLayout) {
        if (!state.currentFile.isEmpty() && state.statusWord == words::kEditFile) {
            (void)history::RecordHistory(state.programDir, state.currentFile, QDateTime::currentDateTime());
            (void)history::RecordRecentFile(state.programDir, state.currentFile);
        }
        (void)history::RecordRecentDir(state.programDir, fileBrowserDir, true);
        recentDirs = history::LoadRecentDirs(state.programDir);
    }
    view.tagsmithItem = false;
    view.zebViewerItem = false;
    if (!skinNote.isEmpty()) status.status = skinNote;
    if (!args.startMessage.isEmpty()) emit message(args.startMessage);
    emit changed();
}

void Shell::openCommandLineFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The file is read first, so that one that cannot be opened leaves the window
    // waiting; kinds whose views do not exist yet open as text.
    if (!QFileInfo::exists(absolute)) {
        emit message(QStringLiteral("Cannot open \"%1\": the file does not exist").arg(escapedForMessage(absolute)));
        return;
    }
    if (Status s = loadByType(absolute, true); !s) {
        emit message(s.message());
        return;
    }
    state.statusWord = words::kEditFile;
    statusTimer_.start();
    setCurrentFile(state, absolute);
    showDocumentTitle(true);
    readFileAttributes();
    fileBrowserDir = state.currentDir;
    (void)settings.options.writeString(QStringLiteral("Other"), QStringLiteral("LastDir"), state.currentDir);

    if (state.currentExt == u".zeb") view.zebViewerItem = true;
    view.commandBarText = absolute;
    view.overlayPanel = false;
    state.overlay.clear();
    ApplyFileType();
}

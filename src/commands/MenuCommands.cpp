#include "commands/MenuCommands.h"

#include "app/CommandIds.h"
#include "core/MessageText.h"
#include "core/ProgramDirs.h"
#include "files/FileTypes.h"
#include "inieditor/IniTable.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {
namespace {

// Every command word of the menu files. The quotes around "Back to Past" never
// survive reading (a quote ends a value), so the word is matched as it is read.
constexpr MenuWord kWords[] = {
    {"Options", nullptr, ""},
    {"Tweaking", cmd::Options, ""},
    {"Help", cmd::About, ""},
    {"About", cmd::AboutPanel, ""},
    {"openfile", nullptr, ""},
    {"New file", cmd::NewFile, "Ctrl+N"},
    {"Print", cmd::Print, "Ctrl+P"},
    {"Additional functions", cmd::AdditionalFunctions, "Ctrl+Alt+F"},
    {"Find and Replace", cmd::FindReplace, ""},
    {"Information about file", cmd::FileInformation, "Ctrl+I"},
    {"Back to Past", cmd::BackToPast, ""},
    {"Convert XLS to Mosa", cmd::ConvertXlsToMosa, ""},
    {"Minimize to tray", cmd::MinimizeToTray, "F11"},
    {"Minimize to line", cmd::MinimizeInLine, "F12"},
    {"Open new window Quillbox", cmd::OpenNewWindow, "Ctrl+Alt+W"},
    {"Duplicate in new window", cmd::DuplicateInNewWindow, "Ctrl+Alt+N"},
    {"Exit", cmd::Exit, ""},
    {"TextEditor", cmd::ShowTextMode, ""},
    {"MosaEditor", cmd::ShowTableMode, ""},
    {"HexEditor", cmd::ShowHexMode, ""},
    {"Explorer", cmd::ShowExplorerMode, ""},
};

}  // namespace

std::span<const MenuWord> menuWords() {
    return kWords;
}

const MenuWord* findMenuWord(const QString& word) {
    for (const MenuWord& w : kWords) {
        if (word == QLatin1String(w.word)) return &w;
    }
    return nullptr;
}

QString shortcutLabel(const QString& word) {
    const MenuWord* w = findMenuWord(word);
    return w ? QLatin1String(w->shortcut) : QString();
}

}  // namespace vorn

using namespace vorn;

CommandMenus::CommandMenus(AppContext& app, CommandRegistry& commands, TextDocument& text, TablePage& table)
    : app_(app), commands_(commands), text_(text), table_(table) {
    toolbar_ = defaultToolbar();
}

void CommandMenus::registerCommands(CommandRegistry& commands) {
    // The settings file in the program itself, marked so that no copy of it is kept.
    commands.add(cmd::Options, [this] {
        const QString path = programdirs::joinPath(app_.state().programDir, QStringLiteral("options.ini"));
        if (Status s = app_.openDocument(path, OpenRoute::Selected); !s) {
            app_.showMessage(s.message());
            return;
        }
        app_.state().statusWord = QStringLiteral("viewfile - options user");
    });
    commands.add(cmd::ShowIniMode, [this] { app_.report(showIniEditor()); });
    // The help document where one is installed, else the About panel.
    commands.add(cmd::About, [this] {
        const QString help = helpDocument();
        if (QFileInfo(help).isFile()) {
            app_.report(app_.openDocument(help, OpenRoute::Selected));
            return;
        }
        commands_.run(QLatin1String(cmd::AboutPanel));
    });
}

void CommandMenus::sayOnce(const QString& text) {
    if (said_.contains(text)) return;
    said_.insert(text);
    app_.showMessage(text);
}

std::optional<CommandTable> CommandMenus::readMenu(MenuFile file) {
    // No command file is read in the plain layout: the built-in menus stand.
    if (app_.state().plainLayout == words::kOn) return std::nullopt;
    TableRead read = readMenuTable(app_.state().programDir, file);
    if (!read.read) {
        sayOnce(read.error + QStringLiteral("; the built-in menu is shown instead"));
        return std::nullopt;
    }
    for (const QString& note : read.notes) sayOnce(note);
    return std::move(read.table);
}

void CommandMenus::readToolbar(int buttons) {
    toolbar_ = defaultToolbar();
    if (app_.state().plainLayout == words::kOn) return;
    // Without the file the default buttons stand, which are the ones the program
    // ships: nothing is lost, and the start is not held up by a message.
    if (!QFileInfo::exists(QDir(app_.state().programDir).filePath(kToolbarFileName))) return;
    TableRead read = readToolbarTable(app_.state().programDir, buttons);
    if (!read.read) {
        sayOnce(read.error + QStringLiteral("; the built-in toolbar is shown instead"));
        return;
    }
    for (const QString& note : read.notes) sayOnce(note);
    toolbar_ = std::move(read.table);
}

void CommandMenus::menuShown() {
    app_.state().overlay = kOverlay;
}

void CommandMenus::menuClosed() {
    if (menuUp()) app_.state().overlay.clear();
}

bool CommandMenus::menuUp() const {
    return app_.state().overlay == kOverlay;
}

bool CommandMenus::available(const QString& word) const {
    const MenuWord* w = findMenuWord(word);
    if (!w) return false;
    return !w->command || commands_.has(QLatin1String(w->command));
}

void CommandMenus::RunMenuCommand(const CommandTable& table, int entry) {
    if (entry < 0 || entry >= table.count()) return;
    if (table.caption(entry) == u"Separator") return;
    runWord(table.word(entry), table.argument(entry), table.file, table.writtenArgument(entry));
}

void CommandMenus::runWord(const QString& word, const QString& argument, const QString& file,
                           const QString& written) {
    menuClosed();
    const MenuWord* w = findMenuWord(word);
    if (!w) {
        refuseWord(word, file);
        return;
    }
    if (word == u"Options") {
        openOptions();
        return;
    }
    if (word == u"openfile") {
        openInProgramDir(argument, file, written.isEmpty() ? argument : written);
        return;
    }
    if (!commands_.run(QLatin1String(w->command))) sayUnavailable(word);
}

void CommandMenus::refuseWord(const QString& word, const QString& file) {
    // Only the program's own commands run from a command file: nothing else is
    // started, and the word never reaches a shell.
    app_.showMessage(QStringLiteral("%1: \"%2\" is not a command of Quillbox; nothing was run")
                         .arg(file.isEmpty() ? QStringLiteral("menu") : file, word));
}

void CommandMenus::sayUnavailable(const QString& word) {
    app_.showMessage(QStringLiteral("\"%1\" is not available in this version of Quillbox").arg(word));
}

QString CommandMenus::optionsProgram() const {
    return programdirs::joinPath(app_.state().programDir, QStringLiteral("options/options"));
}

QString CommandMenus::helpDocument() const {
    return programdirs::joinPath(app_.state().programDir, QStringLiteral("help/Index.mosa"));
}

// The separate options program when one is installed (a fixed place, started
// without arguments); otherwise the settings file opens in the program itself.
void CommandMenus::openOptions() {
    const QString& programDir = app_.state().programDir;
    app_.view().fileBrowserDir = programDir;
    const QFileInfo program(optionsProgram());
    if (program.isFile() && program.isExecutable()) {
        app_.startProcess(program.absoluteFilePath(), {}, programDir);
        return;
    }
    commands_.run(QLatin1String(cmd::Options));
}

// "openfile": a file of the program directory (a template, the help), opened under
// the pseudo-name "Stencils" so that Save never writes over it. The argument is a
// path inside the program directory and nothing else: absolute paths and steps
// out of it are refused.
void CommandMenus::openInProgramDir(const QString& relative, const QString& file, const QString& written) {
    // The menu files keep only some characters of a value ("/" and "-" go): a path
    // is judged as written as well as as read, and named as written.
    auto leavesProgramDir = [](QString rel) {
        rel = rel.trimmed();
        rel.replace(u'\\', u'/');
        return rel.isEmpty() || rel.startsWith(u'/') || rel.contains(u':') ||
               rel.split(u'/', Qt::SkipEmptyParts).contains(u"..");
    };
    QString rel = relative.trimmed();
    rel.replace(u'\\', u'/');
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    const bool outside = leavesProgramDir(relative) || leavesProgramDir(written);
    const QDir programDir(app_.state().programDir);
    const QString path = programDir.filePath(parts.join(u'/'));
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString root = programDir.canonicalPath();
    if (outside || (!canonical.isEmpty() && !canonical.startsWith(root + u'/'))) {
        app_.showMessage(
            QStringLiteral("%1: \"%2\" is not a file of the program directory; nothing was opened")
                .arg(file, written));
        return;
    }
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) {
        // A missing template opens nothing; the status line says why the entry did nothing.
        app_.setStatusText(QStringLiteral("%1: \"%2\" is not in the program directory").arg(file, written));
        app_.startStatusTimer();
        return;
    }
    AppState& state = app_.state();
    ViewState& view = app_.view();
    const QString dir = state.currentDir;
    const QString browserDir = view.fileBrowserDir;
    if (Status s = app_.openDocument(canonical, OpenRoute::Path); !s) {
        app_.showMessage(s.message());
        return;
    }
    // Neither the history nor the file panel's place leads back to writing over it.
    state.currentDir = dir;
    view.fileBrowserDir = browserDir;
    state.currentFile = words::kStencils;
    app_.showDocumentTitle(false);
}

Status CommandMenus::showIniEditor() {
    AppState& state = app_.state();
    if (!isIniExtension(state.currentExt)) {
        return Status::failure(state.currentFileName.isEmpty()
                                   ? QStringLiteral("INIEditor shows INI and INF files: open one first")
                                   : QStringLiteral("INIEditor shows INI and INF files; \"%1\" is not one")
                                         .arg(escapedForMessage(state.currentFileName)));
    }
    // Already the INI table, seen now as its text or its bytes: the page has it.
    if (state.mosaOpen == u"1") {
        app_.showTableMode();
        return Status::success();
    }
    if (!app_.view().hexNote.isEmpty()) {
        return Status::failure(QStringLiteral("\"%1\" is %2; INIEditor shows it only as text can be read")
                                   .arg(escapedForMessage(state.currentFileName), app_.view().hexNote));
    }
    DecodedText decoded;
    decoded.text = text_.text();
    // Saved from the table, the file keeps the encoding and line ends it was read with.
    decoded.format = text_.textFormat;
    Result<initable::Loaded> table = initable::loadIni(decoded);
    if (!table) return table.status();
    app_.showTableMode();
    table_.showIni(std::move(table.value()));
    state.mosaOpen = QStringLiteral("1");
    app_.status().fileType = QStringLiteral("INI");
    app_.refresh();
    return Status::success();
}

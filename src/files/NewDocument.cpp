#include "files/NewDocument.h"

#include "core/ProgramDirs.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "files/VersionKeeper.h"
#include "inieditor/IniTable.h"
#include "mosa/MosaDocument.h"
#include "mosa/TablePage.h"
#include "textmode/TextDocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kTxt = QStringLiteral("Txt");
const QString kIni = QStringLiteral("Ini");
const QString kMosa = QStringLiteral("Mosa");
const QString kHtml = QStringLiteral("Html");
const QString kNormal = QStringLiteral("Normal");
const QString kSimilarity = QStringLiteral("Similarity of a txt-file");
const QString kFromTemplate = QStringLiteral("Stencils");

}  // namespace

NewDocuments::NewDocuments(AppContext& app, DocumentFiles& files, TextDocument& text, TablePage& table,
                           VersionKeeper& versions)
    : app_(app), files_(files), text_(text), table_(table), versions_(versions) {}

NewFileStep NewDocuments::start() {
    app_.state().overlay = kOverlay;
    return show(Stage::Type).step;
}

void NewDocuments::cancel() {
    stage_ = Stage::Closed;
    step_ = NewFileStep();
    if (app_.state().overlay == kOverlay) app_.state().overlay.clear();
}

QString NewDocuments::templateDir(const QString& kind) const {
    return programdirs::joinPath(app_.state().programDir, QStringLiteral("Stencils/") + kind);
}

QStringList NewDocuments::templateNames(const QString& kind) const {
    return QDir(templateDir(kind)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

NewFileChoice NewDocuments::show(Stage stage) {
    stage_ = stage;
    switch (stage) {
        case Stage::Closed:
            step_ = NewFileStep();
            break;
        case Stage::Type:
            step_ = {QStringLiteral("Select type document"), {kTxt, kIni, kMosa, kHtml}};
            break;
        case Stage::Ini:
            step_ = {QStringLiteral("Select type creating of ini"), {kNormal, kFromTemplate}};
            break;
        case Stage::Mosa:
            step_ = {QStringLiteral("Select type creating of mosa"), {kNormal, kSimilarity, kFromTemplate}};
            break;
        case Stage::Html:
            step_ = {QStringLiteral("Select type creating of html"), {kFromTemplate}};
            break;
        case Stage::IniTemplates:
            step_ = {QStringLiteral("Select stencils of ini"), templateNames(QStringLiteral("ini"))};
            break;
        case Stage::MosaTemplates:
            step_ = {QStringLiteral("Select stencils of mosa"), templateNames(QStringLiteral("mosa"))};
            break;
        case Stage::HtmlTemplates:
            step_ = {QStringLiteral("Select stencils of html"), templateNames(QStringLiteral("html"))};
            break;
    }
    return {NewFileOutcome::NextStep, step_};
}

Result<NewFileChoice> NewDocuments::choose(const QString& entry) {
    if (stage_ == Stage::Closed || !step_.entries.contains(entry)) {
        return Result<NewFileChoice>::failure(QStringLiteral("\"%1\" is not in the list").arg(entry));
    }
    switch (stage_) {
        case Stage::Closed:
            break;
        case Stage::Type:
            if (entry == kTxt) return replaceWith([this] { return makeText(); });
            return show(entry == kIni ? Stage::Ini : entry == kMosa ? Stage::Mosa : Stage::Html);
        case Stage::Ini:
            if (entry == kNormal) return replaceWith([this] { return makeIniTable(); });
            return show(Stage::IniTemplates);
        case Stage::Mosa:
            if (entry == kNormal) return replaceWith([this] { return makeTable(); });
            // Listed among the ways to make a table, but it makes nothing: the list
            // stays up for another choice.
            if (entry == kSimilarity) return NewFileChoice{NewFileOutcome::Unchanged, step_};
            return show(Stage::MosaTemplates);
        case Stage::Html:
            return show(Stage::HtmlTemplates);
        case Stage::IniTemplates:
        case Stage::MosaTemplates:
        case Stage::HtmlTemplates: {
            const QString kind = stage_ == Stage::IniTemplates    ? QStringLiteral("ini")
                                 : stage_ == Stage::MosaTemplates ? QStringLiteral("mosa")
                                                                  : QStringLiteral("html");
            return replaceWith([this, kind, entry] { return makeFromTemplate(kind, entry); });
        }
    }
    return NewFileChoice{NewFileOutcome::Unchanged, step_};
}

Result<NewFileChoice> NewDocuments::replaceWith(std::function<Status()> make) {
    if (app_.askBeforeReplacing([this, make] { app_.report(make()); })) {
        // The save question has the panel now; the chooser is done.
        stage_ = Stage::Closed;
        step_ = NewFileStep();
        return NewFileChoice{NewFileOutcome::AskedToSave, {}};
    }
    // A template that cannot be read leaves the chooser up with its list.
    if (Status s = make(); !s) return s;
    stage_ = Stage::Closed;
    step_ = NewFileStep();
    return NewFileChoice{NewFileOutcome::Created, {}};
}

Result<bool> NewDocuments::makeIniTableFromTemplate(const QString& path, const QString& name) {
    Result<DocumentRead> read = readTextDocument(path);
    if (!read) return read.status();
    Result<initable::Loaded> ini = initable::loadIni(read->text);
    if (!ini) return false;
    text_.putText(std::move(read->text), read->longLines);
    text_.setSource(read->path, read->fileSize, read->fileModified);
    table_.showIni(std::move(ini.value()));
    becomeNew(QStringLiteral(".ini"));
    AppState& state = app_.state();
    state.currentFileName = name;
    state.currentBaseName = QFileInfo(name).baseName();
    app_.showTableMode();
    app_.status().fileType = QStringLiteral("INI");
    return true;
}

int NewDocuments::nextNumber(const QString& currentFileName) {
    bool number = false;
    const int n = currentFileName.toInt(&number);
    return (number && n >= 0 ? n : 0) + 1;
}

void NewDocuments::emptyTextEditor() {
    // A new text is UTF-8 with LF line ends, and has no file behind it.
    text_.putText(DecodedText(), LongLines::None);
    text_.setSource(QString(), -1, QDateTime());
}

void NewDocuments::becomeNew(const QString& ext) {
    AppState& state = app_.state();
    state.currentFile.clear();
    state.currentFileName.clear();
    state.currentBaseName.clear();
    state.currentExt = ext;
    state.statusWord = words::kEditFile;
    app_.view().commandBarText.clear();  // the previous file's path is not this document's
}

void NewDocuments::markUnsaved() {
    // Nothing is lost if it goes unsaved, so no question is asked before it is
    // replaced; the label says it has no file yet.
    AppState& state = app_.state();
    ViewState& view = app_.view();
    state.modified = 0;
    state.fileReadOnly = 0;
    state.overlay.clear();
    view.overlayPanel = false;
    view.saveEnabled = false;
    app_.status().saved = QStringLiteral("Modified");
    app_.status().attribute = QStringLiteral("File attributes");
    // The status line named the document that was replaced.
    app_.status().status = QStringLiteral("Status: New document");
    versions_.startVersionTimer();
    app_.showDocumentTitle(false);
    app_.refresh();
}

Status NewDocuments::makeText() {
    emptyTextEditor();
    becomeNew(QStringLiteral(".txt"));
    app_.state().mosaOpen = QStringLiteral("0");
    app_.showTextMode();
    files_.ApplyFileType();
    markUnsaved();
    return Status::success();
}

Status NewDocuments::newTextWithLines(const QStringList& lines) {
    if (app_.askBeforeReplacing([this, lines] { app_.report(newTextWithLines(lines)); }))
        return Status::success();
    if (Status s = makeText(); !s) return s;
    DecodedText text;
    text.text = lines.join(u'\n');
    text_.putText(std::move(text), LongLines::None);
    // The lines are this document's content: closing without a save asks.
    if (!lines.isEmpty()) app_.markModified();
    app_.refresh();
    return Status::success();
}

Status NewDocuments::makeIniTable() {
    emptyTextEditor();
    table_.mosaEncoding = OwnEncoding::Cp1251;
    // The INI table's layout, the same as for a file that is read.
    MosaDocument doc = initable::iniLayout(0);
    table_.showInstead(std::move(doc));
    becomeNew(QStringLiteral(".ini"));
    app_.showTableMode();
    app_.status().fileType = QStringLiteral("INI");
    markUnsaved();
    return Status::success();
}

Status NewDocuments::makeTable() {
    AppState& state = app_.state();
    const int number = nextNumber(state.currentFileName);
    emptyTextEditor();
    table_.mosaEncoding = OwnEncoding::Cp1251;
    table_.showInstead(MosaDocument());  // 5 x 5 with grid lines, default sizes
    becomeNew(QStringLiteral(".mosa"));
    state.currentFileName = state.currentBaseName = QString::number(number);
    // The version store numbers this document's copies on from it.
    versions_.setUntitledCount(number);
    app_.showTableMode();
    state.mosaOpen = QStringLiteral("1");
    state.inspectorTarget = words::kMosa;
    app_.status().fileType = QStringLiteral("Mosa");
    markUnsaved();
    return Status::success();
}

Status NewDocuments::makeFromTemplate(const QString& kind, const QString& name) {
    AppState& state = app_.state();
    ViewState& view = app_.view();
    const QString path = QDir(templateDir(kind)).filePath(name);
    if (kind == u"mosa") {
        // Opened as a path: the template is neither recorded in the history nor
        // made the file panel's place, so nothing leads back to writing over it.
        const QString dir = state.currentDir;
        const QString browserDir = view.fileBrowserDir;
        if (Status s = files_.OpenPath(path); !s) return s;
        state.currentDir = dir;
        view.fileBrowserDir = browserDir;
    } else {
        bool asTable = false;
        if (kind == u"ini" && state.iniEditorOn == 1) {
            Result<bool> table = makeIniTableFromTemplate(path, name);
            if (!table) return table.status();
            asTable = table.value();
        }
        if (!asTable) {
            // A text, or an INI template of more lines than the INI table holds: it
            // is edited as text, which "Save as ..." writes back as the file it is.
            if (Status s = text_.loadTextFile(path); !s) return s;
            const QFileInfo info(name);
            becomeNew(QStringLiteral(".") + info.suffix().toLower());
            state.currentFileName = name;
            state.currentBaseName = info.baseName();
            state.mosaOpen = QStringLiteral("0");
            app_.showTextMode();
            files_.ApplyFileType();
        }
    }
    // A new document that starts as a copy of the template: it is edited at once, and
    // having no file, "Save" asks for a name; the template itself is never written.
    state.currentFile.clear();
    markUnsaved();
    return Status::success();
}

/*
 * Opens pictures, Zeb pages and fonts as documents of the picture view, in two steps. read() loads
 * the file without changing the app state or the PictureScreen, so a failure there leaves the
 * document on screen alone. show() then gives up the editor's text through leaveText(), stores the
 * image in the shared PictureScreen, signals the view and refreshes the app.
 */
#include "pictures/PictureKinds.h"

#include "app/RuntimeFonts.h"
#include "core/FileRead.h"
#include "files/DocumentFiles.h"
#include "files/DocumentRead.h"
#include "pictures/FontPreview.h"
#include "pictures/PictureFile.h"
#include "pictures/ZebPage.h"
#include "textmode/TextDocument.h"

#include <QFileInfo>

namespace {

// What read() hands to show() inside DocumentRead::content. Both sides must name this same type,
// since std::any_cast throws on any other. The notice is the scaling message for a picture and the
// drawing problems for a Zeb page.
struct ReadPicture {
    QImage image;
    QString notice;
};

}  // namespace

// Call this only after the last step that can fail: it drops the previous document's text, so a
// show() that failed later would leave neither document open.
void ShownPictureKind::leaveText(const QString& docKind) {
    text_.holdNoText();
    AppState& state = app_.state();
    state.docKind = docKind;
    state.mosaOpen = QStringLiteral("0");
    ViewState& view = app_.view();
    view.textEditor = false;
    view.gutterHandle = false;
    view.linesLabel = false;
    view.hexEditor = false;
    view.pageArea = false;
    view.pictureView = true;
    // The text editor, if the user goes there, holds no text of this file: it
    // must never be written over it.
    view.hexNote = QStringLiteral("not a text (it is shown in the picture view)");
}

Result<bool> ShownPictureKind::save(DocumentFiles&, const SaveRequest&) {
    // A picture is not edited here: there is nothing to write back.
    return true;
}

Result<bool> ShownPictureKind::saveAs(DocumentFiles& files, const QString& target, const QString&, bool) {
    // Takes what the view shows now, which may be a picture made there and not the one opened.
    const QImage picture = screen_.current();
    if (picture.isNull()) return Result<bool>::failure(QStringLiteral("There is no picture to save"));
    if (Status s = writePictureFile(picture, target); !s) return s;
    // Reached only after a successful write, so a failed one is not noted as saved.
    files.notePictureSaved(target);
    return true;
}

bool PictureKind::takes(const FileProbe& file) const {
    return !file.ext.isEmpty() && isPictureFile(file.path);
}

Result<DocumentRead> PictureKind::read(const FileProbe& file) {
    ReadPicture picture;
    Result<QImage> image = readPictureFile(file.path, &picture.notice);
    if (!image) return image.status();
    picture.image = std::move(image.value());
    DocumentRead read;
    read.path = file.path;
    read.content = std::move(picture);
    return read;
}

Status PictureKind::show(DocumentRead&& read) {
    ReadPicture picture = std::any_cast<ReadPicture>(std::move(read.content));
    leaveText(words::kGraphic);
    screen_.image = picture.image;
    // The image is stored before the signal, so that a slot reading it from the screen finds the
    // new one.
    emit screen_.pictureShown(picture.image, picture.notice);
    app_.refresh();
    return Status::success();
}

Result<DocumentRead> ZebKind::read(const FileProbe& file) {
    Result<ZebPage> page = readZebFile(file.path);
    if (!page) return page.status();
    ReadPicture drawn;
    // Only an unreadable page file fails the open. Problems met while drawing go into the notice,
    // and the page is shown with what was drawn up to then. Relative picture paths start from the
    // page's own folder.
    drawn.image = renderZebPage(page.value(), QFileInfo(file.path).absolutePath(), &drawn.notice);
    DocumentRead read;
    read.path = file.path;
    read.content = std::move(drawn);
    return read;
}

Status ZebKind::show(DocumentRead&& read) {
    ReadPicture page = std::any_cast<ReadPicture>(std::move(read.content));
    leaveText(words::kZeb);
    app_.view().zebViewerItem = true;
    screen_.image = page.image;
    emit screen_.zebPageShown(page.image, page.notice);
    app_.refresh();
    return Status::success();
}

Result<DocumentRead> FontKind::read(const FileProbe& file) {
    // Whether the file is a font is known only once it is added. It is let go
    // again at once: the open may still stop here, and the font on screen is
    // added when it is shown.
    Result<QString> family = loadPreviewFont(fonts_, file.path);
    if (!family) return family.status();
    fonts_.releaseAll();
    DocumentRead read;
    read.path = file.path;
    return read;
}

Status FontKind::show(DocumentRead&& read) {
    // The font was released after read(), so it is added again here. The file may have changed or
    // gone since then, and the check comes before leaveText() so that such a failure keeps the old
    // document.
    Result<QString> family = loadPreviewFont(fonts_, read.path);
    if (!family) return family.status();
    leaveText(words::kGraphic);
    app_.state().pageView = QStringLiteral("viewttf");
    shownFile_ = QFileInfo(read.path).absoluteFilePath();
    // Clears the picture of an earlier open, which would otherwise remain as this document's
    // image.
    screen_.image = QImage();
    emit screen_.fontShown(family.value());
    app_.refresh();
    return Status::success();
}

// Pictures share the kGraphic mode, so the path has to decide: after a preview of a.ttf,
// shownFile_ keeps that path, and once currentFile names b.png this is false. Both paths are made
// absolute to compare alike, and the empty test covers the time before the first preview.
bool FontKind::isShown(const AppState& state) const {
    return state.docKind == words::kGraphic && !shownFile_.isEmpty() &&
           QFileInfo(state.currentFile).absoluteFilePath() == shownFile_;
}

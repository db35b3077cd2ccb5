#include "files/view/FileDialogs.h"

#include "app/CommandIds.h"
#include "files/FileTypes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

FileDialogs::FileDialogs(DocumentFiles& files, AppContext& app, QWidget* window)
    : QObject(window), files_(files), app_(app), window_(window) {
    connect(&files_, &DocumentFiles::saveQuestionRequested, this, &FileDialogs::showSaveQuestion);
    connect(&files_, &DocumentFiles::saveAsRequested, this, &FileDialogs::saveAs);
}

void FileDialogs::registerCommands(CommandRegistry& c) {
    c.add(cmd::OpenFile, [this] {
        // The skinned open panel comes later; until then the system's file dialog.
        const QString path =
            QFileDialog::getOpenFileName(window_, QStringLiteral("Open file"), app_.view().fileBrowserDir);
        if (path.isEmpty()) return;
        app_.report(files_.OpenSelectedFile(path));
    });
    c.add(cmd::SaveAs, [this] { saveAs(); });
    auto pageglass = [this] {
        const QRect g = window_->geometry();
        const QString area =
            QStringLiteral("WinArea:=%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
        app_.report(files_.handToSibling(QStringLiteral("Pageglass.txt"), area));
    };
    c.add(cmd::ViewWithPageglass, pageglass);
    c.add(cmd::SaveAndViewWithPageglass, [this, pageglass] {
        if (Status s = files_.SaveDocument(); !s) {
            app_.showMessage(s.message());
            return;
        }
        pageglass();
    });
}

void FileDialogs::showSaveQuestion(const QString& overlayWord) {
    if (saveQuestion_) return;
    const QString text =
        overlayWord == words::kWantSaveRO
            ? QStringLiteral("The file is READ-ONLY attribute! Are you sure you want to save changes?")
            : QStringLiteral("Do you want save ?");
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Quillbox"), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    saveQuestion_ = box;
    connect(box, &QMessageBox::finished, this, [this](int result) {
        files_.answerSaveQuestion(result == QMessageBox::Yes, result == QMessageBox::No);
    });
    box->open();
}

void FileDialogs::saveAs() {
    QStringList filters;
    for (const QString& ext : saveAsExtensions(app_.state().docKind, app_.state().currentExt))
        filters << QStringLiteral("%1 (*%1)").arg(ext);
    if (filters.isEmpty()) {
        app_.showMessage(QStringLiteral("This view cannot be saved under another name yet"));
        return;
    }
    QString chosenFilter = filters.first();
    const QString start = app_.view().fileBrowserDir + u'/' + app_.state().currentBaseName;
    QString target =
        QFileDialog::getSaveFileName(window_, QStringLiteral("Save as ..."), start, filters.join(";;"),
                                     &chosenFilter, QFileDialog::DontConfirmOverwrite);
    if (target.isEmpty()) return;
    const QString ext = chosenFilter.section(u' ', 0, 0);
    if (QFileInfo(target).suffix().isEmpty()) target += ext;
    Result<bool> written = files_.CommitSaveAs(target, false);
    if (written && !written.value()) {
        const auto answer = QMessageBox::question(window_, QStringLiteral("Quillbox"),
                                                  QStringLiteral("The file already exists. To rewrite it?"));
        written = files_.CommitSaveAs(target, answer == QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            app_.state().overlay.clear();
            return;
        }
    }
    if (!written) app_.showMessage(written.message());
}

#include "files/view/FileDialogs.h"

#include "app/CommandIds.h"

#include <QWidget>

FileDialogs::FileDialogs(DocumentFiles& files, AppContext& app, QWidget* window)
    : QObject(window), files_(files), app_(app), window_(window) {
    connect(&files_, &DocumentFiles::saveQuestionRequested, this, &FileDialogs::showSaveQuestion);
}

void FileDialogs::registerCommands(CommandRegistry& c) {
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

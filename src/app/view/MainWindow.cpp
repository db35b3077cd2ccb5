#include "app/view/MainWindow.h"

#include "app/CommandIds.h"
#include "app/view/Menus.h"
#include "files/FileTypes.h"
#include "app/view/TextEditorWidget.h"
#include "mosa/view/PageViewWidget.h"
#include "core/MessageText.h"

#include <QApplication>

#include <algorithm>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>

MainWindow::MainWindow(Shell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
    setObjectName(QStringLiteral("TForm1"));
    setAcceptDrops(true);

    editor_ = new TextEditorWidget(this);
    editor_->setObjectName(QStringLiteral("TextEditor"));
    pageArea_ = new PageViewWidget(shell_, this);
    pageArea_->setObjectName(QStringLiteral("PaintBox1"));
    pageArea_->hide();
    hexEditor_ = new QWidget(this);
    hexEditor_->setObjectName(QStringLiteral("HexEditor"));
    hexEditor_->setAutoFillBackground(true);
    hexEditor_->setFocusPolicy(Qt::StrongFocus);
    hexEditor_->hide();
    labels_.create(this);

    shell_.setTextEditor(editor_);
    shell_.setProcessStarter([](const QString& program, const QStringList& arguments, const QString& dir) {
        QProcess::startDetached(program, arguments, dir);
    });
    registerViewCommands();
    menus_ = std::make_unique<Menus>(shell_.commands, this);
    connectShell();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    shell_.setTextEditor(nullptr);
    if (tray_) tray_->hide();
}

void MainWindow::registerViewCommands() {
    CommandRegistry& c = shell_.commands;
    c.add(cmd::Exit, [this] {
        if (isHidden()) show();
        close();
    });
    c.add(cmd::OpenFile, [this] {
        // The skinned open panel comes later; until then the system's file dialog.
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open file"), shell_.fileBrowserDir);
        if (path.isEmpty()) return;
        if (Status s = shell_.OpenSelectedFile(path); !s) showMessage(s.message());
    });
    c.add(cmd::SaveAs, [this] { saveAs(); });
    auto pageglass = [this] {
        const QRect g = geometry();
        const QString area = QStringLiteral("WinArea:=%1,%2,%3,%4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
        if (Status s = shell_.handToSibling(QStringLiteral("Pageglass.txt"), area); !s) showMessage(s.message());
    };
    c.add(cmd::ViewWithPageglass, pageglass);
    c.add(cmd::SaveAndViewWithPageglass, [this, pageglass] {
        if (Status s = shell_.SaveDocument(); !s) {
            showMessage(s.message());
            return;
        }
        pageglass();
    });
    c.add(cmd::HomeX, [this] {
        pageArea_->scroll().scrollX = 0;
        pageArea_->update();
    });
    c.add(cmd::HomeY, [this] {
        pageArea_->scroll().scrollY = 0;
        pageArea_->update();
    });
    c.add(cmd::EndY, [this] {
        pageArea_->scroll().scrollY = std::min(0, pageArea_->height() - shell_.mosa.pageHeight());
        pageArea_->update();
    });
    c.add(cmd::Copy, [this] { editor_->copy(); });
    c.add(cmd::Paste, [this] { editor_->paste(); });
    c.add(cmd::Undo, [this] { editor_->undo(); });
    c.add(cmd::Cut, [this] { editor_->cut(); });
    c.add(cmd::SelectAll, [this] { editor_->selectAll(true); });
}

void MainWindow::connectShell() {
    connect(&shell_, &Shell::changed, this, &MainWindow::refresh);
    connect(&shell_, &Shell::message, this, &MainWindow::showMessage);
    connect(&shell_, &Shell::saveQuestionRequested, this, &MainWindow::showSaveQuestion);
    connect(&shell_, &Shell::saveAsRequested, this, &MainWindow::saveAs);
    connect(&shell_, &Shell::closeApproved, this, [this] {
        closing_ = true;
        close();
    });
    connect(&shell_, &Shell::popupMenuRequested, this,
            [this](MenuId id) { menus_->menu(id)->popup(QPoint(50, 50)); });
    connect(editor_, &TextEditorWidget::userEdited, &shell_, &Shell::textEdited);
    connect(editor_, &TextEditorWidget::rightButtonReleased, this,
            [this](const QPoint& pos) { menus_->menu(MenuId::TextEditor)->popup(pos); });
    connect(editor_, &TextEditorWidget::backStroke, this, [this] { shell_.commands.run(QLatin1String(cmd::Back)); });
    connect(pageArea_, &PageViewWidget::favoritesMenuRequested, this,
            [this](const QPoint& pos) { openBrowserMenu(QStringLiteral("favorites"), pos); });
    connect(pageArea_, &PageViewWidget::rightButtonReleased, this,
            [this](const QPoint& pos) { menus_->menu(MenuId::Table)->popup(pos); });

    for (StatusLabelWidget* l : {labels_.status, labels_.saved, labels_.fileType, labels_.attribute,
                                 labels_.lines, labels_.autoFunctions}) {
        connect(l, &StatusLabelWidget::hovered, &shell_, &Shell::showStatusHelp);
        connect(l, &StatusLabelWidget::left, &shell_, [this] { shell_.restoreStatusLine(); });
        connect(l, &StatusLabelWidget::clicked, this, [this](StatusLabel which, const QPoint& pos) {
            if (which == StatusLabel::Status) QGuiApplication::clipboard()->setText(shell_.state.currentFile);
            if (which == StatusLabel::Attribute) shell_.toggleReadOnlyAttribute();
            if (which == StatusLabel::AutoFunctions) openBrowserMenu(QString(), pos);
        });
    }
}

void MainWindow::openBrowserMenu(const QString& context, const QPoint& pos) {
    shell_.browserMenuContext = context;
    menus_->applyBrowserContext(context);
    menus_->menu(MenuId::Browser)->popup(pos);
}

void MainWindow::startUp(const StartArgs& args, const StartEnvironment& env) {
    shell_.start(args, env);
    pageArea_->setLook(readPageColors(shell_.settings), loadScrollArrows(shell_.state.skinDir),
                       readHistoryPageLook(shell_.settings, shell_.state.skinDir));
    applyAppearance();
    createTrayIcon();
    refresh();
}

void MainWindow::applyAppearance() {
    look_ = readAppearance(shell_.settings);
    QPalette p = palette();
    p.setColor(QPalette::Window, look_.windowBackground);
    setPalette(p);
    setAutoFillBackground(true);
    labels_.applyColors(look_);
    editor_->setMarginsBackgroundColor(look_.gutterColor);
    // The gutter is as wide as the configured number of digits (and a little margin).
    editor_->setMarginWidth(0, QString(std::clamp(look_.gutterDigits, 1, 9) + 1, u'0'));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (shell_.view.plainLayoutApplied) {
        setGeometry(screen.adjusted(50, 50, -50, -50));
    } else if (look_.maximized) {
        setGeometry(screen);
    } else {
        const QSize size = look_.windowSize.boundedTo(screen.size());
        setGeometry(QRect(QPoint(0, 0), size).translated(screen.center() - QRect(QPoint(0, 0), size).center()));
    }
}

void MainWindow::createTrayIcon() {
    const QIcon icon(shell_.state.skinDir + QStringLiteral("quillbox.png"));
    if (!icon.isNull()) setWindowIcon(icon);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setContextMenu(menus_->menu(MenuId::Tray));
    tray_->show();
}

void MainWindow::refresh() {
    const ViewState& v = shell_.view;
    setWindowTitle(shell_.title.isEmpty() ? QStringLiteral("Quillbox") : shell_.title);
    if (tray_) tray_->setToolTip(shell_.trayText);
    editor_->setVisible(v.textEditor);
    pageArea_->setVisible(v.pageArea);
    hexEditor_->setVisible(v.hexEditor);
    if (v.hexEditor) hexEditor_->raise();
    if (v.pageArea) pageArea_->raise();
    labels_.show(shell_.status, v.linesLabel);
    menus_->setEnabled(cmd::Save, v.saveEnabled);
    menus_->setVisible(cmd::ShowZebMode, v.zebViewerItem);
    menus_->setVisible(cmd::EditWithTagsmith, v.tagsmithItem);
    menus_->setVisible(cmd::ViewWithPageglass, v.pageglassItems);
    menus_->setVisible(cmd::SaveAndViewWithPageglass, v.pageglassItems);
    menus_->setVisible(cmd::ConvertToKiva, v.kivaConvertItem);
    menus_->setVisible(cmd::RestoreVersion, shell_.showsVersionCopy());
    editor_->setHighlighter(v.highlighter);
    const char* recent[] = {cmd::RecentDir1, cmd::RecentDir2, cmd::RecentDir3, cmd::RecentDir4, cmd::RecentDir5};
    for (int i = 0; i < 5; ++i) {
        if (!shell_.recentDirs.value(i).isEmpty()) menus_->setCaption(recent[i], shell_.recentDirs.value(i));
    }
    // The two further directory items take their captions from lines 7 and 8.
    if (!shell_.recentDirs.value(6).isEmpty()) menus_->setCaption(cmd::OpenRootDir, shell_.recentDirs.value(6));
    if (!shell_.recentDirs.value(7).isEmpty()) menus_->setCaption(cmd::FurtherDir8, shell_.recentDirs.value(7));
    QWidget* focusTarget = editor_;
    if (v.focus == u"page") focusTarget = pageArea_;
    if (v.focus == u"hex") focusTarget = hexEditor_;
    if (focusTarget->isVisible() && isActiveWindow()) focusTarget->setFocus();
    relayout();
    update();
}

void MainWindow::relayout() {
    const bool plain = shell_.view.plainLayoutApplied;
    const ShellLayout l =
        computeShellLayout(size(), look_, plain, shell_.state.readOnlyView == words::kOn);
    for (QWidget* w : std::initializer_list<QWidget*>{editor_, pageArea_, hexEditor_}) w->setGeometry(l.editorArea);
    if (shell_.state.readOnlyView == words::kOn) pageArea_->move(0, 0);
    labels_.place(l);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!shell_.view.plainLayoutApplied) return;
    QPainter p(this);
    p.fillRect(rect(), colorFromBgr(kPlainBackground));
    p.fillRect(QRect(0, 0, width(), kPlainTopBandHeight), colorFromBgr(kPlainTopBand));
    p.fillRect(QRect(0, height() - kPlainBottomBandHeight, width(), kPlainBottomBandHeight),
               colorFromBgr(kPlainBottomBand));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_M && !key->isAutoRepeat()) mKeyHeld_ = false;
        shell_.handleKeyRelease(key->key());
        return false;
    }
    if (key->key() == Qt::Key_M) mKeyHeld_ = true;
    const KeyStroke stroke{key->key(), key->modifiers(), mKeyHeld_};
    return shell_.handleKeyPress(stroke, shell_.tableEdit.editActive == 1);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_ && !shell_.requestClose()) {
        event->ignore();
        return;
    }
    if (tray_) tray_->hide();
    shell_.runtimeFonts.releaseAll();
    event->accept();
}

void MainWindow::showSaveQuestion(const QString& overlayWord) {
    if (saveQuestion_) return;
    const QString text = overlayWord == words::kWantSaveRO
                             ? QStringLiteral("The file is READ-ONLY attribute! Are you sure you want to save changes?")
                             : QStringLiteral("Do you want save ?");
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Quillbox"), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    saveQuestion_ = box;
    connect(box, &QMessageBox::finished, this, [this](int result) {
        shell_.answerSaveQuestion(result == QMessageBox::Yes, result == QMessageBox::No);
    });
    box->open();
}

void MainWindow::saveAs() {
    QStringList filters;
    for (const QString& ext : saveAsExtensions(shell_.state.docKind, shell_.state.currentExt))
        filters << QStringLiteral("%1 (*%1)").arg(ext);
    if (filters.isEmpty()) {
        showMessage(QStringLiteral("This view cannot be saved under another name yet"));
        return;
    }
    QString chosenFilter = filters.first();
    const QString start = shell_.fileBrowserDir + u'/' + shell_.state.currentBaseName;
    QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Save as ..."), start, filters.join(";;"),
                                                  &chosenFilter, QFileDialog::DontConfirmOverwrite);
    if (target.isEmpty()) return;
    const QString ext = chosenFilter.section(u' ', 0, 0);
    if (QFileInfo(target).suffix().isEmpty()) target += ext;
    Result<bool> written = shell_.CommitSaveAs(target, false);
    if (written && !written.value()) {
        const auto answer = QMessageBox::question(this, QStringLiteral("Quillbox"),
                                                  QStringLiteral("The file already exists. To rewrite it?"));
        written = shell_.CommitSaveAs(target, answer == QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            shell_.state.overlay.clear();
            return;
        }
    }
    if (!written) showMessage(written.message());
}

void MainWindow::showMessage(const QString& text) {
    // Messages quote names and lines from files: shown as plain text, with what
    // would break or disguise them escaped (the message's own line breaks stay).
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = escapedForMessage(line);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillbox"), lines.join(u'\n'), QMessageBox::Ok,
                                this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    openDroppedUrls(event->mimeData()->urls());
    event->acceptProposedAction();
}

void MainWindow::openDroppedUrls(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    shell_.dropFiles(paths);
}

#include "app/view/MainWindow.h"

#include "app/CommandIds.h"
#include "app/MenuPlace.h"
#include "app/view/EditCommands.h"
#include "app/view/Menus.h"
#include "app/view/WindowChrome.h"
#include "commands/view/CommandBarField.h"
#include "commands/view/CommandsView.h"
#include "commands/view/MenuPanel.h"
#include "commands/view/ToolbarStrips.h"
#include "core/MessageText.h"
#include "core/OwnFileText.h"
#include "core/Picture.h"
#include "explorer/view/HoverPreview.h"
#include "files/History.h"
#include "files/view/FileDialogs.h"
#include "files/view/ListPageWidget.h"
#include "files/view/VersionStoreQuestion.h"
#include "hexmode/view/HexEditorWidget.h"
#include "keyboard/KeyTable.h"
#include "keyboard/view/KeyboardWidget.h"
#include "kiva/KivaKind.h"
#include "mosa/MosaFile.h"
#include "mosa/view/PageViewWidget.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "panels/view/AboutPanel.h"
#include "panels/view/FileInfoPanel.h"
#include "panels/view/NewFileDialog.h"
#include "panels/view/OverlayPanel.h"
#include "pictures/view/PictureViewer.h"
#include "printing/view/PrintPanel.h"
#include "tableeditor/SpreadsheetImport.h"
#include "tableeditor/view/CellEditor.h"
#include "tableeditor/view/ColumnEditor.h"
#include "tableeditor/view/InspectorStrip.h"
#include "tableeditor/view/TableDialogs.h"
#include "textmode/LinkOpening.h"
#include "textmode/view/FileInspectorDialog.h"
#include "textmode/view/GutterHandle.h"
#include "textmode/view/QuickSearchField.h"
#include "textmode/view/TagListView.h"
#include "textmode/view/TextEditorWidget.h"
#include "textmode/view/TextFunctionsDialog.h"
#include "textmode/view/TextSearchView.h"
#include "viewers/view/ReadPageWidget.h"

#include <QApplication>

#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>

namespace {
// Where a menu opened by its key stands when no caret says where the user works.
constexpr int kKeyMenuOffset = 50;
}  // namespace

MainWindow::MainWindow(Shell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
    setObjectName(QStringLiteral("TForm1"));
    setAcceptDrops(true);
    composeViews();
    labels_.create(this);
    shell_.setProcessStarter([](const QString& program, const QStringList& arguments, const QString& dir) {
        QProcess::startDetached(program, arguments, dir);
    });
    shell_.commands.add(cmd::Exit, [this] {
        if (isHidden()) show();
        close();
    });
    chrome_ = new WindowChrome(shell_, *this);
    chrome_->registerCommands(shell_.commands);
    chrome_->currentCodePage = [this] { return textFunctions_->currentCodePage(); };
    chrome_->openTitleMenu = [this](WindowChrome::TitleMenu which, QPoint at) {
        const vorn::MenuFile file = which == WindowChrome::TitleMenu::Main         ? vorn::MenuFile::Main
                                    : which == WindowChrome::TitleMenu::TextEditor ? vorn::MenuFile::TextEditor
                                                                                   : vorn::MenuFile::MosaEditor;
        commandsView_->openMenu(file, at);
    };
    chrome_->menuUp = [this] { return commandsView_->menuPanel()->isUp(); };
    chrome_->closeMenu = [this] { commandsView_->menuPanel()->closeMenu(); };
    menus_ = std::make_unique<Menus>(shell_.commands, this);
    composeCommandSurfaces();
    connectShell();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    shell_.text.setEditor(nullptr);
    if (tray_) tray_->hide();
}

// One view per subsystem; each registers the commands that need its widgets.
void MainWindow::composeViews() {
    CommandRegistry& commands = shell_.commands;
    editor_ = new TextEditorWidget(this);
    editor_->setObjectName(QStringLiteral("TextEditor"));
    editor_->registerCommands(commands);
    shell_.text.setEditor(editor_);
    gutterHandle_ = new GutterHandle(this);

    pageArea_ = new PageViewWidget(shell_.tableEditor, commands, this);
    new HoverPreview(shell_.explorer, shell_.table, pageArea_);
    pageArea_->setObjectName(QStringLiteral("PaintBox1"));
    pageArea_->registerCommands(commands);
    pageArea_->hide();
    cellEditor_ = new CellEditor(shell_.tableEditor, *pageArea_);
    // The column editor is made when it first opens; from then on it opens itself.
    connect(&shell_.tableEditor, &TableEditor::columnEditorOpened, this, [this](bool fromF2) {
        if (columnEditor_) return;
        columnEditor_ = new ColumnEditor(shell_.tableEditor, *pageArea_);
        columnEditor_->open(fromF2);
    });

    listPage_ = new ListPageWidget(shell_.navigation, shell_, this);
    listPage_->setObjectName(QStringLiteral("ListPage"));
    listPage_->hide();

    hexEditor_ = new HexEditorWidget(shell_.hex, shell_, this);
    hexEditor_->setObjectName(QStringLiteral("HexEditor"));
    hexEditor_->hide();

    overlay_ = new OverlayPanel(shell_, this);
    fileDialogs_ = new FileDialogs(shell_.files, shell_, *overlay_, this);
    new VersionStoreQuestion(shell_.versions, *overlay_);
    (new NewFileDialog(shell_.newDocuments, shell_, *overlay_))->registerCommands(commands);
    (new FileInspectorDialog(shell_.editorOptions, shell_, *overlay_))->registerCommands(commands);
    fileInfo_ = new FileInfoPanel(shell_, shell_.text, shell_.table, *overlay_);
    fileInfo_->registerCommands(commands);
    if (auto* kivaKind = dynamic_cast<KivaKind*>(shell_.files.kinds().named(QStringLiteral("kiva")))) {
        fileInfo_->kivaSource = [kivaKind] { return kivaKind->properties(); };
        connect(fileInfo_, &FileInfoPanel::kivaPropertiesEdited, this,
                [kivaKind] { kivaKind->propertiesEdited(); });
    }
    pictureViewer_ = new PictureViewer(shell_, shell_.text, shell_.runtimeFonts, *overlay_, commands);
    pictureViewer_->registerCommands(commands);
    // The picture kinds say what to show; the view shows it, and gives back what it shows for Save as.
    PictureScreen& pictures = shell_.pictureScreen;
    pictures.shownImage = [viewer = pictureViewer_] { return viewer->currentImage(); };
    connect(&pictures, &PictureScreen::pictureShown, pictureViewer_, &PictureViewer::showPicture);
    connect(&pictures, &PictureScreen::zebPageShown, pictureViewer_, &PictureViewer::showZebPage);
    connect(&pictures, &PictureScreen::fontShown, pictureViewer_, &PictureViewer::showFontPreview);
    connect(&shell_.files, &DocumentFiles::replacingDocument, pictureViewer_, &PictureViewer::clear);
    composeReadPage();
    composeKeyboard();
    about_ = new AboutPanel(shell_, *overlay_);
    about_->registerCommands(commands);
    fileDialogs_->registerCommands(commands);
    new TableDialogs(shell_.tableEditor, *overlay_);
    inspector_ = new InspectorStrip(shell_.tableEditor, shell_, *overlay_, this);
    textFunctions_ = new TextFunctionsDialog(shell_, *editor_, *overlay_);
    textFunctions_->registerCommands(commands);
    textSearch_ = new TextSearchView(shell_, *editor_, *overlay_, this);
    textSearch_->registerCommands(commands);
    hexEditor_->registerCommands(commands, *overlay_);
    tagList_ = new TagListView(shell_, *editor_, this);
    tagList_->registerCommands(commands);
    // Insert completes the tag chosen in the list.
    editor_->setTagSource([this] { return tagList_->selectedTag(); });
    // After the text and hex editors: the edit commands of the other places wrap theirs.
    (new EditCommands(shell_, *editor_, *cellEditor_, *this))->registerCommands(commands);

    openPanel_ =
        new OpenFilePanelWidget(shell_.files, shell_.text, shell_.navigation, shell_, commands, this);
    openPanel_->registerCommands(commands);
    connect(openPanel_, &OpenFilePanelWidget::resultListMenuRequested, this,
            [this](const QPoint& pos) { openBrowserMenu(QStringLiteral("lastfiles"), pos); });
    openPanel_->askOverwrite = [this](const QString& target, std::function<void()> confirmed) {
        fileDialogs_->askOverwrite(target, std::move(confirmed));
    };
    printPanel_ = new PrintPanel(shell_, shell_.text, shell_.table, shell_.pictureScreen, *overlay_);
    printPanel_->registerCommands(commands);
    printPanel_->textLines = [this] { return splitLines(shell_.text.text()); };
    printPanel_->textFont = [this] { return editor_->font(); };
    printPanel_->showPictureAgain = [this](const QImage& picture, bool zeb) {
        if (zeb)
            pictureViewer_->showZebPage(picture);
        else
            pictureViewer_->showPicture(picture);
    };
    printPanel_->askPdfName = [this](const QString& name, std::function<void(const QString&)> chosen) {
        openPanel_->pickSaveTarget(QStringLiteral(".pdf"), name, std::move(chosen));
    };
    commandBar_ = new CommandBarField(shell_, shell_.files, shell_.tableEditor, this);
    commandBar_->registerCommands(commands);
    commandBar_->goToLine = [this](int line) { editor_->goToTextLine(line - 1); };
    shell_.explorer.confirmDelete = [this](const QString& path, const QString& why) {
        return QMessageBox::question(
                   this, QStringLiteral("Delete file"),
                   QStringLiteral("%1.\n\nDelete \"%2\" for good? It cannot be brought back.")
                       .arg(why, path)) == QMessageBox::Yes;
    };
    connect(&shell_.explorer, &Explorer::settingsChanged, this, [this] { refresh(); });
    // A folder typed in the bar is listed by the explorer; the file panel, when it
    // is up, follows.
    commandBar_->openDirectory = [this](const QString& dir) {
        if (openPanel_->isVisible()) openPanel_->showDirectory(dir);
        shell_.report(shell_.explorer.showFolder(dir));
    };
    commandBar_->resetSettings = [this] {
        if (Status s = shell_.resetSettings(); !s) showMessage(s.message());
    };
    commandBar_->closeWindow = [this] { close(); };
    commandBar_->historyPaths = [this] { return historyPaths(); };
    commandBar_->favoritePaths = [this] {
        QStringList paths;
        if (auto loaded = history::LoadFavorites(shell_.state().programDir))
            for (const history::Favorite& f : loaded.value()) paths << f.path;
        return paths;
    };
    // A spreadsheet becomes a table in the version store, and is opened from there.
    // The file panel's result list becomes a new text, a line per entry.
    commands.add(cmd::ExportToTextEditor, [this] {
        const QStringList lines = openPanel_->resultTexts();
        openPanel_->putAway();
        shell_.report(shell_.newDocuments.newTextWithLines(lines));
    });
    commands.add(cmd::ConvertXlsToMosa, [this] {
        openPanel_->pickFile(sheetimport::kSpreadsheetMask,
                             [this](const QString& path) { convertSpreadsheet(path); });
    });
    // A picture for the current cell is chosen in the file panel, among the bitmaps.
    commands.add(cmd::InsertImage, [this] {
        if (!shell_.tableEditor.editing() && shell_.state().docKind == words::kMosa)
            openPanel_->pickFile(QStringLiteral("*.bmp"),
                                 [this](const QString& path) { shell_.tableEditor.insertImage(path); });
    });
}

void MainWindow::composeReadPage() {
    readPage_ = new ReadPageWidget(shell_, *editor_, this);
    readPage_->registerCommands(shell_.commands);
    readPage_->hide();
    connect(readPage_, &ReadPageWidget::fullScreenChanged, this, &MainWindow::setReadFullScreen);
}

void MainWindow::composeKeyboard() {
    keyboard_ = new KeyboardWidget(shell_, this);
    keyboard_->registerCommands(shell_.commands);
    connect(keyboard_, &KeyboardWidget::switched, this, &MainWindow::relayout);
    // Typed at the caret over the selection, one step for Undo, and marked as any
    // typing is (the editor reports the change).
    connect(keyboard_, &KeyboardWidget::keyTyped, this, [this](QChar c) {
        if (!editor_->isReadOnly()) editor_->replaceSelectedText(QString(c));
    });
}

QWidget* MainWindow::pageWidget() const {
    if (isListPage(shell_.state().pageView)) return listPage_;
    if (readPage_->reading()) return readPage_;
    return pageArea_;
}

void MainWindow::setReadFullScreen(bool on) {
    if (on) {
        beforeFullScreen_ = geometry();
        const QRect screen = this->screen() ? this->screen()->geometry() : geometry();
        setGeometry(screen);
    } else if (beforeFullScreen_.isValid()) {
        setGeometry(beforeFullScreen_);
    }
    relayout();
}

// The toolbar and the menus of the command files; where a file is not read, the
// program's own menu opens instead.
void MainWindow::composeCommandSurfaces() {
    auto builtIn = [this](vorn::MenuFile file, QPoint at) {
        const MenuId id = file == vorn::MenuFile::TextEditor   ? MenuId::TextEditor
                          : file == vorn::MenuFile::MosaEditor ? MenuId::Table
                                                               : MenuId::Tray;
        menus_->menu(id)->popup(at);
    };
    commandsView_ = new CommandsView(shell_.commandMenus, shell_.commands, this, builtIn);
    // The zoom strip sets the editor's font size through the editor's zoom.
    commandsView_->fontSize = [this] {
        return editor_->font().pointSize() + int(editor_->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    };
    commandsView_->setFontSize = [this](int size) { editor_->zoomTo(size - editor_->font().pointSize()); };
    commandsView_->historyPaths = [this] { return historyPaths(); };
    commandsView_->readZoom = [this] { return readPage_->zoom(); };
    commandsView_->setReadZoom = [this](int points) { readPage_->setZoom(points); };
}

// The full history's paths, newest first.
QStringList MainWindow::historyPaths() const {
    QStringList paths;
    if (auto loaded = history::LoadHistory(shell_.state().programDir))
        for (const history::HistoryEntry& e : loaded.value()) paths << e.path;
    return paths;
}

QWidget* MainWindow::hexEditor() const {
    return hexEditor_;
}

void MainWindow::connectShell() {
    connect(&shell_, &Shell::changed, this, &MainWindow::refresh);
    connect(&shell_, &Shell::message, this, &MainWindow::showMessage);
    connect(overlay_, &OverlayPanel::closed, this, &MainWindow::showNextMessage, Qt::QueuedConnection);
    // Back from a question over "Save as": the name is typed again where it was.
    connect(overlay_, &OverlayPanel::closed, this, [this] {
        if (!overlay_->isUp() && openPanel_->isVisible() && openPanel_->panelState().saving())
            openPanel_->nameEntry()->setFocus();
    });
    connect(&shell_.files, &DocumentFiles::closeApproved, this, [this] {
        closing_ = true;
        close();
    });
    connect(&shell_, &Shell::popupMenuRequested, this, [this](MenuId id) {
        // Opened by its key: at the caret in a text, else near the window's corner,
        // and always whole inside the window, never at a far corner of the screen.
        QMenu* menu = menus_->menu(id);
        const QPoint anchor = shell_.view().textEditor && editor_->isVisible()
                                  ? editor_->mapToGlobal(editor_->caretPoint())
                                  : mapToGlobal(QPoint(kKeyMenuOffset, kKeyMenuOffset));
        menu->popup(menuPlaceInside(anchor, menu->sizeHint(), QRect(mapToGlobal(QPoint(0, 0)), size())));
    });
    connectTextEditor();
    connect(&shell_.navigation, &Navigation::tableBack, pageArea_, &PageViewWidget::redrawPage);
    connect(&shell_.navigation, &Navigation::historyWalked, openPanel_,
            &OpenFilePanelWidget::fillHistoryList);
    connect(listPage_, &ListPageWidget::favoritesMenuRequested, this,
            [this](const QPoint& pos) { openBrowserMenu(QStringLiteral("favorites"), pos); });
    // Typed into the quick-search field while the table page is shown: its cells are marked.
    connect(textSearch_->field(), &QuickSearchField::queryEdited, this, [this](const QString& text) {
        if (shell_.view().pageArea && shell_.state().pageView == words::kDrawMosa)
            pageArea_->showQuickSearch(text);
    });
    connect(pageArea_, &PageViewWidget::rightButtonReleased, this, [this](const QPoint& pos) {
        // The explorer's page offers what acts on its folders and files.
        if (shell_.explorer.shown())
            openBrowserMenu(QStringLiteral("explorer"), pos);
        else
            menus_->menu(MenuId::Table)->popup(pos);
    });
    connect(cellEditor_, &CellEditor::menuRequested, this,
            [this](const QPoint& pos) { openBrowserMenu(QStringLiteral("mosaedit"), pos); });
    cornerMenu_ = new QMenu(this);
    cornerMenu_->setObjectName(QStringLiteral("CornerMenu"));
    QAction* addLines = cornerMenu_->addAction(QStringLiteral("Add new lines"));
    addLines->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+L")));
    addLines->setShortcutContext(Qt::WidgetShortcut);  // shown only: the table menu has the key
    connect(addLines, &QAction::triggered, this,
            [this] { shell_.commands.run(QLatin1String(cmd::AddNewLine)); });
    connect(pageArea_, &PageViewWidget::cornerMenuRequested, cornerMenu_,
            [this](const QPoint& pos) { cornerMenu_->popup(pos); });
    connect(pageArea_, &PageViewWidget::cornerBoxClicked, this,
            [this] { shell_.tableEditor.switchInspectorFace(); });
    connect(&shell_.tableEditor, &TableEditor::inspectorChanged, this, &MainWindow::relayout);
    connect(hexEditor_, &HexEditorWidget::rightButtonReleased, this,
            [this](const QPoint& pos) { menus_->menu(MenuId::Hex)->popup(pos); });
    connect(pictureViewer_, &PictureViewer::menuRequested, this,
            [this](const QPoint& pos) { menus_->menu(MenuId::Picture)->popup(pos); });
    connect(pictureViewer_, &PictureViewer::ticksChanged, this, [this] {
        menus_->setChecked(cmd::Stretched, pictureViewer_->geometry().stretchedTicked);
        menus_->setChecked(cmd::Centered, pictureViewer_->geometry().centeredTicked);
    });

    for (StatusLabelWidget* l : {labels_.status, labels_.saved, labels_.fileType, labels_.attribute,
                                 labels_.lines, labels_.autoFunctions}) {
        connect(l, &StatusLabelWidget::hovered, &shell_, &Shell::showStatusHelp);
        connect(l, &StatusLabelWidget::hovered, commandsView_, [this] { commandsView_->showMiniNav(true); });
        connect(l, &StatusLabelWidget::left, &shell_, [this] { shell_.restoreStatusLine(); });
        if (l == labels_.fileType) {
            connect(l, &StatusLabelWidget::hovered, this, [this] { showFileTypePanel(true); });
            connect(l, &StatusLabelWidget::left, this, [this] { showFileTypePanel(false); });
        }
        connect(l, &StatusLabelWidget::left, commandsView_, [this] { commandsView_->statusLabelLeft(); });
        connect(l, &StatusLabelWidget::clicked, this, [this](StatusLabel which, const QPoint& pos) {
            if (which == StatusLabel::Status)
                QGuiApplication::clipboard()->setText(shell_.state().currentFile);
            if (which == StatusLabel::Attribute) shell_.toggleReadOnlyAttribute();
            if (which == StatusLabel::AutoFunctions) openBrowserMenu(QString(), pos);
        });
    }
}

void MainWindow::showFileTypePanel(bool show) {
    const QString& ext = shell_.state().currentExt;
    if (!show || overlay_->isUp() || ext.isEmpty()) {
        if (fileTypePanel_) fileTypePanel_->hide();
        return;
    }
    if (!fileTypePanel_) {
        fileTypePanel_ = new QLabel(this);
        fileTypePanel_->setObjectName(QStringLiteral("FileTypePanel"));
        fileTypePanel_->setTextFormat(Qt::PlainText);
        fileTypePanel_->setContentsMargins(10, 0, 0, 0);
        QFont f = fileTypePanel_->font();
        f.setPointSize(8);
        fileTypePanel_->setFont(f);
        fileTypePanel_->setAutoFillBackground(true);
        QPalette p = fileTypePanel_->palette();
        p.setColor(QPalette::Window, colorFromBgr(shell_.settings().color.readColor(
                                         QStringLiteral("Message"), QStringLiteral("Fon"), 14211288)));
        p.setColor(QPalette::WindowText, Qt::black);
        fileTypePanel_->setPalette(p);
    }
    fileTypePanel_->setText(frame::fileTypeDescription(ext));
    const QRect label = labels_.fileType->geometry();
    const int height = QFontMetrics(fileTypePanel_->font()).height() + 20;
    fileTypePanel_->setGeometry(std::max(0, std::min(label.left(), width() - 300)), label.top() - height, 300,
                                height);
    fileTypePanel_->show();
    fileTypePanel_->raise();
}

void MainWindow::connectTextEditor() {
    connect(editor_, &TextEditorWidget::userEdited, this, [this] { shell_.text.textEdited(); });
    connect(editor_, &TextEditorWidget::savePointReached, this, [this] { shell_.text.savePointReached(); });
    connect(editor_, &TextEditorWidget::keyPressed, this, [this] {
        if (shell_.state().overlay == u"vorn_superedit") shell_.state().overlay.clear();
    });
    connect(editor_, &TextEditorWidget::stroke, this, [this](EditorStroke kind, const QPoint& pos) {
        switch (kind) {
            case EditorStroke::OpenPanel: shell_.commands.run(QLatin1String(cmd::OpenFile)); break;
            case EditorStroke::Back: shell_.commands.run(QLatin1String(cmd::Back)); break;
            case EditorStroke::CloseWindow: close(); break;
            case EditorStroke::Menu: menus_->menu(MenuId::TextEditor)->popup(pos); break;
        }
    });
    // A panel beside the text gives way when the user works in the text; the find
    // dialog stays while its finds are looked at, and a question waits for its answer.
    connect(editor_, &TextEditorWidget::touched, this, [this] {
        if (overlay_->isUp() && !overlay_->asksQuestion() && shell_.state().overlay != u"find&replace")
            overlay_->dismiss();
    });
    connect(editor_, &TextEditorWidget::gutterMenuRequested, this,
            [this](const QPoint& pos) { gutterMenu()->popup(pos); });
    connect(editor_, &TextEditorWidget::linkClicked, this, [this](const QString& link) {
        openTextLink(shell_, link, [](const QUrl& url) { QDesktopServices::openUrl(url); });
    });
    connect(editor_, &TextEditorWidget::textCorrected, this, [this] {
        // Nothing is said over another panel.
        if (overlay_->isUp()) return;
        editor_->showCorrectionNotice(colorFromBgr(shell_.settings().color.readColor(
            QStringLiteral("Message"), QStringLiteral("Fon"), 14211288)));
    });
    connect(gutterHandle_, &GutterHandle::hovered, this, [this] {
        shell_.setStatusText(QStringLiteral("Help: Left rect"));
        shell_.startStatusTimer();
    });
    connect(gutterHandle_, &GutterHandle::dropped, this,
            [this](int distance) { gutterHandle_->placeAt(shell_.editorOptions.dropGutterHandle(distance)); });
}

QMenu* MainWindow::gutterMenu() {
    const bool made = menus_->built(MenuId::Gutter);
    QMenu* gutter = menus_->menu(MenuId::Gutter);
    if (made) return gutter;
    // Its items do nothing here: the sub-menu is shown, but cannot be opened.
    for (QAction* a : gutter->actions()) {
        if (!a->menu()) continue;
        for (QAction* inner : a->menu()->actions()) {
            if (inner->menu() && inner->text() == u"Style of border ") inner->setEnabled(false);
        }
    }
    return gutter;
}

void MainWindow::openBrowserMenu(const QString& context, const QPoint& pos) {
    shell_.navigation.browserMenuContext = context;
    menus_->applyBrowserContext(context);
    menus_->menu(MenuId::Browser)->popup(pos);
}

void MainWindow::startUp(const StartArgs& args, const StartEnvironment& env) {
    shell_.start(args, env);
    const QString& skinDir = shell_.state().skinDir;
    pageArea_->setLook(readPageColors(shell_.settings()), loadScrollArrows(skinDir));
    listPage_->setLook(readHistoryPageLook(shell_.settings(), skinDir));
    overlay_->setSkin(skinDir);
    inspector_->setSkin(skinDir, shell_.state().programDir);
    textSearch_->field()->applyLook(shell_.settings());
    commandBar_->applyLook(shell_.settings());
    commandsView_->setSkin(shell_.view().plainLayoutApplied ? QString() : skinDir,
                           colorFromBgr(shell_.settings().color.readColor(QStringLiteral("Form"),
                                                                            QStringLiteral("Colorfon"), 15)));
    const ProfileFile& colors = shell_.settings().color;
    commandsView_->setHintColors(
        colorFromBgr(colors.readColor(QStringLiteral("Message"), QStringLiteral("ColorPole"), 12369084)),
        colorFromBgr(colors.readColor(QStringLiteral("Message"), QStringLiteral("ColorText"), 12369084)));
    applyAppearance();
    chrome_->start(menus_.get());
    createTrayIcon();
    refresh();
    if (shell_.hasDeferredStartFile()) QTimer::singleShot(0, this, [this] { shell_.openDeferredStartFile(); });
}

void MainWindow::applyAppearance() {
    look_ = readAppearance(shell_.settings());
    QPalette p = palette();
    p.setColor(QPalette::Window, look_.windowBackground);
    setPalette(p);
    setAutoFillBackground(true);
    labels_.applyColors(look_);
    editor_->setGutterColors(look_.gutterColor, look_.gutterBorderColor);
    gutterHandle_->setSkin(shell_.state().skinDir);
    if (const int offset = gutterHandleOffset(shell_.editorOptions.settings.gutterDigits); offset >= 0)
        gutterHandle_->placeAt(offset);
    hexEditor_->setBackground(colorFromBgr(
        shell_.settings().options.readColor(QStringLiteral("Editor"), QStringLiteral("Colorfon"), 16382457)));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (shell_.view().plainLayoutApplied) {
        setGeometry(screen.adjusted(50, 50, -50, -50));
    } else if (look_.maximized) {
        setGeometry(screen);
    } else {
        const QSize size = look_.windowSize.boundedTo(screen.size());
        setGeometry(
            QRect(QPoint(0, 0), size).translated(screen.center() - QRect(QPoint(0, 0), size).center()));
    }
}

void MainWindow::createTrayIcon() {
    const QImage picture = readPicture(shell_.state().skinDir + QStringLiteral("quillbox.png"));
    if (!picture.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(picture)));
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setContextMenu(menus_->menu(MenuId::Tray));
    // A click brings the hidden window back; a double click closes the program the
    // usual way, with its save question.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            show();
            raise();
            activateWindow();
        } else if (reason == QSystemTrayIcon::DoubleClick) {
            if (isHidden()) show();
            close();
        }
    });
    tray_->show();
}

void MainWindow::refresh() {
    const ViewState& v = shell_.view();
    // Read mode lasts while the page area shows it: a view or mode that puts the page
    // area away (the text editor, hex, a picture) ends it.
    if ((!v.pageArea && readPage_->reading()) || (readPage_->fullScreen() && !readPage_->reading()))
        readPage_->leave();
    const bool listPage = isListPage(shell_.state().pageView);
    const bool reading = readPage_->reading();
    setWindowTitle(shell_.title.isEmpty() ? QStringLiteral("Quillbox") : shell_.title);
    if (tray_) tray_->setToolTip(shell_.trayText);
    editor_->setVisible(v.textEditor);
    pageArea_->setVisible(v.pageArea && !listPage && !reading);
    readPage_->setVisible(v.pageArea && reading);
    listPage_->setVisible(v.pageArea && listPage);
    hexEditor_->setVisible(v.hexEditor);
    if (v.hexEditor) hexEditor_->raise();
    if (v.pageArea) pageWidget()->raise();
    labels_.show(shell_.status(), v.linesLabel, shell_.files.encodingLabel());
    const QString note = shell_.navigation.commandBarNote();
    commandBar_->showPath(note.isEmpty() ? v.commandBarText : note);
    menus_->setEnabled(cmd::Save, v.saveEnabled);
    menus_->setVisible(cmd::ShowZebMode, v.zebViewerItem);
    menus_->setVisible(cmd::EditWithTagsmith, v.tagsmithItem);
    menus_->setVisible(cmd::ViewWithPageglass, v.pageglassItems);
    menus_->setVisible(cmd::SaveAndViewWithPageglass, v.pageglassItems);
    menus_->setVisible(cmd::ConvertToKiva, v.kivaConvertItem);
    menus_->setVisible(cmd::RestoreVersion, shell_.showsVersionCopy());
    const EditingStyle style = shell_.tableEditor.editingStyle;
    menus_->setChecked(cmd::EditingStyleUsual, style == EditingStyle::Usual);
    menus_->setChecked(cmd::EditingStyleExcel, style == EditingStyle::Excel);
    menus_->setChecked(cmd::EditingStyleColumn, style == EditingStyle::Column);
    menus_->setChecked(cmd::IgnoreCellStyle, shell_.tableEditor.ignoreCellStyle);
    const ExplorerSettings& explorer = shell_.explorer.settings;
    menus_->setChecked(cmd::FilterReadOnly, explorer.filter.readOnly);
    menus_->setChecked(cmd::FilterHidden, explorer.filter.hidden);
    menus_->setChecked(cmd::ShowThumbnails, explorer.showThumbnails);
    const QString& caseMode = shell_.tableEditor.caseMode;
    menus_->setChecked(cmd::CaseModeLower, caseMode == u"ab");
    menus_->setChecked(cmd::CaseModeAsIs, caseMode == u"Aa");
    menus_->setChecked(cmd::CaseModeFirstUpper, caseMode == u"Ab");
    menus_->setChecked(cmd::CaseModeUpper, caseMode == u"AB");
    for (const HexOptionItem& item : hexOptionItems())
        menus_->setChecked(item.command, hexOptionChecked(shell_.hex.options, item));
    const QStringList& recentDirs = shell_.navigation.recentDirs;
    editor_->setLongLines(v.textLongLines);
    editor_->setHighlighter(v.highlighter);
    editor_->applySettings(shell_.editorOptions.settings);
    for (const auto& [command, checked] : editorMenuMarks(shell_.editorOptions.settings, v.highlighter))
        menus_->setChecked(command, checked);
    gutterHandle_->setVisible(v.gutterHandle && v.textEditor);
    const char* recent[] = {cmd::RecentDir1, cmd::RecentDir2, cmd::RecentDir3, cmd::RecentDir4,
                            cmd::RecentDir5};
    for (int i = 0; i < 5; ++i) {
        if (!recentDirs.value(i).isEmpty()) menus_->setCaption(recent[i], recentDirs.value(i));
    }
    // The two further directory items take their captions from lines 7 and 8.
    if (!recentDirs.value(6).isEmpty()) menus_->setCaption(cmd::OpenRootDir, recentDirs.value(6));
    if (!recentDirs.value(7).isEmpty()) menus_->setCaption(cmd::FurtherDir8, recentDirs.value(7));
    overlay_->syncWithView();
    QWidget* focusTarget = editor_;
    if (v.focus == u"page") focusTarget = pageWidget();
    if (v.focus == u"hex") focusTarget = hexEditor_;
    if (overlay_->isUp()) {
        // The dialog stays on top of whatever view was raised, and keeps the focus
        // where it has it (its list, a field of its own).
        overlay_->raiseAbove();
        QWidget* inside = QApplication::focusWidget();
        if (inside && overlay_->isAncestorOf(inside))
            focusTarget = inside;
        else if (!overlay_->dialog().modeless)
            focusTarget = overlay_->focusTarget();
    }
    // A choice under way in the open-file panel keeps the focus there, and so do a
    // search and an address, a line number or a command being typed.
    const bool inPanel = openPanel_->isAncestorOf(focusWidget()) || focusWidget() == textSearch_->field() ||
                         focusWidget() == commandBar_;
    // A part of the view itself (the cell editor on the page) keeps the focus too.
    const bool inView = focusTarget->isAncestorOf(focusWidget());
    if (focusTarget->isVisible() && isActiveWindow() && !inPanel && !inView) focusTarget->setFocus();
    relayout();
    update();
}

void MainWindow::relayout() {
    const bool plain = shell_.view().plainLayoutApplied;
    const QSize area = chrome_->viewArea();
    ShellLayout l = computeShellLayout(area, look_, plain, shell_.state().readOnlyView == words::kOn);
    l.editorArea = openPanel_->placeBeside(l.editorArea);
    for (QWidget* w : std::initializer_list<QWidget*>{editor_, pageArea_, listPage_, hexEditor_, readPage_})
        w->setGeometry(l.editorArea);
    // Full screen, the read page covers the whole window, frame and bars too.
    const bool readFullScreen = readPage_->fullScreen();
    if (readFullScreen) {
        readPage_->setGeometry(rect());
        readPage_->raise();
    }
    if (shell_.state().readOnlyView == words::kOn) pageArea_->move(0, 0);
    pictureViewer_->place(l.editorArea);
    // The Grid Inspector lies under the table page, which gives up its height.
    const bool inspectorShown = shell_.tableEditor.inspector.visible && shell_.view().pageArea &&
                                shell_.state().docKind == words::kMosa && !isListPage(shell_.state().pageView);
    inspector_->setVisible(inspectorShown);
    if (inspectorShown) {
        const inspector::StripPlace place = inspector::placeStrip(
            pageArea_->geometry(), inspector_->stripLeft(), inspector_->faceHeight(), InspectorStrip::kWidth);
        pageArea_->setGeometry(place.page);
        inspector_->setGeometry(place.strip);
        inspector_->raise();
        inspector_->refreshValues();
    }
    labels_.place(l);
    if (keyboard_->on()) {
        const QSize picture = keyboard_->picture().size();
        editor_->setGeometry(keyboard::shrunkEditor(editor_->geometry(), picture.height()));
        keyboard_->setGeometry(keyboard::place(l.linesLabel, picture, width()));
        keyboard_->raise();
    }
    gutterHandle_->setOrigin(l.editorArea.left(),
                             shell_.settings().coord.readInteger(QStringLiteral("ToolBar"),
                                                                 QStringLiteral("RectLeftTop"), 1));
    gutterHandle_->raise();
    // The quick-search field ends where the text editor ends, in the band above it.
    QuickSearchField* field = textSearch_->field();
    const int fieldTop =
        shell_.settings().coord.readInteger(QStringLiteral("ToolBar"), QStringLiteral("SearchPoleTop"), 1);
    field->setGeometry(l.editorArea.right() + 1 - QuickSearchField::kWidth, fieldTop,
                       QuickSearchField::kWidth, QuickSearchField::kHeight);
    field->setVisible(shell_.view().commandBar && shell_.state().readOnlyView != words::kOn &&
                      !readFullScreen);
    // The toolbar in the band above the editor; the mini-navigation strip along the
    // status strip's right part.
    const Settings& s = shell_.settings();
    const int navLeft = s.coord.readInteger(QStringLiteral("Toolbars"), QStringLiteral("MiniNavLeft"), 1);
    const int navTopI = s.coord.readInteger(QStringLiteral("Toolbars"), QStringLiteral("MiniNavTopI"), 1);
    const QRect toolbar(toolbars::kLeft, std::max(0, l.editorArea.top() - toolbars::kStrip.height() - 1),
                        toolbars::kStrip.width(), toolbars::kStrip.height());
    const QRect nav(navLeft, area.height() - navTopI, std::max(0, width() - 5 - navLeft),
                    toolbars::navHeight(navTopI));
    const bool toolbarShown = !plain && shell_.state().readOnlyView != words::kOn &&
                              l.editorArea.top() >= toolbar.height() && !readFullScreen;
    commandsView_->place(toolbar, nav, readPage_->reading() ? readPage_->geometry() : l.editorArea,
                         toolbarShown);
    // The address bar: right of the toolbar (at x 20, 30 pixels a button), to 20 pixels
    // before the quick-search field.
    const int toolbarButtons = toolbarShown ? commandsView_->toolbar()->buttonCount() : 0;
    const int barLeft = toolbars::kLeft + 30 * toolbarButtons + 30;
    commandBar_->setGeometry(barLeft, fieldTop, std::max(60, field->x() - 20 - barLeft), CommandBarField::kHeight);
    commandBar_->setVisible(field->isVisibleTo(this) && !plain);
    commandBar_->raise();
    // Over the toolbar's band, which reaches under the field in a narrow window.
    field->raise();
    overlay_->recentre();
    overlay_->raiseAbove();  // the file panel was just raised beside the editor
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
    chrome_->resized();
}

// The frame's own parts are what the views leave of the window: the title strip,
// the edges and the status strip.
void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (!chrome_->mousePress(event)) QWidget::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!chrome_->mouseMove(event)) QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!chrome_->mouseRelease(event)) QWidget::mouseReleaseEvent(event);
}

void MainWindow::leaveEvent(QEvent* event) {
    chrome_->leave();
    QWidget::leaveEvent(event);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    chrome_->moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) chrome_->activated();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (chrome_->active() && !shell_.view().plainLayoutApplied) {
        QPainter p(this);
        chrome_->paint(p);
        return;
    }
    if (!shell_.view().plainLayoutApplied) return;
    QPainter p(this);
    p.fillRect(rect(), colorFromBgr(kPlainBackground));
    p.fillRect(QRect(0, 0, width(), kPlainTopBandHeight), colorFromBgr(kPlainTopBand));
    p.fillRect(QRect(0, height() - kPlainBottomBandHeight, width(), kPlainBottomBandHeight),
               colorFromBgr(kPlainBottomBand));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter) {
        // The window sees no leave when the pointer goes from its frame straight onto
        // one of its views: the title buttons' hover ends here.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && w->window() == this) chrome_->leave();
        return false;
    }
    if (type == QEvent::MouseMove) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            commandsView_->pointerMoved(at, shell_.state().docKind == words::kText,
                                        overlay_->isUp() || !shell_.state().overlay.isEmpty(),
                                        readPage_->isVisible());
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_M && !key->isAutoRepeat()) mKeyHeld_ = false;
        shell_.handleKeyRelease(key->key());
        return false;
    }
    // While a dialog is up its keys come first; plain keys it does not take go to
    // the dialog's own list, not to the window's commands (Esc must not close the
    // window under a question). Keys with Ctrl or Alt still reach the window, and
    // the function keys too unless a question waits for its answer.
    const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    // Beside a dialog that leaves the window in use, keys go where they were going;
    // Esc still puts the dialog away.
    const bool dialogKeys =
        overlay_->isUp() &&
        (!overlay_->dialog().modeless || overlay_->isAncestorOf(target) || key->key() == Qt::Key_Escape);
    if (dialogKeys && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        (!functionKey || overlay_->asksQuestion())) {
        if (overlay_->handleKey(key->key())) return true;
        return !overlay_->isAncestorOf(target);
    }
    // A one-line field of a panel (a name, a search, a property) edits its own text:
    // the editing keys select, copy and paste there, not in the document behind it.
    // The quick-search field's Enter searches and its Esc puts it to rest.
    const bool enterOrEsc =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
    if (target == textSearch_->field() && enterOrEsc && key->modifiers() == Qt::NoModifier) return false;
    // Esc over the address search's results puts the list away; only then does it close the window.
    if (target == commandBar_ && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        commandBar_->results()->isVisible())
        return false;
    if (qobject_cast<QLineEdit*>(target)) {
        for (QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste,
                                            QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo}) {
            if (key->matches(k)) return false;
        }
    }
    if (key->key() == Qt::Key_M) mKeyHeld_ = true;
    const KeyStroke stroke{key->key(), key->modifiers(), mKeyHeld_};
    const TableEditState& edit = shell_.table.tableEdit;
    return shell_.handleKeyPress(stroke, edit.editActive == 1 || !edit.editorPurpose.isEmpty());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_ && !shell_.files.requestClose()) {
        event->ignore();
        return;
    }
    if (tray_) tray_->hide();
    shell_.runtimeFonts.releaseAll();
    event->accept();
}

void MainWindow::showMessage(const QString& text) {
    // Messages quote names and lines from files: they are drawn as plain text, with
    // what would break or disguise them escaped (the message's own line breaks stay).
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) line = escapedForMessage(line);
    pendingMessages_ << lines.join(u'\n');
    // Shown once the event that led to it is done: an Enter that was refused with
    // a message travels on to the window afterwards and must not also close it.
    QTimer::singleShot(0, this, &MainWindow::showNextMessage);
}

// One message at a time, and none over a question: a question is never put away
// unanswered by a message that happened to arrive while it was up.
void MainWindow::showNextMessage() {
    if (pendingMessages_.isEmpty() || overlay_->isUp()) return;
    overlay_->openDialog(dialogs::message(pendingMessages_.takeFirst()));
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
    shell_.files.dropFiles(paths);
}

void MainWindow::convertSpreadsheet(const QString& path) {
    Result<sheetimport::Imported> imported = sheetimport::importSpreadsheet(path);
    if (!imported) {
        showMessage(imported.message());
        return;
    }
    // The document on screen is asked about before anything is written: Cancel
    // leaves everything as it was.
    if (shell_.files.askBeforeReplacing([this, path] { convertSpreadsheet(path); })) return;
    AppState& state = shell_.state();
    const QDir store(state.versionStoreDir);
    if (!store.mkpath(QStringLiteral("."))) {
        showMessage(
            QStringLiteral("The folder %1 could not be made for the converted table").arg(store.path()));
        return;
    }
    // The table converted before may be open with changes: it is not written over
    // behind the user's back.
    QString target = store.filePath(sheetimport::kConvertedName);
    for (int n = 2; state.modified && QFileInfo(target) == QFileInfo(state.currentFile); ++n)
        target = store.filePath(QStringLiteral("covert_XLS_To_Mosa_%1.mosa").arg(n));
    if (Status s = SaveMosaFile(imported->table, target, QDate::currentDate(), OwnEncoding::Cp1251); !s) {
        showMessage(s.message());
        return;
    }
    if (Status s = shell_.files.OpenSelectedFile(target); !s) {
        showMessage(s.message());
        return;
    }
    const QString said = imported->notes.isEmpty()
                             ? sheetimport::kImportedMessage
                             : sheetimport::kImportedMessage + u'\n' + imported->notes.join(u'\n');
    // Waits for a save question about the document it replaces, if one is up.
    showMessage(said);
}

/*
 * Runs the panel in which the user picks a file to open or types a name to save under. state_
 * holds the purpose, directory and mask. showDirectory empties both lists and starts a read whose
 * result comes back through applyListing and refilter. openPanel and closePanel are a pair:
 * opening puts a key filter on the whole application, and closing takes it off again, ends the
 * quick find and drops a pending choice. pick_ and pickSave_ send the chosen path to a caller
 * instead of opening or saving the document. Child widgets appear on first need, so dirView_ being
 * null means that none exist yet.
 */
#include "openpanel/view/OpenFilePanelWidget.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "core/FileRead.h"
#include "files/FileTypes.h"
#include "files/Navigation.h"
#include "textmode/TextDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>

#include <utility>

namespace {
const QString kOpenFile = QStringLiteral("openfile");
const QString kSaveAsFile = QStringLiteral("saveasfile");
const QString kParent = QStringLiteral("..");

// Sets the size on a copy, so the caller's font is untouched. The quick-find field switches
// between 6 points at rest and 8 points once clicked.
QFont pointFont(const QFont& base, int points, bool bold = false) {
    QFont f = base;
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// A name typed into the name entry that cannot name a file in the directory.
QString badName(const QString& name) {
    // Trimming serves this test only: three spaces are refused, while " a" passes and keeps its
    // leading space.
    if (name.trimmed().isEmpty()) return QStringLiteral("Type a name to save the file as.");
    // QDir::filePath would read "sub/a" as a path below the directory and return "/tmp/a"
    // unchanged, so a slash would move the save out of the directory on show.
    if (name.contains(u'/') || name.contains(QChar(0)))
        return QStringLiteral("A file name cannot hold \"/\" or a NUL character: ") + name;
    // An empty string means that the name can be used; commitSaveAs tests for that.
    return {};
}
}  // namespace

OpenFilePanelWidget::OpenFilePanelWidget(DocumentFiles& files, TextDocument& text, Navigation& navigation,
                                         AppContext& app, CommandRegistry& commands, QWidget* window)
    : QWidget(window), files_(files), text_(text), navigation_(navigation), app_(app), commands_(commands) {
    setObjectName(QStringLiteral("OpenFilePanel"));
    // Without tracking, mouseMoveEvent would come only while a button is held down.
    setMouseTracking(true);
    hide();

    connect(&reader_, &DirectoryReader::listed, this, &OpenFilePanelWidget::applyListing);
    connect(&files_, &DocumentFiles::saveAsRequested, this, &OpenFilePanelWidget::openForSaving);
    // Closes the panel when a save finishes after commitSaveAs has returned, as it does once an
    // overwrite question is answered. The saving() test keeps a panel that is open for choosing a
    // file to open.
    connect(&files_, &DocumentFiles::savedAs, this, [this] {
        if (state_.panelShown && state_.saving()) closePanel();
    });
}

// The lists and fields are made when the panel first opens: a start that never
// opens it does not pay for three item views, two line edits and a combo box.
void OpenFilePanelWidget::ensureChildren() {
    // dirView_ stands for all the children, so everything below has to be made in this one call.
    if (dirView_) return;
    // The model pointer is taken by reference so that the lambda can fill the member. The view
    // owns its model and the panel owns the view, so Qt deletes both along with the panel.
    auto makeList = [this](QStringListModel*& model) {
        auto* view = new QListView(this);
        model = new QStringListModel(view);
        view->setModel(model);
        // Every row is one line: the view need not measure 20,000 names.
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->installEventFilter(this);
        return view;
    };
    dirView_ = makeList(dirModel_);
    dirView_->setObjectName(QStringLiteral("DirectoryList"));
    fileView_ = makeList(fileModel_);
    fileView_->setObjectName(QStringLiteral("FileList"));
    connect(dirView_, &QListView::clicked, this, &OpenFilePanelWidget::activateDirectory);
    // While saving, a click only borrows the file's name. completeBaseName drops just the last
    // extension, so "report.v2.txt" puts "report.v2" into the entry, and commitSaveAs adds the
    // extension from the box.
    connect(fileView_, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QString path = QDir(state_.directory).filePath(index.data().toString());
        if (state_.saving()) {
            nameEntry_->setText(QFileInfo(path).completeBaseName());
            nameEntry_->setFocus();
        } else {
            openFile(path);
        }
    });

    resultList_ = new QListWidget(this);
    resultList_->setObjectName(QStringLiteral("ResultList"));
    resultList_->hide();
    resultList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(resultList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit resultListMenuRequested(resultList_->viewport()->mapToGlobal(at));
    });
    connect(resultList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = resultList_->row(item);
        // Row n of resultList_ belongs to entry n of resultRows_, so code that changes one has to
        // change the other in the same order. row() gives -1 for an item that is not in the list.
        if (row < 0 || row >= resultRows_.size()) return;
        // The path is copied out first, because showDirectory may start the quick find again, and
        // that empties resultRows_.
        const QString path = resultRows_.at(row).path;
        finder_.stop();
        // The quick find also finds directories: one of them is opened in the lists.
        if (QFileInfo(path).isDir())
            showDirectory(path);
        else
            openFile(path);
    });
    quickFind_ = new QLineEdit(this);
    quickFind_->setObjectName(QStringLiteral("QuickFind"));
    quickFind_->setPlaceholderText(QStringLiteral("Quick find"));
    quickFind_->setFont(pointFont(font(), 6));
    quickFind_->installEventFilter(this);
    // textEdited comes from the user's typing only. The clear() calls in openPanel, closePanel and
    // quickFindEnter therefore start no search.
    connect(quickFind_, &QLineEdit::textEdited, this, &OpenFilePanelWidget::quickFindChanged);
    connect(quickFind_, &QLineEdit::textEdited, this, &OpenFilePanelWidget::runQuickFind);
    connect(quickFind_, &QLineEdit::returnPressed, this, &OpenFilePanelWidget::quickFindEnter);
    // Hits arrive in batches and go to the end of both lists, which keeps their row numbers equal.
    connect(&finder_, &FileQuickFinder::found, this, [this](const QList<quickfind::Hit>& hits) {
        for (const quickfind::Hit& hit : hits) {
            resultRows_ << HistoryListRow{hit.path(), hit.line()};
            resultList_->addItem(hit.line());
        }
    });
    connect(&finder_, &FileQuickFinder::finished, this, [this](int count) {
        QApplication::beep();
        quickFindTitle_ = QStringLiteral("Found: %1").arg(count);
        update();
    });

    nameEntry_ = new QLineEdit(this);
    nameEntry_->setObjectName(QStringLiteral("NameEntry"));
    nameEntry_->installEventFilter(this);
    connect(nameEntry_, &QLineEdit::returnPressed, this, &OpenFilePanelWidget::commitSaveAs);
    extensionBox_ = new QComboBox(this);
    extensionBox_->setObjectName(QStringLiteral("ExtensionBox"));
    // Any extension may be typed, and hex data has no list to choose from.
    extensionBox_->setEditable(true);
    nameEntry_->hide();
    extensionBox_->hide();
    // The first layout is asked for here because resize events that came before the children
    // existed did nothing in layoutChildren.
    layoutChildren();
}

void OpenFilePanelWidget::registerCommands(CommandRegistry& c) {
    c.add(cmd::OpenFile, [this] { toggle(kOpenFile, 0); });
    c.add(cmd::ListMode, [this] { toggle(kOpenFile, 1); });
    // "Save as" hands the present list mode back to toggle, which would otherwise overwrite it.
    c.add(cmd::SaveAs, [this] { toggle(kSaveAsFile, state_.listMode); });
}

void OpenFilePanelWidget::toggle(const QString& purpose, int listMode) {
    state_.listMode = listMode;
    if (state_.toggle(purpose)) {
        openPanel();
    } else {
        // closePanel returns at once when this flag is off and the widget is hidden. Setting it
        // makes sure the whole clean-up runs, whatever state_.toggle left in the flag.
        state_.panelShown = true;
        closePanel();
    }
}

// Sets the state directly instead of toggling: a panel already open for another purpose turns into
// the save panel, where a toggle might close it.
void OpenFilePanelWidget::openForSaving() {
    state_.panelPurpose = kSaveAsFile;
    state_.panelShown = true;
    openPanel();
}

void OpenFilePanelWidget::openPanel() {
    // Must come first, since readLook takes its palette from dirView_ and the steps below fill the
    // other fields.
    ensureChildren();
    resultShown_ = false;  // the panel opens on its history strip
    const AppState& s = app_.state();
    // Measures and colours are read at each opening, so changed settings show the next time the
    // panel opens.
    metrics_ = readPanelMetrics(app_.settings());
    state_.historyRows = metrics_.historyRows;
    readLook();
    // The directory last browsed wins while it still exists, and also when there is no current
    // directory to use instead. If "/a/b" is gone and the current directory is "/home/u", the
    // panel wants "/home/u".
    const QString wanted = QFileInfo(app_.view().fileBrowserDir).isDir() || s.currentDir.isEmpty()
                               ? app_.view().fileBrowserDir
                               : s.currentDir;
    // A folder that went away since: the panel opens at the nearest one above it
    // that is still there, and says so, so that a file is not saved somewhere
    // unexpected without a word.
    QString dir = wanted;
    // Climbs one level per turn: with "/a/b/c" and "/a/b" gone, it stops at "/a". The parent of
    // the root is the root itself; turning that into an empty string ends the loop.
    while (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
        const QString up = QFileInfo(dir).absolutePath();
        dir = up == dir ? QString() : up;
    }
    if (dir.isEmpty()) dir = QDir::homePath();
    // Both paths are cleaned so that "/a/b/" and "/a/b" count as the same folder. An empty wish
    // gives no message, as no folder has gone missing.
    if (!wanted.isEmpty() && QDir::cleanPath(dir) != QDir::cleanPath(wanted)) {
        app_.setStatusText(QStringLiteral("The folder %1 is not there any more; the panel shows %2")
                               .arg(QDir::toNativeSeparators(wanted), QDir::toNativeSeparators(dir)));
        app_.startStatusTimer();
    }
    showDirectory(dir);

    historyRows_.clear();
    hoverRow_ = -1;
    if (state_.saving()) {
        extensionBox_->clear();
        // A name asked for by pickSaveTarget has one extension on offer, the caller's, and takes
        // nothing from the document's own list.
        if (pickSave_) {
            extensionBox_->addItem(pickSaveExtension_);
            extensionBox_->setCurrentIndex(0);
        } else {
            extensionBox_->addItems(saveAsExtensions(s.docKind, s.currentExt));
            const QString chosen = files_.takeSaveAsExtension();
            // findText gives -1 for an extension that is not in the list, and the max() below
            // turns that into the first entry. For "zeb" the index stays -1, which leaves the box
            // empty, so commitSaveAs adds no extension unless one is typed.
            const int current = extensionBox_->findText(chosen.isEmpty() ? s.currentExt : chosen);
            extensionBox_->setCurrentIndex(s.docKind == u"zeb" ? -1 : std::max(0, current));
        }
        QString name = pickSave_ ? pickSaveName_ : s.currentBaseName;
        // A document without a file of its own is offered under its first line
        // (a text) or as "new" (a new table's number is no name).
        if (s.currentFile.isEmpty() && !pickSave_) {
            name = s.docKind == u"text" && text_.hasEditor() ? nameFromFirstLine(text_.text()) : QString();
            // Also catches a text whose first line yields only blanks, which badName would refuse.
            if (name.trimmed().isEmpty()) name = QStringLiteral("new");
        }
        nameEntry_->setText(name);
    } else {
        Result<QList<history::HistoryEntry>> loaded = history::LoadHistory(s.programDir);
        // A history that cannot be loaded counts as an empty one; the panel opens all the same.
        history_ = loaded ? loaded.value() : QList<history::HistoryEntry>();
        // The result list offers the recent files until a quick find fills it.
        finder_.stop();
        resultRows_ = s.plainLayout == words::kOn ? QList<HistoryListRow>()
                                                  : recentFileRows(history::LoadRecentFiles(s.programDir));
        resultList_->clear();
        for (const HistoryListRow& row : resultRows_) resultList_->addItem(row.text);
    }
    nameEntry_->setVisible(state_.saving());
    extensionBox_->setVisible(state_.saving());
    quickFind_->clear();
    // openPanel can run while the panel is already up, for instance when openForSaving changes its
    // purpose. The flag keeps one installation matched by one removal.
    if (!filterInstalled_) {
        // Installed now, after the window's own key filter: Esc in the panel closes
        // the panel before the window takes it for "Exit".
        qApp->installEventFilter(this);
        filterInstalled_ = true;
    }
    show();
    raise();
    app_.refresh();
    // A change of purpose moves the fields even when the panel keeps its size and no resize event
    // comes, so the layout is asked for explicitly.
    layoutChildren();
    if (state_.saving()) {
        nameEntry_->setFocus();
        // With the whole name selected, the first key typed replaces the suggestion.
        nameEntry_->selectAll();
    } else {
        fileView_->setFocus();
    }
}

void OpenFilePanelWidget::closePanel() {
    // Makes a second call harmless, since several paths lead here: Esc, putAway, a finished save
    // and a finished choice.
    if (!state_.panelShown && isHidden()) return;
    state_.panelShown = false;
    // Whoever still needs the callback has to take it out before calling closePanel, as
    // commitSaveAs does with std::exchange.
    pickSave_ = nullptr;
    // A saved mask is the sign that pickFile is under way. Taking it with std::exchange empties
    // it, so the user's mask is put back once and later closings leave it alone.
    if (!maskBeforePick_.isEmpty()) {
        // A choice for another purpose leaves the lists as the user had them.
        pick_ = nullptr;
        state_.mask = std::exchange(maskBeforePick_, QString());
        state_.maskLabel = std::exchange(maskLabelBeforePick_, QString());
    }
    if (filterInstalled_) {
        qApp->removeEventFilter(this);
        filterInstalled_ = false;
    }
    stopQuickFind();
    if (dirView_) {
        nameEntry_->hide();
        extensionBox_->hide();
        quickFind_->clear();
    }
    hide();
    // A favorites or history page opened from the panel ("Bm") goes with it.
    if (isListPage(app_.state().pageView)) navigation_.closeListPage();
    app_.refresh();
}

QRect OpenFilePanelWidget::placeBeside(QRect editorArea) {
    // While the panel is closed the editor gets its whole area back, and the panel's own geometry
    // is not touched.
    if (!state_.panelShown) return editorArea;
    const PanelPlacement placed = placePanel(metrics_, editorArea, state_.dock(), state_.floatAt);
    // A changed size brings a resizeEvent, and through it layoutChildren places the children anew.
    setGeometry(placed.panel);
    raise();
    return placed.editor;
}

void OpenFilePanelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

// Computes every child's place from the metrics, the panel's size and the purpose. Call it after
// changing resultShown_, state_.panelList or the purpose, because visibility is settled here too.
void OpenFilePanelWidget::layoutChildren() {
    // Resize events can arrive before the first opening, when there is nothing to place yet.
    if (!dirView_) return;
    geometry_ = panelGeometry(metrics_, size(), state_.historyRows, state_.saving());
    dirView_->setGeometry(geometry_.directoryList);
    dirView_->setVisible(state_.panelList.isEmpty());
    fileView_->setGeometry(geometry_.fileList);
    quickFind_->setGeometry(geometry_.quickFind);
    nameEntry_->setGeometry(geometry_.nameEntry);
    extensionBox_->setGeometry(geometry_.extensionBox);
    // Below the strip's title band, over its rows.
    resultList_->setGeometry(geometry_.historyStrip.adjusted(1, 21, -1, -1));
    // The result list stays away while saving, even if a quick find has set resultShown_.
    resultList_->setVisible(resultShown_ && !state_.saving());
    // History rows depend on the room left in the strip, so they are made again at each layout.
    // While saving they stay as openPanel left them, empty.
    if (!state_.saving()) {
        const QFontMetrics fm(pointFont(font(), 8));
        historyRows_ = historyRows(history_, state_.historyRows, geometry_.historyStrip.top(), fm,
                                   geometry_.historyRoom);
    }
    update();
}

void OpenFilePanelWidget::readLook() {
    const Settings& s = app_.settings();
    const QString dialog = QStringLiteral("OpenDialog");
    const QString message = QStringLiteral("Message");
    // The defaults here are in BGR order like the stored values. White, black and the grey
    // 0xE8E8E8 have three equal parts, so they read the same in either order.
    look_.listBack = colorFromBgr(s.color.readColor(dialog, QStringLiteral("Colorfon"), 0xFFFFFF));
    look_.listText = colorFromBgr(s.color.readColor(dialog, QStringLiteral("Colortext"), 0x000000));
    look_.fon = colorFromBgr(s.color.readColor(message, QStringLiteral("Fon"), 0xE8E8E8));
    const PanelColors colors = readPanelColors(s);
    look_.pole = colors.pole;
    look_.fixed = colors.fixed;
    look_.text = colors.text;
    const QString skin = app_.state().skinDir;
    // The directory is joined to the file name as it stands, so skinDir has to end with a
    // separator. A picture that cannot be read gives a null QImage and no error.
    auto load = [&skin](const char* name) { return QImage(skin + QLatin1String(name)); };
    look_.fonTile = load("bf_fon.bmp");
    look_.bottomTile = load("bf_d.bmp");
    look_.leftTile = load("bf_l.bmp");
    look_.rightTile = load("bf_r.bmp");
    look_.topLeft = load("bf_tl.bmp");
    look_.topRight = load("bf_tr.bmp");
    look_.bottomRight = load("bf_dr.bmp");
    look_.widthHandle = load("resized_h.bmp");
    look_.historyHandle = load("resized_v.bmp");
    // The palette is a copy of the directory list's, changed once and then given to the lists and
    // fields below, so that they match.
    QPalette lists = dirView_->palette();
    lists.setColor(QPalette::Base, look_.listBack);
    lists.setColor(QPalette::Text, look_.listText);
    for (QWidget* w :
         std::initializer_list<QWidget*>{dirView_, fileView_, quickFind_, nameEntry_, extensionBox_})
        w->setPalette(lists);
}

void OpenFilePanelWidget::showDirectory(const QString& dir) {
    // This method is public and may be called before the panel has ever opened.
    ensureChildren();
    // Cleaning resolves steps such as "/a/b/../c" into "/a/c", so the root always reads "/", which
    // applyListing compares against.
    state_.directory = QDir::cleanPath(dir);
    // Remembered for the next opening, which starts from this directory if it still exists.
    app_.view().fileBrowserDir = state_.directory;
    // The old names would open files of the old directory: gone at once.
    dirModel_->setStringList({});
    fileModel_->setStringList({});
    allFiles_.clear();
    // Only asks for the names. The lists stay empty until applyListing receives them.
    reader_.read(state_.directory);
    // A search in "the current directory" follows the lists to their new one.
    const QString typed = quickFind_->text();
    if (!typed.isEmpty() && !typed.contains(u'/')) runQuickFind(typed);
}

void OpenFilePanelWidget::stopQuickFind() {
    // Hits found so far stay in the result list. Clearing the title makes resultTitle() say
    // "History" again.
    finder_.stop();
    quickFindTitle_.clear();
}

void OpenFilePanelWidget::runQuickFind(const QString& text) {
    // Each edit starts a new search. The old one is stopped first, so that its hits do not mix
    // with the new ones.
    stopQuickFind();
    const quickfind::Request request = quickfind::parse(text, state_.directory);
    // A text that makes no valid request leaves the earlier rows standing; just the title changes.
    if (!request.valid) {
        update();
        return;
    }
    resultRows_.clear();
    resultList_->clear();
    resultShown_ = true;
    quickFindTitle_ = QStringLiteral("Searching ...");
    layoutChildren();
    // Started last, when the rows are empty and the title is set, so that nothing the search
    // reports is wiped out by the steps above.
    finder_.start(request);
}

void OpenFilePanelWidget::quickFindEnter() {
    const QString typed = quickFind_->text();
    // In "/home/u" the text "sub" becomes "/home/u/sub", while "/etc" is taken as it is.
    const QFileInfo dir(QDir(state_.directory).absoluteFilePath(typed));
    // An empty text would resolve to the present directory, so it is turned away by itself. For a
    // text that names no directory, Enter does nothing and the search begun by typing goes on.
    if (typed.isEmpty() || !dir.isDir()) return;
    // A directory typed and entered: the lists go there and the field rests.
    stopQuickFind();
    // Emptied before showDirectory, which would otherwise search the new directory for the text
    // just used up.
    quickFind_->clear();
    quickFind_->setFont(pointFont(font(), 6));
    resultShown_ = false;
    showDirectory(dir.absoluteFilePath());
    layoutChildren();
}

void OpenFilePanelWidget::applyListing(const DirectoryListing& listing) {
    ensureChildren();
    // An error goes to the status line, but the lists are still filled with whatever the listing
    // holds, and ".." offers a way out.
    if (!listing.error.isEmpty()) {
        app_.setStatusText(listing.error);
        app_.startStatusTimer();
    }
    QStringList dirs;
    // The root has no parent to go to.
    if (state_.directory != u"/") dirs << kParent;
    dirs << listing.dirs;
    dirModel_->setStringList(dirs);
    // The unfiltered names are kept so that refilter can apply another mask without reading the
    // directory again.
    allFiles_ = listing.files;
    refilter();
    emit listingShown();
}

void OpenFilePanelWidget::refilter() {
    ensureChildren();
    QStringList shown;
    // "*.*" stands for every file, including one without a dot such as "Makefile", so it is not
    // matched as a pattern.
    if (state_.mask == u"*.*") {
        shown = allFiles_;
    } else {
        for (const QString& name : allFiles_) {
            if (matchesMask(name, state_.mask)) shown << name;
        }
    }
    fileModel_->setStringList(shown);
    // Setting new strings resets the model and loses the current row. Choosing the first one lets
    // Enter work at once.
    if (!shown.isEmpty()) fileView_->setCurrentIndex(fileModel_->index(0));
}

void OpenFilePanelWidget::activateDirectory(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QString name = index.data().toString();
    if (name == kParent) {
        goToParent();
        return;
    }
    showDirectory(QDir(state_.directory).filePath(name));
}

void OpenFilePanelWidget::goToParent() {
    QDir dir(state_.directory);
    // When there is no parent to move to, the lists stay as they are.
    if (dir.cdUp()) showDirectory(dir.absolutePath());
}

void OpenFilePanelWidget::openFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        app_.showMessage(QStringLiteral("The file is no longer there: ") + path);
        // Read again so that the vanished name leaves the list.
        showDirectory(state_.directory);
        return;
    }
    if (pick_) {
        // The open below refuses a pipe or a device itself; a file picked for
        // another use is refused here.
        if (const QString refused = notRegularFileText(path); !refused.isEmpty()) {
            app_.showMessage(refused);
            return;
        }
        // Taken out before closePanel, which clears pick_. The callback runs last, when the panel
        // is closed and the user's mask is back, so it may open the panel again.
        const auto chosen = std::exchange(pick_, nullptr);
        closePanel();
        chosen(path);
        return;
    }
    if (Status s = files_.OpenSelectedFile(path); !s) {
        // The document on screen stays; so does the panel, for another choice.
        app_.report(s);
        return;
    }
    if (!state_.staysAfterOpen()) {
        closePanel();
    } else {
        fileView_->setFocus();
    }
}

void OpenFilePanelWidget::pickFile(const QString& mask, std::function<void(const QString&)> chosen) {
    // Ends an earlier choice first, which puts the user's own mask back. Otherwise the earlier
    // choice's mask would be saved below as the user's, and toggle might close the open panel
    // instead of opening it.
    if (state_.panelShown) closePanel();
    maskBeforePick_ = state_.mask;
    maskLabelBeforePick_ = state_.maskLabel;
    state_.mask = mask;
    state_.maskLabel = mask;
    pick_ = std::move(chosen);
    toggle(QStringLiteral("openfile"), 0);
    refilter();
}

void OpenFilePanelWidget::pickSaveTarget(const QString& extension, const QString& name,
                                         std::function<void(const QString&)> chosen) {
    // Has to come before pickSave_ is set, because closePanel drops it. openPanel then reads the
    // callback, extension and name, so all three are set before it runs.
    if (state_.panelShown) closePanel();
    state_.panelPurpose = kSaveAsFile;
    state_.panelShown = true;
    pickSaveExtension_ = extension;
    pickSaveName_ = name;
    pickSave_ = std::move(chosen);
    openPanel();
}

void OpenFilePanelWidget::fillHistoryList() {
    ensureChildren();
    QStringList words;
    // LoadHistory also fills `words`, which historyListRows needs for the columns. If loading
    // fails, the list is shown empty.
    Result<QList<history::HistoryEntry>> loaded = history::LoadHistory(app_.state().programDir, &words);
    resultRows_ = loaded ? historyListRows(loaded.value(), words) : QList<HistoryListRow>();
    resultList_->clear();
    for (const HistoryListRow& row : resultRows_) resultList_->addItem(row.text);
    resultShown_ = true;
    layoutChildren();
}

void OpenFilePanelWidget::commitSaveAs() {
    const QString name = nameEntry_->text();
    if (const QString bad = badName(name); !bad.isEmpty()) {
        app_.showMessage(bad);
        return;
    }
    const QString ext = extensionBox_->currentText().trimmed();
    // The extension is added as it stands in the box, dot included. With ".txt", "report" becomes
    // "report.txt", "report.v2" becomes "report.v2.txt" and "report.TXT" stays as typed.
    QString target = QDir(state_.directory).filePath(name);
    // A name typed with the chosen extension keeps it once.
    if (!ext.isEmpty() && !name.endsWith(ext, Qt::CaseInsensitive)) target += ext;
    // The typed name is tested as well as the target: with ".txt" added, "." has become "..txt",
    // which is no directory and would slip through.
    if (QFileInfo(target).isDir() || name == u"." || name == u"..") {
        app_.showMessage(QStringLiteral("That name is a directory: ") + target);
        return;
    }
    if (pickSave_) {
        // Taken out before closePanel can clear it, and called after the panel has gone.
        auto chosen = std::exchange(pickSave_, nullptr);
        if (!QFileInfo::exists(target)) {
            closePanel();
            chosen(target);
            return;
        }
        // The panel waits under the question; "Yes" hands the name on.
        pickSave_ = chosen;
        if (!askOverwrite) {
            closePanel();
            chosen(target);
            return;
        }
        // The target is captured by value, since the answer comes after this call has ended. The
        // callback is taken from pickSave_ only then: if the panel was closed in the meantime it
        // is empty, and "Yes" calls nothing.
        askOverwrite(target, [this, target] {
            auto confirmed = std::exchange(pickSave_, nullptr);
            closePanel();
            if (confirmed) confirmed(target);
        });
        return;
    }
    // An error leaves the panel up so that another name can be tried. After success the panel may
    // already be closed by the savedAs connection, hence the panelShown test below.
    const Result<bool> written = files_.CommitSaveAs(target, false);
    if (!written) {
        app_.showMessage(written.message());
        return;
    }
    // False: the target exists and the overwrite question is up; the panel waits.
    if (written.value() && state_.panelShown) closePanel();
}

// Serves both as the filter on single children and, while the panel is open, as the filter on the
// whole application. Returning true swallows the event; false lets it go on to its receiver.
bool OpenFilePanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == quickFind_ && event->type() == QEvent::MouseButtonPress) {
        // A click makes the field ready for typing: larger type, the results in sight.
        quickFind_->setFont(pointFont(font(), 8));
        if (!resultRows_.isEmpty() || resultList_->count() > 0) {
            resultShown_ = true;
            layoutChildren();
        }
        // The click goes on to the field, which still needs it for focus and cursor.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The application-wide filter sees the keys of other windows and of objects that are not
    // widgets. Only keys going to a child of this panel are handled.
    if (!widget || !isAncestorOf(widget)) return false;
    // A dialog over the panel (the overwrite question) answers its own keys.
    if (app_.view().overlayPanel) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        closePanel();
        return true;
    }
    if (watched == dirView_ || watched == fileView_) {
        auto* view = static_cast<QListView*>(watched);
        // Backspace with a modifier held is left to the list.
        if (key == Qt::Key_Backspace && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            goToParent();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = view->currentIndex();
            // Enter in a list without a current row is swallowed, so it reaches neither the view
            // nor the window.
            if (!current.isValid()) return true;
            if (view == dirView_)
                activateDirectory(current);
            else
                emit fileView_->clicked(current);
            return true;
        }
    }
    return false;
}

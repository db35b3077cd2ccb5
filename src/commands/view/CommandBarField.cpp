#include "commands/view/CommandBarField.h"

#include "app/AppContext.h"
#include "app/AppState.h"
#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "app/CommandRegistry.h"
#include "app/Settings.h"
#include "files/DocumentFiles.h"
#include "tableeditor/TableEditor.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QWindow>

namespace {

const QString kOverlayWord = QStringLiteral("vorn_superedit");

}  // namespace

CommandBarResults::CommandBarResults(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CommandBarResults"));
    hide();
}

void CommandBarResults::setColors(const QColor& pole, const QColor& fixed, const QColor& text) {
    pole_ = pole;
    fixed_ = fixed;
    text_ = text;
}

void CommandBarResults::show(const QString& query, const std::vector<commandbar::Found>& found, int s) {
    query_ = query;
    found_ = found;
    s_ = s;
    QWidget::show();
    raise();
    update();
}

int CommandBarResults::rowAt(QPoint p) const {
    if (p.y() < 40) return -1;
    const int row = (p.y() - 40) / 20;
    return row < int(found_.size()) ? row : -1;
}

void CommandBarResults::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    p.setPen(pole_);
    p.setBrush(QColor(250, 250, 255));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(
        QPolygon({QPoint(w - 20, 10), QPoint(w - 20, h - 20), QPoint(20, h - 20), QPoint(20, 10)}));
    p.fillRect(QRect(QPoint(20, 10), QPoint(w - 19, 39)), fixed_);
    QFont big = font();
    big.setPointSize(10);
    p.setFont(big);
    p.setPen(text_);
    p.drawText(QRect(0, 15, w, 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Search for \"%1\"").arg(query_));
    QFont small = font();
    small.setPointSize(8);
    const int highlighted = commandbar::rowOf(s_);
    const commandbar::ResultColumns columns = commandbar::resultColumns(w);
    for (int i = 0; i < int(found_.size()); ++i) {
        const int y = 40 + 20 * i;
        if (y + 20 > h - 20) break;
        const bool current = i == highlighted;
        QFont nameFont = small;
        if (current) {
            const QColor mark = colorFromBgr(16774388);
            p.fillRect(QRect(QPoint(21, (s_ / 20) * 20 - 1), QPoint(w - 20, (s_ / 20) * 20 + 15)), mark);
            nameFont.setBold(highlighted >= 0);
        }
        p.setFont(nameFont);
        p.setPen(current ? colorFromBgr(9913157) : text_);
        const QFontMetrics nameMetrics(nameFont);
        p.drawText(QRect(columns.nameLeft, y, columns.nameWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(found_[size_t(i)].name, Qt::ElideRight, columns.nameWidth));
        p.setFont(small);
        // Cut in the middle: the path's start and the folder holding the file tell
        // files of the same name apart.
        const QString path =
            QFontMetrics(small).elidedText(found_[size_t(i)].path, Qt::ElideMiddle, columns.pathWidth);
        p.drawText(QRect(columns.pathLeft, y, columns.pathWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, path);
    }
}

void CommandBarResults::mousePressEvent(QMouseEvent* e) {
    const int row = rowAt(e->position().toPoint());
    if (row >= 0 && e->button() == Qt::LeftButton) emit rowClicked(row);
}

CommandBarField::CommandBarField(AppContext& app, DocumentFiles& files, TableEditor& table, QWidget* window)
    : QLineEdit(window), app_(app), files_(files), table_(table), window_(window) {
    setObjectName(QStringLiteral("CommandBar"));
    // F2 or a click puts the focus here, never Tab: a Tab meant for a cell or a
    // dialog must not start typing into the bar.
    setFocusPolicy(Qt::ClickFocus);
    setText(kStartText);
    results_ = new CommandBarResults(window);
    connect(results_, &CommandBarResults::rowClicked, this, &CommandBarField::openRow);
    connect(this, &QLineEdit::textEdited, this, &CommandBarField::typed);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("CommandBarMenu"));
    auto* modes = new QActionGroup(menu_);
    for (commandbar::Mode m :
         {commandbar::Mode::Address, commandbar::Mode::GoTo, commandbar::Mode::Command}) {
        QAction* a = menu_->addAction(commandbar::modeCaption(m));
        a->setCheckable(true);
        a->setChecked(m == mode_);
        modes->addAction(a);
        connect(a, &QAction::triggered, this, [this, m] { setMode(m); });
    }
    connect(menu_->addAction(QStringLiteral("Copy")), &QAction::triggered, this, [this] {
        if (hasSelectedText())
            copy();
        else
            QApplication::clipboard()->setText(text());
    });
    connect(menu_->addAction(QStringLiteral("Paste")), &QAction::triggered, this, [this] {
        paste();
        typed(text());
    });
    menu_->addSeparator();
    // Save as, in the folder the bar names (when it names one).
    QAction* save = menu_->addAction(QStringLiteral("Save the current file in this directory"));
    connect(save, &QAction::triggered, this, &CommandBarField::saveHere);
}

void CommandBarField::registerCommands(CommandRegistry& commands) {
    commands_ = &commands;
    commands.add(cmd::SaveCurrentFileHere, [this] { saveHere(); });
    commands.add(cmd::FocusCommandBar, [this] { takeFocus(); });
}

void CommandBarField::saveHere() {
    // The folder the bar names (the explorer's folder, when it lists one).
    const QString typed = text().trimmed();
    if (QFileInfo(typed).isDir()) app_.view().fileBrowserDir = QDir(typed).absolutePath();
    if (commands_) commands_->run(QLatin1String(cmd::SaveAs));
}

void CommandBarField::applyLook(const Settings& settings) {
    setPalette(withFieldColors(palette(), settings));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    const PanelColors panel = readPanelColors(settings);
    results_->setColors(panel.pole, panel.fixed, panel.text);
    if (mode_ != commandbar::Mode::Address) setText(commandbar::modeCaption(mode_));
}

void CommandBarField::setMode(commandbar::Mode mode) {
    mode_ = mode;
    const QList<QAction*> actions = menu_->actions();
    for (int i = 0; i < 3; ++i) actions[i]->setChecked(i == int(mode));
    hideResults();
    if (!focused_) setText(mode == commandbar::Mode::Address ? kStartText : commandbar::modeCaption(mode));
}

void CommandBarField::showPath(const QString& path) {
    if (focused_) return;
    // A document without a file (a new one) has no path to show: the bar offers to
    // be typed into, as at start.
    if (path.isEmpty()) {
        setText(mode_ == commandbar::Mode::Address ? kStartText : commandbar::modeCaption(mode_));
        return;
    }
    setText(path);
    setCursorPosition(0);
}

void CommandBarField::takeFocus() {
    s_ = 20;
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void CommandBarField::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    focused_ = true;
    // A new visit to the bar starts with no row chosen; coming back from the bar's
    // own menu keeps the list as it was.
    if (e->reason() != Qt::PopupFocusReason && !results_->isVisible()) {
        s_ = 20;
        found_.clear();
    }
    // The lists as they are now on disk: a file opened since is found too.
    history_ = historyPaths ? historyPaths() : QStringList();
    favorites_ = favoritePaths ? favoritePaths() : QStringList();
}

void CommandBarField::contextMenuEvent(QContextMenuEvent* e) {
    // The bar's menu (its modes, copy and paste), and never the line edit's own over it.
    menu_->popup(e->globalPos());
    e->accept();
}

void CommandBarField::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    focused_ = false;
    // A click elsewhere puts the result list away; the bar's own menu over it does not.
    if (e->reason() != Qt::PopupFocusReason) hideResults();
}

void CommandBarField::mousePressEvent(QMouseEvent* e) {
    // The right button opens the bar's own menu, through the context menu event.
    if (e->button() == Qt::RightButton) return;
    // Ctrl and a press move the window, as in the text editor.
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        if (QWindow* w = window()->windowHandle()) w->startSystemMove();
        return;
    }
    QLineEdit::mousePressEvent(e);
    selectAll();
}

void CommandBarField::typed(const QString& text) {
    if (!focused_) return;
    switch (mode_) {
        case commandbar::Mode::Address:
            found_ = commandbar::findByName(text, history_, favorites_);
            s_ = 20;  // a row chosen in the list before names nothing in this one
            if (text.isEmpty()) {
                hideResults();
                return;
            }
            app_.state().overlay = kOverlayWord;
            placeResults();
            results_->show(text, found_, s_);
            break;
        case commandbar::Mode::GoTo: {
            if (app_.state().docKind != words::kText || text.isEmpty()) return;
            const std::optional<int> line = commandbar::lineNumber(text);
            if (!line) {
                // Said for a while, so that it does not stay beside a good number typed next.
                app_.setStatusText(notAnIntegerMessage(text));
                app_.startStatusTimer();
                return;
            }
            if (goToLine) goToLine(*line);
            break;
        }
        case commandbar::Mode::Command:
            break;
    }
}

void CommandBarField::placeResults() {
    const int height = int(found_.size()) * 20 + 60;
    const QPoint below = mapTo(window_, QPoint(0, this->height()));
    results_->setGeometry(below.x(), below.y(), width(), std::min(height, window_->height() - below.y()));
}

void CommandBarField::hideResults() {
    results_->hide();
    if (app_.state().overlay == kOverlayWord) app_.state().overlay.clear();
}

void CommandBarField::keyPressEvent(QKeyEvent* e) {
    const bool listing = results_->isVisible();
    switch (e->key()) {
        case Qt::Key_Down:
            if (mode_ != commandbar::Mode::Address) break;
            if (!listing) {
                if (found_.empty()) return;
                app_.state().overlay = kOverlayWord;
                placeResults();
            } else if ((s_ + 20) / 20 < int(found_.size()) + 2) {
                s_ += 20;
            }
            results_->show(text(), found_, s_);
            return;
        case Qt::Key_Up:
            if (listing && s_ > 40) {
                s_ -= 20;
                results_->show(text(), found_, s_);
            }
            return;
        case Qt::Key_Escape:
            if (listing) {
                hideResults();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (const int row = commandbar::rowOf(s_); listing && row >= 0 && row < int(found_.size())) {
                openRow(row);
                return;
            }
            enter();
            return;
        default:
            break;
    }
    QLineEdit::keyPressEvent(e);
}

void CommandBarField::openRow(int row) {
    if (row < 0 || row >= int(found_.size())) return;
    const QString path = found_[size_t(row)].path;
    hideResults();
    if (!QFileInfo(path).isFile()) {
        app_.setStatusText(QStringLiteral("The file is not there any more: %1").arg(path));
        return;
    }
    if (Status s = files_.OpenSelectedFile(path); !s) {
        if (!s.message().isEmpty()) app_.showMessage(s.message());
        return;
    }
    handFocusBack();
}

// The bar keeps the focus while something is typed into it; once it has opened a
// document, the document has it.
void CommandBarField::handFocusBack() {
    clearFocus();
    app_.refresh();
}

void CommandBarField::enter() {
    hideResults();
    const QString typedText = text().trimmed();
    if (mode_ == commandbar::Mode::GoTo) return;
    if (const std::optional<QString> folder = commandbar::explorerCommandFolder(typedText)) {
        if (openDirectory) openDirectory(*folder);
        return;
    }
    // Whatever is there and is no directory goes to the open, which names what a
    // pipe or a device is and refuses it.
    const commandbar::EnterAction action = commandbar::decideEnter(
        typedText,
        [](const QString& p) {
            const QFileInfo info(p);
            return info.exists() && !info.isDir();
        },
        [](const QString& p) { return QFileInfo(p).isDir(); });
    switch (action.kind) {
        case commandbar::EnterKind::ResetSettings:
            if (resetSettings) resetSettings();
            return;
        case commandbar::EnterKind::OpenDirectory:
            if (openDirectory) openDirectory(action.path);
            if (action.missingName) {
                app_.setStatusText(QStringLiteral("\"%1\" is not there; its folder is listed").arg(typedText));
                app_.startStatusTimer();
            }
            return;
        case commandbar::EnterKind::OpenFile:
            if (Status s = files_.OpenSelectedFile(action.path); !s) {
                if (!s.message().isEmpty()) app_.showMessage(s.message());
            } else {
                handFocusBack();
            }
            return;
        case commandbar::EnterKind::GoToLine:
            if (app_.state().docKind != words::kText || !goToLine) {
                app_.setStatusText(
                    QStringLiteral("\"%1\" is no file or folder, and no text is open to go to that line")
                        .arg(typedText));
                app_.startStatusTimer();
                return;
            }
            goToLine(action.line);
            handFocusBack();
            return;
        case commandbar::EnterKind::Nothing:
            break;
    }
    if (mode_ == commandbar::Mode::Address && !typedText.isEmpty() && typedText != kStartText) {
        app_.setStatusText(QStringLiteral("\"%1\" is neither a file nor a folder").arg(typedText));
        app_.startStatusTimer();
        return;
    }
    if (mode_ != commandbar::Mode::Command || typedText.isEmpty()) return;
    // A command is read as the table's formulas are: assignments to cells of the
    // table shown, or a request to close.
    if (app_.state().docKind != words::kMosa) {
        app_.setStatusText(QStringLiteral("Commands act on the table shown: open a table first"));
        return;
    }
    const TableEditor::CommandOutcome outcome = table_.runCommand(typedText);
    const EditorFormulaResult& result = outcome.formula;
    if (!result.status) {
        app_.showMessage(result.status.message());
    } else if (!outcome.changed && !result.closeRequested) {
        // An assignment to a cell that already holds the text, or no assignment at all.
        app_.setStatusText(QStringLiteral("The command changed nothing in the table"));
        app_.startStatusTimer();
    }
    if (result.closeRequested && closeWindow) closeWindow();
}

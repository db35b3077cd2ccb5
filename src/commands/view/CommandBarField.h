#pragma once

#include "commands/CommandBar.h"

#include <QLineEdit>

#include <functional>

class AppContext;
class CommandRegistry;
class DocumentFiles;
class QMenu;
class Settings;
class TableEditor;

// The list of files found while a name is typed, under the bar.
class CommandBarResults : public QWidget {
    Q_OBJECT
public:
    explicit CommandBarResults(QWidget* parent);
    void show(const QString& query, const std::vector<commandbar::Found>& found, int rowPosition);
    void setColors(const QColor& pole, const QColor& fixed, const QColor& text);
    // The row under a click, -1 off the rows.
    int rowAt(QPoint p) const;

signals:
    void rowClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString query_;
    std::vector<commandbar::Found> found_;
    int s_ = 20;
    QColor pole_, fixed_, text_;
};

// The address and command bar: the current file's path at rest; typed into, it
// finds files of the history and the favorites by the beginning of their names,
// opens a typed path, moves the text editor to a typed line or runs a command
// through the table's formula reader.
class CommandBarField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    static inline const QString kStartText = QStringLiteral("Start...");

    CommandBarField(AppContext& app, DocumentFiles& files, TableEditor& table, QWidget* window);
    void registerCommands(CommandRegistry& commands);
    // `PaintCommandBar`: colours and type from the skin, the text of the mode.
    void applyLook(const Settings& settings);

    // What the window does for the bar: the text editor's line (from 1), a
    // directory in the file panel, the settings reset, a close asked for by a command.
    std::function<void(int)> goToLine;
    std::function<void(const QString&)> openDirectory;
    std::function<void()> resetSettings;
    std::function<void()> closeWindow;
    // The paths searched: the full history and the favorites, read when asked.
    std::function<QStringList()> historyPaths;
    std::function<QStringList()> favoritePaths;

    commandbar::Mode mode() const { return mode_; }
    void setMode(commandbar::Mode mode);
    // The current file's path, shown while the bar is not being typed in.
    void showPath(const QString& path);
    CommandBarResults* results() const { return results_; }
    const std::vector<commandbar::Found>& found() const { return found_; }
    int rowPosition() const { return s_; }
    QMenu* contextMenu() const { return menu_; }
    // F2: the keyboard comes to the bar, the first Down highlights the first row.
    void takeFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed(const QString& text);
    void enter();
    void openRow(int row);
    void placeResults();
    void hideResults();
    void handFocusBack();
    // "Save the current file in this directory": Save as in the folder the bar names.
    void saveHere();

    AppContext& app_;
    DocumentFiles& files_;
    TableEditor& table_;
    QWidget* window_;
    commandbar::Mode mode_ = commandbar::Mode::Address;
    std::vector<commandbar::Found> found_;
    QStringList history_, favorites_;
    int s_ = 20;
    bool focused_ = false;
    QMenu* menu_ = nullptr;
    CommandBarResults* results_ = nullptr;
    CommandRegistry* commands_ = nullptr;
};

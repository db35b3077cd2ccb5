#pragma once

#include "app/Appearance.h"
#include "app/Shell.h"
#include "app/view/StatusBarWidget.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <QStringList>

class AboutPanel;
class FileDialogs;
class FileInfoPanel;
class PrintPanel;
class GutterHandle;
class HexEditorWidget;
class ListPageWidget;
class Menus;
class OverlayPanel;
class OpenFilePanelWidget;
class CellEditor;
class CommandBarField;
class ColumnEditor;
class InspectorStrip;
class KeyboardWidget;
class CommandsView;
class PageViewWidget;
class PictureViewer;
class ReadPageWidget;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class TagListView;
class TextEditorWidget;
class TextFunctionsDialog;
class TextSearchView;
class WindowChrome;

// The one window: composes the editor area and the status strip, forwards events
// to the shell and shows what the shell decides.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Shell& shell, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the creation steps and lays the window out from the settings.
    void startUp(const StartArgs& args, const StartEnvironment& env);
    // Opens the shared browser menu with the items of the place it opens over.
    void openBrowserMenu(const QString& context, const QPoint& pos);

    TextEditorWidget* textEditor() const { return editor_; }
    Menus& menus() const { return *menus_; }
    PageViewWidget* pageArea() const { return pageArea_; }
    CellEditor* cellEditor() const { return cellEditor_; }
    ColumnEditor* columnEditor() const { return columnEditor_; }
    InspectorStrip* inspectorStrip() const { return inspector_; }
    ListPageWidget* listPage() const { return listPage_; }
    OpenFilePanelWidget* openPanel() const { return openPanel_; }
    QWidget* hexEditor() const;
    HexEditorWidget* hexGrid() const { return hexEditor_; }
    const StatusLabels& statusLabels() const { return labels_; }
    OverlayPanel* overlay() const { return overlay_; }
    FileInfoPanel* fileInfo() const { return fileInfo_; }
    PictureViewer* pictureViewer() const { return pictureViewer_; }
    ReadPageWidget* readPage() const { return readPage_; }
    KeyboardWidget* keyboard() const { return keyboard_; }
    AboutPanel* about() const { return about_; }
    PrintPanel* printPanel() const { return printPanel_; }
    TextFunctionsDialog* textFunctions() const { return textFunctions_; }
    TextSearchView* textSearch() const { return textSearch_; }
    WindowChrome& chrome() const { return *chrome_; }
    CommandBarField* commandBar() const { return commandBar_; }
    TagListView* tagList() const { return tagList_; }
    GutterHandle* gutterHandle() const { return gutterHandle_; }
    CommandsView* commandsView() const { return commandsView_; }
    // What a drop on the window does: the first local file opens.
    void openDroppedUrls(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // "Convert XLS to Mosa": the spreadsheet at `path` becomes a table and is opened.
    void convertSpreadsheet(const QString& path);
    QStringList historyPaths() const;
    void composeViews();
    void composeCommandSurfaces();
    void connectShell();
    void refresh();
    void relayout();
    void applyAppearance();
    void showMessage(const QString& text);
    void showNextMessage();
    void createTrayIcon();
    // The gutter's menu, made at its first opening with its inert sub-menu.
    QMenu* gutterMenu();
    // The description of the file's type, over the file-type label while the pointer is on it.
    void showFileTypePanel(bool show);
    void connectTextEditor();
    void composeReadPage();
    void composeKeyboard();
    // What the page area shows now: the table page, a list page or the read page.
    QWidget* pageWidget() const;
    // The read page takes the whole screen, or gives the window its place back.
    void setReadFullScreen(bool on);

    Shell& shell_;
    Appearance look_;
    TextEditorWidget* editor_ = nullptr;
    PageViewWidget* pageArea_ = nullptr;
    CellEditor* cellEditor_ = nullptr;
    ColumnEditor* columnEditor_ = nullptr;
    InspectorStrip* inspector_ = nullptr;
    QMenu* cornerMenu_ = nullptr;
    ListPageWidget* listPage_ = nullptr;
    FileDialogs* fileDialogs_ = nullptr;
    OverlayPanel* overlay_ = nullptr;
    FileInfoPanel* fileInfo_ = nullptr;
    PictureViewer* pictureViewer_ = nullptr;
    ReadPageWidget* readPage_ = nullptr;
    KeyboardWidget* keyboard_ = nullptr;
    QRect beforeFullScreen_;  // the window's place before the read page took the screen
    AboutPanel* about_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    TextFunctionsDialog* textFunctions_ = nullptr;
    TextSearchView* textSearch_ = nullptr;
    WindowChrome* chrome_ = nullptr;
    CommandBarField* commandBar_ = nullptr;
    QLabel* fileTypePanel_ = nullptr;
    TagListView* tagList_ = nullptr;
    GutterHandle* gutterHandle_ = nullptr;
    CommandsView* commandsView_ = nullptr;
    QStringList pendingMessages_;  // wait while another dialog is up
    OpenFilePanelWidget* openPanel_ = nullptr;
    HexEditorWidget* hexEditor_ = nullptr;
    StatusLabels labels_;
    std::unique_ptr<Menus> menus_;
    QSystemTrayIcon* tray_ = nullptr;
    bool closing_ = false;
    bool mKeyHeld_ = false;
};

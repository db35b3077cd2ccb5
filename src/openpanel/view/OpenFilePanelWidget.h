#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/DocumentFiles.h"
#include "openpanel/DirectoryListing.h"
#include "openpanel/FileQuickFind.h"
#include "openpanel/OpenFilePanel.h"
#include "openpanel/PanelLists.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QListView;
class QListWidget;
class Navigation;
class QStringListModel;
class TextDocument;

// The skinned panel in the editor area's place where files are chosen for
// "Open file", "List mode" and "Save as ...": a directory list (or the disks or
// file-type list in its place), a file list, the quick-find field, the history
// strip and, when saving, the name entry and the extension box.
class OpenFilePanelWidget : public QWidget {
    Q_OBJECT
public:
    OpenFilePanelWidget(DocumentFiles& files, TextDocument& text, Navigation& navigation, AppContext& app,
                        CommandRegistry& commands, QWidget* window);

    // "Open file", "List mode" and "Save as ...".
    void registerCommands(CommandRegistry& commands);
    // `PlacePanel`: takes its place in or beside the editor area and returns what
    // is left of it for the editor (all of it while the panel is hidden or floats).
    QRect placeBeside(QRect editorArea);

    const OpenFilePanel& panelState() const { return state_; }
    const PanelGeometry& geometryNow() const { return geometry_; }
    // The lists and fields are made at the first question or opening.
    QListView* directoryList() { return made(dirView_); }
    QListView* fileList() { return made(fileView_); }
    QLineEdit* quickFind() { return made(quickFind_); }
    QLineEdit* nameEntry() { return made(nameEntry_); }
    QComboBox* extensionBox() { return made(extensionBox_); }
    // Points the lists at `dir`; the names come from a worker thread.
    void showDirectory(const QString& dir);
    // The panel goes, as Esc takes it away.
    void putAway() { closePanel(); }
    // Opens the file as a click on it in the file list does.
    void openFile(const QString& path);
    // Enter in the name entry.
    void commitSaveAs();
    // `FillHistoryList`: the full history in the list over the history strip, its
    // columns as the history file's "String:=" line names them; a click opens one.
    void fillHistoryList();
    QListWidget* resultList() { return made(resultList_); }
    // The result list's entries as it shows them, top to bottom.
    QStringList resultTexts() const {
        QStringList out;
        for (const HistoryListRow& row : resultRows_) out << row.text;
        return out;
    }
    const FileQuickFinder& quickFinder() const { return finder_; }
    // The band over the result list: "History", or how the quick find goes.
    QString resultTitle() const {
        return quickFindTitle_.isEmpty() ? QStringLiteral("History") : quickFindTitle_;
    }
    // Opens the panel to choose a file for another purpose ("Insert image"): the
    // lists show `mask`, and the file chosen goes to `chosen` instead of being
    // opened. Closing the panel without a choice calls nothing.
    void pickFile(const QString& mask, std::function<void(const QString&)> chosen);
    // Opens the panel as "Save as" does, to name a file of type `extension` for
    // another purpose (printing into a PDF file): the path goes to `chosen` instead of
    // the document being saved. An existing file is asked about first.
    void pickSaveTarget(const QString& extension, const QString& name,
                        std::function<void(const QString&)> chosen);
    // Asks whether to write over `target`; `confirmed` runs on "Yes".
    std::function<void(const QString& target, std::function<void()> confirmed)> askOverwrite;

signals:
    void quickFindChanged(const QString& text);
    // The lists show the directory asked for last.
    void listingShown();
    // The right button on the result list: the shared menu for it, at a screen point.
    void resultListMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ensureChildren();
    template <typename Child>
    Child* made(Child* const& child) {
        ensureChildren();
        return child;
    }
    enum class Grip { None, Corner, Width, History };
    struct Look {
        QColor listBack, listText, fon, pole, fixed, text;
        QImage fonTile, bottomTile, leftTile, rightTile, topLeft, topRight, bottomRight, widthHandle,
            historyHandle;
    };

    void toggle(const QString& purpose, int listMode);
    void openPanel();
    void openForSaving();
    void closePanel();
    void layoutChildren();
    void readLook();
    void applyListing(const DirectoryListing& listing);
    void refilter();
    void activateDirectory(const QModelIndex& index);
    void goToParent();
    void clickAt(QPoint pos);
    void clickReplacementList(QPoint pos);
    void paintSkin(QPainter& p);
    void paintHeader(QPainter& p);
    void paintReplacementList(QPainter& p);
    void paintHistory(QPainter& p);
    // The file quick find of what the field holds; the result list shows its hits.
    void runQuickFind(const QString& text);
    void stopQuickFind();
    void quickFindEnter();

    DocumentFiles& files_;
    TextDocument& text_;
    Navigation& navigation_;
    AppContext& app_;
    CommandRegistry& commands_;
    OpenFilePanel state_;
    PanelMetrics metrics_;
    PanelGeometry geometry_;
    Look look_;
    DirectoryReader reader_;
    QStringList allFiles_;
    QList<history::HistoryEntry> history_;
    QList<HistoryRow> historyRows_;
    QList<DiskRow> disks_;
    QString disksCaption_ = QStringLiteral("Disks");
    int hoverRow_ = -1;
    Grip grip_ = Grip::None;
    QPoint pressedAt_;
    bool filterInstalled_ = false;

    QListView* dirView_ = nullptr;
    QListView* fileView_ = nullptr;
    QStringListModel* dirModel_ = nullptr;
    QStringListModel* fileModel_ = nullptr;
    QLineEdit* quickFind_ = nullptr;
    QLineEdit* nameEntry_ = nullptr;
    QComboBox* extensionBox_ = nullptr;
    QListWidget* resultList_ = nullptr;
    QList<HistoryListRow> resultRows_;
    bool resultShown_ = false;
    FileQuickFinder finder_;
    QString quickFindTitle_;
    std::function<void(const QString&)> pick_;  // a choice for another purpose is under way
    std::function<void(const QString&)> pickSave_;  // a name for another purpose is asked for
    QString pickSaveExtension_, pickSaveName_;
    QString maskBeforePick_,
        maskLabelBeforePick_;  // the list stands over the strip until the panel next opens
};

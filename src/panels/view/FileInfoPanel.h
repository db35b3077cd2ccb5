#pragma once

#include "app/Appearance.h"
#include "app/CommandRegistry.h"
#include "files/FileInfo.h"
#include "panels/view/OverlayPanel.h"

#include <QList>
#include <QObject>

class QLineEdit;
class TablePage;
class TextDocument;

// "Information about file": the file's facts on the "other" tab and the table's
// descriptive properties, editable, on the "tags" tab.
class FileInfoPanel : public QObject, public OverlayContent {
    Q_OBJECT
public:
    FileInfoPanel(AppContext& app, TextDocument& text, TablePage& table, OverlayPanel& overlay);

    void registerCommands(CommandRegistry& commands);
    // Opens the window for the current file; false when its type has none.
    bool open();
    QString tab() const { return tab_; }
    void showTab(const QString& tab);
    const QList<fileinfo::Row>& rows() const { return rows_; }
    QList<QLineEdit*> tagEditors() const { return editors_; }
    QRect tabRect(const QString& tab) const;
    QRect closeRect() const;

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    void hover(QPoint pos) override;
    void closing() override;

    static constexpr QSize kPanel{700, 650};
    static constexpr int kInfoTop = 73;
    static constexpr int kInfoHeight = 510;
    // A window lower than the panel gets a panel as high as it is, down to this; the
    // content box gives up its empty lower part so that Cancel stays in sight.
    static constexpr int kLeastPanelHeight = 380;

private:
    void fillTags();
    void removeEditors();
    void propertyEdited(int row, const QString& value);

    AppContext& app_;
    TextDocument& text_;
    TablePage& table_;
    OverlayPanel& overlay_;
    QString tab_;  // `infoTab`: "tags" or "other"
    int panelHeight_ = kPanel.height();
    bool firstOther_ = true;
    fileinfo::Facts facts_;
    QList<fileinfo::Row> rows_;
    QList<QLineEdit*> editors_;
    QImage tagsPicture_, otherPicture_;
    // Read when the window opens.
    PanelColors colors_;
    QColor box_;         // the content box: color.ini [Form] Colorfon
    QColor background_;  // inside the frame: [CreateDialog] Fon
    ButtonState closeState_ = ButtonState::Normal;
};

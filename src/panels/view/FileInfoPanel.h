#pragma once

#include "app/Appearance.h"
#include "app/CommandRegistry.h"
#include "files/FileInfo.h"
#include "kiva/KivaDocument.h"
#include "panels/view/OverlayPanel.h"

#include <QList>
#include <QObject>

#include <functional>

class QLineEdit;
class TablePage;
class TextDocument;

// "Information about file": the file's facts on the "other" tab and the document's
// descriptive properties, editable, on the "tags" tab: a table's in fields that are
// always there, a Kiva document's in one field placed over the row pressed.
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

    // The properties of the open Kiva document, which the tags tab then lists and
    // edits; null when no Kiva document is open. The panel keeps the pointer, not a
    // copy: it must stay valid until it is replaced.
    void setKivaProperties(kiva::KivaProperties* properties);
    // Where the window finds the properties of the Kiva document on screen (null
    // when none is) each time it opens.
    std::function<kiva::KivaProperties*()> kivaSource;
    // The field over a Kiva property row; null before the first press on one.
    QLineEdit* kivaField() const { return kivaField_; }
    // The slot the visible field edits, -1 when it is hidden.
    int kivaFieldSlot() const;

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    void hover(QPoint pos) override;
    void closing() override;
    bool key(int key) override;

    static constexpr QSize kPanel{700, 650};
    static constexpr int kInfoTop = 73;
    static constexpr int kInfoHeight = 510;
    // A window lower than the panel gets a panel as high as it is, down to this; the
    // content box gives up its empty lower part so that Cancel stays in sight.
    static constexpr int kLeastPanelHeight = 380;
    // Tag rows: labels and values, one row per 20 pixels from kInfoTop + 5.
    static constexpr int kLabelX = 25;
    static constexpr int kValueX = 280;
    static constexpr int kRowTop = kInfoTop + 5;
    static constexpr int kRowHeight = 20;
    // A press from here to kPressRightMargin before the right edge edits a Kiva row;
    // the field reaches to kFieldRightMargin before it.
    static constexpr int kPressLeft = 110;
    static constexpr int kPressRightMargin = 19;
    static constexpr int kFieldRightMargin = 25;

signals:
    // A Kiva property was stored from the field (Enter).
    void kivaPropertiesEdited();

private:
    void fillTags();
    void removeEditors();
    void propertyEdited(int row, const QString& value);
    void fillKivaTags();
    void placeKivaField(int row);
    void storeKivaField();
    void hideKivaField();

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
    kiva::KivaProperties* kiva_ = nullptr;
    QList<fileinfo::KivaTagRow> kivaRows_;
    QLineEdit* kivaField_ = nullptr;
    int kivaFieldRow_ = -1;
    QImage tagsPicture_, otherPicture_;
    // Read when the window opens.
    PanelColors colors_;
    QColor box_;         // the content box: color.ini [Form] Colorfon
    QColor background_;  // inside the frame: [CreateDialog] Fon
    ButtonState closeState_ = ButtonState::Normal;
};

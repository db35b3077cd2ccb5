#pragma once

#include "panels/view/OverlayPanel.h"
#include "textmode/FindDialogLayout.h"

#include <QObject>

class QCheckBox;
class QLineEdit;

// The find-and-replace dialog in the overlay panel: "What :" and "Wherein :" with
// their fields, the "In selection" choice for Replace all, and the Find, Replace,
// Replace all and Cancel picture buttons. The text editor stays in use beside it
// for the mouse; the keys typed in the dialog stay in it (Enter finds, Shift+Enter
// finds backward, Tab goes round its fields). Its fields keep their texts and the
// choice its state until the program ends.
class FindReplacePanel : public QObject, public OverlayContent {
    Q_OBJECT
public:
    enum Button { Find, Replace, ReplaceAll, Cancel, None };

    FindReplacePanel(AppContext& app, OverlayPanel& overlay);

    // Opens the dialog, or opens it again (another dialog that is up goes away).
    void open();
    bool isOpen() const;
    QLineEdit* searchField() const { return search_; }
    QLineEdit* replacementField() const { return replacement_; }
    QCheckBox* inSelectionBox() const { return inSelection_; }
    QRect buttonRect(Button button) const;
    ButtonState buttonState(Button button) const;

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    PressResult release(QPoint pos) override;
    void hover(QPoint pos) override;
    void closing() override;

    static inline const QString kWord = QStringLiteral("find&replace");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The buttons act on the press; Cancel on its release.
    void findPressed(const QString& query, bool backward);
    void replacePressed(const QString& query, const QString& replacement);
    void replaceAllPressed(const QString& query, const QString& replacement, bool inSelection);
    // The dialog went away while the keyboard was in it: the keys go back to the text.
    void keyboardReleased();

private:
    Button buttonAt(QPoint pos) const;
    void placeFields();
    const ButtonPictures& pictures(Button button) const;

    AppContext& app_;
    OverlayPanel& overlay_;
    QLineEdit* search_;
    QLineEdit* replacement_;
    QCheckBox* inSelection_;
    QWidget* lastFocus_;  // the part of the dialog that had the keyboard last
    bool picturesLoaded_ = false;
    ButtonPictures find_, replace_, replaceAll_;
    finddialog::Layout layout_;
    QColor labelColor_, fill_;
    Button hovered_ = None;
    Button pressed_ = None;
    bool dragging_ = false;
    QPoint dragFrom_;  // where the panel was taken hold of, in its own coordinates
};

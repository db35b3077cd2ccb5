#pragma once

#include "app/Settings.h"

#include <QLineEdit>

// The quick-search field at the top of the window: the text searched for in the
// text editor (Enter, F3) and the cells marked on the table page (typing). At rest
// it reads "Quick search", and that text is searched for by nobody. At rest and
// in use it is written in the window's own type, at a size that reads.
class QuickSearchField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;
    static constexpr int kWidth = 160;
    // The window's type between these sizes: smaller is hard to read, larger no
    // longer fits the field's height.
    static constexpr int kLeastPoints = 8;
    static constexpr int kMostPoints = 10;
    static int readablePoints();
    static inline const QString kRestingText = QStringLiteral("Quick search");

    explicit QuickSearchField(QWidget* parent = nullptr);

    // The colours of color.ini [Toolbar] SearchPoleColorfon and SearchPoleColortext.
    void applyLook(const Settings& settings);
    // Esc and the start: the resting text in the resting type.
    void rest();
    bool atRest() const { return resting_; }
    // What is searched for: nothing at rest.
    QString query() const { return resting_ ? QString() : text(); }
    // F3 with nothing searched yet: an empty field with the keyboard, ready to type in.
    void offer();

signals:
    void searchRequested(bool backward);
    // Typed text, and the field emptied by F3.
    void queryEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void useReadableType();

    bool resting_ = true;
};

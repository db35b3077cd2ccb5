#pragma once

#include "app/Settings.h"
#include "files/HistoryPages.h"
#include "files/Navigation.h"

#include <QWidget>

// The favorites page and the full-history page, shown in the page area: a click
// on a row opens its file, the close button goes back to the document.
class ListPageWidget : public QWidget {
    Q_OBJECT
public:
    ListPageWidget(Navigation& navigation, AppContext& app, QWidget* parent = nullptr);

    void setLook(const HistoryPageLook& look);

signals:
    // A right click on the favorites page: the browser menu opens there.
    void favoritesMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool showsFavorites() const;
    // The rows that hold an entry: only they are lit and picked.
    int rowsShown() const;

    Navigation& navigation_;
    AppContext& app_;
    HistoryPageLook look_;
    HistoryPageState hover_;
};

// The list pages' colours from color.ini and the close button from the skin folder.
HistoryPageLook readHistoryPageLook(const Settings& settings, const QString& skinDir);

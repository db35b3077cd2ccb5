#pragma once

#include "app/CommandRegistry.h"
#include "panels/view/OverlayPanel.h"

#include <QObject>
#include <QUrl>

// The About panel: the program's picture, its author and the maker's web page.
class AboutPanel : public QObject, public OverlayContent {
    Q_OBJECT
public:
    AboutPanel(AppContext& app, OverlayPanel& overlay);

    void registerCommands(CommandRegistry& commands);
    void open();
    QString author() const {
        return cyrillic_ ? QStringLiteral("Браск Иво Ланович") : QStringLiteral("Ivo Brask");
    }
    QString webPage() const { return webPage_; }
    QRect linkRect() const;
    bool linkUnderlined() const { return underlined_; }
    // Where a click on the link goes: only an http or https address is handed on.
    void setOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }

    void paint(QPainter& painter, QSize surface) override;
    PressResult press(QPoint pos) override;
    void hover(QPoint pos) override;
    void closing() override;

    static constexpr QSize kPanel{473, 297};

private:
    AppContext& app_;
    OverlayPanel& overlay_;
    QString webPage_;
    QImage picture_;
    bool underlined_ = false;
    bool armed_ = false;
    bool cyrillic_ = false;
    std::function<void(const QUrl&)> opener_;
};

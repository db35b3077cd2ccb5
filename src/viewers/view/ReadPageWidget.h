#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "viewers/PaperPictures.h"
#include "viewers/ReadMode.h"
#include "viewers/view/EditorLines.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QsciScintilla;

// Read mode's page: the text editor's text drawn as a paper page over the page
// area, scrolled by the wheel and the keys Down and Up.
class ReadPageWidget : public QWidget {
    Q_OBJECT
public:
    ReadPageWidget(AppContext& app, const QsciScintilla& editor, QWidget* parent);

    void registerCommands(CommandRegistry& commands);
    // "Read mode": the text from its start on the page area.
    void enter();
    // Whether the page area shows the read page now.
    bool reading() const;
    // The page area shows something else: read mode ends, and full screen with it.
    void leave();
    // The zoom strip's buttons.
    int zoom() const { return mode_.state.readZoom; }
    void setZoom(int points);
    // Down and Up (2 display lines) and the wheel (5).
    void scrollBy(int displayLines);
    bool fullScreen() const { return mode_.state.readFullScreen == 1; }
    bool showsTheEnd() const { return theEnd_; }
    const ReadMode& mode() const { return mode_; }
    // The lines the page shows now, as last drawn.
    const ReadPageLines& shownPage() const { return page_; }

    static constexpr int kWheelStep = 5;
    static constexpr int kKeyStep = 2;

signals:
    // The full-screen box was pressed: the window takes the screen, or gives it back.
    void fullScreenChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void preparePage();
    void makePaper();

    AppContext& app_;
    EditorLines lines_;
    ReadMode mode_;
    ReadPageLines page_;
    std::optional<PaperPictures> paperPictures_;
    QImage paper_;
    bool theEnd_ = false;
};

/*
 * A list laid over the text editor's right edge. tags_ holds the tags and whether they are to be
 * shown; follow() turns that and the editor's state into the widget's place and visibility, after
 * each successful toggle and whenever the editor moves, resizes, shows or hides.
 */
#include "textmode/view/TagListView.h"

#include "app/AppState.h"
#include "app/CommandIds.h"

#include <Qsci/qsciscintilla.h>
#include <QEvent>

TagListView::TagListView(AppContext& app, QsciScintilla& editor, QWidget* parent)
    : QListWidget(parent), app_(app), editor_(editor) {
    setObjectName(QStringLiteral("TagList"));
    setFocusPolicy(Qt::NoFocus);  // the caret stays in the editor
    hide();
    editor_.installEventFilter(this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { insertTag(row(item)); });
}

void TagListView::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::TagList, [this] { toggle(); });
}

void TagListView::toggle() {
    const bool plain = app_.state().plainLayout == words::kOn;
    if (const Status s = tags_.toggle(app_.state().programDir, plain); !s) {
        app_.showMessage(s.message());
        return;
    }
    if (tags_.isShown()) {
        // Filled afresh in the order of tags_, because insertTag() looks a clicked row up there by
        // its number.
        clear();
        addItems(tags_.tags());
    }
    follow();
}

void TagListView::insertTag(int row) {
    const QString tag = tags_.tagAt(row);
    if (tag.isEmpty() || editor_.isReadOnly()) return;
    editor_.replaceSelectedText(tag);
    editor_.setFocus();
}

QString TagListView::selectedTag() const {
    const QListWidgetItem* item = currentItem();
    // The current item outlives hiding, so a list out of sight must not offer it.
    return item && isVisible() ? item->text() : QString();
}

bool TagListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                follow();
                break;
            default:
                break;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

// Shown only beside a visible editor: its right edge on the editor's, its top and
// height the editor's.
void TagListView::follow() {
    // isHidden() is about the editor's own hiding, not that of a window around it.
    const bool show = tags_.isShown() && !editor_.isHidden();
    if (show) {
        const QRect e = editor_.geometry();
        // Uses the editor's coordinates as they are, so both need the same parent. right() is the
        // last pixel inside: for an editor 800 wide at 0, 799 + 1 - 160 puts the list at 640.
        setGeometry(e.right() + 1 - kWidth, e.top(), kWidth, e.height());
        raise();
    }
    setVisible(show);
}

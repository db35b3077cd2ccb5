#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "textmode/TagList.h"

#include <QListWidget>

class QsciScintilla;

// The tag list at the text editor's right edge, as high as the editor: F6 shows
// and hides it, a click on a tag puts the tag in at the editor's caret.
class TagListView : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;

    TagListView(AppContext& app, QsciScintilla& editor, QWidget* parent);

    void registerCommands(CommandRegistry& commands);
    void toggle();
    // Inserts the tag on `row` at the caret, in place of a selection, as typing
    // would: the clipboard is not used and keeps what the user put there.
    void insertTag(int row);
    // The tag chosen in the list, for the editor's completion; empty when none.
    QString selectedTag() const;
    const TagList& tagList() const { return tags_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    AppContext& app_;
    QsciScintilla& editor_;
    TagList tags_;
};

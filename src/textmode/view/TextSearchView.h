#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "textmode/TextFinder.h"
#include "textmode/view/EditorSearchTarget.h"

#include <QObject>

class FindReplacePanel;
class OverlayPanel;
class QuickSearchField;
class TextEditorWidget;

// The text editor's search tools: the find-and-replace dialog (Ctrl+F), the
// quick-search field (Enter, Shift+Enter backward) and F3, which searches once more.
class TextSearchView : public QObject {
    Q_OBJECT
public:
    TextSearchView(AppContext& app, TextEditorWidget& editor, OverlayPanel& overlay, QWidget* window);

    void registerCommands(CommandRegistry& commands);
    QuickSearchField* field() const { return field_; }
    FindReplacePanel* dialog() const { return dialog_; }
    const TextFinder& finder() const { return finder_; }

private:
    void openDialog();
    void searchFromField(bool backward);
    void findAgain();
    void find(const QString& query, TextFinder::Direction direction = TextFinder::Direction::Forward);

    AppContext& app_;
    TextEditorWidget& editor_;
    OverlayPanel& overlay_;
    EditorSearchTarget target_;
    TextFinder finder_;
    QuickSearchField* field_;
    FindReplacePanel* dialog_;
    QString query_;  // what F3 looks for: the last text typed or searched for
};

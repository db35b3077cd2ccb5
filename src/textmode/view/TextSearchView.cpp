#include "textmode/view/TextSearchView.h"

#include "app/CommandIds.h"
#include "textmode/view/FindReplacePanel.h"
#include "textmode/view/QuickSearchField.h"
#include "textmode/view/TextEditorWidget.h"

TextSearchView::TextSearchView(AppContext& app, TextEditorWidget& editor, OverlayPanel& overlay,
                               QWidget* window)
    : QObject(window), app_(app), editor_(editor), overlay_(overlay), target_(editor), finder_(app) {
    finder_.setTarget(&target_);
    field_ = new QuickSearchField(window);
    dialog_ = new FindReplacePanel(app, overlay);
    connect(field_, &QuickSearchField::searchRequested, this, &TextSearchView::searchFromField);
    connect(field_, &QuickSearchField::queryEdited, this, [this](const QString& text) {
        if (!text.isEmpty()) query_ = text;
    });
    // The keyboard stays where it is: in the dialog, the next Enter finds again
    // instead of typing a line break over the match in the text.
    connect(dialog_, &FindReplacePanel::findPressed, this, [this](const QString& query, bool backward) {
        find(query, backward ? TextFinder::Direction::Backward : TextFinder::Direction::Forward);
    });
    connect(dialog_, &FindReplacePanel::replacePressed, this, [this](const QString& query, const QString& with) {
        query_ = query;
        finder_.replace(query, with);
    });
    connect(dialog_, &FindReplacePanel::replaceAllPressed, this,
            [this](const QString& query, const QString& with, bool inSelection) {
                finder_.replaceAll(query, with,
                                   inSelection ? TextFinder::Scope::Selection : TextFinder::Scope::WholeText);
            });
    connect(dialog_, &FindReplacePanel::keyboardReleased, this, [this] {
        if (app_.view().textEditor) editor_.setFocus();
    });
}

void TextSearchView::registerCommands(CommandRegistry& c) {
    c.add(cmd::FindReplace, [this] { openDialog(); });
    c.add(cmd::QuickSearchNext, [this] { findAgain(); });
}

void TextSearchView::openDialog() {
    // The dialog searches the text editor; a question waiting for its answer stays.
    if (!app_.view().textEditor || overlay_.asksQuestion()) return;
    dialog_->open();
}

void TextSearchView::find(const QString& query, TextFinder::Direction direction) {
    query_ = query;
    finder_.find(query, direction);
}

void TextSearchView::searchFromField(bool backward) {
    // On the table page the field marks cells as it is typed in; Enter is the text's.
    if (!app_.view().textEditor) return;
    const QString query = field_->query().toLower();
    if (query.isEmpty()) return;
    field_->setText(query);
    find(query, backward ? TextFinder::Direction::Backward : TextFinder::Direction::Forward);
}

void TextSearchView::findAgain() {
    if (!finder_.hasSearched() || query_.isEmpty()) {
        field_->offer();
        return;
    }
    find(query_);
}

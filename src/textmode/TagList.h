#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>

// The list of tags beside the text editor: prepared snippets (typically HTML
// tags), one a line of "tegs.txt" in the program directory, inserted at the
// editor's caret when chosen.
class TagList {
public:
    static inline const QString kFileName = QStringLiteral("tegs.txt");

    // F6: shows the list when it is hidden, hides it when it is shown. Shown, it
    // holds the file's current lines (read again each time, unless the plain
    // layout leaves the program's files unread). A file that cannot be read keeps
    // the list hidden and says why.
    Status toggle(const QString& programDir, bool plainLayout);
    void hide() { shown_ = false; }

    bool isShown() const { return shown_; }
    const QStringList& tags() const { return tags_; }
    // The tag on `row`; empty for a row that is not there.
    QString tagAt(int row) const { return tags_.value(row); }

private:
    QStringList tags_;
    bool shown_ = false;
};

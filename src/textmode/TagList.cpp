#include "textmode/TagList.h"

#include "core/LineFile.h"

Status TagList::toggle(const QString& programDir, bool plainLayout) {
    if (shown_) {
        shown_ = false;
        return Status::success();
    }
    if (!plainLayout) {
        Result<LineFile> file = LineFile::read(programDir + kFileName);
        if (!file) return file.status();
        tags_ = file->lines();
        // The end of the last line leaves no empty tag behind it.
        while (!tags_.isEmpty() && tags_.last().isEmpty()) tags_.removeLast();
    }
    shown_ = true;
    return Status::success();
}

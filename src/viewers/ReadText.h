#pragma once

#include <QString>

// The text read mode shows, line by line as the text holds them. Read mode asks only
// for the lines it draws, so a text of any size is never copied or wrapped whole.
class ReadText {
public:
    virtual ~ReadText() = default;
    virtual int lineCount() const = 0;
    // Line `index` (from 0) without its line end.
    virtual QString line(int index) const = 0;
};

// A place in the text as the page shows it: a line of the text and, when that line
// is broken into several display lines, which of them.
struct DisplayLine {
    int line = 0;
    int piece = 0;
    friend bool operator==(const DisplayLine&, const DisplayLine&) = default;
};

#pragma once

#include <QByteArrayView>

// A text that the editor builds apart from the one it shows, from UTF-8 handed
// over a piece at a time, possibly on another thread: the document on screen stays
// as it is until the whole text is there and is shown in one step. Dropping the
// loader drops the text.
class TextLoader {
public:
    virtual ~TextLoader() = default;
    // Appends whole characters; false when there is no memory left for them.
    virtual bool add(QByteArrayView utf8) = 0;
};

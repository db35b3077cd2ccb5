#include "core/LongLines.h"

#include <algorithm>
#include <cstring>

qsizetype longestLineLength(QStringView text) {
    qsizetype longest = 0, start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        longest = std::max(longest, i - start);
        start = i + 1;
    }
    return std::max(longest, n - start);
}

namespace {
LongLines forLongest(qsizetype longest) {
    if (longest > kViewOnlyLineChars) return LongLines::ViewOnly;
    if (longest > kPlainLineChars) return LongLines::Plain;
    return LongLines::None;
}

// Characters in the longest line of a stretch of UTF-8: every byte but the
// continuation bytes starts one.
qsizetype longestInStretch(QByteArrayView utf8) {
    qsizetype longest = 0, length = 0;
    for (const char c : utf8) {
        if (c == '\n' || c == '\r') {
            longest = std::max(longest, length);
            length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++length;
        }
    }
    return std::max(longest, length);
}
}  // namespace

LongLines longLinesFor(QStringView text) {
    return forLongest(longestLineLength(text));
}

qsizetype longestLineLengthUtf8(QByteArrayView utf8) {
    // Lines found by the library's byte scan; only a line with more bytes than the
    // longest has characters is counted character by character.
    qsizetype longest = 0, start = 0;
    const char* data = utf8.data();
    const qsizetype n = utf8.size();
    while (start <= n) {
        const void* hit = start < n ? std::memchr(data + start, '\n', std::size_t(n - start)) : nullptr;
        const qsizetype end = hit ? static_cast<const char*>(hit) - data : n;
        if (end - start > longest)
            longest = std::max(longest, longestInStretch(utf8.sliced(start, end - start)));
        start = end + 1;
    }
    return longest;
}

LongLines longLinesForUtf8(QByteArrayView utf8) {
    return forLongest(longestLineLengthUtf8(utf8));
}

LongLines longLinesForLength(qsizetype characters) {
    return forLongest(characters);
}

void LongestLineScan::add(QByteArrayView piece) {
    // As over the whole text: a line is counted character by character only when
    // its bytes could make it the longest; the line left open at the piece's end
    // always is, since the next piece goes on with it.
    const char* data = piece.data();
    const qsizetype n = piece.size();
    qsizetype start = 0;
    while (start < n) {
        const void* hit = std::memchr(data + start, '\n', std::size_t(n - start));
        const qsizetype end = hit ? static_cast<const char*>(hit) - data : n;
        const QByteArrayView stretch = piece.sliced(start, end - start);
        if (!hit || current_ + stretch.size() > longest_) {
            for (const char c : stretch) {
                if (c == '\r') {
                    longest_ = std::max(longest_, current_);
                    current_ = 0;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    ++current_;
                }
            }
        }
        if (!hit) break;
        longest_ = std::max(longest_, current_);
        current_ = 0;
        start = end + 1;
    }
}

QString longLinesNote(LongLines mode) {
    switch (mode) {
        case LongLines::None:
            return {};
        case LongLines::Plain:
            return QStringLiteral("Very long lines: highlighting is off for this document");
        case LongLines::ViewOnly:
            return QStringLiteral("Lines too long to edit quickly: this document is view-only");
    }
    return {};
}

#include "core/LongLines.h"

#include <algorithm>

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

LongLines longLinesFor(QStringView text) {
    const qsizetype longest = longestLineLength(text);
    if (longest > kViewOnlyLineChars) return LongLines::ViewOnly;
    if (longest > kPlainLineChars) return LongLines::Plain;
    return LongLines::None;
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

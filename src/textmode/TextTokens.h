#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QUrl>

// Tokenisers of the two highlighters the control has no lexer for: links in any
// text, and form files. They read one line of the control's UTF-8 at a time and
// give byte ranges in it.

struct TokenSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    int style = 0;
    bool operator==(const TokenSpan&) const = default;
};

// Links: web and mail addresses with their scheme (http, https, ftp, file, mailto,
// news), addresses that start with "www.", and plain mail addresses. A link ends
// at a blank, a quote or an angle bracket; punctuation that closes a sentence is
// not part of it.
namespace linkstyle {
inline constexpr int kDefault = 0;
inline constexpr int kLink = 1;
}  // namespace linkstyle
QList<TokenSpan> findLinks(QByteArrayView line);

// The address a link stands for: "www." pages get "http://", mail addresses "mailto:".
QString linkAddress(const QString& link);
// What a click on the link opens: only web (http, https) and mail addresses, and
// documents that exist (relative paths from `baseDir`), go to the system's opener;
// anything else is refused with the reason.
Result<QUrl> linkOpenTarget(const QString& link, const QString& baseDir);

// Form files (object ... end, properties, strings, numbers, { } data).
namespace dfmstyle {
inline constexpr int kDefault = 0;
inline constexpr int kKey = 1;
inline constexpr int kIdentifier = 2;
inline constexpr int kNumber = 3;
inline constexpr int kString = 4;
inline constexpr int kSymbol = 5;
inline constexpr int kComment = 6;
}  // namespace dfmstyle
// `inComment` carries a "{ }" block from line to line: in at the line's start, out
// at its end.
QList<TokenSpan> tokenizeDfmLine(QByteArrayView line, bool& inComment);

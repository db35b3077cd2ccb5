/*
 * Cuts single lines of UTF-8 into styled spans, whose positions are byte offsets in the line.
 * findLinks returns web and mail links in order and without overlap, and linkAddress and
 * linkOpenTarget turn the text of such a link into something the system can open. tokenizeDfmLine
 * covers the whole line with spans that touch each other, and carries one thing from line to line:
 * whether a brace comment is still open.
 */
#include "textmode/TextTokens.h"

#include "core/SystemOpen.h"

namespace {

bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordByte(char c) {
    return isAsciiAlpha(c) || isAsciiDigit(c) || c == '_' || (uchar(c) & 0x80);
}

// Where a link's body ends: a blank, a control character, a quote or a bracket.
bool endsLink(char c) {
    // Without the cast, a signed char would make each byte of a non-ASCII letter negative, and the
    // link would end there.
    return uchar(c) <= ' ' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' || c == '{' ||
           c == '}' || c == '|' || c == '\\' || c == '^';
}

bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView prefix) {
    // This comes first because sliced() requires a range inside the text.
    if (at + prefix.size() > text.size()) return false;
    return text.sliced(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// The end of a link body from `from`, less the punctuation that ends a sentence,
// and a closing parenthesis that has no opening one inside the link.
qsizetype linkEnd(QByteArrayView line, qsizetype start, qsizetype from) {
    qsizetype end = from;
    while (end < line.size() && !endsLink(line[end])) ++end;
    // Repeated because one removal can uncover the next: "page)." loses the dot and then the
    // parenthesis, while "page_(x)" keeps its own. The end may shrink back to `from`, which leaves
    // an empty body.
    while (end > from) {
        const char last = line[end - 1];
        if (last == '.' || last == ',' || last == ';' || last == ':' || last == '!' || last == '?') {
            --end;
        } else if (last == ')' && !line.sliced(start, end - start).contains('(')) {
            --end;
        } else {
            break;
        }
    }
    return end;
}

// A mail address around the "@" at `at`: the local part before it, a domain with a
// dot after it. Returns the span, or length 0.
TokenSpan mailAround(QByteArrayView line, qsizetype at) {
    auto localByte = [](char c) { return isWordByte(c) || c == '.' || c == '-' || c == '+'; };
    auto domainByte = [](char c) { return isWordByte(c) || c == '.' || c == '-'; };
    qsizetype start = at;
    while (start > 0 && localByte(line[start - 1])) --start;
    qsizetype end = at + 1;
    while (end < line.size() && domainByte(line[end])) ++end;
    while (end > at + 1 && (line[end - 1] == '.' || line[end - 1] == '-')) --end;
    const QByteArrayView domain = line.sliced(at + 1, end - at - 1);
    // "name@host" is refused for want of a dot. A dot that only ended the sentence was already
    // taken off the domain, so it does not count.
    if (start == at || domain.isEmpty() || !domain.contains('.') || domain.startsWith('.')) return {};
    return {start, end - start, linkstyle::kLink};
}

}  // namespace

QList<TokenSpan> findLinks(QByteArrayView line) {
    static const QByteArrayView kSchemes[] = {"https://", "http://", "ftp://", "file://", "mailto:", "news:"};
    QList<TokenSpan> links;
    qsizetype i = 0;
    while (i < line.size()) {
        const bool wordStart = i == 0 || !isWordByte(line[i - 1]);
        qsizetype bodyFrom = -1;
        if (wordStart && isAsciiAlpha(line[i])) {
            for (QByteArrayView scheme : kSchemes) {
                if (startsWithNoCase(line, i, scheme)) {
                    bodyFrom = i + scheme.size();
                    break;
                }
            }
            if (bodyFrom < 0 && startsWithNoCase(line, i, "www.")) bodyFrom = i + 4;
        }
        if (bodyFrom >= 0) {
            const qsizetype end = linkEnd(line, i, bodyFrom);
            // A scheme with nothing usable after it is no link, and the scan goes on with the next
            // byte.
            if (end > bodyFrom) {
                links.append({i, end - i, linkstyle::kLink});
                i = end;
                continue;
            }
        }
        if (line[i] == '@') {
            // The address reaches back over bytes the scan has already passed, which is how it
            // could run into the previous link.
            const TokenSpan mail = mailAround(line, i);
            // A mail address never overlaps a link found before it.
            if (mail.length > 0 &&
                (links.isEmpty() || links.last().start + links.last().length <= mail.start)) {
                links.append(mail);
                i = mail.start + mail.length;
                continue;
            }
        }
        ++i;
    }
    return links;
}

QString linkAddress(const QString& link) {
    if (link.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QStringLiteral("http://") + link;
    const bool hasScheme = link.contains(QLatin1String("://")) ||
                           link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
                           link.startsWith(QLatin1String("news:"), Qt::CaseInsensitive);
    // The scheme has to be ruled out first, because "mailto:" and "news:" links can hold an "@"
    // themselves.
    if (!hasScheme && link.contains(u'@')) return QStringLiteral("mailto:") + link;
    return link;
}

Result<QUrl> linkOpenTarget(const QString& link, const QString& baseDir) {
    const QString address = linkAddress(link);
    // Only addresses are handed on from here: a bare name in a text is no link.
    if (!address.contains(u':')) return Status::failure(QStringLiteral("\"%1\" is not a link").arg(link));
    return systemOpenTarget(address, baseDir);
}

// Lines must be passed in order, each with the `inComment` value the previous one left, because a
// brace comment can run over several lines.
QList<TokenSpan> tokenizeDfmLine(QByteArrayView line, bool& inComment) {
    using namespace dfmstyle;
    QList<TokenSpan> spans;
    // Joins a piece to the span before it when the style is the same and they touch, so the
    // branches below may add one token in several steps.
    auto add = [&spans](qsizetype start, qsizetype end, int style) {
        if (end <= start) return;
        if (!spans.isEmpty() && spans.last().style == style &&
            spans.last().start + spans.last().length == start) {
            spans.last().length += end - start;
            return;
        }
        spans.append({start, end - start, style});
    };
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        const char c = line[i];
        // Tested before all else, so quotes and slashes inside a comment mean nothing. The opening
        // brace is taken alone further down, and the next round arrives here for the rest.
        if (inComment) {
            while (i < n && line[i] != '}') ++i;
            if (i < n) {
                ++i;
                inComment = false;
            }
            add(start, i, kComment);
        } else if (c == '{') {
            inComment = true;
            ++i;
            add(start, i, kComment);
        } else if (c == '/' && i + 1 < n && line[i + 1] == '/') {
            add(start, n, kComment);
            i = n;
        } else if (c == '\'' || c == '#') {
            // A string is quoted parts and #nn characters run together: 'a'#13'b'.
            while (i < n && (line[i] == '\'' || line[i] == '#')) {
                if (line[i] == '#') {
                    ++i;
                    while (i < n && (isAsciiDigit(line[i]) || line[i] == '$')) ++i;
                } else {
                    // A quote left open runs to the end of this line only; nothing is carried to
                    // the next.
                    ++i;
                    while (i < n && line[i] != '\'') ++i;
                    if (i < n) ++i;  // the closing quote; '' inside is two strings run together
                }
            }
            add(start, i, kString);
        } else if (isAsciiDigit(c) || c == '$' || (c == '-' && i + 1 < n && isAsciiDigit(line[i + 1]))) {
            ++i;
            // `c` is still the first character, so letters are taken only after "$", as in "$1F".
            // In "1.5e-3" the loop stops at the minus, "-3" is read as a number of its own, and
            // `add` joins the two into one span.
            while (i < n && (isAsciiDigit(line[i]) || line[i] == '.' || (c == '$' && isAsciiAlpha(line[i])) ||
                             ((line[i] == 'e' || line[i] == 'E') && c != '$')))
                ++i;
            add(start, i, kNumber);
        } else if (isAsciiAlpha(c) || c == '_') {
            while (i < n && (isAsciiAlpha(line[i]) || isAsciiDigit(line[i]) || line[i] == '_')) ++i;
            const QByteArrayView word = line.sliced(start, i - start);
            bool key = false;
            // Whole words are compared, so "End" is a key and "ends" an identifier.
            for (QByteArrayView k : {"object", "inherited", "inline", "end", "item"})
                key |= word.compare(k, Qt::CaseInsensitive) == 0;
            add(start, i, key ? kKey : kIdentifier);
        } else if (uchar(c) <= ' ') {
            while (i < n && uchar(line[i]) <= ' ') ++i;
            add(start, i, kDefault);
        } else if (uchar(c) & 0x80) {
            while (i < n && (uchar(line[i]) & 0x80)) ++i;
            // The run is taken whole so that no span cuts a multi-byte character. It joins an
            // identifier it touches.
            add(start, i, kIdentifier);
        } else {
            ++i;
            add(start, i, kSymbol);
        }
    }
    return spans;
}

#include "textmode/TextSearch.h"

#include <QChar>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cstring>

namespace textsearch {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;  // a byte that starts no character: matches nothing

// The character at `pos` and how many bytes it takes; a malformed byte is one
// byte that matches nothing, so that no text can make the search stop.
char32_t decodeAt(QByteArrayView s, qsizetype pos, int& length) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    length = 1;
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 < 0xE0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if (b0 >= 0xF0 && b0 < 0xF5) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        return kInvalid;
    }
    if (pos + extra >= s.size()) return kInvalid;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return kInvalid;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return kInvalid;
    length = extra + 1;
    return cp;
}

char32_t lowered(char32_t cp) {
    return cp == kInvalid ? kInvalid : QChar::toLower(cp);
}

unsigned char leadByte(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp < 0x800) return static_cast<unsigned char>(0xC0 | (cp >> 6));
    if (cp < 0x10000) return static_cast<unsigned char>(0xE0 | (cp >> 12));
    return static_cast<unsigned char>(0xF0 | (cp >> 18));
}

// The first bytes of every character whose lower case is `first`. Kept per
// character: walking all of Unicode once per distinct first letter is cheap, per
// search it would not be.
std::array<char, 256> startBytesFor(char32_t first) {
    static QMutex mutex;
    static QHash<char32_t, std::array<char, 256>> known;
    const QMutexLocker lock(&mutex);
    if (auto it = known.constFind(first); it != known.constEnd()) return *it;
    std::array<char, 256> bytes{};
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp == 0xD800) cp = 0xE000;  // no surrogates in UTF-8
        if (QChar::toLower(cp) == first) bytes[leadByte(cp)] = 1;
    }
    known.insert(first, bytes);
    return bytes;
}

}  // namespace

Query::Query(const QString& text) : text_(text) {
    for (char32_t cp : text.toUcs4()) lowered_.push_back(QChar::toLower(cp));
    if (!lowered_.empty()) startBytes_ = startBytesFor(lowered_.front());
}

qsizetype Query::matchAt(QByteArrayView utf8, qsizetype pos) const {
    if (lowered_.empty() || pos < 0) return -1;
    qsizetype at = pos;
    for (char32_t want : lowered_) {
        if (at >= utf8.size()) return -1;
        int length = 1;
        if (lowered(decodeAt(utf8, at, length)) != want) return -1;
        at += length;
    }
    return at - pos;
}

Scanner::Scanner(QByteArrayView utf8, const Query& query) : utf8_(utf8), query_(query) {
    if (query.isEmpty()) return;
    for (int b = 0; b < 256; ++b) {
        if (query.mayStartWith(static_cast<unsigned char>(b)))
            starts_.push_back(static_cast<unsigned char>(b));
    }
    next_.assign(starts_.size(), -2);
}

Match Scanner::next(qsizetype from) {
    if (query_.isEmpty()) return {};
    from = std::max<qsizetype>(from, 0);
    const char* data = utf8_.data();
    const qsizetype size = utf8_.size();
    if (starts_.size() > 4) {
        for (qsizetype p = from; p < size; ++p) {
            if (!query_.mayStartWith(static_cast<unsigned char>(data[p]))) continue;
            if (const qsizetype length = query_.matchAt(utf8_, p); length > 0) return {p, length};
        }
        return {};
    }
    // Few bytes can start a match: the library's byte scan finds each of them, and
    // only those places are compared. Where each byte next occurs is kept between
    // calls: a byte the text lacks is looked for once, not once per match.
    qsizetype p = from;
    while (p < size) {
        qsizetype candidate = size;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            if (next_[i] != -1 && next_[i] < p) {
                const void* hit = std::memchr(data + p, starts_[i], std::size_t(size - p));
                next_[i] = hit ? static_cast<const char*>(hit) - data : -1;
            }
            if (next_[i] >= 0) candidate = std::min(candidate, next_[i]);
        }
        if (candidate >= size) return {};
        if (const qsizetype length = query_.matchAt(utf8_, candidate); length > 0) return {candidate, length};
        p = candidate + 1;
    }
    return {};
}

Match findForward(QByteArrayView utf8, qsizetype from, const Query& query) {
    return Scanner(utf8, query).next(from);
}

Match findBackward(QByteArrayView utf8, qsizetype before, const Query& query) {
    // Forward through the text, keeping the last match seen: matches may overlap
    // (aa in aaa), so each next one is looked for one character on.
    Scanner scan(utf8, query);
    Match last;
    for (Match m = scan.next(0); m.found() && m.start < before; m = scan.next(nextCharacter(utf8, m.start)))
        last = m;
    return last;
}

qsizetype nextCharacter(QByteArrayView utf8, qsizetype pos) {
    if (pos >= utf8.size()) return utf8.size();
    int length = 1;
    decodeAt(utf8, pos, length);
    return pos + length;
}

Replaced replaceAll(QByteArrayView utf8, const Query& query, QByteArrayView replacement, JobControl* control) {
    Replaced out;
    qsizetype copiedTo = -1;  // the old text up to here is in `changed`
    Scanner scan(utf8, query);
    for (Match m = scan.next(0); m.found(); m = scan.next(m.end())) {
        if (copiedTo < 0) {
            out.changedStart = copiedTo = m.start;
        } else if (copiedTo - (out.cuts.empty() ? out.changedStart : out.cuts.back().old) >= Replaced::kPieceBytes) {
            out.cuts.push_back({copiedTo, out.changed.size()});
        }
        out.changed.append(utf8.sliced(copiedTo, m.start - copiedTo));
        out.changed.append(replacement);
        copiedTo = m.end();
        ++out.count;
        if (control) {
            control->setDone(copiedTo, utf8.size());
            if (control->stopRequested()) break;
        }
    }
    out.changedEnd = std::max<qsizetype>(copiedTo, 0);
    return out;
}

}  // namespace textsearch

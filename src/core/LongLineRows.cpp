#include "core/LongLineRows.h"

#include <algorithm>

namespace {
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}
}  // namespace

qsizetype RowBreaks::textLine(qsizetype shownLine) const {
    return shownLine - (std::upper_bound(rows.begin(), rows.end(), shownLine) - rows.begin());
}

bool RowBreaks::continues(qsizetype shownLine) const {
    return std::binary_search(rows.begin(), rows.end(), shownLine);
}

qsizetype RowBreaks::shownLine(qsizetype textLine) const {
    // textLine() never falls as the shown line grows and rises by at most one: the
    // first shown line at which it reaches `textLine` is that line's first row.
    qsizetype low = textLine, high = textLine + qsizetype(rows.size());
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (this->textLine(mid) < textLine)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

QByteArray RowBreaks::textBetween(QByteArrayView shown, qsizetype from, qsizetype to) const {
    from = std::clamp<qsizetype>(from, 0, shown.size());
    to = std::clamp<qsizetype>(to, from, shown.size());
    QByteArray out;
    out.reserve(to - from);
    auto cut = std::lower_bound(bytes.begin(), bytes.end(), from);
    for (; cut != bytes.end() && *cut < to; ++cut) {
        out.append(shown.sliced(from, *cut - from));
        from = *cut + 1;
    }
    out.append(shown.sliced(from, to - from));
    return out;
}

LongLineCutter::LongLineCutter(Sink sink, qsizetype longFrom, qsizetype rowChars)
    : sink_(std::move(sink)), longFrom_(longFrom), rowChars_(std::max<qsizetype>(1, rowChars)) {}

bool LongLineCutter::handOn(QByteArrayView bytes) {
    if (bytes.isEmpty()) return true;
    shownBytes_ += bytes.size();
    return sink_(bytes);
}

bool LongLineCutter::cutRow() {
    // After the last blank of the row's second half, so that a word is not cut in
    // two (a search for it still finds it); where there is none, at the limit.
    qsizetype cut = row_.size();
    for (qsizetype i = row_.size() - 1; i >= row_.size() / 2; --i) {
        if (row_[i] == ' ' || row_[i] == '\t') {
            cut = i + 1;
            break;
        }
    }
    if (!handOn(QByteArrayView(row_).first(cut))) return false;
    breaks_.bytes.push_back(shownBytes_);
    breaks_.rows.push_back(++shownLine_);
    if (!handOn("\n")) return false;
    row_.remove(0, cut);
    rowCount_ = std::count_if(row_.cbegin(), row_.cend(), startsCharacter);
    return true;
}

bool LongLineCutter::addToLongLine(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (startsCharacter(c)) {
            if (rowCount_ == rowChars_ && !cutRow()) return false;
            ++rowCount_;
        }
        row_.append(c);
    }
    return true;
}

bool LongLineCutter::endLine(QByteArrayView lineEnd) {
    // The open line's bytes went into held_ or row_ before this.
    bool ok = true;
    if (cutting_) {
        ok = handOn(row_);
        row_.clear();
        rowCount_ = 0;
        cutting_ = false;
    } else {
        ok = handOn(held_);
        held_.clear();
        heldChars_ = 0;
    }
    return ok && handOn(lineEnd);
}

bool LongLineCutter::add(QByteArrayView piece) {
    const qsizetype n = piece.size();
    qsizetype runStart = 0;   // complete ordinary lines from here to lineStart wait to go out together
    qsizetype lineStart = 0;  // where the open line's bytes in this piece begin
    qsizetype chars = 0;      // the open line's characters in this piece
    for (qsizetype i = 0; i < n; ++i) {
        const char c = piece[i];
        if (c == '\n' || c == '\r') {
            const bool secondHalf = c == '\n' && afterCr_ && i == lineStart;  // of a CR LF
            afterCr_ = c == '\r';
            if (secondHalf) {
                lineStart = i + 1;
                continue;
            }
            if (cutting_ || !held_.isEmpty()) {
                if (cutting_ && !addToLongLine(piece.sliced(lineStart, i - lineStart))) return false;
                if (!cutting_) held_.append(piece.sliced(lineStart, i - lineStart));
                if (!endLine(piece.sliced(i, 1))) return false;
                runStart = i + 1;
            }
            ++shownLine_;
            lineStart = i + 1;
            chars = 0;
            continue;
        }
        afterCr_ = false;
        if (cutting_ || !startsCharacter(c) || ++chars + heldChars_ <= longFrom_) continue;
        // The open line is a long one: what came before it goes out as it is, the
        // line itself row by row from now on.
        if (!handOn(piece.sliced(runStart, lineStart - runStart))) return false;
        cutting_ = true;
        const QByteArray held = std::exchange(held_, QByteArray());
        heldChars_ = 0;
        if (!addToLongLine(held)) return false;
    }
    if (cutting_) return addToLongLine(piece.sliced(lineStart));
    if (!handOn(piece.sliced(runStart, lineStart - runStart))) return false;
    held_.append(piece.sliced(lineStart));
    heldChars_ += chars;
    return true;
}

bool LongLineCutter::finish() {
    const bool ok = handOn(cutting_ ? row_ : held_);
    row_.clear();
    held_.clear();
    rowCount_ = heldChars_ = 0;
    cutting_ = false;
    return ok;
}

ShownText cutLongLines(const QByteArray& utf8, qsizetype longFrom, qsizetype rowChars) {
    if (longestLineLengthUtf8(utf8) <= longFrom) return {utf8, {}};
    QByteArray shown;
    shown.reserve(utf8.size() + utf8.size() / std::max<qsizetype>(1, rowChars) + 1);
    LongLineCutter cutter(
        [&shown](QByteArrayView bytes) {
            shown.append(bytes);
            return true;
        },
        longFrom, rowChars);
    cutter.add(utf8);
    cutter.finish();
    return {std::move(shown), cutter.takeBreaks()};
}

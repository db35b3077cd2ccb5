#include "textmode/TextFinder.h"

using textsearch::Match;
using textsearch::Query;

namespace findtext {
QString notFound(const QString& query) {
    return QStringLiteral("Not found: \"%1\"").arg(query);
}

QString replacedCount(qsizetype count) {
    return count == 1 ? QStringLiteral("Replaced: 1 occurrence")
                      : QStringLiteral("Replaced: %1 occurrences").arg(count);
}
}  // namespace findtext

void TextFinder::report(const QString& line) {
    app_.setStatusText(line);
    app_.startStatusTimer();
}

bool TextFinder::find(const QString& query) {
    if (!target_ || query.isEmpty()) return false;
    const Query q(query);
    const QByteArrayView text = target_->searchText();
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    // On the previous match the search moves one character on; anywhere else a
    // match right at the caret is the first one found.
    const bool onMatch = end > start && q.matchAt(text, start) == end - start;
    const qsizetype from = onMatch ? textsearch::nextCharacter(text, start) : start;
    lastSearchStart_ = from;
    searched_ = true;
    lastQuery_ = query;
    const Match m = textsearch::findForward(text, from, q);
    if (!m.found()) {
        report(findtext::notFound(query));
        return false;
    }
    target_->selectRange(m.start, m.end());
    return true;
}

bool TextFinder::findAgain() {
    if (!searched_ || lastQuery_.isEmpty()) return false;
    find(lastQuery_);
    return true;
}

bool TextFinder::replace(const QString& query, const QString& replacement) {
    if (!target_ || query.isEmpty() || replacement.isEmpty()) return false;
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    if (end <= start) return false;
    if (target_->isReadOnly()) {
        report(findtext::kReadOnly);
        return false;
    }
    const QByteArray utf8 = replacement.toUtf8();
    target_->replaceRange(start, end, utf8);
    target_->selectRange(start, start + utf8.size());
    return true;
}

qsizetype TextFinder::replaceAll(const QString& query, const QString& replacement) {
    if (!target_ || query.isEmpty() || replacement.isEmpty()) return 0;
    if (target_->isReadOnly()) {
        report(findtext::kReadOnly);
        return 0;
    }
    lastSearchStart_ = 0;
    searched_ = false;
    const QByteArrayView text = target_->searchText();
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    const bool inSelection = end > start;
    const QByteArrayView scope = inSelection ? text.sliced(start, end - start) : text;
    const textsearch::Replaced r = textsearch::replaceAll(scope, Query(query), replacement.toUtf8());
    if (r.count == 0) {
        report(findtext::notFound(query));
        return 0;
    }
    const qsizetype offset = inSelection ? start : 0;
    const qsizetype grown = r.changed.size() - (r.changedEnd - r.changedStart);
    // Only the part from the first match to the end of the last is put in: undo
    // then keeps that part, not a second copy of the whole text.
    target_->replaceRange(offset + r.changedStart, offset + r.changedEnd, r.changed);
    if (inSelection)
        target_->selectRange(start, end + grown);
    else
        target_->selectRange(std::min(start, offset + r.changedStart),
                             std::min(start, offset + r.changedStart));
    report(findtext::replacedCount(r.count));
    return r.count;
}

#include "textmode/TextFinder.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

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

bool TextFinder::find(const QString& query, Direction direction) {
    if (!target_ || query.isEmpty()) return false;
    const Query q(query);
    const QByteArrayView text = target_->searchText();
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    searched_ = true;
    lastQuery_ = query;
    Match m;
    bool wrapped = false;
    if (direction == Direction::Forward) {
        // On the previous match the search moves one character on; anywhere else a
        // match right at the caret is the first one found.
        const bool onMatch = end > start && q.matchAt(text, start) == end - start;
        const qsizetype from = onMatch ? textsearch::nextCharacter(text, start) : start;
        lastSearchStart_ = from;
        m = textsearch::findForward(text, from, q);
        if (!m.found() && from > 0) {
            m = textsearch::findForward(text, 0, q);
            wrapped = m.found();
        }
    } else {
        lastSearchStart_ = start;
        m = textsearch::findBackward(text, start, q);
        if (!m.found()) {
            m = textsearch::findBackward(text, text.size(), q);
            wrapped = m.found();
        }
    }
    if (!m.found()) {
        report(findtext::notFound(query));
        return false;
    }
    target_->selectRange(m.start, m.end());
    if (wrapped) report(direction == Direction::Forward ? findtext::kWrappedToTop : findtext::kWrappedToBottom);
    return true;
}

bool TextFinder::findAgain() {
    if (!searched_ || lastQuery_.isEmpty()) return false;
    find(lastQuery_);
    return true;
}

bool TextFinder::replace(const QString& query, const QString& replacement) {
    if (!target_ || query.isEmpty()) return false;
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    const bool onMatch = end > start && Query(query).matchAt(target_->searchText(), start) == end - start;
    if (!onMatch) {
        find(query);
        return false;
    }
    if (target_->isReadOnly()) {
        report(findtext::kReadOnly);
        return false;
    }
    const QByteArray utf8 = replacement.toUtf8();
    target_->replaceRange(start, end, utf8);
    // The next match is looked for after what was put in, never inside it.
    target_->selectRange(start + utf8.size(), start + utf8.size());
    find(query);
    return true;
}

void SearchTarget::replaceMatches(const std::vector<Match>& matches, QByteArrayView text, const Progress&) {
    if (matches.empty()) return;
    const QByteArrayView all = searchText();
    QByteArray changed;
    qsizetype copiedTo = matches.front().start;
    for (const Match& m : matches) {
        changed.append(all.sliced(copiedTo, m.start - copiedTo));
        changed.append(text);
        copiedTo = m.end();
    }
    replaceRange(matches.front().start, copiedTo, changed);
}

void SearchTarget::replaceStretches(const std::vector<Stretch>& stretches, const Progress&) {
    if (stretches.empty()) return;
    const QByteArrayView all = searchText();
    QByteArray changed;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if (i > 0) changed.append(all.sliced(stretches[i - 1].end, stretches[i].start - stretches[i - 1].end));
        changed.append(stretches[i].text);
    }
    replaceRange(stretches.front().start, stretches.back().end, changed);
}

qsizetype TextFinder::replaceAll(const QString& query, const QString& replacement, Scope within) {
    if (!target_ || query.isEmpty()) return 0;
    if (target_->isReadOnly()) {
        report(findtext::kReadOnly);
        return 0;
    }
    const QByteArrayView text = target_->searchText();
    const qsizetype start = target_->selectionStart();
    const qsizetype end = target_->selectionEnd();
    const bool inSelection = within == Scope::Selection;
    if (inSelection && end <= start) {
        report(findtext::kNoSelection);
        return 0;
    }
    lastSearchStart_ = 0;
    searched_ = false;
    const QByteArrayView scope = inSelection ? text.sliced(start, end - start) : text;
    const qsizetype offset = inSelection ? start : 0;
    const Query q(query);
    const QByteArray with = replacement.toUtf8();

    // Sparse matches are listed; past one to kBytesPerSparseMatch the changed
    // stretch is built instead. On a large text that is a job of its own, which
    // the user sees go and may stop before anything is changed.
    std::vector<Match> matches;
    std::optional<textsearch::Replaced> dense;
    auto scanAll = [&](JobControl* control) {
        const std::size_t sparse = std::size_t(scope.size() / kBytesPerSparseMatch);
        textsearch::Scanner scan(scope, q);
        for (Match m = scan.next(0); m.found() && matches.size() <= sparse; m = scan.next(m.end())) {
            matches.push_back(m);
            if (control) {
                control->setDone(m.end(), scope.size());
                if (control->stopRequested()) return;
            }
        }
        if (matches.size() <= sparse) return;
        matches = {};
        dense = textsearch::replaceAll(scope, q, with, control);
    };
    if (scope.size() >= kReplaceJobBytes) {
        if (!app_.runJob(QStringLiteral("Replacing"), [&](JobControl& control) { scanAll(&control); })) {
            report(QStringLiteral("Replace all was stopped: nothing was replaced"));
            return 0;
        }
    } else {
        scanAll(nullptr);
    }
    if (matches.empty() && !dense) {
        report(findtext::notFound(query));
        return 0;
    }
    qsizetype count = 0, firstStart = 0, grown = 0;
    // Many changes go in for a while: the window is drawn meanwhile with how far
    // they have come (what the user does waits, and nothing else changes the text,
    // so no copy is made of it half done).
    StatusBarModel& status = app_.status();
    const SearchTarget::Progress showProgress = [&](qsizetype done, qsizetype total) {
        status.gaugeVisible = true;
        status.gaugePercent = int(done * 100 / std::max<qsizetype>(1, total));
        status.gaugeText = QStringLiteral("Replacing: %p%");
        app_.refresh();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (!dense) {
        for (Match& m : matches) {
            grown += with.size() - m.length;
            m.start += offset;
        }
        count = qsizetype(matches.size());
        firstStart = matches.front().start;
        target_->replaceMatches(matches, with, showProgress);
    } else {
        const textsearch::Replaced& r = *dense;
        count = r.count;
        firstStart = offset + r.changedStart;
        grown = r.changed.size() - (r.changedEnd - r.changedStart);
        // Only the part from the first match to the end of the last is put in: undo
        // then keeps that part, not a second copy of the whole text. A large part
        // goes in piece by piece.
        std::vector<SearchTarget::Stretch> pieces;
        qsizetype old = r.changedStart, now = 0;
        for (const textsearch::Replaced::Cut& cut : r.cuts) {
            pieces.push_back({offset + old, offset + cut.old, QByteArrayView(r.changed).sliced(now, cut.now - now)});
            old = cut.old;
            now = cut.now;
        }
        pieces.push_back({offset + old, offset + r.changedEnd, QByteArrayView(r.changed).sliced(now)});
        target_->replaceStretches(pieces, showProgress);
    }
    if (status.gaugeVisible) {
        status.gaugeVisible = false;
        status.gaugeText.clear();
        app_.refresh();
    }
    if (inSelection)
        target_->selectRange(start, end + grown);
    else
        target_->selectRange(std::min(start, firstStart), std::min(start, firstStart));
    report(findtext::replacedCount(count));
    return count;
}

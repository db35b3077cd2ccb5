/*
 * Finds the changed runs between two lists of lines and can print them as a unified diff. The
 * middle left between the shared start and end goes to the search, which returns pairs of equal
 * lines indexed from the start of that middle. The gaps between the pairs become hunks, shifted
 * back to whole-text indexes. The printer takes the hunks in order, joins near neighbours into one
 * block and reads context from the old text.
 */
#include "compare/LineDiff.h"

#include <algorithm>
#include <vector>

namespace linediff {

namespace {

// Myers' greedy forward search over a[0..n) and b[0..m), keeping each round's
// furthest reaches so the path can be walked back. False when more than
// `maxEdits` edits would be needed.
bool shortestEdit(const QStringList& a, int aFrom, int n, const QStringList& b, int bFrom, int m,
                  int maxEdits, std::vector<std::pair<int, int>>& matches) {
    const int max = std::min(n + m, maxEdits);
    const int offset = max + 1;
    // Diagonal k is x - y and can be negative, so it is stored at offset + k. The zero on diagonal
    // 1 makes round 0 start at x = 0.
    std::vector<int> v(size_t(2 * max + 3), 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= max; ++d) {
        // Round d writes diagonals of its own parity and reads those of the other, so this copy
        // holds exactly what the round reads and the walk back can repeat its choices.
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && a.at(aFrom + x) == b.at(bFrom + y)) ++x, ++y;
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                // Walk back through the rounds, collecting the diagonal (equal) steps.
                int cx = n, cy = m;
                for (int dd = d; dd > 0; --dd) {
                    const std::vector<int>& pv = trace[size_t(dd)];
                    const int ck = cx - cy;
                    // This has to stay the same test as in the forward search, ties included, or
                    // the walk leaves the path that was found.
                    const bool down =
                        ck == -dd || (ck != dd && pv[size_t(offset + ck - 1)] < pv[size_t(offset + ck + 1)]);
                    const int pk = down ? ck + 1 : ck - 1;
                    const int px = pv[size_t(offset + pk)];
                    const int py = px - pk;
                    const int sx = down ? px : px + 1;
                    const int sy = sx - ck;
                    while (cx > sx && cy > sy) matches.emplace_back(--cx, --cy);
                    cx = px;
                    cy = py;
                }
                while (cx > 0 && cy > 0) matches.emplace_back(--cx, --cy);
                std::reverse(matches.begin(), matches.end());
                return true;
            }
        }
    }
    return false;
}

}  // namespace

QList<Hunk> diffLines(const QStringList& oldLines, const QStringList& newLines, int maxEdits) {
    const int n = int(oldLines.size()), m = int(newLines.size());
    int prefix = 0;
    while (prefix < n && prefix < m && oldLines.at(prefix) == newLines.at(prefix)) ++prefix;
    int suffix = 0;
    // Both bounds leave out the prefix, so no line counts twice: for a, a against a the prefix is
    // 1 and the suffix stays 0, giving one removed line.
    while (suffix < n - prefix && suffix < m - prefix &&
           oldLines.at(n - 1 - suffix) == newLines.at(m - 1 - suffix))
        ++suffix;
    const int an = n - prefix - suffix, bn = m - prefix - suffix;
    QList<Hunk> hunks;
    if (an == 0 && bn == 0) return hunks;
    std::vector<std::pair<int, int>> matches;
    if (!shortestEdit(oldLines, prefix, an, newLines, prefix, bn, maxEdits, matches)) matches.clear();
    // The runs between equal lines are the changes.
    int x = 0, y = 0;
    matches.emplace_back(an, bn);  // the end, as a match past both
    // Old a b c d against new a x c d e has prefix 1 and matches (1,1), (2,2) and the end (3,4),
    // which gives hunks {1,1,1,1} and {4,0,4,1}. When the search gave up, only the end is left and
    // the whole middle becomes one hunk.
    for (const auto& [mx, my] : matches) {
        if (mx > x || my > y) hunks.append({prefix + x, mx - x, prefix + y, my - y});
        x = mx + 1;
        y = my + 1;
    }
    return hunks;
}

QString unifiedDiff(const QStringList& oldLines, const QStringList& newLines, const QString& oldName,
                    const QString& newName, int context) {
    const QList<Hunk> hunks = diffLines(oldLines, newLines);
    if (hunks.isEmpty()) return {};
    QString out = QStringLiteral("--- %1\n+++ %2\n").arg(oldName, newName);
    for (qsizetype i = 0; i < hunks.size();) {
        // Changes closer than twice the context share one block.
        qsizetype j = i;
        // With a context of 3, hunks 6 equal lines apart are joined and hunks 7 apart are not, so
        // blocks do not overlap.
        while (j + 1 < hunks.size() &&
               hunks[j + 1].oldStart - (hunks[j].oldStart + hunks[j].oldCount) <= 2 * context)
            ++j;
        const int oldFrom = std::max(0, hunks[i].oldStart - context);
        const int oldTo = std::min(int(oldLines.size()), hunks[j].oldStart + hunks[j].oldCount + context);
        // The lines before a hunk are equal in both texts, so the new side goes back by as many
        // lines as the old side did after its clipping at 0.
        const int newFrom = hunks[i].newStart - (hunks[i].oldStart - oldFrom);
        const int newTo =
            hunks[j].newStart + hunks[j].newCount + (oldTo - hunks[j].oldStart - hunks[j].oldCount);
        // An empty range is numbered by the line before it, as diff does.
        const auto range = [](int from, int count) {
            if (count == 1) return QString::number(from + 1);
            return QStringLiteral("%1,%2").arg(count == 0 ? from : from + 1).arg(count);
        };
        // An old text without lines against a new one of two gives "@@ -0,0 +1,2 @@".
        out += QStringLiteral("@@ -%1 +%2 @@\n")
                   .arg(range(oldFrom, oldTo - oldFrom), range(newFrom, newTo - newFrom));
        int at = oldFrom;
        for (qsizetype h = i; h <= j; ++h) {
            for (; at < hunks[h].oldStart; ++at) out += u' ' + oldLines.at(at) + u'\n';
            for (int k = 0; k < hunks[h].oldCount; ++k)
                out += u'-' + oldLines.at(hunks[h].oldStart + k) + u'\n';
            for (int k = 0; k < hunks[h].newCount; ++k)
                out += u'+' + newLines.at(hunks[h].newStart + k) + u'\n';
            at = hunks[h].oldStart + hunks[h].oldCount;
        }
        for (; at < oldTo; ++at) out += u' ' + oldLines.at(at) + u'\n';
        i = j + 1;
    }
    return out;
}

}  // namespace linediff

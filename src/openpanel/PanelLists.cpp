/*
 * Supplies the rows of the panel's lists and finds the row under a pointer; drawing and reacting
 * are left to the caller. Rows carry the y at which their text is drawn, and the hit tests repeat
 * those offsets as their own numbers, so a builder and its hit test have to change together. For
 * the file types the position in the table is also the result of the hit test, which makes the
 * order of entries part of the contract. The mask of a chosen type is what matchesMask()
 * understands.
 */
#include "openpanel/PanelLists.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>

namespace {

QList<FileTypeEntry> buildFileTypes() {
    QList<FileTypeEntry> list = {
        {QStringLiteral("All files"), {}, QStringLiteral("*.*"), QStringLiteral("All files"), 40, 0},
        {QStringLiteral("All text files"), QStringLiteral("TXT, Mosa"), QStringLiteral("*.txt;*.mosa"),
         QStringLiteral("All text files"), 85, 0},
        {QStringLiteral("All HTML files"), QStringLiteral("HTM, HTML, SHTMl"),
         QStringLiteral("*.htm;*.html;*.shtml"), QStringLiteral("All HTML files"), 130, 0},
        {QStringLiteral("All format by Company Norvane"), QStringLiteral("Mosa, Vorn, Zeb"),
         QStringLiteral("*.mosa;*.vorn;*.zeb"), QStringLiteral("All formats by Company Norvane"), 175, 0},
    };
    const char* const singles[][2] = {
        {"TXT", "txt"},   {"Mosa", "mosa"},   {"Vorn", "vorn"}, {"Zeb", "zeb"}, {"HTM", "htm"},
        {"HTML", "html"}, {"SHTML", "shtml"}, {"INI", "ini"},   {"INF", "inf"}, {"DOF", "dof"},
        {"~DPR", "~dpr"}, {"DPR", "dpr"},     {"LNG", "lng"},   {"BAT", "bat"}, {"~DFM", "~dfm"},
        {"DFM", "dfm"},   {"~PAS", "~pas"},   {"PAS", "pas"},   {"TTF", "ttf"},
    };
    // Singles fill the grid left to right: number 5, HTML, lands in row 2, right column, at y 220
    // + 2 * 15 = 250. Each text sits 5 pixels below the top of its click row, which fileTypeAt()
    // counts from 215.
    int i = 0;
    for (const auto& s : singles) {
        const QString mask = QStringLiteral("*.") + QLatin1String(s[1]);
        list.append({QLatin1String(s[0]), {}, mask, mask, 220 + (i / 2) * 15, i % 2});
        ++i;
    }
    return list;
}

}  // namespace

const QList<FileTypeEntry>& fileTypeEntries() {
    // Built once on first use and not changed afterwards, so references and indexes into it stay
    // valid.
    static const QList<FileTypeEntry> entries = buildFileTypes();
    return entries;
}

int fileTypeAt(int x, int y, int listWidth) {
    // The four groups' bands, then grid rows of 15 pixels from 215.
    const int bands[][2] = {{35, 65}, {80, 110}, {125, 155}, {170, 200}};
    // Each band runs from 5 pixels above a group's y to 25 below it, and x does not matter here.
    // The gaps between bands choose nothing.
    for (int i = 0; i < 4; ++i) {
        if (y >= bands[i][0] && y <= bands[i][1]) return i;
    }
    if (y < 215) return -1;
    const int row = (y - 215) / 15;
    int column = -1;
    if (x >= 0 && x <= 50)
        column = 0;
    else if (x >= listWidth - 55 && x < listWidth)
        column = 1;
    if (column < 0) return -1;
    // The four groups come first, then two singles to a row: y 250 in the right column gives row 2
    // and index 4 + 4 + 1 = 9, HTML again.
    const int index = 4 + row * 2 + column;
    // With an odd number of singles the last row has no right cell; a click there computes an
    // index past the end and has to give -1.
    return index < fileTypeEntries().size() ? index : -1;
}

bool matchesMask(const QString& name, const QString& mask) {
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // "*.*" is taken as everything, so names without a dot pass too; as a plain wildcard it
        // would demand one.
        if (p == u"*.*" || p == u"*") return true;
        // The common form "*.ext" needs no pattern.
        if (p.startsWith(QLatin1String("*.")) && !p.mid(1).contains(u'*') && !p.contains(u'?')) {
            // Keeps the dot in the comparison, so "*.txt" accepts "A.TXT" but not "mytxt". A miss
            // moves on to the next part, since one matching part is enough. An empty mask has no
            // parts and matches nothing.
            if (name.endsWith(p.mid(1), Qt::CaseInsensitive)) return true;
            continue;
        }
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch()) return true;
    }
    return false;
}

QList<DiskRow> diskRows(const QList<Volume>& volumes) {
    QList<DiskRow> rows;
    // The first text is at 40 and its click band starts at 35, the origin diskRowAt() uses; both
    // step by 30.
    int y = 40;
    for (const Volume& v : volumes) {
        DiskRow r;
        r.rootPath = v.rootPath;
        r.text = QStringLiteral("( ") + v.rootPath + QStringLiteral(" )");
        if (v.typeWord == u"Local drive" && !v.label.isEmpty()) r.text += QStringLiteral(" - ") + v.label;
        r.typeText = v.typeWord.isEmpty() ? v.rootPath + QStringLiteral("No determined") : v.typeWord;
        r.y = y;
        y += 30;
        rows.append(r);
    }
    return rows;
}

int diskRowAt(int y, int rowCount) {
    if (y < 35) return -1;
    // Row 1 covers y 65 to 94: a click at 70 gives 35 / 30 = 1.
    const int row = (y - 35) / 30;
    return row < rowCount ? row : -1;
}

QString diskHeader(const QString& directory) {
    return QStringLiteral("Disk - ") + directory;
}

QString cutPathToFit(const QString& path, const QFontMetrics& metrics, int room) {
    if (metrics.horizontalAdvance(path) <= room) return path;
    const QString tail = QStringLiteral(" ...");
    const int left = room - metrics.horizontalAdvance(tail);
    // Not even the dots have room to follow a head, so they are returned alone, without the
    // leading blank.
    if (left <= 0) return tail.trimmed();
    // Binary search for the longest head that fits: paths can be long.
    qsizetype lo = 0, hi = path.size();
    while (lo < hi) {
        // A head of lo characters is known to fit, and the answer never lies above hi. Rounding up
        // is what ends the loop: with lo 3 and hi 4, rounding down would pick 3 again and lo = mid
        // would change nothing.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(path.left(mid)) <= left)
            lo = mid;
        else
            hi = mid - 1;
    }
    return path.left(lo) + tail;
}

QList<HistoryRow> historyRows(const QList<history::HistoryEntry>& entries, int count, int stripTop,
                              const QFontMetrics& metrics, int room) {
    QList<HistoryRow> rows;
    for (const history::HistoryEntry& e : entries) {
        if (rows.size() >= count) break;
        // Entries without a path are passed over before they count, so they neither use up one of
        // the rows nor leave a gap.
        if (e.path.isEmpty()) continue;
        rows.append({e.path, cutPathToFit(e.path, metrics, room), stripTop + 25 + int(rows.size()) * 20});
    }
    return rows;
}

int historyRowAt(int y, int stripTop, int rowCount) {
    if (y < stripTop) return -1;
    // Row k of 20 pixels from the strip top; row 0 is the title band.
    const int k = (y - stripTop) / 20;
    return k >= 1 && k <= rowCount ? k - 1 : -1;
}

QList<HistoryListRow> historyListRows(const QList<history::HistoryEntry>& entries, const QStringList& words) {
    static const QStringList kDefaultWords = {QStringLiteral("name"), QStringLiteral("fullfilename"),
                                              QStringLiteral("date"), QStringLiteral("time")};
    const QStringList& columns = words.isEmpty() ? kDefaultWords : words;
    QList<HistoryListRow> rows;
    for (const history::HistoryEntry& e : entries) {
        if (e.path.isEmpty()) continue;
        QStringList values;
        // At most four words are used. They are compared trimmed and in lower case, but an unknown
        // word goes in exactly as written.
        for (const QString& word : columns.mid(0, 4)) {
            const QString w = word.trimmed().toLower();
            if (w == u"fullfilename")
                values << e.path;
            else if (w == u"name")
                values << QFileInfo(e.path).fileName();
            else if (w == u"date")
                values << e.date;
            else if (w == u"time")
                values << e.time;
            else
                values << word;
        }
        rows.append({e.path, u' ' + values.join(QStringLiteral("   "))});
    }
    return rows;
}

QList<HistoryListRow> recentFileRows(const QStringList& recentFiles) {
    QList<HistoryListRow> rows;
    QStringList seen;
    // Walking from the end makes the first occurrence met the newest one, so the duplicates
    // dropped are the older ones.
    for (auto it = recentFiles.crbegin(); it != recentFiles.crend(); ++it) {
        const QString path = it->trimmed();
        // The absolute-path test removes empty and relative lines, the second test a bare root.
        // Duplicates are compared as trimmed text, so two spellings of one path both stay.
        if (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) == u"/" || seen.contains(path)) continue;
        seen << path;
        rows << HistoryListRow{path, path};
    }
    return rows;
}

#pragma once

#include "core/Volumes.h"
#include "files/History.h"

#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The file-type list that stands in the directory list's place: four groups,
// then single types two to a row. Rows are measured from the list's top.
struct FileTypeEntry {
    QString text;     // drawn in the list
    QString subText;  // the group's second line, empty for single types
    QString mask;     // the file list's mask it sets
    QString label;    // what the header button then shows
    int y = 0;        // where its text is drawn
    int column = 0;   // 0 for groups and the left column, 1 for the right one
};

const QList<FileTypeEntry>& fileTypeEntries();
// The entry a click at (x, y) in a list `listWidth` wide chooses; -1 for none.
int fileTypeAt(int x, int y, int listWidth);

// Whether `name` is one of the files `mask` lets through ("*.txt;*.mosa"; "*.*"
// lets everything through). Extensions compare without case.
bool matchesMask(const QString& name, const QString& mask);

// One row of the disks list: the volume's root and label left, its type at x 150.
struct DiskRow {
    QString rootPath;
    QString text;
    QString typeText;
    int y = 0;
};
QList<DiskRow> diskRows(const QList<Volume>& volumes);
// The row a click at list height y falls on; -1 for none.
int diskRowAt(int y, int rowCount);
// The header button's text once a disk is chosen.
QString diskHeader(const QString& directory);

// A path drawn in `room` pixels: as it is when it fits, else cut and followed by " ...".
QString cutPathToFit(const QString& path, const QFontMetrics& metrics, int room);

// The strip's rows: the newest history entries, their paths cut to fit.
struct HistoryRow {
    QString path;
    QString shown;
    int y = 0;  // the text's top
};
QList<HistoryRow> historyRows(const QList<history::HistoryEntry>& entries, int count, int stripTop,
                              const QFontMetrics& metrics, int room);
// `FillHistoryList`: one row per history entry that names a file, a blank and then
// the values the words name in their order ("fullfilename", "name", "date",
// "time"; another word stands as it is). Without words: name, path, date, time.
struct HistoryListRow {
    QString path;
    QString text;
};
QList<HistoryListRow> historyListRows(const QList<history::HistoryEntry>& entries, const QStringList& words);
// The recent files of lastfiles.txt (oldest first, as the file has them) as rows of
// the result list: newest first, each path once, without the empty and the
// placeholder lines a new file holds.
QList<HistoryListRow> recentFileRows(const QStringList& recentFiles);

// The row a pointer at panel height y is on (the highlight's row), -1 for none.
int historyRowAt(int y, int stripTop, int rowCount);

#pragma once

#include "kiva/KivaDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The facts the file-information window shows about the current file.
namespace fileinfo {

// "info file my" for Kiva documents, "info file" for tables, texts and command
// files, empty for any other type (nothing opens).
QString overlayWordFor(const QString& currentExt);
// Whether the window opens on the "tags" tab (Kiva documents) or on "other".
bool opensOnTags(const QString& currentExt);

struct Facts {
    QString format;  // the status bar's file-type label, or the extension
    QString formatVersion;
    QString encoding;
    qint64 size = -1;  // -1: the file cannot be opened for reading
    QDateTime created;
    QDateTime changed;
    int lines = 0;
    int words = 0;
    int characters = 0;  // without line breaks
};

// Reads the file's size and times; the rest comes from the caller.
Facts readFacts(const QString& path, const QString& fileTypeLabel, const QString& currentExt);
// Lines, words and characters of a text: characters count no line breaks, words
// are runs of anything but white space.
void countText(const QString& text, Facts& facts);

struct Row {
    QString label;
    QString value;
};
// The rows of the "other" tab; without the counts when the tab is shown again.
QList<Row> otherRows(const Facts& facts, bool withCounts);
QStringList tagLabels();

// A row of the "tags" tab of a Kiva document.
struct KivaTagRow {
    int slot = -1;  // -1: the empty row between the two groups
    QString label;
    QString value;
    bool editable = false;
};
// P0-P6, an empty row, P15-P30: one row per 20 pixels, so the second group starts
// 160 pixels below the first.
QList<KivaTagRow> kivaTagRows(const kiva::KivaProperties& properties);

// day.month.year hour:minute:second, the hour without a leading zero.
QString createdText(const QDateTime& time);
// The system's short date and long time.
QString changedText(const QDateTime& time);

}  // namespace fileinfo

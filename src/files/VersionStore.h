#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// "Back to past": dated copies of the open document in one flat directory. The
// copies' names carry everything: yymmdd_hhnnss_name.
namespace versionstore {

inline constexpr int kCutBackAbove = 250;
inline constexpr int kCutBackTo = 239;

QString copyName(const QDateTime& when, const QString& fileName);

struct Entry {
    QString year;      // four digits
    QString month;     // the month's name as the list writes it
    QString day;       // two digits, as in the name
    QString fileName;  // the name the file had
};
Entry parseCopyName(const QString& copy);

// The copies, oldest first (ascending by name).
QStringList listCopies(const QString& dir);
// Deletes the oldest copies when there are more than 250, until 239 remain.
// Returns how many were deleted; files that cannot be deleted are skipped.
int cutBack(const QString& dir);

// The version list as a table: header on row 2, one row per copy from row 4, the
// name cells opening their copy.
MosaDocument buildVersionList(const QString& dir, const QStringList& copies);

}  // namespace versionstore

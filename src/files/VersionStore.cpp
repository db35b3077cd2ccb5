#include "files/VersionStore.h"

#include <QDir>
#include <QFile>

namespace versionstore {

QString copyName(const QDateTime& when, const QString& fileName) {
    return when.toString(QStringLiteral("yyMMdd_HHmmss_")) + fileName;
}

Entry parseCopyName(const QString& copy) {
    // The month names as the list has always written them.
    static const QStringList kMonths = {"January", "February", "March",    "April",   "May",      "June",
                                        "July",    "August",   "Septmber", "October", "November", "December"};
    Entry e;
    const QString yy = copy.left(2);
    bool ok = false;
    yy.toInt(&ok);
    // Any two-digit year is this century's: copies are never older than the program.
    if (ok && yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit()) e.year = QStringLiteral("20") + yy;
    const int month = copy.mid(2, 2).toInt(&ok);
    if (ok && month >= 1 && month <= 12) e.month = kMonths[month - 1];
    e.day = copy.mid(4, 2);
    const qsizetype first = copy.indexOf(u'_');
    const qsizetype second = first < 0 ? -1 : copy.indexOf(u'_', first + 1);
    e.fileName = second < 0 ? QString() : copy.mid(second + 1);
    return e;
}

QStringList listCopies(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

int cutBack(const QString& dir) {
    const QStringList copies = listCopies(dir);
    if (copies.size() <= kCutBackAbove) return 0;
    int deleted = 0;
    for (qsizetype i = 0; i < copies.size() - kCutBackTo; ++i) {
        if (QFile::remove(QDir(dir).filePath(copies[i]))) ++deleted;
    }
    return deleted;
}

MosaDocument buildVersionList(const QString& dir, const QStringList& copies) {
    MosaDocument doc;
    // Seven columns; rows for the header, a blank row and every copy.
    const int rows = std::min(MosaDocument::kMaxDataRows, 3 + int(copies.size())) + 1;
    (void)doc.resize(7, rows);
    const int widths[] = {0, 25, 25, 40, 60, 40, 300};
    for (int c = 1; c <= 6; ++c) doc.setColumnWidth(c, widths[c]);
    const char* headers[] = {"#", "Year", "Month", "Day", "File name"};
    for (int i = 0; i < 5; ++i) {
        const CellRef cell{2 + i, 2};
        doc.setComputedText(cell, QString::fromLatin1(headers[i]));
        doc.setStyleSlot(cell, 1, u"AD");
        doc.setStyleSlot(cell, 7, u"AB");
    }
    for (int i = 0; i < copies.size() && 4 + i < rows; ++i) {
        const int row = 4 + i;
        const Entry e = parseCopyName(copies[i]);
        doc.setComputedText({2, row}, QString::number(i + 1));
        doc.setComputedText({3, row}, e.year);
        doc.setComputedText({4, row}, e.month);
        doc.setComputedText({5, row}, e.day);
        doc.setComputedText({6, row}, e.fileName);
        doc.setStyleSlot({6, row}, 1, u"AF");
        doc.setStyleSlot({6, row}, 3, u"AD");
        doc.setFunctionText({6, row}, QStringLiteral("openfile(") + QDir(dir).filePath(copies[i]) + u')');
    }
    return doc;
}

}  // namespace versionstore

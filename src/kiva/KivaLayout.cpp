/*
 * Builds the fixed lines around a Kiva text, with each property on the line that propertyLine()
 * gives. headLines() copies a template made once and overwrites its empty property lines;
 * trailerLines() closes the page. Reader and writer share these numbers, so adding or dropping a
 * single line in the template shifts everything after it.
 */
#include "kiva/KivaLayout.h"

namespace kiva::layout {
namespace {

const QStringList& scriptBlock() {
    static const QStringList lines = {
        QStringLiteral("<script type=\"text/javascript\"> function op(obj) { "),
        QStringLiteral(" x=document.getElementById(obj); "),
        QStringLiteral(" if(x.style.display == \"none\") x.style.display = \"block\"; "),
        QStringLiteral(" else x.style.display = \"none\" "),
        QStringLiteral(" } "),
        QStringLiteral("</script>  "),
    };
    return lines;
}

const QString kRowStart = QStringLiteral(" <tr><td>");
const QString kRowEnd = QStringLiteral(" </td></tr>");

// The blanks that follow a row end differ from row to row; browsers ignore them,
// but they are part of the file as it has always been written.
QString authorRowEnd(int i) {
    if (i == 0) return kRowEnd + u' ';
    if (i == kAuthorSlots - 1) return kRowEnd + QString(13, u' ');
    return kRowEnd;
}

QString fileRowEnd(int j) {
    // j counts from P15, so 16 to 28 are P31 to P43 and 29 is the last row, P44.
    if (j == 0 || (j >= 16 && j <= 28)) return kRowEnd + u' ';
    if (j == 12) return kRowEnd + QString(10, u' ');
    if (j == 29) return kRowEnd + QString(15, u' ');
    return kRowEnd;
}

QString fileRowStart(int j) {
    return j == 7 ? u' ' + kRowStart : kRowStart;  // the row of P22
}

// The head with empty properties, built once: a save copies it and fills in the slots.
QStringList emptyHead() {
    const KivaProperties p;
    QStringList l;
    l.reserve(kTextStart);
    l << QStringLiteral(
             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
             "\"http://www.w3.org/TR/html4/loose.dtd\">")
      << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">")
      << QStringLiteral("<title>") << QString() << QStringLiteral("</title>") << QStringLiteral("</head>")
      << QStringLiteral("<body>") << QString() << QStringLiteral("<!--") << QLatin1String(kMarker)
      << QString() << QLatin1String(kVersion);
    for (int i = 0; i < 7; ++i) l << QString();
    l << QStringLiteral("-->") << QString() << scriptBlock()
      << QStringLiteral("<a href=\"\" onClick=\"op('div1'); return false;\"> Infromation about author </a> ")
      << QStringLiteral("<div id=\"div1\" style=\"display:none\">") << QString() << QStringLiteral("<table>");
    for (int i = 0; i < kAuthorSlots; ++i) l << kRowStart << p[size_t(i)] << authorRowEnd(i);
    l << QStringLiteral("</table>") << QString() << QStringLiteral("</div><br>") << QString() << scriptBlock()
      << QStringLiteral("<a href=\"\" onClick=\"op('div2'); return false;\"> Infromation about file </a> ")
      << QStringLiteral("<div id=\"div2\" style=\"display:none\">") << QString() << QStringLiteral("<table>");
    for (int j = 0; j < kSlots - kAuthorSlots; ++j)
        l << fileRowStart(j) << p[size_t(kAuthorSlots + j)] << fileRowEnd(j);
    // The last line added here is 185, so the list ends just before kTextStart.
    l << QStringLiteral("</table>") << QString() << QStringLiteral("</div><br><br>") << QString();
    return l;
}

}  // namespace

QStringList headLines(const KivaProperties& properties) {
    static const QStringList empty = emptyHead();
    QStringList lines = empty;
    for (int i = 0; i < kSlots; ++i) lines[propertyLine(i)] = properties[size_t(i)];
    return lines;
}

// ReadKiva can cut off exactly what WriteKiva appended because both take the lines from here.
const QStringList& trailerLines() {
    static const QStringList lines = {QString(), QStringLiteral("</body>"), QStringLiteral("</html>")};
    return lines;
}

}  // namespace kiva::layout

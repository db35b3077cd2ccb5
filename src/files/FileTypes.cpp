/*
 * Answers what a file extension stands for: its status label and highlighter, the formats offered
 * for saving, and whether it is a picture or an INI file. The functions keep no state and compare
 * extensions exactly, so callers pass them in lower case with the dot; ".TXT" matches nothing.
 */
#include "files/FileTypes.h"

#include <QStringList>

FileTypeInfo fileTypeFor(const QString& ext) {
    struct Row { const char* ext; const char* label; const char* highlighter; };
    static constexpr Row kRows[] = {
        {".txt", "TXT", "Links"},     {".mosa", "Mosa", "Links"},  {".vorn", "Vorn", "Links"},
        {".ini", "INI", nullptr},     {".inf", "INF", nullptr},    {".htm", "HTM", "HTML"},
        {".html", "HTML", "HTML"},    {".shtml", "SHTML", "HTML"}, {".bat", "BAT", "Bat"},
        {".pas", "PAS", "Pascal"},    {".~pas", "~PAS", nullptr},  {".dfm", "DFM", "Dfm"},
        {".~dfm", "~DFM", "Dfm"},     {".dof", "DOF", nullptr},    {".dpr", "DPR", nullptr},
        {".~dpr", "~DPR", nullptr},   {".ttf", "ttf", nullptr},
    };
    for (const Row& r : kRows) {
        if (ext != QLatin1String(r.ext)) continue;
        FileTypeInfo info;
        info.label = QString::fromLatin1(r.label);
        // A row with nullptr leaves highlighter unset rather than empty: ".ini" returns the label
        // "INI" and no word on highlighting.
        if (r.highlighter) info.highlighter = QString::fromLatin1(r.highlighter);
        return info;
    }
    return {};
}

QStringList saveAsExtensions(const QString& docKind, const QString& currentExt) {
    if (docKind == u"mosa") {
        // An INI file shown as a table gets its own extension first, so that it is the preselected
        // one.
        if (currentExt == u".ini") return {".ini", ".mosa", ".html", ".htm", ".bmp", ".png", ".pdf"};
        return {".mosa", ".html", ".htm", ".txt", ".bmp", ".png", ".pdf"};
    }
    if (docKind == u"text") {
        return {".txt", ".mosa", ".kiva", ".ini", ".inf", ".bat", ".htm", ".html", ".shtml",
                ".vorn", ".pas", ".~pas", ".~dfm", ".dfm", ".dof", ".~dpr", ".dpr"};
    }
    if (docKind == u"zeb") return {".bmp"};
    if (docKind == u"graphic") return {".bmp", ".png", ".jpg"};
    return {};
}

bool isPictureExtension(const QString& ext) { return ext == u".bmp" || ext == u".jpg" || ext == u".jpeg"; }

bool isIniExtension(const QString& ext) { return ext == u".ini" || ext == u".inf"; }

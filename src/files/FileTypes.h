#pragma once

#include <QString>

#include <optional>

// What an extension (lower-cased, with its dot) means for the status label and the
// text highlighter. A missing label or highlighter keeps what the previous file set.
struct FileTypeInfo {
    std::optional<QString> label;
    std::optional<QString> highlighter;  // "Links", "HTML", "Bat", "Pascal", "Dfm"
};

FileTypeInfo fileTypeFor(const QString& ext);

// The extensions the "Save as" entry offers for a mode; the first is preselected
// (none for Zeb pages and hex).
QStringList saveAsExtensions(const QString& docKind, const QString& currentExt);

bool isPictureExtension(const QString& ext);
// ".ini" and ".inf": INI files, shown as a table while the INI editor is on.
bool isIniExtension(const QString& ext);

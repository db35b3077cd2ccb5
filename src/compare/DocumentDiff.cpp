/*
 * Compares two files in the way that suits their kind and writes the differences as text. runDiff
 * picks the way by the newer file's extension: tables cell by cell, INI files key by key, other
 * text line by line, and what cannot be read as text byte by byte. The result is 0 for no
 * difference, 1 for a difference described in *out and 2 for a failure described in *error.
 * tableChanges and iniChanges do the comparing on loaded content and touch no files; an empty list
 * from them means they found nothing to report.
 */
#include "compare/DocumentDiff.h"

#include "compare/LineDiff.h"
#include "core/OwnFileText.h"
#include "files/DocumentRead.h"
#include "files/FileTypes.h"
#include "mosa/MosaFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace documentdiff {

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

QString cellName(int column, int row) {
    return QStringLiteral("column %1, row %2").arg(column).arg(row);
}

// An INI file's keys: sections in their order, keys in theirs. Names compare
// without regard to case, as the program reads them.
struct IniKey {
    QString name, value;
};
struct IniSection {
    QString name;
    QList<IniKey> keys;
};

QList<IniSection> readIniKeys(const QString& text) {
    // The nameless first section also means that last() below always has something to return.
    QList<IniSection> sections{IniSection()};  // keys before the first section
    for (const QString& raw : splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // Only the first equals sign splits, so "a = b=c" gives the key a with the value b=c. A
        // line without one is skipped and never shows up as a change.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        sections.last().keys.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return sections;
}

// The result points into the list passed in, so that list must outlive it and stay unchanged.
const IniSection* findSection(const QList<IniSection>& sections, const QString& name) {
    for (const IniSection& s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const IniKey* findKey(const IniSection* section, const QString& name) {
    // Accepting null lets iniChanges look up keys of a section the old file lacks; each of them
    // then counts as added.
    if (!section) return nullptr;
    for (const IniKey& k : section->keys)
        if (k.name.compare(name, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

}  // namespace

// Index 0 of both rows and columns is left out of the counts and the comparison: a rowCount of 4
// is reported as 3 rows, numbered 1 to 3.
QStringList tableChanges(const MosaDocument& oldTable, const MosaDocument& newTable) {
    QStringList changes;
    if (oldTable.columnCount() != newTable.columnCount())
        changes << QStringLiteral("columns: %1 -> %2")
                       .arg(oldTable.columnCount() - 1)
                       .arg(newTable.columnCount() - 1);
    if (oldTable.rowCount() != newTable.rowCount())
        changes << QStringLiteral("rows: %1 -> %2").arg(oldTable.rowCount() - 1).arg(newTable.rowCount() - 1);
    // The larger size in each direction is walked, so cells that exist in only one of the tables
    // are compared too.
    const int columns = std::max(oldTable.columnCount(), newTable.columnCount());
    const int rows = std::max(oldTable.rowCount(), newTable.rowCount());
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < columns; ++c) {
            const CellRef cell{c, r};
            const QStringView oldText = oldTable.cellTextView(cell);
            const QStringView newText = newTable.cellTextView(cell);
            if (oldText != newText) {
                changes << QStringLiteral("%1: %2 -> %3")
                               .arg(cellName(c, r), quoted(oldText.toString()), quoted(newText.toString()));
                // A cell gives one line at most: when its text changed, a changed style is not
                // listed as well.
                continue;
            }
            const QString oldStyle = oldTable.styleString(cell);
            const QString newStyle = newTable.styleString(cell);
            if (oldStyle != newStyle)
                changes << QStringLiteral("%1: style %2 -> %3 (text %4)")
                               .arg(cellName(c, r), quoted(oldStyle), quoted(newStyle),
                                    quoted(newText.toString()));
        }
    }
    return changes;
}

// Lists the changes in the newer file's order, each section's added and changed keys before its
// removed ones, and the sections that are gone at the end. Size=1 becoming size=2 under [View]
// gives [View] size: "1" -> "2", with the newer spelling of the name.
QStringList iniChanges(const QString& oldText, const QString& newText) {
    const QList<IniSection> oldSections = readIniKeys(oldText);
    const QList<IniSection> newSections = readIniKeys(newText);
    QStringList changes;
    auto label = [](const QString& section) {
        return section.isEmpty() ? QString() : u'[' + section + QStringLiteral("] ");
    };
    for (const IniSection& s : newSections) {
        const IniSection* before = findSection(oldSections, s.name);
        for (const IniKey& k : s.keys) {
            const IniKey* was = findKey(before, k.name);
            if (!was)
                changes << label(s.name) + u'+' + k.name + QStringLiteral(" = ") + quoted(k.value);
            else if (was->value != k.value)
                changes << label(s.name) + k.name + QStringLiteral(": ") + quoted(was->value) +
                               QStringLiteral(" -> ") + quoted(k.value);
        }
        if (before)
            for (const IniKey& k : before->keys)
                if (!findKey(&s, k.name))
                    changes << label(s.name) + u'-' + k.name + QStringLiteral(" = ") + quoted(k.value);
    }
    for (const IniSection& s : oldSections) {
        // Sections found in both files had their removed keys listed above; going through them
        // again would report those twice.
        if (findSection(newSections, s.name)) continue;
        for (const IniKey& k : s.keys)
            changes << label(s.name) + u'-' + k.name + QStringLiteral(" = ") + quoted(k.value);
    }
    return changes;
}

// Both pointers must be valid. *out is written only when 1 is returned and *error only for 2, so
// the caller should look at the result first.
int runDiff(const QString& oldPath, const QString& newPath, QString* out, QString* error) {
    // The kind is the newer file's.
    const QString ext = u'.' + QFileInfo(newPath).suffix().toLower();
    if (ext == u".mosa") {
        QString functionError;
        // The older file is opened as a table as well, whatever its own extension.
        Result<mosafile::Loaded> oldTable = OpenMosaFile(oldPath, FunctionTexts(), &functionError);
        if (!oldTable) {
            *error = oldTable.message();
            return 2;
        }
        Result<mosafile::Loaded> newTable = OpenMosaFile(newPath, FunctionTexts(), &functionError);
        if (!newTable) {
            *error = newTable.message();
            return 2;
        }
        const QStringList changes = tableChanges(oldTable->document, newTable->document);
        if (changes.isEmpty()) return 0;
        *out = QStringLiteral("--- %1\n+++ %2\n").arg(oldPath, newPath) + changes.join(u'\n') + u'\n';
        return 1;
    }
    Result<DocumentRead> oldText = readTextDocument(oldPath);
    // The newer file is read only if the older one could be; otherwise the older one's failure
    // stands in for both, and the test below needs no third case.
    Result<DocumentRead> newText =
        oldText ? readTextDocument(newPath) : Result<DocumentRead>(oldText.status());
    // Files that are not text (or too large to be read as one) are compared byte by byte.
    if (!oldText || !newText || oldText->text.binary || newText->text.binary) {
        // A file that could not be read at all comes here too, so the message for a missing file
        // is made from this open.
        QFile a(oldPath), b(newPath);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
            // The second open is tried only after the first succeeded, so if a is open the failure
            // must be b's.
            const QFile& failed = a.isOpen() ? b : a;
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(failed.fileName(), failed.errorString());
            return 2;
        }
        // Files of different size are settled without reading. Equal ones are read in pieces of 1
        // MiB, so large files are never held whole, and the first unequal piece ends the loop.
        bool same = a.size() == b.size();
        while (same && !a.atEnd()) same = a.read(1 << 20) == b.read(1 << 20);
        if (same) return 0;
        *out = QStringLiteral("Binary files %1 and %2 differ\n").arg(oldPath, newPath);
        return 1;
    }
    if (isIniExtension(ext)) {
        const QStringList changes = iniChanges(oldText->text.text, newText->text.text);
        // An empty list is not yet a result of 0: control goes on to the comparison of the full
        // texts below.
        if (!changes.isEmpty()) {
            *out = QStringLiteral("--- %1\n+++ %2\n").arg(oldPath, newPath) + changes.join(u'\n') + u'\n';
            return 1;
        }
    } else {
        const QString diff = linediff::unifiedDiff(splitLines(oldText->text.text),
                                                   splitLines(newText->text.text), oldPath, newPath);
        // An empty diff goes on in the same way, since the line lists can agree where the texts or
        // encodings do not.
        if (!diff.isEmpty()) {
            *out = diff;
            return 1;
        }
    }
    // The same lines or keys: only the encoding, the line ends or the spacing differ.
    if (oldText->text.text != newText->text.text ||
        oldText->text.format.encoding != newText->text.format.encoding) {
        *out = QStringLiteral("%1 and %2 hold the same %3 but differ in encoding, line ends or spacing\n")
                   .arg(oldPath, newPath,
                        isIniExtension(ext) ? QStringLiteral("keys") : QStringLiteral("lines"));
        return 1;
    }
    // Reached only when both the text and the encoding are equal.
    return 0;
}

}  // namespace documentdiff

/*
 * Turns the lines of a command file into a title and a list of entries, each split into numbered
 * fields, and handles values in their written form. The first line gives the title; each later
 * line is scanned character by character into field 1, the text before the colon, and the values
 * after it. The value set decides which characters a value keeps and whether a comma ends it.
 * Lines and fields past the given limits are left out, and the result records that.
 */
#include "core/CommandFile.h"

#include "core/CodePage.h"
#include "core/OwnFileText.h"

namespace commandfile {
namespace {

bool inValueSet(QChar ch, ValueSet set) {
    const char16_t c = ch.unicode();
    if (set == ValueSet::Paths) return c != u'\r' && c != u'\n';
    const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const bool digit = c >= u'0' && c <= u'9';
    // A character that Windows-1251 lacks gives -1 and fails the ranges below, which hold the
    // Russian capitals or both cases, without Ё and ё.
    const int cp = cp1251::fromUnicode(c);
    if (set == ValueSet::IniEditor) {
        return c == u' ' || c == u',' || digit || c == u':' || latin || (cp >= 0xC0 && cp <= 0xDF);
    }
    if (c == u' ' || c == u'(' || c == u')' || c == u'.' || digit || c == u':' || latin || c == u'\\' ||
        c == u'_' || c == u'|' || (cp >= 0xC0 && cp <= 0xFF)) {
        return true;
    }
    return set == ValueSet::MenuSlash && c == u'/';
}

// One entry line, scanned as the reader always did: positions count from 1 and
// the five steps run in turn on every round.
QStringList scanEntry(const QString& line, ValueSet set, int maxFields, bool* clipped) {
    QStringList fields;
    const qsizetype L = line.size();
    // A position outside the line gives a null character, which matches no separator, so looking
    // one back or one ahead needs no check of its own.
    auto s = [&](qsizetype p) { return p >= 1 && p <= L ? line[p - 1] : QChar(); };
    auto append = [&](int a, QChar c) {
        if (a > maxFields) {  // fields beyond the store's room are left out
            if (clipped) *clipped = true;
            return;
        }
        while (fields.size() < a) fields.append(QString());
        fields[a - 1] += c;
    };
    const bool commasEnd = set != ValueSet::IniEditor;
    int a = 1;
    qsizetype p = 1;
    // For A:=b,c in a menu set, the first round stores A, skips := and puts b in field 2, stopping
    // before the comma; the second passes the comma and puts c in field 3.
    while (p < L) {
        const qsizetype start = p;
        if (s(p) != u':' && s(p) != u',') {
            append(a, s(p));
            ++p;
        }
        if (s(p) == u':') {
            p += 2;
            ++a;
        }
        if (s(p) == u',') {
            ++p;
            ++a;
        }
        const bool quoted = s(p) == u'"';
        if (quoted) ++p;
        const QChar before = s(p - 1);
        if (p <= L && (before == u'=' || before == u'"' || (commasEnd && before == u','))) {
            qsizetype q = p;
            if (set == ValueSet::Paths && quoted) {
                // A quoted path holds any character; "" stands for one quote.
                for (; q <= L; ++q) {
                    // "a""b" is read as a"b, and a quote that is not closed runs to the end of the
                    // line.
                    if (s(q) == u'"') {
                        if (s(q + 1) == u'"') {
                            append(a, u'"');
                            ++q;
                            continue;
                        }
                        break;
                    }
                    append(a, s(q));
                }
            } else if (set == ValueSet::Paths && s(p) == u',') {
                // Two commas in a row hold an empty value; the second one starts the
                // next value instead of becoming part of this one.
                q = p - 1;
            } else {
                for (; q <= L; ++q) {
                    const QChar c = s(q);
                    if (c != u'"' && inValueSet(c, set)) append(a, c);
                    // The scan stops on the last character before a comma, so the next round meets
                    // the comma itself and moves on to the next field.
                    if (q == L || c == u'"' || (commasEnd && s(q + 1) == u',')) break;
                }
            }
            p = q + 1;
        }
        if (p == start) ++p;  // never stand still
    }
    if (fields.isEmpty()) fields.append(QString());
    return fields;
}

}  // namespace

Parsed ReadCommandLines(const QStringList& lines, ValueSet set, int maxEntries, int maxFields) {
    Parsed out;
    if (lines.isEmpty()) return out;
    for (QChar c : lines.first()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) out.title += c;
    }
    for (qsizetype n = 1; n < lines.size(); ++n) {
        // With 12 lines after the title and room for 10, the loop stops at n = 11 and reports 13 -
        // 1 - 10 = 2 dropped lines.
        if (out.entries.size() >= maxEntries) {
            out.droppedLines = int(lines.size() - 1 - maxEntries);
            break;
        }
        bool clipped = false;
        out.entries.append(scanEntry(lines[n], set, maxFields, &clipped));
        out.lines.append(lines[n]);
        if (clipped) out.clippedEntries.append(int(out.entries.size() - 1));
    }
    return out;
}

Result<Parsed> ReadCommandFile(const QString& path, ValueSet set, int maxEntries, int maxFields) {
    Result<OwnLines> lines = readOwnLines(path);
    if (!lines) return lines.status();
    return ReadCommandLines(lines->lines, set, maxEntries, maxFields);
}

// Gives a field with the characters the scan would filter out. Every comma counts here, so in
// A:=b,,c field 3 is empty and field 4 is c; a number past the last value gives an empty string.
QString writtenField(const QString& line, int f) {
    const qsizetype assign = line.indexOf(QStringLiteral(":="));
    if (assign < 0 || f < 1) return {};
    if (f == 1) return line.left(assign);
    // Commas end every value of the menu and toolbar sets.
    const QStringList values = line.mid(assign + 2).split(u',');
    return values.value(f - 2);
}

QString quotePathValue(const QString& value) {
    const bool needs = value.contains(u',') || value.contains(u'"') || value.startsWith(u' ') ||
                       value.endsWith(u' ');
    if (!needs) return value;
    QString v = value;
    // Inner quotes are doubled before the outer pair is added, so that a"b becomes "a""b", the
    // form the quoted path scan turns back into a"b.
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + v + u'"';
}

}  // namespace commandfile

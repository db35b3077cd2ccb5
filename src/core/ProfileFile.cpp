/*
 * Reads and writes settings kept as "key=value" lines under "[section]" headers. Every lookup
 * first compares the file's stamp with the remembered one and reloads the lines only when it
 * differs, then searches them afresh; typed readers convert the string found and fall back to the
 * caller's default. A write reloads unconditionally, changes or adds one entry among the existing
 * lines, and saves them all, so comments and unrelated entries stay. A file that could not be read
 * yields no settings and blocks writing.
 */
#include "core/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// "[Name]" gives Name; anything else gives a null string.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return {};
    // A header without its closing bracket still counts, and text after the bracket is ignored:
    // "[View" and "[View] x" both give View.
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// Only a mark at the start of a line makes a comment; in "a=1 ; x" the value is "1 ; x".
bool isComment(const QString& trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Splits "key = value" into its trimmed key; false for lines without '='.
bool splitEntry(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(u'[')) return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // One matching pair of quotes is removed, which keeps spaces inside it. The size check
        // stops a lone quote from serving as both ends.
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
            v = v.mid(1, v.size() - 2);
        }
        *value = v;
    }
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Settings values are single lines; a break would split the entry on the next read.
QString flatten(const QString& value) {
    // Each break character becomes its own space, so a CR LF pair leaves two.
    QString v = value;
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

}  // namespace

// The sign comes before the base prefix, so "-$10" gives -16. Anything but digits after the prefix
// gives no value.
std::optional<qint64> parseProfileInteger(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith(u'+')) {
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty()) return std::nullopt;
    // Checked by hand because toULongLong would itself accept a second sign or, in base 16,
    // another "0x".
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool hexLetter = (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!digit && !(base == 16 && hexLetter)) return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok || magnitude > 0xFFFFFFFFull) return std::nullopt;
    // "$FFFFFFFF" style values are 32-bit patterns, as the program always stored them.
    qint64 value = qint64(magnitude);
    // "$FFFFFFFF" becomes -1 here, while the decimal 4294967295 is refused by the next line.
    if (base == 16 && value > 0x7FFFFFFF) value = qint64(qint32(quint32(value)));
    if (base == 10 && !negative && value > 0x7FFFFFFF) return std::nullopt;
    return negative ? -value : value;
}

ProfileFile::ProfileFile(QString path) : path_(std::move(path)), nativePath_(QFile::encodeName(path_)) {}

bool ProfileFile::exists() const { return !isDetached() && QFileInfo::exists(path_); }

void ProfileFile::refresh() const {
    if (isDetached()) return;
    // Settings are read hundreds of times at start: one stat each tells whether the
    // file changed on disk since (a write by another copy of the program, say).
    struct stat st {};
    const bool there = ::stat(nativePath_.constData(), &st) == 0;
    // A size of -1 stands for a missing file, so its absence is remembered like any other state.
    const qint64 size = there ? qint64(st.st_size) : -1;
    const qint64 time = there ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    // The inode tells apart a file replaced by another of the same size and time.
    const quint64 node = there ? quint64(st.st_ino) : 0;
    if (loaded_ && size == stampSize_ && time == stampTime_ && node == stampNode_) return;
    loaded_ = true;
    stampSize_ = size;
    stampTime_ = time;
    stampNode_ = node;
    // Cleared before reading, so a failed read leaves no stale settings behind.
    content_ = {};
    readError_.clear();
    // A missing file is not an error: it reads as empty, and writeString may go on.
    if (size < 0) return;
    Result<LineFile> read = LineFile::read(path_);
    if (read) content_ = std::move(read).value();
    else readError_ = read.message();
}

Status ProfileFile::readStatus() const {
    refresh();
    if (readError_.isEmpty()) return Status::success();
    return Status::failure(QStringLiteral("%1. The settings in it are not used, and it is not written so that "
                                          "nothing in it is lost")
                               .arg(readError_));
}

// Finds the first section of that name and the first matching key in it; a line not found stays
// negative. For "[A]", "x=1", an empty line and "[B]", section A has sectionLine 0 and
// lastEntryLine 1, so a new key goes in at 2, ahead of the blank line.
ProfileFile::Location ProfileFile::locate(const QString& section, const QString& key) const {
    Location loc;
    const QStringList& lines = content_.lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (name.isNull()) continue;
        if (loc.sectionLine >= 0) break;  // the section we found has ended
        if (!sameName(name, section)) continue;
        loc.sectionLine = i;
        loc.lastEntryLine = i;
        // Runs on after the key is found, since lastEntryLine needs the whole section.
        for (qsizetype j = i + 1; j < lines.size() && sectionName(lines[j]).isNull(); ++j) {
            if (!lines[j].trimmed().isEmpty()) loc.lastEntryLine = j;
            QString k;
            if (loc.keyLine < 0 && splitEntry(lines[j], &k, nullptr) && sameName(k, key))
                loc.keyLine = j;
        }
    }
    return loc;
}

// Tells a missing key, which gives no value, from "key=", which gives an empty string.
std::optional<QString> ProfileFile::lookup(const QString& section, const QString& key) const {
    refresh();
    const Location loc = locate(section, key);
    if (loc.keyLine < 0) return std::nullopt;
    QString k, v;
    splitEntry(content_.lines()[loc.keyLine], &k, &v);
    return v;
}

bool ProfileFile::hasKey(const QString& section, const QString& key) const {
    return lookup(section, key).has_value();
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& def) const {
    return lookup(section, key).value_or(def);
}

std::optional<int> ProfileFile::tryReadInteger(const QString& section, const QString& key) const {
    const std::optional<QString> v = lookup(section, key);
    if (!v) return std::nullopt;
    const std::optional<qint64> n = parseProfileInteger(*v);
    // The parser lets through magnitudes up to 32 bits, so "-4294967295" is stopped only here.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return int(*n);
}

int ProfileFile::readInteger(const QString& section, const QString& key, int def) const {
    return tryReadInteger(section, key).value_or(def);
}

// Keeps the low 24 bits: "$FF123456" is read as a negative integer and comes out as 0x123456.
quint32 ProfileFile::readColor(const QString& section, const QString& key, quint32 def) const {
    const std::optional<int> v = tryReadInteger(section, key);
    return v ? quint32(*v) & 0x00FFFFFFu : def;
}

bool ProfileFile::readSwitch(const QString& section, const QString& key, bool def) const {
    const std::optional<QString> v = lookup(section, key);
    if (!v) return def;
    if (*v == QLatin1String("on") || v->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (*v == QLatin1String("off") || v->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any nonzero number is on; text that is neither a known word nor a number gives the default.
    const std::optional<qint64> n = parseProfileInteger(*v);
    return n ? *n != 0 : def;
}

QStringList ProfileFile::sections() const {
    refresh();
    QStringList out;
    for (const QString& line : content_.lines()) {
        const QString name = sectionName(line);
        if (!name.isNull()) out.append(name);
    }
    return out;
}

// Stops at the header after the first matching section, as locate does, so both see the same
// entries.
QStringList ProfileFile::keys(const QString& section) const {
    refresh();
    QStringList out;
    bool inside = false;
    for (const QString& line : content_.lines()) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            if (inside) break;
            inside = sameName(name, section);
            continue;
        }
        QString k;
        if (inside && splitEntry(line, &k, nullptr)) out.append(k);
    }
    return out;
}

Status ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (isDetached()) return Status::success();
    loaded_ = false;  // always start from what is on disk now: other copies write too
    refresh();
    // Writing what could not be read would replace the user's file with this one line.
    if (!readError_.isEmpty()) {
        return Status::failure(QStringLiteral("%1, so it is not written").arg(readError_));
    }
    const Location loc = locate(section, key);
    Status changed = Status::success();
    if (loc.keyLine >= 0) {
        // The key keeps the spelling it has in the file, whatever case the caller used.
        QString k;
        splitEntry(content_.lines()[loc.keyLine], &k, nullptr);
        const QString line = k + u'=' + flatten(value);
        // The same value again leaves the file alone (start-up writes several).
        if (content_.lines()[loc.keyLine] == line) return Status::success();
        changed = content_.setLine(loc.keyLine, line);
    } else if (loc.sectionLine >= 0) {
        // Without the section, the next branch adds its header and then the entry at the end of
        // the file.
        changed = content_.insertLine(loc.lastEntryLine + 1, flatten(key) + u'=' + flatten(value));
    } else {
        changed = content_.appendLine(u'[' + flatten(section) + u']');
        if (changed) changed = content_.appendLine(flatten(key) + u'=' + flatten(value));
    }
    // The lines in memory may now differ from the file, so the next read must load it again, also
    // when the change or the write fails.
    loaded_ = false;
    if (!changed) return changed;
    return content_.write(path_);
}

Status ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

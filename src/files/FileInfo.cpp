/*
 * Gathers what the file-information window shows about a file and turns it into rows of text. The
 * facts are filled in steps: readFacts starts a Facts with format, size and times, countText adds
 * the counts, and otherRows lays it all out as labels and values. The format version and encoding
 * are not set here, so their rows stay blank unless the caller fills them first. Kiva documents
 * also have tag rows, built straight from their properties.
 */
#include "files/FileInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace fileinfo {

QString overlayWordFor(const QString& ext) {
    const QString e = ext.toLower();
    if (e == u".kiva") return QStringLiteral("info file my");
    if (e == u".mosa" || e == u".txt" || e == u".vorn") return QStringLiteral("info file");
    return {};
}

bool opensOnTags(const QString& ext) {
    return ext.toLower() == u".kiva";
}

Facts readFacts(const QString& path, const QString& fileTypeLabel, const QString& currentExt) {
    Facts f;
    // "All files" says nothing about the type, so the extension stands in for it, as it does for
    // an empty label.
    f.format = fileTypeLabel.isEmpty() || fileTypeLabel == u"All files" ? currentExt : fileTypeLabel;
    QFile file(path);
    // The file is opened only to prove it readable; otherwise size keeps its -1, while the times
    // below can still be read.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) f.size = file.size();
    const QFileInfo info(path);
    if (info.exists()) {
        f.created = info.birthTime();
        f.changed = info.lastModified();
    }
    return f;
}

void countText(const QString& text, Facts& facts) {
    // The last line counts without a break of its own, and \r adds neither a line nor a character:
    // "a b\r\nc" gives 2 lines, 3 words and 4 characters.
    facts.lines = text.isEmpty() ? 1 : int(text.count(u'\n')) + 1;
    int characters = 0;
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        if (c != u'\n' && c != u'\r') ++characters;
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    facts.characters = characters;
    facts.words = words;
}

QString createdText(const QDateTime& time) {
    // A file system that records no birth time gives an invalid time, shown as an empty value.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy H:mm:ss")) : QString();
}

QString changedText(const QDateTime& time) {
    if (!time.isValid()) return {};
    const QDateTime local = time.toLocalTime();
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), QLocale::LongFormat);
}

QList<Row> otherRows(const Facts& f, bool withCounts) {
    QList<Row> rows = {
        {QStringLiteral("Format of file:"), f.format},
        {QStringLiteral("Version of format :"), f.formatVersion},
        {QStringLiteral("Encoding :"), f.encoding},
        {QStringLiteral("Size :"), QString::number(f.size)},
        {QStringLiteral("Date created :"), createdText(f.created)},
        {QStringLiteral("Date change :"), changedText(f.changed)},
        {QString(), QString()},
    };
    if (withCounts) {
        rows << Row{QStringLiteral("Number of lines :"), QString::number(f.lines)}
             << Row{QStringLiteral("Number of words :"), QString::number(f.words)}
             << Row{QStringLiteral("Number of characters :"), QString::number(f.characters)};
    }
    return rows;
}

QStringList tagLabels() {
    return {QStringLiteral("Caption :"),    QStringLiteral("Author :"), QStringLiteral("Company :"),
            QStringLiteral("Web-sait :"),   QStringLiteral("E-mail :"), QStringLiteral("Date created :"),
            QStringLiteral("Date change :")};
}

QList<KivaTagRow> kivaTagRows(const kiva::KivaProperties& properties) {
    QList<KivaTagRow> rows;
    for (const kiva::KivaSlot& s : kiva::kivaSlots()) {
        if (s.slot == kiva::kFileGroupFirst) rows << KivaTagRow{};
        // The slot number is the index into properties, whatever order kivaSlots() lists them in.
        rows << KivaTagRow{s.slot, s.label, properties[size_t(s.slot)], s.editable};
    }
    return rows;
}

}  // namespace fileinfo

/*
 * Holds the table of labelled properties and the text rules of a Kiva document: flattening a value
 * to one line, stamping the dates and building a document from plain text. The functions keep no
 * state between calls apart from the constant slot table.
 */
#include "kiva/KivaDocument.h"

namespace kiva {

// Built once, at the first call, and kept until the program ends, so pointers from kivaSlot() stay
// valid. Position and slot number differ after P6: the entry at index 7 is slot 15.
const QList<KivaSlot>& kivaSlots() {
    static const QList<KivaSlot> table = {
        {0, QStringLiteral("Caption :"), true},
        {1, QStringLiteral("Author :"), true},
        {2, QStringLiteral("Company :"), true},
        {3, QStringLiteral("Web-sait :"), true},
        {4, QStringLiteral("E-mail :"), true},
        {5, QStringLiteral("Date created :"), false},
        {6, QStringLiteral("Date change :"), false},
        {15, QStringLiteral("Date of event :"), true},
        {16, QStringLiteral("Location ( Country ) :"), true},
        {17, QStringLiteral("Event :"), true},
        {18, QStringLiteral("People :"), true},
        {19, QStringLiteral("Download from Web-site/Web-site :"), true},
        {20, QStringLiteral("Cover :"), true},
        {21, QStringLiteral("Type of date :"), true},
        {22, QStringLiteral("Author/Photograph/Performer :"), true},
        {23, QStringLiteral("Magazine/Book/Comics :"), true},
        {24, QStringLiteral("Film/Game/TVShow/Program :"), true},
        {25, QStringLiteral("Date of download :"), true},
        {26, QStringLiteral("Music album :"), true},
        {27, QStringLiteral("Official site :"), true},
        {28, QStringLiteral("Product( DVD/CD/BD/Figures/Magazine/Comics ) :"), true},
        {29, QStringLiteral("Description of clothing, place :"), true},
        {30, QStringLiteral("Episode/Article :"), true},
    };
    return table;
}

const KivaSlot* kivaSlot(int slot) {
    for (const KivaSlot& s : kivaSlots()) {
        if (s.slot == slot) return &s;
    }
    return nullptr;
}

namespace {
// Wider than the breaks kivaFromText() splits at: the Unicode line and paragraph separators and
// U+0085 count here too.
bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85);
}
}  // namespace

QString oneLine(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (!isLineBreak(c)) {
            out += c;
            continue;
        }
        out += u' ';
        // Skipping the LF makes "a\r\nb" into "a b" with one blank; "a\n\nb" still gets two.
        if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
    }
    return out;
}

void stampDates(KivaProperties& properties, const QDateTime& now) {
    const QString text = now.toString(QLatin1String(kDateFormat));
    properties[kDateChanged] = text;
    // A created date of blanks only counts as empty. Both dates share one text, so they are equal
    // after the first stamping.
    if (properties[kDateCreated].trimmed().isEmpty()) properties[kDateCreated] = text;
}

KivaDocument kivaFromText(const QString& text) {
    KivaDocument doc;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        doc.lines << text.mid(start, i - start);
        // Without this step the LF of a CR LF would end a second, empty line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // What follows the last break is added even when empty: "a\r\nb\n" gives "a", "b" and "", and
    // an empty text gives one empty line.
    doc.lines << text.mid(start);
    for (const QString& line : std::as_const(doc.lines)) {
        QString caption = line.trimmed();
        if (caption.isEmpty()) continue;
        if (caption.size() > kCaptionFromTextChars) {
            // Never half a surrogate pair.
            qsizetype cut = kCaptionFromTextChars;
            // The limit counts UTF-16 units. If the 100th is the first half of a pair, the caption
            // is cut to 99.
            if (caption[cut - 1].isHighSurrogate()) --cut;
            caption.truncate(cut);
        }
        // The trimming and cutting touch only the copy; the line stays whole in `lines`. A text of
        // blank lines never gets here and keeps an empty caption.
        doc.properties[kCaption] = caption;
        break;
    }
    return doc;
}

}  // namespace kiva

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A Kiva document: a plain text and a fixed set of descriptive properties, kept
// together as one HTML page.
namespace kiva {

inline constexpr int kSlots = 45;
// P0 to P44, each one line of the file. Slots without a label are carried through
// reading and writing unchanged.
using KivaProperties = std::array<QString, kSlots>;

struct KivaDocument {
    KivaProperties properties;
    QStringList lines;  // the text, one editor line each

    bool operator==(const KivaDocument&) const = default;
};

inline constexpr int kCaption = 0;
inline constexpr int kDateCreated = 5;
inline constexpr int kDateChanged = 6;
// The labelled slots fall in two groups, about the author (P0-P6) and about the
// file (from P15).
inline constexpr int kFileGroupFirst = 15;
// The caption a plain text gives its Kiva document is at most this long.
inline constexpr int kCaptionFromTextChars = 100;

struct KivaSlot {
    int slot;
    QString label;
    bool editable;
};
// The labelled slots in the order the file-information window lists them: P0-P6,
// then P15-P30. The two dates are shown but belong to the save.
const QList<KivaSlot>& kivaSlots();
// The slot's entry in kivaSlots(), or null for a slot without a label.
const KivaSlot* kivaSlot(int slot);

// A property is one line of the file: each line break (CR LF counts as one) becomes
// a single blank, so nothing typed is lost and no later line moves.
QString oneLine(const QString& value);

// The form both dates take: day.month.year hour:minute:second, as the file
// information shows a file's creation time.
inline constexpr char kDateFormat[] = "dd.MM.yyyy H:mm:ss";
// "Date change :" becomes `now`; "Date created :" too while it is empty.
void stampDates(KivaProperties& properties, const QDateTime& now);

// The Kiva document of a plain text: its lines as an editor shows them (a final
// line break leaves an empty last line) and, as the caption, its first line that
// is not blank, trimmed and cut to kCaptionFromTextChars.
KivaDocument kivaFromText(const QString& text);

}  // namespace kiva

/*
 * Decides what each list of the chooser shows and what a pick in it leads to, without running
 * anything itself. chooserPage turns a list into its overlay word, title and entries; chooseEntry
 * takes the list and the picked caption and answers with a step: show another list, run a
 * function, or nothing. An entry is known only by its caption, so the text shown and the text
 * compared have to stay equal. Nothing is remembered between calls: the caller has to know which
 * list is up and pass it in.
 */
#include "textmode/TextFunctionMenu.h"

#include "textmode/TextFunctionsCodePage.h"

#include <array>

namespace textfn {
namespace {

// The caption is both the text shown and the key a pick is matched by, so it has to be unique
// within its table: stepFor takes the first match.
struct Entry {
    const char* caption;
    TextFunction function;
    bool closes;
};

// The functions behind the entries of the three sub-lists, in list order.
constexpr std::array<Entry, 3> kTranslationFunctions = {{
    {"Cyrillic to translit", TextFunction::Transliterate, true},
    // The number conversions leave the chooser up for the next number.
    {"From HEX in Integer", TextFunction::HexToInteger, false},
    {"Number in the Roman interpretation", TextFunction::RomanNumber, false},
}};

constexpr std::array<Entry, 4> kSystemFunctions = {{
    {"To deduce directory of Windows", TextFunction::SystemDirectory, true},
    {"The list of the started programs", TextFunction::RunningPrograms, true},
    {"The list of accessible carriers", TextFunction::Volumes, true},
    {"The list of system fonts", TextFunction::Fonts, true},
}};

// The first caption holds Cyrillic letters, which is why captions and stepFor both decode the
// captions as UTF-8.
constexpr std::array<Entry, 8> kOtherFunctions = {{
    {"To deduce the letters from ( A-Z, Z-A, \u0410-\u042F, \u042F-\u0410)", TextFunction::Letters, true},
    {"Symbols of ANSI-coding", TextFunction::AnsiSymbols, true},
    {"Sorting of lines", TextFunction::SortLines, true},
    {"Transform to the top register", TextFunction::UpperCase, true},
    {"Transform to the down register", TextFunction::LowerCase, true},
    {"Remove initial and final blanks", TextFunction::Trim, true},
    {"Mirror reflection of lines", TextFunction::MirrorLines, true},
    {"Generation of the password", TextFunction::Password, true},
}};

const QString kEnciphering = QStringLiteral("Enciphering");
const QString kDeciphering = QStringLiteral("De enciphering");
const QString kChooseCoding = QStringLiteral("Choose the coding");
const QString kPictureCipher = QStringLiteral("System ACCS");
// Stands in both cipher lists; the list it was picked in decides whether the text is enciphered or
// deciphered.
const QString kAdditionCipher = QStringLiteral("Method addition of the text and password");

ChooserStep show(ChooserList list) {
    ChooserStep step;
    step.kind = ChooserStep::ShowList;
    step.list = list;
    return step;
}

// codePage stays empty for every function but ConvertCodePage, the only one that needs a name.
ChooserStep runs(TextFunction function, bool closes, const QString& codePage = QString()) {
    ChooserStep step;
    step.kind = ChooserStep::Run;
    step.function = function;
    step.codePage = codePage;
    step.closes = closes;
    return step;
}

// The back entry comes first, so entry i of the table is shown at place i + 1.
template <std::size_t N>
QStringList captions(const std::array<Entry, N>& entries) {
    QStringList out{kBackEntry};
    for (const Entry& e : entries) out << QString::fromUtf8(e.caption);
    return out;
}

// A caption that is not in the table gives the default step, whose kind is Nothing.
template <std::size_t N>
ChooserStep stepFor(const std::array<Entry, N>& entries, const QString& entry) {
    for (const Entry& e : entries) {
        if (entry == QString::fromUtf8(e.caption)) return runs(e.function, e.closes);
    }
    return {};
}

}  // namespace

ChooserPage chooserPage(ChooserList list) {
    switch (list) {
        case ChooserList::Functions:
            return {kOverlayFunctions,
                    QStringLiteral("Choose a type of additional function"),
                    {QStringLiteral("Translations"), QStringLiteral("System"), QStringLiteral("Other")}};
        case ChooserList::Translations: {
            QStringList entries = captions(kTranslationFunctions);
            // These places count from the back entry at 0 and the transliteration at 1. The three
            // entries take 2, 3 and 4, and the number conversions move on to 5 and 6. A new first
            // row in kTranslationFunctions would shift that grouping.
            entries.insert(2, kEnciphering);
            entries.insert(3, kDeciphering);
            entries.insert(4, kChooseCoding);
            return {kOverlayFunctions, QStringLiteral("Choose a type of translation"), entries};
        }
        case ChooserList::System:
            return {kOverlayFunctions, QStringLiteral("Choose system function"), captions(kSystemFunctions)};
        case ChooserList::Other:
            return {kOverlayFunctions, QStringLiteral("Choose function"), captions(kOtherFunctions)};
        case ChooserList::Enciphering:
            return {kOverlayCiphers,
                    QStringLiteral("Choose a type of enciphering"),
                    {kPictureCipher, kAdditionCipher}};
        // Only the addition method is offered: TextFunction has no value for reading a picture
        // back.
        case ChooserList::Deciphering:
            return {kOverlayCiphers, QStringLiteral("Choose a type of de enciphering"), {kAdditionCipher}};
        case ChooserList::Coding:
            return {kOverlayCoding, QStringLiteral("To change the coding"), codePageNames()};
    }
    // Every list returns above; this is reached only by a value outside the enum.
    return {};
}

// Three words cover seven lists: four share kOverlayFunctions and the two cipher lists share
// kOverlayCiphers. The word alone therefore tells that the chooser is up, not which list it shows.
bool isChooserWord(const QString& word) {
    return word == kOverlayFunctions || word == kOverlayCiphers || word == kOverlayCoding;
}

ChooserStep chooseEntry(ChooserList list, const QString& entry) {
    // Back leads to the top list, not one level up: from Enciphering, which opens from
    // Translations, it goes straight to Functions.
    if (entry == kBackEntry && list != ChooserList::Functions) return show(ChooserList::Functions);
    switch (list) {
        case ChooserList::Functions:
            // These three captions are written out again in chooserPage. Changing one there but
            // not here leaves an entry that does nothing.
            if (entry == u"Translations") return show(ChooserList::Translations);
            if (entry == u"System") return show(ChooserList::System);
            if (entry == u"Other") return show(ChooserList::Other);
            return {};
        case ChooserList::Translations:
            if (entry == kEnciphering) return show(ChooserList::Enciphering);
            if (entry == kDeciphering) return show(ChooserList::Deciphering);
            if (entry == kChooseCoding) return show(ChooserList::Coding);
            // The entries that open further lists are not in the table, so they are tested before
            // it is searched.
            return stepFor(kTranslationFunctions, entry);
        case ChooserList::System:
            return stepFor(kSystemFunctions, entry);
        case ChooserList::Other:
            return stepFor(kOtherFunctions, entry);
        case ChooserList::Enciphering:
            if (entry == kPictureCipher) return runs(TextFunction::EncipherPicture, true);
            if (entry == kAdditionCipher) return runs(TextFunction::EncipherAddition, true);
            return {};
        case ChooserList::Deciphering:
            if (entry == kAdditionCipher) return runs(TextFunction::DecipherAddition, true);
            return {};
        case ChooserList::Coding:
            // The entry itself becomes the code page's name in the step, so only a name on offer
            // is let through.
            if (!codePageNames().contains(entry)) return {};
            return runs(TextFunction::ConvertCodePage, false, entry);
    }
    return {};
}

}  // namespace textfn

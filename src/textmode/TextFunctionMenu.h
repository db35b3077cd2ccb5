#pragma once

#include <QString>
#include <QStringList>

// The lists of the additional-functions chooser and what choosing an entry does.
namespace textfn {

enum class ChooserList { Functions, Translations, System, Other, Enciphering, Deciphering, Coding };

// `overlay` words of the chooser.
inline const QString kOverlayFunctions = QStringLiteral("addfun");
inline const QString kOverlayCiphers = QStringLiteral("enciphering");
inline const QString kOverlayCoding = QStringLiteral("ccoding");
inline const QString kBackEntry = QStringLiteral("< Back");

struct ChooserPage {
    QString word;   // `overlay` while the list is shown
    QString title;  // the line over the list
    QStringList entries;
};
ChooserPage chooserPage(ChooserList list);
// Whether the dialog up under `word` is one of the chooser's lists.
bool isChooserWord(const QString& word);

enum class TextFunction {
    Transliterate,
    EncipherAddition,
    DecipherAddition,
    EncipherPicture,
    ConvertCodePage,
    HexToInteger,
    RomanNumber,
    SystemDirectory,
    RunningPrograms,
    Volumes,
    Fonts,
    Letters,
    AnsiSymbols,
    SortLines,
    UpperCase,
    LowerCase,
    Trim,
    MirrorLines,
    Password,
};

struct ChooserStep {
    enum Kind { Nothing, ShowList, Run } kind = Nothing;
    ChooserList list = ChooserList::Functions;            // ShowList: the list shown next
    TextFunction function = TextFunction::Transliterate;  // Run
    QString codePage;                                     // Run, ConvertCodePage: its name
    bool closes = false;                                  // Run: the chooser closes after it
};
// What choosing `entry` in `list` does.
ChooserStep chooseEntry(ChooserList list, const QString& entry);

}  // namespace textfn

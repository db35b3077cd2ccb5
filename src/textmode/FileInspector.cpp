/*
 * Supplies the choices for a two-step chooser: a label picked from propertyLabels is turned by
 * propertyWord into an internal word, and values lists what can be chosen for that word. The
 * functions keep no state; the constant table ties labels to words.
 */
#include "textmode/FileInspector.h"

namespace fileinspector {
namespace {

struct Property {
    const char* label;
    const char* word;
};
// The order here is the order of the labels offered. A word added here also needs a branch in
// values, or its list of choices comes back empty.
constexpr Property kProperties[] = {
    {"Text size", "textsize"},
    {"Text colour", "colortext"},
    {"Background colour", "colorfon"},
    {"Font style", "fontstyle"},
};

}  // namespace

QStringList propertyLabels() {
    QStringList out;
    for (const Property& p : kProperties) out << QLatin1String(p.label);
    return out;
}

// The label must match exactly, case included.
std::optional<QString> propertyWord(const QString& label) {
    for (const Property& p : kProperties) {
        if (label == QLatin1String(p.label)) return QString::fromLatin1(p.word);
    }
    return std::nullopt;
}

QStringList values(const QString& word) {
    if (word == u"textsize") {
        QStringList sizes;
        // Even sizes from 6 to 36 give 16 entries; 48 and 72 then follow as larger steps.
        for (int size = 6; size <= 36; size += 2) sizes << QString::number(size);
        return sizes << QStringLiteral("48") << QStringLiteral("72");
    }
    if (word == u"colortext" || word == u"colorfon") {
        return {QStringLiteral("Black"),  QStringLiteral("White"),  QStringLiteral("Red"),
                QStringLiteral("Green"),  QStringLiteral("Lime"),   QStringLiteral("Blue"),
                QStringLiteral("Maroon"), QStringLiteral("Olive"),  QStringLiteral("Navy"),
                QStringLiteral("Purple"), QStringLiteral("Teal"),   QStringLiteral("Gray"),
                QStringLiteral("Silver"), QStringLiteral("Yellow"), QStringLiteral("Fuchsia")};
    }
    // Combined styles are single strings joined by " & ", with their parts in the order Bold,
    // Italic, Underline, Strikeout.
    if (word == u"fontstyle") {
        return {QStringLiteral("Normal"),
                QStringLiteral("Bold"),
                QStringLiteral("Italic"),
                QStringLiteral("Underline"),
                QStringLiteral("Strikeout"),
                QStringLiteral("Bold & Italic"),
                QStringLiteral("Bold & Underline"),
                QStringLiteral("Bold & Strikeout"),
                QStringLiteral("Italic & Underline"),
                QStringLiteral("Italic & Strikeout"),
                QStringLiteral("Underline & Strikeout"),
                QStringLiteral("Bold & Italic & Underline"),
                QStringLiteral("Bold & Italic & Strikeout")};
    }
    return {};
}

}  // namespace fileinspector

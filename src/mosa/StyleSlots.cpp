/*
 * Keeps a cell's eight codes in one flat array and converts them to and from the style string.
 * Slot n occupies elements 2(n - 1) and the one after it, and a zero first element means unset.
 * styleString() and parseStyleString() are the writing and reading sides, with \"!\" dividing the
 * codes from the function text.
 */
#include "mosa/StyleSlots.h"

QString StyleSlots::styleSlot(int n) const {
    if (n < 1 || n > kSlots) return {};
    const size_t i = size_t(2 * (n - 1));
    if (chars_[i] == 0) return {};
    if (chars_[i + 1] == 0) return QString(QChar(chars_[i]));
    const QChar pair[2] = {QChar(chars_[i]), QChar(chars_[i + 1])};
    return QString(pair, 2);
}

void StyleSlots::setStyleSlot(int n, QStringView code) {
    if (n < 1 || n > kSlots) return;
    const size_t i = size_t(2 * (n - 1));
    chars_[i] = code.size() > 0 ? code[0].unicode() : 0;
    chars_[i + 1] = code.size() > 1 ? code[1].unicode() : 0;
    // NUL cannot be told from "unset"; a code never holds it.
    if (chars_[i] == 0) chars_[i + 1] = 0;
}

bool StyleSlots::isSet(int n) const {
    // Asked for every cell the page draws: the characters are looked at in place.
    if (n < 1 || n > kSlots) return false;
    const size_t i = size_t(2 * (n - 1));
    // Two blanks count as not set here, although isEmpty() is false for them because they are
    // stored characters.
    return chars_[i] != 0 && !(chars_[i] == u' ' && chars_[i + 1] == u' ');
}

bool StyleSlots::isAllEmpty() const {
    for (char16_t c : chars_) {
        if (c != 0) return false;
    }
    return true;
}

// With only slots 1 and 3 filled by \"AB\" and \"AC\", the result is \"AB\", two blanks, \"AC\".
// With nothing filled, last reaches 0 and the string is empty.
QString styleCodesString(const StyleSlots& styles) {
    int last = StyleSlots::kSlots;
    while (last >= 1 && styles.isEmpty(last)) --last;
    QString out;
    out.reserve(2 * last);
    for (int n = 1; n <= last; ++n) {
        if (styles.isEmpty(n)) {
            out += QLatin1String("  ");
        } else {
            out += styles.styleSlot(n);
        }
    }
    return out;
}

QString styleString(const StyleSlots& styles, const QString& functionText) {
    QString s = styleCodesString(styles);
    if (!functionText.isEmpty()) {
        s += u'!';
        s += functionText;
    }
    return s;
}

void parseStyleString(QStringView s, StyleSlots& styles, QStringView* function, bool* hasFunction) {
    *hasFunction = false;
    // A lone \"!\" is kept as a one-character code. Without a separator the function view is not
    // written, so callers must look at hasFunction first.
    if (s.size() > 1) {
        const qsizetype bang = s.indexOf(u'!');
        if (bang >= 0) {
            *function = s.sliced(bang + 1);
            *hasFunction = true;
            s = s.first(bang);
        }
    }
    // An odd length leaves one character for the last slot: \"ABC\" fills slot 1 with \"AB\" and
    // slot 2 with \"C\".
    for (int n = 1; n <= StyleSlots::kSlots && s.size() > 2 * n - 2; ++n) {
        styles.setStyleSlot(n, s.sliced(2 * n - 2, std::min<qsizetype>(2, s.size() - (2 * n - 2))));
    }
}


void PlaceCode(QString& s, int n, QStringView code) {
    const qsizetype start = 2 * n - 2;
    // A string that ends exactly at start replaces nothing and simply grows. For slot 3, \"AB\" is
    // shorter than 4, so it is padded to four characters first.
    if (s.size() >= start) {
        s.replace(start, std::min<qsizetype>(2, s.size() - start), code.toString());
    } else {
        s = s.leftJustified(start, u' ') + code.toString();
    }
}

StyleSlots stylesFromString(QStringView s) {
    StyleSlots styles;
    QStringView function;
    bool hasFunction = false;
    parseStyleString(s, styles, &function, &hasFunction);
    return styles;
}

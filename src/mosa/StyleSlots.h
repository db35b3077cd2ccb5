#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>

// The eight two-character style codes of a cell. A slot is empty, two blanks (both
// mean "default", but the blanks are written back as they are), a code, or, from a
// hand-edited file, one character or any two characters: all of it survives.
class StyleSlots {
public:
    static constexpr int kSlots = 8;

    // Slot n, 1..8; empty when unset.
    QString styleSlot(int n) const;
    // The slot's characters without a copy (empty, one or two characters).
    QStringView slotView(int n) const {
        const auto* at = reinterpret_cast<const QChar*>(chars_.data() + 2 * (n - 1));
        return QStringView(at, at[0].unicode() == 0 ? 0 : at[1].unicode() == 0 ? 1 : 2);
    }
    void setStyleSlot(int n, QStringView code);  // longer codes keep their first two characters
    // True when the slot holds neither nothing nor two blanks.
    bool isSet(int n) const;
    bool isEmpty(int n) const { return chars_[size_t(2 * (n - 1))] == 0; }
    bool isAllEmpty() const;
    void clear() { chars_.fill(0); }

    friend bool operator==(const StyleSlots&, const StyleSlots&) = default;
    friend size_t qHash(const StyleSlots& styles, size_t seed = 0) noexcept {
        return qHashBits(styles.chars_.data(), sizeof(styles.chars_), seed);
    }

private:
    std::array<char16_t, 2 * kSlots> chars_{};
};

// The codes part of a style string: slot 1 first; an unset slot before a set one
// becomes two blanks, unset styles after the last set one are left off.
QString styleCodesString(const StyleSlots& styles);
// The whole style string: codes, then "!" and the function text when there is one.
QString styleString(const StyleSlots& styles, const QString& functionText);

// Splits a style string as the loader does: the first "!" (in a string longer than
// one character) starts the function text; the codes before it fill the styles they
// reach. Slots beyond the end of the string are left as they were.
// `function` views into `s`.
void parseStyleString(QStringView s, StyleSlots& styles, QStringView* function, bool* hasFunction);
// The style slots of a style string written as in a table file (any function part ignored).
StyleSlots stylesFromString(QStringView s);

// Puts `code` into slot n of a style string, padding with blanks as needed.
void PlaceCode(QString& s, int n, QStringView code);

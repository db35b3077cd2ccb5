#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// Many short strings in one buffer. A table document at full size holds millions
// of small texts; a QString each would cost more than the texts themselves.
// A reference is the offset of the string's length prefix; 0 is the empty string.
class TextPool {
public:
    using Ref = std::uint32_t;

    TextPool() : chars_(1, 0) {}

    Ref add(QStringView text);
    QStringView view(Ref ref) const;
    QString string(Ref ref) const { return view(ref).toString(); }
    // The string at `ref` is no longer used; its space is reclaimed by compact().
    void release(Ref ref);
    // Replaces `ref` by a reference to `text`, releasing the old string.
    void assign(Ref& ref, QStringView text);

    void reserve(std::size_t chars) { chars_.reserve(chars); }
    std::size_t sizeInChars() const { return chars_.size(); }
    bool wantsCompaction() const { return wasted_ > 4096 && wasted_ * 2 > chars_.size(); }

    // Rebuilds the buffer from the live strings; `visit` is called with a function
    // that the caller applies to every live reference it holds.
    template <class Visit>
    void compact(Visit visit) {
        TextPool fresh;
        fresh.reserve(chars_.size() - wasted_ + 1);
        visit([&](Ref& ref) { ref = fresh.add(view(ref)); });
        *this = std::move(fresh);
    }

    void clear() { *this = TextPool(); }

private:
    static constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;
    std::vector<char16_t> chars_;
    std::size_t wasted_ = 0;
};

#include "mosa/TextPool.h"

#include <stdexcept>

TextPool::Ref TextPool::add(QStringView text) {
    if (text.isEmpty()) return 0;
    // A view into this pool would dangle when the buffer grows: copy it first.
    if (text.utf16() >= chars_.data() && text.utf16() < chars_.data() + chars_.size()) {
        const QString copy = text.toString();
        return add(copy);
    }
    const std::size_t offset = chars_.size();
    if (offset + 2 + std::size_t(text.size()) > 0xFFFFFFF0u) throw std::length_error("text pool is full");
    const auto length = std::uint32_t(text.size());
    chars_.push_back(char16_t(length & 0xFFFF));
    chars_.push_back(char16_t(length >> 16));
    const char16_t* begin = text.utf16();
    chars_.insert(chars_.end(), begin, begin + text.size());
    return Ref(offset);
}

QStringView TextPool::view(Ref ref) const {
    if (ref == 0 || ref + 2 > chars_.size()) return {};
    const std::uint32_t length = std::uint32_t(chars_[ref]) | (std::uint32_t(chars_[ref + 1]) << 16);
    return QStringView(chars_.data() + ref + 2, qsizetype(length));
}

void TextPool::release(Ref ref) {
    if (ref == 0) return;
    wasted_ += 2 + std::size_t(view(ref).size());
}

void TextPool::assign(Ref& ref, QStringView text) {
    if (view(ref) == text) return;
    release(ref);
    ref = add(text);
}

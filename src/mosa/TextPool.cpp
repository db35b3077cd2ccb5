/*
 * Packs strings into memory chunks and hands out 32-bit references to them. Adding reserves room
 * at the end of the last chunk, writes a two-unit length prefix and copies the characters; a
 * string that finds no room goes to a separate list, marked by the top bit of its reference.
 * Chunks are never moved or resized, so references and views stay good while the pool grows.
 * Releasing only counts the lost space, which compact() wins back by building a new pool.
 */
#include "mosa/TextPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <cstring>

char16_t* TextPool::reserve(std::size_t length, Ref* ref) {
    // Counted even when null is returned, since release() adds the same length + 2 to wasted_ for
    // strings kept apart, and wantsCompaction() compares the two sums.
    used_ += length + 2;
    if (length + 2 > kChunkChars || chunks_.size() >= kMaxChunks) return nullptr;
    if (chunks_.empty() || fill_ + length + 2 > capacities_.back()) {
        const std::size_t needed = length + 2 + (chunks_.empty() ? 1 : 0);
        // Each new chunk doubles the last one up to the limit, and doubles further if the string
        // needs it: 3000 characters in an empty pool need 3003 units, so 2048 becomes 4096.
        std::uint32_t capacity = chunks_.empty() ? kFirstChunkChars : std::min(kChunkChars, capacities_.back() * 2);
        while (capacity < needed && capacity < kChunkChars) capacity *= 2;
        if (capacity < needed) return nullptr;  // only the first chunk's reserved slot can tip it over
        chunks_.push_back(allocateChunk(capacity));
        capacities_.push_back(capacity);
        // Offset 0 of the first chunk stays unused, so that reference 0 means "empty".
        fill_ = chunks_.size() == 1 ? 1 : 0;
    }
    char16_t* at = chunks_.back().get() + fill_;
    // The length takes two units, low half first: 70000 is 0x11170, stored as 0x1170 and 1.
    at[0] = char16_t(length & 0xFFFF);
    at[1] = char16_t(length >> 16);
    *ref = Ref((chunks_.size() - 1) << kOffsetBits) | fill_;
    fill_ += std::uint32_t(length + 2);
    return at + 2;
}

TextPool::Ref TextPool::add(QStringView text) {
    if (text.isEmpty()) return 0;
    Ref ref = 0;
    char16_t* at = reserve(std::size_t(text.size()), &ref);
    if (!at) {
        large_.push_back(text.toString());
        // The number is taken after the push, so it is the index plus one: the first long string
        // gets 0x80000001, and view() subtracts the one again.
        return kLargeFlag | Ref(large_.size());
    }
    std::memcpy(at, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
    return ref;
}

TextPool::Ref TextPool::addAscii(QByteArrayView text) {
    if (text.isEmpty()) return 0;
    Ref ref = 0;
    char16_t* at = reserve(std::size_t(text.size()), &ref);
    if (!at) {
        large_.push_back(QString::fromLatin1(text));
        return kLargeFlag | Ref(large_.size());
    }
    // Going through unsigned char keeps a byte above 127 from being sign-extended, and matches
    // fromLatin1() in the branch above.
    for (qsizetype i = 0; i < text.size(); ++i) at[i] = char16_t(static_cast<unsigned char>(text[i]));
    return ref;
}

QStringView TextPool::view(Ref ref) const {
    if (ref == 0) return {};
    if (ref & kLargeFlag) {
        const std::size_t i = (ref & ~kLargeFlag) - 1;
        return i < large_.size() ? QStringView(large_[i]) : QStringView();
    }
    // The upper bits name the chunk, the lower 20 the place in it: 0x00300010 is chunk 3, offset
    // 16.
    const std::size_t chunk = ref >> kOffsetBits;
    const std::uint32_t offset = ref & (kChunkChars - 1);
    if (chunk >= chunks_.size()) return {};
    const char16_t* at = chunks_[chunk].get() + offset;
    const std::uint32_t length = std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 16);
    return QStringView(at + 2, qsizetype(length));
}

// To be called once for each dropped reference, as a second call would count the same space again.
// Text in a chunk stays where it is.
void TextPool::release(Ref ref) {
    if (ref == 0) return;
    const std::size_t size = std::size_t(view(ref).size()) + 2;
    wasted_ += size;
    if (ref & kLargeFlag) {
        const std::size_t i = (ref & ~kLargeFlag) - 1;
        if (i < large_.size()) large_[i] = QString();  // long texts give their memory back at once
    }
}

// Equal text keeps its reference, so rewriting a cell with the same content wastes no space.
void TextPool::assign(Ref& ref, QStringView text) {
    if (view(ref) == text) return;
    release(ref);
    ref = add(text);
}

// Chunks count with their full capacity, filled or not.
std::size_t TextPool::bytes() const {
    std::size_t total = 0;
    for (std::uint32_t capacity : capacities_) total += capacity * sizeof(char16_t);
    for (const QString& s : large_) total += std::size_t(s.size()) * sizeof(char16_t);
    return total;
}

TextPool::TextPool(const TextPool& other)
    : capacities_(other.capacities_), fill_(other.fill_), large_(other.large_), used_(other.used_),
      wasted_(other.wasted_) {
    chunks_.reserve(other.chunks_.size());
    for (std::size_t i = 0; i < other.chunks_.size(); ++i) {
        // Only the used part of the last chunk needs copying.
        const std::size_t used = i + 1 == other.chunks_.size() ? fill_ : capacities_[i];
        chunks_.push_back(allocateChunk(capacities_[i]));
        std::memcpy(chunks_.back().get(), other.chunks_[i].get(), used * sizeof(char16_t));
    }
}

// Chunks come from malloc() or aligned_alloc(), so they must go back through free(), not delete[].
void TextPool::FreeChunk::operator()(char16_t* p) const { std::free(p); }

TextPool::Chunk TextPool::allocateChunk(std::size_t chars) {
    // Full-size chunks are 2 MB: placed on a 2 MB boundary and marked for huge
    // pages, a chunk is filled with one page fault instead of five hundred.
    const std::size_t bytes = chars * sizeof(char16_t);
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    void* p = nullptr;
    // aligned_alloc() wants a size that is a multiple of the alignment. The huge-page mark is only
    // a hint, so its result is not checked, and a failed aligned request falls through to
    // malloc().
    if (bytes >= kHuge && bytes % kHuge == 0) {
        p = std::aligned_alloc(kHuge, bytes);
        if (p) madvise(p, bytes, MADV_HUGEPAGE);
    }
    if (!p) p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return Chunk(static_cast<char16_t*>(p));
}

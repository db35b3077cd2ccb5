#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// Many short strings in fixed chunks. A table document at full size holds millions
// of small texts; a QString each would cost more than the texts themselves, and one
// growing buffer would briefly need twice its size whenever it moved.
// A reference names a chunk and the offset of the string's length prefix in it;
// 0 is the empty string. Strings too long for a chunk are kept apart.
class TextPool {
public:
    using Ref = std::uint32_t;

    TextPool() = default;
    TextPool(TextPool&&) noexcept = default;
    TextPool& operator=(TextPool&&) noexcept = default;
    // A deep copy: references into this pool stay valid in the copy.
    TextPool(const TextPool& other);
    TextPool& operator=(const TextPool& other) {
        if (this != &other) *this = TextPool(other);
        return *this;
    }

    Ref add(QStringView text);
    // The same for text that is all ASCII, widened on the way in.
    Ref addAscii(QByteArrayView text);
    QStringView view(Ref ref) const;
    QString string(Ref ref) const { return view(ref).toString(); }
    // The string at `ref` is no longer used; its space is reclaimed by compact().
    void release(Ref ref);
    // Replaces `ref` by a reference to `text`, releasing the old string.
    void assign(Ref& ref, QStringView text);

    std::size_t bytes() const;
    bool wantsCompaction() const { return wasted_ > 4096 && wasted_ * 2 > used_; }

    // Rebuilds the pool from the live strings; `visit` is called with a function
    // that the caller applies to every live reference it holds.
    template <class Visit>
    void compact(Visit visit) {
        TextPool fresh;
        visit([&](Ref& ref) { ref = fresh.add(view(ref)); });
        *this = std::move(fresh);
    }

private:
    // Room for a string of `length` characters; null when it must be kept apart.
    char16_t* reserve(std::size_t length, Ref* ref);

    static constexpr int kOffsetBits = 20;
    static constexpr std::uint32_t kChunkChars = 1u << kOffsetBits;
    static constexpr std::uint32_t kLargeFlag = 0x80000000u;
    static constexpr std::size_t kMaxChunks = (kLargeFlag >> kOffsetBits) - 1;

    static constexpr std::uint32_t kFirstChunkChars = 2048;  // small documents stay small

    struct FreeChunk {
        void operator()(char16_t* p) const;
    };
    using Chunk = std::unique_ptr<char16_t[], FreeChunk>;
    static Chunk allocateChunk(std::size_t chars);

    std::vector<Chunk> chunks_;
    std::vector<std::uint32_t> capacities_;  // chunks grow from kFirstChunkChars to kChunkChars
    std::uint32_t fill_ = 0;  // used chars of the last chunk
    std::vector<QString> large_;
    std::size_t used_ = 0;
    std::size_t wasted_ = 0;
};

// What TmyString and TmyWString have in common: one pointer to a reference-counted block, which is copied
// on the first write. Copies of one string may live on different threads; one object is for one thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

template <class Char>
class SharedText {
public:
    using TextView = std::basic_string_view<Char>;

    SharedText(const SharedText& other) noexcept : block_(other.block_) { ++block_->references; }
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    ~SharedText() {
        if (--block_->references == 0) {
            Free(block_);
        }
    }

    uint32_t Length() const { return block_->length; }
    bool IsEmpty() const { return Length() == 0; }
    // In characters, the terminator included.
    uint32_t Capacity() const { return block_->capacity; }
    const Char* CStr() const { return block_->Characters(); }
    TextView View() const { return {CStr(), Length()}; }

    // Leaves this object the only owner of a block of at least `capacity`, and returns its characters.
    Char* MakeUnique(uint32_t capacity = 0) {
        if (block_->references > 1 || capacity > Capacity()) {
            *this = SharedText(View(), capacity);
        }
        return block_->Characters();
    }

    // After writing through MakeUnique: the text ends at its first 0.
    void UpdateLength() {
        Char* characters = MakeUnique();
        characters[Capacity() - 1] = 0;
        block_->length = TextView(characters).size();
    }

protected:
    // The capacity is raised to hold the text. All behind the text is 0.
    SharedText(TextView text, uint32_t capacity) {
        const auto length = static_cast<uint32_t>(text.size());
        capacity = std::max(capacity, length + 1);
        const uint64_t bytes = sizeof(Block) + uint64_t{capacity} * sizeof(Char);
        void* memory = bytes <= PTRDIFF_MAX ? std::calloc(1, bytes) : nullptr;
        if (!memory) {
            throw std::bad_alloc();
        }
        block_ = new (memory) Block{length, capacity, 1};
        std::ranges::copy(text, block_->Characters());
    }

    static TextView ViewOf(const Char* textOrNull) { return textOrNull ? TextView(textOrNull) : TextView(); }

    TextView Slice(uint32_t start, uint32_t count) const {
        return View().substr(std::min(start, Length()), count);
    }

    void Append(TextView text) {
        const uint32_t length = Length() + text.size();
        if (block_->references > 1 || length >= Capacity()) {
            // The text may lie in the old block, so that one goes last.
            SharedText longer(View(), length + 1);
            longer.Append(text);
            *this = longer;
            return;
        }
        std::ranges::copy(text, block_->Characters() + Length());
        Truncate(length);
    }

    void Truncate(uint32_t length) {
        MakeUnique()[length] = 0;
        block_->length = length;
    }

    // `convert` is tolower or toupper, which know only the 8-bit range.
    void ConvertCase(int (*convert)(int)) {
        Char* characters = MakeUnique();
        std::transform(characters, characters + Length(), characters, [convert](Char character) {
            const auto unit = static_cast<std::make_unsigned_t<Char>>(character);
            return std::in_range<uint8_t>(int{unit}) ? static_cast<Char>(convert(unit)) : character;
        });
    }

private:
    struct Block {
        uint32_t length;
        uint32_t capacity;
        std::atomic<int32_t> references;

        Char* Characters() { return reinterpret_cast<Char*>(this + 1); }
    };

    // Out of line: GCC does not follow reference counts, and would warn of a use after the free.
    [[gnu::noinline]] static void Free(Block* block) { std::free(block); }

    Block* block_;
};

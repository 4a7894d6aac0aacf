// A set of the integers of a fixed range, one bit each. Up to 32 of them cost no allocation.
#pragma once

#include <memory>
#include <span>

#include "foundation/TmyObject.h"

class TmySet : public TmyObject {
public:
    static constexpr uint32_t kMaxWidth = 0x100000;
    static constexpr int32_t kNone = -1;

    // The range [low, high]. Throws the integer 0 when high - low is above kMaxWidth.
    TmySet(uint32_t low, uint32_t high);
    explicit TmySet(uint32_t high) : TmySet(0, high) {}

    // A value outside the range is never a member.
    void Include(uint32_t value);
    void Exclude(uint32_t value);
    bool Contains(uint32_t value) const;

    bool IsEmpty() const;
    int32_t First() const { return FirstThat(true); }
    int32_t FirstFree() const { return FirstThat(false); }

private:
    static constexpr uint32_t kWordBits = 32;

    bool InRange(uint32_t value) const { return value >= low_ && value <= high_; }
    uint32_t& WordOf(uint32_t value) const { return words_[(value - low_) / kWordBits]; }
    uint32_t BitOf(uint32_t value) const { return 1u << ((value - low_) % kWordBits); }
    int32_t FirstThat(bool isMember) const;

    uint32_t low_;
    uint32_t high_;
    uint32_t inlineWord_ = 0;
    std::unique_ptr<uint32_t[]> heapWords_;
    std::span<uint32_t> words_{&inlineWord_, 1};
};

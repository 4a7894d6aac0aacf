// The coefficients and delay line of a running FIR filter, and the loop that every FIR kernel shares.
//
// The delay line is a ring in which a sample never moves. The coefficients move instead: each branch is
// stored twice in a row, so that every rotation of it can be read in one piece, without a wrap-around.
//
//     delay line            x3 x4 x0 x1 x2       x4 is the newest sample
//     branch       c0 c1 c2 c3 c4 c0 c1 c2 c3 c4
//                           ^ position
//
// An interpolator by L has L branches, each with every L-th coefficient. Other filters have one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "dsp/AlignedVector.h"

enum class FirMode : unsigned {
    SingleRate,
    Interpolating,  // L >= 2, with any M.
    Decimating,     // L = 1, M >= 2.
};
constexpr size_t kFirModeCount = 3;

// Kernels sum in blocks of this many taps. The delay line is padded with zeros to a whole number of them.
constexpr size_t kFirBlock = 4;

template <class Tap, class Sample>
class FirState {
public:
    // Filters `count` input samples and returns the number of output samples.
    using Kernel = int (*)(FirState& state, void* out, const void* in, int count);

    // Sizes and clears the buffers; `tapCount` is a multiple of kFirBlock. False when memory is short.
    bool Allocate(unsigned tapCount, unsigned interpolation, unsigned decimation);

    // Takes `tapCount` coefficients. A reset rewinds the ring and the branches but keeps the samples.
    template <class ToTap>
    void Load(std::span<const double> coefficients, bool reset, ToTap toTap);

    FirMode Mode() const {
        if (branchCount_ > 1) {
            return FirMode::Interpolating;
        }
        return decimation_ > 1 ? FirMode::Decimating : FirMode::SingleRate;
    }

    // The body of a kernel. `Arithmetic` supplies the instructions:
    //     Dot(taps, samples, length)   a sum of products; only the samples are aligned
    //     Store(sum, out)              its conversion to the output format
    // and may supply
    //     DotPair(first, second, samples, length)   two of those sums, each added as Dot adds it
    template <class Arithmetic, FirMode kMode, class Out, class In>
    int Run(Out* out, const In* in, int count);

private:
    // More than a 32-bit process can have.
    static constexpr uint64_t kMaxBytes = 1U << 30;

    static uint64_t WholeBlocks(uint64_t count) { return (count + kFirBlock - 1) / kFirBlock * kFirBlock; }

    AlignedVector<Tap> taps_;
    AlignedVector<Sample> history_;
    size_t branchCount_ = 1;  // L
    size_t branchLength_ = 0;
    size_t branchStride_ = 0;
    unsigned decimation_ = 1;  // M

    size_t position_ = 0;           // Counts down and wraps.
    uint64_t branch_ = 0;           // Computes the next output; from L on, that needs more input first.
    unsigned decimationPhase_ = 0;  // Inputs to pass over before the next output.
};

template <class Tap, class Sample>
bool FirState<Tap, Sample>::Allocate(unsigned tapCount, unsigned interpolation, unsigned decimation) {
    if (interpolation != branchCount_ || decimation != decimation_) {
        decimationPhase_ = 0;
    }
    const uint64_t length = interpolation > 1 ? tapCount / interpolation + 1 : tapCount;
    const uint64_t stride = WholeBlocks(2 * length);
    // The delay line's padding can meet a tap beyond its branch, so one more block follows the last.
    const uint64_t total = interpolation * stride + kFirBlock;
    if (total * sizeof(Tap) > kMaxBytes) {
        return false;
    }
    try {
        taps_ = AlignedVector<Tap>(static_cast<size_t>(total));
        history_ = AlignedVector<Sample>(static_cast<size_t>(WholeBlocks(length)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    branchCount_ = interpolation;
    branchLength_ = static_cast<size_t>(length);
    branchStride_ = static_cast<size_t>(stride);
    decimation_ = decimation;
    return true;
}

template <class Tap, class Sample>
template <class ToTap>
void FirState<Tap, Sample>::Load(std::span<const double> coefficients, bool reset, ToTap toTap) {
    // A branch's last entry meets the newest sample. So an interpolator answers an impulse with the
    // coefficients in their order, and the other modes with the coefficients reversed.
    for (size_t i = 0; i < coefficients.size(); ++i) {
        Tap* branch = &taps_[i % branchCount_ * branchStride_];
        const size_t entry = branchCount_ > 1 ? branchLength_ - 1 - i / branchCount_ : i;
        branch[entry] = branch[entry + branchLength_] = toTap(coefficients[i]);
    }
    if (reset) {
        position_ = branchLength_ - 1;
        branch_ = 0;
    }
}

template <class Tap, class Sample>
template <class Arithmetic, FirMode kMode, class Out, class In>
int FirState<Tap, Sample>::Run(Out* out, const In* in, int count) {
    Out* const first = out;
    Sample* const history = history_.data();
    const size_t length = history_.size();
    const size_t last = branchLength_ - 1;
    const auto emit = [&](const Tap* taps) {
        Arithmetic::Store(Arithmetic::Dot(taps, history, length), *out++);
    };
    // Two branches that read the same samples share the loads of them.
    const auto emitPair = [&](const Tap* taps, const Tap* nextTaps) {
        if constexpr (requires { Arithmetic::DotPair(taps, nextTaps, history, length); }) {
            const auto [sum, nextSum] = Arithmetic::DotPair(taps, nextTaps, history, length);
            Arithmetic::Store(sum, *out++);
            Arithmetic::Store(nextSum, *out++);
        } else {
            emit(taps);
            emit(nextTaps);
        }
    };

    for (int i = 0; i < count; ++i) {
        history[last - position_] = static_cast<Sample>(in[i]);
        const Tap* const taps = taps_.data() + position_;
        position_ = position_ == 0 ? last : position_ - 1;

        if constexpr (kMode == FirMode::SingleRate) {
            emit(taps);
        } else if constexpr (kMode == FirMode::Interpolating) {
            uint64_t branch = branch_;
            for (; branch + decimation_ < branchCount_; branch += uint64_t{2} * decimation_) {
                emitPair(taps + static_cast<size_t>(branch) * branchStride_,
                         taps + static_cast<size_t>(branch + decimation_) * branchStride_);
            }
            if (branch < branchCount_) {
                emit(taps + static_cast<size_t>(branch) * branchStride_);
                branch += decimation_;
            }
            branch_ = branch - branchCount_;
        } else if (decimationPhase_ > 0) {
            --decimationPhase_;
        } else {
            emit(taps);
            decimationPhase_ = decimation_ - 1;
        }
    }
    return static_cast<int>(out - first);
}

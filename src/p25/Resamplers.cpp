/*
 * Works out the rate ratio and the length of the input and output resamplers, and sets up the
 * filters accordingly. CanServeRate makes the same plans without building a filter, so a change to
 * a plan also changes which host rates are accepted.
 */
#include "p25/Resamplers.h"

#include <algorithm>
#include <new>

#include "dsp/ResampleRatio.h"

namespace {

constexpr uint32_t kMinHostRateHz = 1000;  // time is counted in whole samples per millisecond
constexpr uint32_t kMaxHostRateHz = 768000;
constexpr uint32_t kMaxTaps = 1 << 18;

// The length at a host rate of 48 kHz, where the voice is interpolated by 6.
constexpr uint32_t kOutputTaps = 512;
constexpr uint32_t kOutputTapsFactor = 6;

struct Plan {
    uint32_t up;
    uint32_t down;
    uint32_t taps;
};

Plan PlanRatio(uint32_t fromHz, uint32_t toHz) {
    int up = 1;
    int down = 1;
    FindResampleRatio(&up, &down, fromHz, toHz, 0);
    return {static_cast<uint32_t>(up), static_cast<uint32_t>(down), 0};
}

// The filter's taps are spaced at hostRateHz * up, which equals kWorkingRateHz * down, so scaling
// by down keeps its duration. At 192 kHz the ratio is 1/2, and 64 taps become 128.
Plan PlanInput(uint32_t hostRateHz, uint32_t taps) {
    Plan plan = PlanRatio(hostRateHz, kWorkingRateHz);
    plan.taps = taps * plan.down;
    return plan;
}

Plan PlanOutput(uint32_t hostRateHz) {
    Plan plan = PlanRatio(kVoiceRateHz, hostRateHz);
    // The taps grow with the interpolation: up is 6 at 48 kHz for 512 taps, and 12 at 96 kHz for
    // 1024. At 16 kHz the product gives only 170, so the minimum of 512 applies.
    plan.taps = std::max(kOutputTaps, kOutputTaps * plan.up / kOutputTapsFactor);
    return plan;
}

// Every setter designs the filter anew, so the length, which makes that costly, comes last.
void SetUp(TFIR_F32& filter, const Plan& plan, double inputRateHz, double cutoffHz) {
    filter.SetFilterType(FilterType::LowPass);
    filter.SetInputRate(inputRateHz);
    if (!filter.SetRateRatio(plan.up, plan.down)) {
        throw std::bad_alloc();
    }
    filter.SetHighCutoff(cutoffHz);
    if (!filter.SetTapCount(plan.taps)) {
        throw std::bad_alloc();
    }
}

}  // namespace

bool CanServeRate(uint32_t hostRateHz) {
    // The range is tested first, so a rate such as 0 never reaches the ratio search.
    return hostRateHz >= kMinHostRateHz && hostRateHz <= kMaxHostRateHz &&
           PlanInput(hostRateHz, kLongestInputFilterTaps).taps <= kMaxTaps &&
           PlanOutput(hostRateHz).taps <= kMaxTaps;
}

void SetupInputResampler(TFIR_F32& filter, uint32_t hostRateHz, const InputFilter& shape) {
    // For Phase 1 the cut-off is 4800 * 0.5 = 2400 Hz.
    SetUp(filter, PlanInput(hostRateHz, shape.taps), hostRateHz,
          shape.symbolRateHz * shape.cutoffPerSymbolRate);
}

void SetupOutputResampler(TFIR_F32& filter, uint32_t hostRateHz) {
    // The cut-off is half the voice rate, 4000 Hz: all that the voice can hold passes, and the
    // images above it made by interpolation are held back.
    SetUp(filter, PlanOutput(hostRateHz), kVoiceRateHz, kVoiceRateHz / 2.0);
}

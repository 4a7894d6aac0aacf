/*
 * Adjusts a gain sample by sample, from the level of the last two samples as amplified. The gain
 * and the previous sample carry over between calls, so a stream may be cut into blocks anywhere.
 */
#include "p25/voice/Agc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTargetRms = 1;
constexpr float kQuietRms = 0.05f;  // pauses leave the gain alone
constexpr float kUpRate = 0.048f;
constexpr float kDownRate = 0.016f;
constexpr float kMaxGain = 3.16227766f;  // the square root of 10
constexpr float kMinGain = 1 / kMaxGain;

}  // namespace

void Agc::Process(std::span<float> samples) {
    for (float& sample : samples) {
        const float gained = sample * gain_;
        const float rms = WindowRms(gained);
        previous_ = gained;
        if (rms > kQuietRms) {
            const float error = kTargetRms - rms;
            // An rms of 0.5 raises the gain by 0.024, an rms of 2 lowers it by 0.016.
            gain_ = std::clamp(gain_ + error * (error >= 0 ? kUpRate : kDownRate), kMinGain, kMaxGain);
        }
        sample *= gain_;
    }
}

float Agc::WindowRms(float newest) const {
    // The first sample after a reset has no predecessor and is measured alone.
    return previous_ ? std::sqrt((*previous_ * *previous_ + newest * newest) / 2) : std::abs(newest);
}

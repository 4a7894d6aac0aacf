#include "host/Demonstration.h"

#include "imbe_encoder/Vowels.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

constexpr tx::NetIds kNetwork{.wacn = 0xBEE00, .systemId = 0x3A5, .colorCode = 0x293};
constexpr tx::Channel kChannel{.noise = 0.01};

// Longer than the decoder keeps to one phase after a call: the voice in its buffer, and then the hang time.
constexpr double kPauseSeconds = 2;

tx::Symbols Phase1Call() {
    // Sung loudly, since the stand-in host has no volume control.
    constexpr double kPitchHz = 147;
    constexpr double kNoteRms = 2500;
    const std::vector<tx::ImbeFrame> voice = tx::SungVowels(180, kPitchHz, kNoteRms);
    return tx::VoiceCall(kNetwork.colorCode, {.talkgroup = 101, .source = 4501}, voice);
}

// The broadcast comes first, since nothing scrambled can be read without it. The voice is left at zero: only
// the codec hardware could play it.
tx::Symbols Phase2Calls() {
    const std::vector<tx::HalfRateFrame> voice(8 * tx::kHalfRateFramesPerSuperframe);
    tx::SlotTraffic first = tx::NetworkStatusTraffic(kNetwork, 2);
    tx::SlotTraffic second = first;
    tx::Append(first, tx::CallTraffic({.talkgroup = 202, .source = 4502}, kNetwork.colorCode, voice));
    tx::Append(second, tx::CallTraffic({.talkgroup = 303, .source = 4503}, kNetwork.colorCode, voice));
    return tx::Superframes(tx::Direction::Outbound, kNetwork, first, second);
}

}  // namespace

MemorySignal Demonstration() {
    std::vector<float> audio = tx::Quiet(0.5, kChannel);
    tx::Append(audio, tx::Modulate(Phase1Call(), tx::Modulation::C4fm, kChannel));
    tx::Append(audio, tx::Quiet(kPauseSeconds, kChannel));
    tx::Append(audio, tx::Modulate(Phase2Calls(), tx::Modulation::HDqpsk, kChannel));
    // With --loop, Phase 1 follows.
    tx::Append(audio, tx::Quiet(kPauseSeconds - 0.5, kChannel));
    return {kChannel.rateHz, std::move(audio)};
}

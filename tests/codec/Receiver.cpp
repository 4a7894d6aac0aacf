#include "codec/Receiver.h"

#include <algorithm>
#include <cmath>

#include "support/WaitFor.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"
#include "vocoder/SimulatedVocoder.h"

namespace {

// At this rate a block and a voice frame are equally long, so a wait for the hardware is whole silent blocks.
constexpr uint32_t kRateHz = 48000;
constexpr size_t kBlockFrames = 960;
constexpr DWORD kBlockMs = 20;
constexpr size_t kUpsampling = 6;
constexpr size_t kResamplerDelay = 256;

constexpr tx::NetIds kNetIds{.wacn = 0xBEE00, .systemId = 0x1A5, .colorCode = 0x293};

testing::AssertionResult HoldsTraces(std::span<const float> heard, std::span<const tx::HalfRateFrame> voice) {
    if (heard.size() != voice.size() * kBlockFrames) {
        return testing::AssertionFailure()
               << heard.size() / kBlockFrames << " of " << voice.size() << " frames";
    }
    // The middle of each level of the traces, as far as they have left the resampler.
    std::vector<std::pair<double, double>> sentAndHeard;
    for (size_t i = 8; i * kUpsampling + kResamplerDelay < heard.size(); i += 16) {
        sentAndHeard.emplace_back(TraceOf(voice[i / 160])[i % 160], heard[i * kUpsampling + kResamplerDelay]);
    }

    double product = 0, energy = 0;
    for (const auto& [sent, level] : sentAndHeard) {
        product += sent * level;
        energy += sent * sent;
    }
    const double gain = product / energy;
    constexpr double kRinging = 40;  // the levels span 1020
    for (size_t i = 0; i < sentAndHeard.size(); ++i) {
        const auto [sent, level] = sentAndHeard[i];
        if (gain <= 0 || std::abs(level / gain - sent) > kRinging) {
            return testing::AssertionFailure()
                   << "frame " << i / 10 << ": " << level / gain << " for " << sent;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

Receiver::Receiver(const std::string& pluginFolder) : hosted_(pluginFolder) {
    Decoder().SetNetIds(kNetIds.wacn, kNetIds.systemId, kNetIds.colorCode, false);
}

std::string Receiver::CodecSerial() {
    std::string serial(kCodecSerialLength, '?');
    char* out = serial.data();
    Decoder().GetCodecSerial(&out);
    return serial;
}

bool Receiver::OpenCodec(bool managerOnly) {
    return WaitFor([&] {
        Decoder().OpenCodec(managerOnly);
        return Decoder().IsCodecReady();
    });
}

testing::AssertionResult Receiver::PlaysPhase2Call(uint32_t voiceSeed) {
    const auto voice = tx::RandomVoice(2 * tx::kHalfRateFramesPerSuperframe, voiceSeed);
    tx::SlotTraffic slot = tx::IdleTraffic();
    tx::Append(slot, tx::CallTraffic({}, kNetIds.colorCode, voice));
    const auto symbols =
        tx::Superframes(tx::Direction::Outbound, kNetIds, slot, tx::IdleTraffic(slot.size()));

    // No faster than a real host, or the decoder's patience with the hardware would be cut short.
    std::vector<float> heard = Play(tx::Modulate(symbols, tx::Modulation::HDqpsk), kBlockMs);
    for (int block = 0; block < 100 && heard.size() < voice.size() * kBlockFrames; ++block) {
        tx::Append(heard, Play(std::vector<float>(kBlockFrames), kBlockMs));
    }
    return HoldsTraces(heard, voice);
}

bool Receiver::PlaysPhase1Call() {
    // Any parameters make some sound. These are a middling pitch and an ample gain.
    tx::Bits bits = tx::ToBits(tx::RandomSymbols(44));
    std::ranges::copy(tx::Pack({{0b010100'111, 9}}), bits.begin());
    const std::vector voice(4 * tx::kImbeFramesPerLdu, tx::EncodeImbeFrame(bits));
    std::vector<float> signal =
        tx::Modulate(tx::VoiceCall(kNetIds.colorCode, {}, voice), tx::Modulation::C4fm);
    tx::Append(signal, tx::Quiet(1));
    return Play(signal, 0).size() >= voice.size() * kBlockFrames * 3 / 4;
}

bool Receiver::RecoversCodec() {
    bool reopened = false;
    return WaitFor([&] {
        Block silence(kRateHz, 5 * kBlockFrames);
        Decoder().ProcessAudio(silence.Buffer(), kBlockContext);
        EventRecord event{};
        for (EventRecord* lent = &event; Decoder().GetEvent(&lent);) {
            if (event.code == EventCode::CodecSilent) {
                Decoder().ReopenCodec();
                reopened = true;
            }
        }
        // The reopen goes on while the audio does.
        return reopened && Decoder().IsCodecReady();
    });
}

std::vector<float> Receiver::Play(std::span<const float> signal, DWORD pauseMs) {
    std::vector<float> heard;
    for (; signal.size() >= kBlockFrames; signal = signal.subspan(kBlockFrames)) {
        Block block = Block::FromAudio(kRateHz, signal.first(kBlockFrames));
        hosted_.Process(block);
        const std::vector<float> played = block.ToAudio();
        if (std::ranges::any_of(played, [](float sample) { return sample != 0; })) {
            tx::Append(heard, played);
        }
        Sleep(pauseMs);
    }
    return heard;
}

// Hours of mixed traffic through one engine at full speed, to show that its memory stays flat:
//
//     build/bench/bin/engine_soak 10
//
// The traffic repeats a programme of calls in every mode the engine decodes, with noise, trunking, an
// encrypted call and a change of the host's rate between them. Every ten minutes of audio it prints the
// resident set; the engine has no business growing after the first programme.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "imbe_encoder/Vowels.h"
#include "p25/TestEngine.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace {

constexpr tx::NetIds kNetwork{.wacn = 0xBEE00, .systemId = 0x3A5, .colorCode = 0x293};
constexpr double kReportEveryS = 600;
constexpr uint8_t kEncrypted = 0x84;  // any algorithm but the clear one
// Sung loudly, as a receiver would hear a strong station.
constexpr double kPitchHz = 147;
constexpr double kNoteRms = 2500;
constexpr size_t kVoiceFrames = 180;
// Longer than the engine keeps to one phase after a call, so that each call may be of another kind.
constexpr double kPauseS = 2.5;

// The resident set of this process, from the kernel's own account.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

std::vector<float> Programme(uint32_t rateHz) {
    const tx::Channel channel{.rateHz = rateHz, .noise = 0.02};
    std::vector<float> audio = tx::Quiet(1, channel);

    const std::vector<tx::ImbeFrame> sung = tx::SungVowels(kVoiceFrames, kPitchHz, kNoteRms);
    tx::Append(audio,
               tx::Modulate(tx::VoiceCall(kNetwork.colorCode, {.talkgroup = 101, .source = 4501}, sung),
                            tx::Modulation::C4fm, channel));
    tx::Append(audio, tx::Quiet(kPauseS, channel));
    tx::Append(audio, tx::Modulate(tx::VoiceCall(kNetwork.colorCode,
                                                 {.talkgroup = 102, .algorithm = kEncrypted}, sung),
                                   tx::Modulation::C4fm, channel));
    tx::Append(audio, tx::Quiet(kPauseS, channel));
    tx::Append(audio, tx::Modulate(tx::Trunking(kNetwork.colorCode,
                                                {tx::NetworkStatusBlock(kNetwork.wacn, kNetwork.systemId),
                                                 tx::GroupGrantBlock({.talkgroup = 103})}),
                                   tx::Modulation::C4fm, channel));

    const std::vector<tx::HalfRateFrame> voice = tx::RandomVoice(8 * tx::kHalfRateFramesPerSuperframe);
    for (const tx::Direction direction : {tx::Direction::Outbound, tx::Direction::Inbound}) {
        tx::SlotTraffic first = tx::NetworkStatusTraffic(kNetwork, 2);
        tx::SlotTraffic second = first;
        tx::Append(first, tx::CallTraffic({.talkgroup = 202, .source = 4502}, kNetwork.colorCode, voice));
        tx::Append(second, tx::CallTraffic({.talkgroup = 303, .source = 4503}, kNetwork.colorCode, voice));
        tx::Append(audio, tx::Quiet(kPauseS, channel));
        tx::Append(audio, tx::Modulate(tx::Superframes(direction, kNetwork, first, second),
                                       tx::ModulationOf(direction), channel));
    }
    tx::Append(audio, tx::Quiet(5, {.rateHz = rateHz, .noise = 0.3}));
    return audio;
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 10;
    if (argc > 1 && std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), hours).ec !=
                        std::errc{}) {
        std::fprintf(stderr, "usage: engine_soak [HOURS]\n");
        return 2;
    }

    // The host may change its rate at any time; the engine then builds its filters anew.
    const std::vector<float> programmes[] = {Programme(48000), Programme(44100)};
    const uint32_t rates[] = {48000, 44100};

    std::printf("%8s   %6ld KiB resident before the engine, with the programmes\n", "", ResidentKiB());
    TestEngine engine(48000);
    engine->OpenCodec(false);
    EventRecord record{};
    EventRecord* lent = &record;
    const auto start = std::chrono::steady_clock::now();
    double audioS = 0;
    double nextReportS = 0;
    size_t records = 0;
    for (size_t round = 0; audioS < hours * 3600; ++round) {
        const std::vector<float>& programme = programmes[round % 2];
        const uint32_t rateHz = rates[round % 2];
        const size_t blockFrames = rateHz / 50;
        for (size_t at = 0; at + blockFrames <= programme.size(); at += blockFrames) {
            HostBlock block(rateHz, std::span(programme).subspan(at, blockFrames));
            if (engine->ProcessAudio(block.Get(), 1)) {
                while (engine->GetEvent(&lent)) {
                    records +=
                        record.code == EventCode::RecordAllowed || record.code == EventCode::RecordDenied;
                }
            }
        }
        audioS += static_cast<double>(programme.size()) / rateHz;
        // What the pretend hardware keeps is the test's, not the engine's.
        engine.direct.voice.clear();
        engine.manager.voice.clear();

        if (audioS >= nextReportS) {
            const double elapsedS =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%8.0f s of audio  %6ld KiB resident  %9zu records  %5.0fx real time\n", audioS,
                        ResidentKiB(), records, audioS / elapsedS);
            std::fflush(stdout);
            nextReportS += kReportEveryS;
        }
    }
    return 0;
}

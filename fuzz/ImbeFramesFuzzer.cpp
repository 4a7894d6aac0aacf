// IMBE frames as the air brings them: sound, damaged or noise, hard or soft, through one decoder in turn.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <span>

#include "FuzzCheck.h"
#include "imbe/ImbeDecoder.h"
#include "transmitter/Phase1.h"

namespace {

constexpr int kMaxSoftWidth = 8;
constexpr size_t kMaxFlips = 16;

enum class Source : uint8_t { Coded, Damaged, Noise, kMaxValue = Noise };

struct Sent {
    tx::ImbeFrame coded{};  // each bit 0 or 1
    std::array<uint8_t, ImbeFrameIo::kInformationBits> information{};
    bool damaged = true;
};

Sent Send(FuzzedDataProvider& input, Source source) {
    Sent sent;
    if (source == Source::Noise) {
        for (uint8_t& bit : sent.coded) {
            bit = input.ConsumeBool();
        }
        return sent;
    }
    for (uint8_t& bit : sent.information) {
        bit = input.ConsumeBool();
    }
    sent.coded = tx::EncodeImbeFrame(sent.information);
    sent.damaged = source == Source::Damaged;
    if (sent.damaged) {
        const size_t flips = input.ConsumeIntegralInRange<size_t>(0, kMaxFlips);
        for (size_t i = 0; i < flips; ++i) {
            sent.coded[input.ConsumeIntegralInRange<size_t>(0, sent.coded.size() - 1)] ^= 1;
        }
    }
    return sent;
}

// Spreads each bit over the soft range, with some doubt that leans either way. True when no value crosses
// to the other half.
bool Receive(FuzzedDataProvider& input, const tx::ImbeFrame& coded, ImbeFrameIo& io) {
    const int top = (1 << io.softWidth) - 1;
    const int doubt = input.ConsumeIntegralInRange(0, top);
    for (size_t i = 0; i < coded.size(); ++i) {
        const int wobble = doubt == 0 ? 0 : input.ConsumeIntegralInRange(0, doubt);
        io.bits[i] = static_cast<uint8_t>(coded[i] ? top - wobble : wobble);
    }
    return 2 * doubt < top + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ImbeDecoder decoder;
    imbeInit(&decoder);
    while (input.remaining_bytes() > 0) {
        ImbeFrameIo io;
        io.softWidth = input.ConsumeIntegralInRange<int16_t>(1, kMaxSoftWidth);
        io.frameLength = input.ConsumeBool() ? ImbeFrameIo::kNominalLength : input.ConsumeIntegral<int16_t>();
        const Sent sent = Send(input, input.ConsumeEnum<Source>());
        const bool clear = Receive(input, sent.coded, io);

        imbeDecodeFec(&io, &decoder);
        FUZZ_CHECK(io.totalErrors >= 0 && io.errorRateQ15 >= 0);
        // A frame that no error has reached comes out as it went in.
        if (!sent.damaged && clear) {
            FUZZ_CHECK(io.totalErrors == 0 && (io.status & ImbeFrameIo::kRepeat) == 0);
            FUZZ_CHECK(std::ranges::equal(std::span(io.bits).first(ImbeFrameIo::kInformationBits),
                                          sent.information));
        }
        imbeSynthesize(&io, &decoder);
        FUZZ_CHECK(io.frameLength >= ImbeFrameIo::kMinLength && io.frameLength <= ImbeFrameIo::kMaxLength);
    }
    return 0;
}

// IMBE frames as the air brings them: sound, damaged or noise, hard or soft, through one decoder in turn.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCheck.h"
#include "imbe/ImbeDecoder.h"
#include "transmitter/Phase1.h"

namespace {

constexpr int kMaxSoftWidth = 8;
constexpr size_t kMaxFlips = 16;

enum class Source : uint8_t { Coded, Damaged, Noise, kMaxValue = Noise };

// The coded bits of a frame, each 0 or 1.
tx::ImbeFrame HardBits(FuzzedDataProvider& input, Source source) {
    tx::ImbeFrame frame{};
    if (source == Source::Noise) {
        for (uint8_t& bit : frame) {
            bit = input.ConsumeBool();
        }
        return frame;
    }
    std::array<uint8_t, ImbeFrameIo::kInformationBits> information{};
    for (uint8_t& bit : information) {
        bit = input.ConsumeBool();
    }
    frame = tx::EncodeImbeFrame(information);
    if (source == Source::Damaged) {
        const size_t flips = input.ConsumeIntegralInRange<size_t>(0, kMaxFlips);
        for (size_t i = 0; i < flips; ++i) {
            frame[input.ConsumeIntegralInRange<size_t>(0, frame.size() - 1)] ^= 1;
        }
    }
    return frame;
}

// Spreads each bit over the soft range, with some doubt that leans either way.
void FillBits(FuzzedDataProvider& input, const tx::ImbeFrame& hard, ImbeFrameIo& io) {
    const int top = (1 << io.softWidth) - 1;
    const int doubt = input.ConsumeIntegralInRange(0, top);
    for (size_t i = 0; i < hard.size(); ++i) {
        const int wobble = doubt == 0 ? 0 : input.ConsumeIntegralInRange(0, doubt);
        io.bits[i] = static_cast<uint8_t>(hard[i] ? top - wobble : wobble);
    }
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
        FillBits(input, HardBits(input, input.ConsumeEnum<Source>()), io);

        imbeDecodeFec(&io, &decoder);
        FUZZ_CHECK(io.totalErrors >= 0 && io.errorRateQ15 >= 0);
        imbeSynthesize(&io, &decoder);
        FUZZ_CHECK(io.frameLength >= ImbeFrameIo::kMinLength && io.frameLength <= ImbeFrameIo::kMaxLength);
    }
    return 0;
}

/*
 * Works out how many bits each code of a frame has and lays those bits out by importance. The
 * pitch code comes first: it fixes the harmonic count, which fixes the widths, and these steer the
 * packing.
 */
#include "imbe_encoder/ImbeCodes.h"

#include <cmath>

#include "imbe/QuantiserTables.h"

namespace tx {

double ImbePitchHz(uint32_t b0) {
    return 16000 / (b0 + 39.5);
}

// b0 = 0 gives floor(10.125) = 10 and so 9 harmonics; b0 = 207 gives 61 and so 56.
int ImbeHarmonicCount(uint32_t b0) {
    return static_cast<int>(0.9254 * std::floor(4000 / ImbePitchHz(b0) + 0.25));
}

std::vector<int> ImbeCodeWidths(uint32_t b0) {
    const int harmonics = ImbeHarmonicCount(b0);
    std::vector<int> widths{8, harmonics <= 36 ? (harmonics + 2) / 3 : 12, 6};
    Append(widths, imbe::BitAllocation(harmonics));
    return widths;
}

Bits PrioritiseImbeCodes(const ImbeCodes& codes) {
    const std::vector<int> widths = ImbeCodeWidths(codes.at(0));
    Bits shape;
    // Goes by significance, then by code: widths of 3 and 2 give bits 2 and 1 of the first, bit 1
    // of the second, then bit 0 of each.
    for (int bit = 9; bit >= 0; --bit) {
        for (size_t m = 3; m < widths.size(); ++m) {
            if (bit < widths[m]) {
                AppendField(shape, codes.at(m) >> bit & 1, 1);
            }
        }
    }

    constexpr size_t kShapeBitsInGolayWords = 39;
    // These 9 bits and 39 of the shape fill four words of 12. A gain code of 45, binary 101101, is
    // split into 101 here, 10 after the voicing and 1 near the end.
    Bits bits = Pack({{codes[0] >> 2, 6}, {codes[2] >> 3, 3}});
    Append(bits, std::span(shape).first(kShapeBitsInGolayWords));
    Append(bits, Pack({{codes[1], static_cast<size_t>(widths[1])}, {codes[2] >> 1 & 3, 2}}));
    Append(bits, std::span(shape).subspan(kShapeBitsInGolayWords));
    Append(bits, Pack({{codes[2] & 1, 1}, {codes[0] & 3, 2}, {0, 1}}));
    return bits;
}

ImbeFrame BuildImbeFrame(const ImbeCodes& codes) {
    return EncodeImbeFrame(PrioritiseImbeCodes(codes));
}

}  // namespace tx

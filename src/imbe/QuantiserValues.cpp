#include "imbe/QuantiserValues.h"

#include "imbe/QuantiserTables.h"

namespace imbe {
namespace {

// b1 opens u4, the first Hamming word.
constexpr size_t kVoicingPosition = 48;

class BitReader {
public:
    explicit BitReader(InformationBits bits) : bits_(bits) {}

    size_t Position() const { return position_; }

    // Appends the next bits below those that `value` has.
    void Extend(uint16_t& value, int count) {
        for (int i = 0; i < count; ++i) {
            value = static_cast<uint16_t>(value << 1 | (bits_[position_++] & 1));
        }
    }

private:
    InformationBits bits_;
    size_t position_ = 0;
};

}  // namespace

std::optional<QuantiserValues> ReadQuantiserValues(InformationBits bits) {
    BitReader reader(bits);
    QuantiserValues values;

    reader.Extend(values.pitch, 6);
    const int harmonicCount = HarmonicCount(values.pitch);
    if (harmonicCount > kMaxHarmonics) {
        return std::nullopt;
    }
    reader.Extend(values.gain, 3);

    const std::span<const uint8_t> allocation = BitAllocation(harmonicCount);
    for (int level = std::ranges::max(allocation); level > 0; --level) {
        for (size_t i = 0; i < allocation.size(); ++i) {
            if (reader.Position() == kVoicingPosition) {
                reader.Extend(values.voicing, VoicingBandCount(harmonicCount));
                reader.Extend(values.gain, 2);
            }
            if (allocation[i] >= level) {
                reader.Extend(values.coefficients[i], 1);
            }
        }
    }

    // The one bit that is left after these carries no parameter.
    reader.Extend(values.gain, 1);
    reader.Extend(values.pitch, 2);
    return values;
}

}  // namespace imbe

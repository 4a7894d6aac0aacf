#include "p25/fec/Bch63.h"

#include <array>

#include "p25/fec/ErrorLocator.h"

namespace {

constexpr size_t kCorrectableBits = 11;

constexpr uint8_t MaskInDibit(size_t position) {
    return position % 2 == 0 ? 0b10 : 0b01;
}

}  // namespace

bool Bch63Decode(std::span<uint8_t, kNidDibits> dibits, int& errorCount) {
    std::array<uint8_t, Gf64::kOrder> word{};
    for (size_t position = 0; position < word.size(); ++position) {
        word[position] = (dibits[position / 2] & MaskInDibit(position)) != 0;
    }
    std::array<uint8_t, 2 * kCorrectableBits> syndromes{};
    for (size_t i = 0; i < syndromes.size(); ++i) {
        syndromes[i] = Gf64::Evaluate(word, Gf64::AlphaTo(i + 1));
    }

    const ErrorLocator locator = FindErrorLocator(syndromes);
    errorCount = static_cast<int>(locator.degree);
    const auto errors = locator.degree <= kCorrectableBits ? FindErrors(locator) : std::nullopt;
    if (!errors) {
        return false;
    }

    for (size_t position = 0; position < word.size(); ++position) {
        if (*errors >> position & 1) {
            dibits[position / 2] ^= MaskInDibit(position);
        }
    }
    dibits.back() = 0;
    return true;
}

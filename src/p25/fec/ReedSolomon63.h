// Errors-and-erasures decoder of the Reed-Solomon codes of length 63 over GF(64).
// It works on the stack and never changes, so any number of threads may share one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "p25/fec/ErrorLocator.h"
#include "p25/fec/Gf64.h"

// Symbols are 0 to 63. The first one of a word is the coefficient of x^62; the parity comes last.
class ReedSolomon63 {
public:
    static constexpr size_t kLength = Gf64::kOrder;

    explicit constexpr ReedSolomon63(size_t parityCount)
        : parityCount_(parityCount), generator_(BuildGenerator(parityCount)) {}

    // Succeeds when 2 x errors + erasures <= the parity count, and then writes the data symbols to `data`.
    // `received` is a whole word; `erasures` are the positions in it that are known to be bad.
    bool Decode(std::span<const uint8_t> received, std::span<uint8_t> data,
                std::span<const uint8_t> erasures = {}) const;

    // The same for the code shortened to data.size() symbols, whose leading zeros are not sent. Parity that
    // is missing from the end of `received` was punctured, and counts as erased.
    bool DecodeShortened(std::span<const uint8_t> received, std::span<uint8_t> data) const;

private:
    using Word = std::array<uint8_t, kLength>;

    // The product of (x - alpha^j) for j = 1 to parityCount, highest coefficient first.
    static constexpr Word BuildGenerator(size_t parityCount) {
        Word generator{1};
        for (size_t j = 1; j <= parityCount; ++j) {
            for (size_t i = j; i > 0; --i) {
                generator[i] ^= Gf64::Multiply(generator[i - 1], Gf64::AlphaTo(j));
            }
        }
        return generator;
    }

    size_t DataCount() const { return kLength - parityCount_; }

    bool Correct(Word& word, PositionSet erasures) const;
    Word Syndromes(Word word) const;
    Word ForneySyndromes(Word syndromes, PositionSet erasures) const;
    static void CorrectErrata(Word& word, const Word& syndromes, PositionSet errata);

    size_t parityCount_;
    Word generator_;
};

// The mother code of every Phase 2 MAC burst and of the encryption sync.
inline constexpr ReedSolomon63 Phase2Rs{28};

#include "p25/fec/ReedSolomon63.h"

#include <algorithm>
#include <bit>

namespace {

template <typename Visit>
void ForEachPosition(PositionSet positions, Visit visit) {
    for (; positions != 0; positions &= positions - 1) {
        visit(static_cast<size_t>(std::countr_zero(positions)));
    }
}

bool AllZero(std::span<const uint8_t> symbols) {
    return std::ranges::all_of(symbols, [](uint8_t symbol) { return symbol == 0; });
}

}  // namespace

bool ReedSolomon63::Decode(std::span<const uint8_t> received, std::span<uint8_t> data,
                           std::span<const uint8_t> erasures) const {
    if (received.size() != kLength || data.size() < DataCount()) {
        return false;
    }
    Word word{};
    std::ranges::copy(received, word.begin());
    PositionSet erased = 0;
    for (const uint8_t position : erasures) {
        erased |= PositionSet{1} << position % kLength;
    }
    if (!Correct(word, erased)) {
        return false;
    }
    std::copy_n(word.begin(), DataCount(), data.begin());
    return true;
}

bool ReedSolomon63::DecodeShortened(std::span<const uint8_t> received, std::span<uint8_t> data) const {
    if (data.size() > DataCount() || received.size() > data.size() + parityCount_) {
        return false;
    }
    const size_t zeros = DataCount() - data.size();
    Word word{};
    const auto sent = std::span(word).subspan(zeros);
    std::ranges::copy(received, sent.begin());
    const PositionSet punctured = (PositionSet{1} << kLength) - (PositionSet{1} << (zeros + received.size()));

    // The zeros were never on the air. A correction among them unmasks a word with too many errors.
    if (!Correct(word, punctured) || !AllZero(std::span(word).first(zeros))) {
        return false;
    }
    std::ranges::copy(sent.first(data.size()), data.begin());
    return true;
}

bool ReedSolomon63::Correct(Word& word, PositionSet erasures) const {
    const auto erasureCount = static_cast<size_t>(std::popcount(erasures));
    if (erasureCount > parityCount_) {
        return false;
    }
    ForEachPosition(erasures, [&](size_t position) { word[position] = 0; });

    const Word syndromes = Syndromes(word);
    if (AllZero(syndromes)) {
        return true;
    }

    const Word forneySyndromes = ForneySyndromes(syndromes, erasures);
    const ErrorLocator locator =
        FindErrorLocator(std::span(forneySyndromes).first(parityCount_ - erasureCount));
    if (2 * locator.degree + erasureCount > parityCount_) {
        return false;
    }
    const auto errors = FindErrors(locator);
    if (!errors || (*errors & erasures) != 0) {
        return false;
    }
    CorrectErrata(word, syndromes, *errors | erasures);
    return true;
}

// Entry j is the word's value at alpha^(j + 1). Its remainder by the generator has the same values there, and
// is far shorter.
ReedSolomon63::Word ReedSolomon63::Syndromes(Word word) const {
    for (size_t i = 0; i < DataCount(); ++i) {
        for (size_t j = 1; j <= parityCount_; ++j) {
            word[i + j] ^= Gf64::Multiply(word[i], generator_[j]);
        }
    }
    const auto remainder = std::span(word).last(parityCount_);

    Word syndromes{};
    for (size_t j = 0; j < parityCount_; ++j) {
        syndromes[j] = Gf64::Evaluate(remainder, Gf64::AlphaTo(j + 1));
    }
    return syndromes;
}

// Cancels the erasures' share in the syndromes, at the price of one syndrome each.
ReedSolomon63::Word ReedSolomon63::ForneySyndromes(Word syndromes, PositionSet erasures) const {
    ForEachPosition(erasures, [&](size_t position) {
        for (size_t j = 0; j + 1 < parityCount_; ++j) {
            syndromes[j] = Gf64::Multiply(syndromes[j], LocatorOf(position)) ^ syndromes[j + 1];
        }
    });
    return syndromes;
}

// Forney's formula.
void ReedSolomon63::CorrectErrata(Word& word, const Word& syndromes, PositionSet errata) {
    // The syndromes times the product of (1 + X x), lowest coefficient first, to as many terms as errata.
    Word product = syndromes;
    const auto evaluator = std::span(product).first(static_cast<size_t>(std::popcount(errata)));
    ForEachPosition(errata, [&](size_t position) {
        for (size_t i = evaluator.size() - 1; i > 0; --i) {
            evaluator[i] ^= Gf64::Multiply(evaluator[i - 1], LocatorOf(position));
        }
    });

    // Read highest first, the evaluator gives its value at 1/X times X^(errata - 1). The divisor, X times the
    // product of (X + Y) over the other errata, carries the same factor.
    ForEachPosition(errata, [&](size_t position) {
        const uint8_t x = LocatorOf(position);
        uint8_t divisor = x;
        ForEachPosition(errata & ~(PositionSet{1} << position),
                        [&](size_t other) { divisor = Gf64::Multiply(divisor, x ^ LocatorOf(other)); });
        word[position] ^= Gf64::Divide(Gf64::Evaluate(evaluator, x), divisor);
    });
}

#include "p25/fec/ErrorLocator.h"

#include <bit>

ErrorLocator FindErrorLocator(std::span<const uint8_t> syndromes) {
    ErrorLocator locator;
    // The locator as it was before it last grew, the discrepancy that made it grow, and the steps since.
    ErrorLocator previous;
    uint8_t previousDiscrepancy = 1;
    size_t shift = 1;

    for (size_t step = 0; step < syndromes.size(); ++step, ++shift) {
        uint8_t discrepancy = 0;
        for (size_t i = 0; i <= locator.degree; ++i) {
            discrepancy ^= Gf64::Multiply(locator.coefficients[i], syndromes[step - i]);
        }
        if (discrepancy == 0) {
            continue;
        }

        const ErrorLocator before = locator;
        const uint8_t scale = Gf64::Divide(discrepancy, previousDiscrepancy);
        for (size_t i = 0; i <= previous.degree; ++i) {
            locator.coefficients[i + shift] ^= Gf64::Multiply(scale, previous.coefficients[i]);
        }
        if (2 * locator.degree <= step) {
            locator.degree = step + 1 - locator.degree;
            previous = before;
            previousDiscrepancy = discrepancy;
            shift = 0;
        }
    }
    return locator;
}

std::optional<PositionSet> FindErrors(const ErrorLocator& locator) {
    // Read highest first, the coefficients are those of the reversed locator, whose roots are the X
    // themselves.
    const auto reversed = std::span(locator.coefficients).first(locator.degree + 1);
    PositionSet errors = 0;
    for (size_t position = 0; position < Gf64::kOrder; ++position) {
        if (Gf64::Evaluate(reversed, LocatorOf(position)) == 0) {
            errors |= PositionSet{1} << position;
        }
    }
    if (static_cast<size_t>(std::popcount(errors)) != locator.degree) {
        return std::nullopt;
    }
    return errors;
}

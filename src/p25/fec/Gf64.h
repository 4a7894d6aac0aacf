// Arithmetic in GF(64), the field of P25's BCH and Reed-Solomon codes. Addition is XOR.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class Gf64 {
public:
    // The number of non-zero elements, and so the length of a code word.
    static constexpr size_t kOrder = 63;

    static constexpr uint8_t AlphaTo(size_t exponent) { return kTables.exp[exponent % kOrder]; }

    static constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
        return a == 0 || b == 0 ? 0 : kTables.exp[kTables.log[a] + kTables.log[b]];
    }

    // `b` is not 0.
    static constexpr uint8_t Divide(uint8_t a, uint8_t b) {
        return a == 0 ? 0 : kTables.exp[kTables.log[a] + kOrder - kTables.log[b]];
    }

    // The polynomial's highest coefficient comes first.
    static constexpr uint8_t Evaluate(std::span<const uint8_t> polynomial, uint8_t x) {
        uint8_t sum = 0;
        for (const uint8_t coefficient : polynomial) {
            sum = Multiply(sum, x) ^ coefficient;
        }
        return sum;
    }

private:
    static constexpr unsigned kPrimitivePolynomial = 0b1000011;  // x^6 + x + 1

    struct Tables {
        // Two periods, so that a sum of logarithms needs no reduction.
        std::array<uint8_t, 2 * kOrder + 2> exp{};
        std::array<uint8_t, kOrder + 1> log{};
    };
    static const Tables kTables;
};

inline constexpr Gf64::Tables Gf64::kTables = [] {
    Tables tables;
    unsigned element = 1;
    for (size_t i = 0; i < tables.exp.size(); ++i) {
        tables.exp[i] = static_cast<uint8_t>(element);
        tables.log[element] = static_cast<uint8_t>(i % kOrder);
        element <<= 1;
        if (element > kOrder) {
            element ^= kPrimitivePolynomial;
        }
    }
    return tables;
}();

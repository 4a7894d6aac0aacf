// The three shortened Reed-Solomon codes of Phase 1. Each decoder writes `data` only when it returns true.
#pragma once

#include <cstdint>
#include <span>

#include "p25/fec/ReedSolomon63.h"

class Phase1RsSet {
public:
    // Link control: (24,12,13).
    static bool DecodeLc(std::span<const uint8_t, 24> symbols, std::span<uint8_t, 12> data) {
        return kLinkControl.DecodeShortened(symbols, data);
    }

    // Encryption sync: (24,16,9).
    static bool DecodeEs(std::span<const uint8_t, 24> symbols, std::span<uint8_t, 16> data) {
        return kEncryptionSync.DecodeShortened(symbols, data);
    }

    // Header: (36,20,17).
    static bool DecodeHdu(std::span<const uint8_t, 36> symbols, std::span<uint8_t, 20> data) {
        return kHeader.DecodeShortened(symbols, data);
    }

private:
    static constexpr ReedSolomon63 kLinkControl{12};
    static constexpr ReedSolomon63 kEncryptionSync{8};
    static constexpr ReedSolomon63 kHeader{16};
};

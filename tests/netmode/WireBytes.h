// Bytes written out by hand, so that the wire is compared with something other than our own builders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "03 0003" is three bytes.
inline std::vector<uint8_t> Hex(std::string_view digits) {
    std::vector<uint8_t> bytes;
    // Skips spaces before each pair but not inside one: "01 0006" is read at 0, 3 and 5, then the
    // search finds nothing and ends the loop.
    for (size_t at = 0; (at = digits.find_first_not_of(' ', at)) != digits.npos; at += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

inline std::vector<uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<uint8_t> operator+(std::vector<uint8_t> left, const std::vector<uint8_t>& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Each frame is a type byte, a two-byte length with the high byte first, the payload and two
// closing bytes. The length covers the payload alone: 0x0018 is 24, so this frame takes 29 bytes.
inline const auto kHelloFrame = Hex("01 0018 0101 1EC0 20010002 22000BEE00000003A10000029301 1F01 52F5");
inline const auto kMasterFrame = Hex("01 0006 4D6173746572 057D");
inline const auto kEndFrame = Hex("03 0003 456E64 9019");
inline const auto kAgcOnFrame = Hex("02 0002 2301 9801");
inline const auto kSecondSlotFrame = Hex("02 0002 2101 FBA6");
inline const auto kCodecReadyFrame = Hex("02 0002 0301 2275");

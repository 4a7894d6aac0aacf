#include "foundation/Formatters.h"

#include <array>
#include <cmath>

namespace {

constexpr int kMaxIntLength = 32;
constexpr int kMaxHexDigits = 16;
constexpr size_t kMaxFloatLength = 16;
constexpr int kMaxFloatPlaces = 64;

uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

uint64_t Power(uint64_t base, int exponent) {
    return exponent == 0 ? 1 : base * Power(base, exponent - 1);
}

// How many times `step` goes into the value in turn, `most` at the most: 0 for bytes, 1 for kB, and so on.
int StepsIn(uint64_t value, uint64_t step, int most) {
    int steps = 0;
    for (; value >= step && steps < most; value /= step) {
        ++steps;
    }
    return steps;
}

std::string PadLeft(std::string text, int length, char filler) {
    if (std::ssize(text) < length) {
        text.insert(0, length - text.size(), filler);
    }
    return text;
}

// Drops up to `most` zeros from the end of a number that has a point, then the point if nothing follows it.
std::string TrimFraction(std::string number, size_t most = SIZE_MAX) {
    if (number.find('.') == std::string::npos) {
        return number;
    }
    for (; most > 0 && number.back() == '0'; --most) {
        number.pop_back();
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    return number;
}

// value / 10^places, exactly, and always with a point.
std::string WithPoint(uint64_t value, int places) {
    std::string digits = PadLeft(std::to_string(value), places + 1, '0');
    return digits.insert(digits.size() - places, 1, '.');
}

// |value| with `places` decimals. An exact half goes away from zero, where printf alone would go to even.
std::string RoundedDigits(double value, int places) {
    double magnitude = std::abs(value);
    if (std::fmod(std::ldexp(magnitude, places + 1), 2.0) == 1.0) {
        magnitude = std::nextafter(magnitude, HUGE_VAL);
    }
    TmyString digits;
    digits.Format("%.*f", places, magnitude);
    return digits.CStr();
}

}  // namespace

TmyString TmyStrFromInt(int64_t value, int minDigits, int width) {
    const std::string sign = value < 0 ? "-" : "";
    minDigits = std::min<int>(minDigits, kMaxIntLength - sign.size());
    const std::string number = sign + PadLeft(std::to_string(Magnitude(value)), minDigits, '0');
    return PadLeft(number, std::min(width, kMaxIntLength), ' ');
}

TmyString TmyStrFromHex(uint64_t value, int minDigits) {
    TmyString text;
    text.Format("%.*llx", std::clamp(minDigits, 1, kMaxHexDigits), value);
    return text;
}

TmyString TmyStrRepeat(char character, uint32_t count) {
    return std::string(count, character);
}

TmyString TmyStrFromFloat(double value, int decimals, int optionalDecimals) {
    decimals = std::clamp(decimals, 0, kMaxFloatPlaces);
    optionalDecimals = std::clamp(optionalDecimals, 0, kMaxFloatPlaces - decimals);
    const std::string number =
        TrimFraction(RoundedDigits(value, decimals + optionalDecimals), optionalDecimals);
    return ((value < 0 ? "-" : "") + number).substr(0, kMaxFloatLength);
}

TmyString TmyStrFrequency(int64_t valueHz, bool trimZeros, FrequencyUnit unit) {
    static constexpr std::array kNames{"Hz", "kHz", "MHz", "GHz"};
    const uint64_t magnitude = Magnitude(valueHz);

    int steps = 0;
    if (unit == FrequencyUnit::Auto) {
        steps = StepsIn(magnitude, 1000, kNames.size() - 1);
    } else if (unit == FrequencyUnit::KHz || unit == FrequencyUnit::MHz || unit == FrequencyUnit::GHz) {
        steps = static_cast<int>(unit) / 3;
    }
    const std::string number = TrimFraction(WithPoint(magnitude, 3 * steps), trimZeros ? SIZE_MAX : 0);
    return (valueHz < 0 ? "-" : "") + number + (unit == FrequencyUnit::Auto ? " " : "") + kNames[steps];
}

TmyString TmyStrByteSize(uint64_t bytes, bool wholeUnits, bool stepsOf1024) {
    static constexpr std::array kNames{" B", " kB", " MB", " GB", " TB"};
    constexpr int kEveryDecimal = 30;
    const uint64_t step = stepsOf1024 ? 1024 : 1000;
    const int steps = StepsIn(bytes, step, kNames.size() - 1);
    const uint64_t divisor = Power(step, steps);

    std::string number;
    if (wholeUnits) {
        number = std::to_string(bytes / divisor + (bytes % divisor + divisor / 2) / divisor);
    } else if (stepsOf1024) {
        number = TmyStrFromFloat(static_cast<double>(bytes) / divisor, 0, kEveryDecimal).View();
    } else {
        number = WithPoint(bytes, 3 * steps);
    }
    return TrimFraction(number) + kNames[steps];
}

TmyString TmyStrDuration(uint64_t durationMs, bool withMs, bool withDays) {
    const uint64_t seconds = durationMs / 1000;
    const uint64_t minutes = seconds / 60;
    const uint64_t hours = minutes / 60;
    const uint64_t days = withDays ? hours / 24 : 0;

    TmyString text;
    text.Format("%llu:%02llu:%02llu", hours - 24 * days, minutes % 60, seconds % 60);
    if (withMs) {
        text.Format("%s.%03llu", text.CStr(), durationMs % 1000);
    }
    if (days > 0) {
        text.Format("%s%llu %s %s", withMs ? " " : "", days, days == 1 ? "day" : "days", text.CStr());
    }
    return text;
}

TmyString TmyStrIPv4(uint32_t address, bool lowByteFirst) {
    const auto octet = [&](int index) {
        return (address >> (8 * (lowByteFirst ? index : 3 - index))) & 0xFF;
    };
    TmyString text;
    text.Format("%u.%u.%u.%u", octet(0), octet(1), octet(2), octet(3));
    return text;
}

int64_t TmyRoundSignificant(int64_t value, int digits) {
    const uint64_t magnitude = Magnitude(value);
    const int digitCount = StepsIn(magnitude, 10, INT_MAX) + 1;
    if (digits <= 0 || digitCount <= digits) {
        return value;
    }
    const uint64_t unit = Power(10, digitCount - digits);
    uint64_t rounded = (magnitude + unit / 2) / unit * unit;
    if (rounded > INT64_MAX) {
        rounded -= unit;
    }
    return value < 0 ? -static_cast<int64_t>(rounded) : static_cast<int64_t>(rounded);
}

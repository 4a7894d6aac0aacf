// Numbers as the windows show them.
#pragma once

#include "foundation/TmyString.h"

// Zeros up to minDigits, then blanks in front up to width. The padding stops at 32 characters.
TmyString TmyStrFromInt(int64_t value, int minDigits = 0, int width = 0);

// Lower case, no prefix, at most 16 digits.
TmyString TmyStrFromHex(uint64_t value, int minDigits = 0);

TmyString TmyStrRepeat(char character, uint32_t count);

// Fixed point. The optional decimals are dropped where they are trailing zeros. At most 16 characters.
TmyString TmyStrFromFloat(double value, int decimals, int optionalDecimals = 0);

// The value is the unit's power of ten.
enum class FrequencyUnit { Auto = -1, Hz = 0, KHz = 3, MHz = 6, GHz = 9 };

// "145.000000 MHz" with Auto; a unit that the caller chose follows without a blank.
TmyString TmyStrFrequency(int64_t valueHz, bool trimZeros, FrequencyUnit unit = FrequencyUnit::Auto);

// "1.23 MB", or rounded to whole units.
TmyString TmyStrByteSize(uint64_t bytes, bool wholeUnits, bool stepsOf1024);

// "25:01:01", or with days "1 day 1:01:01".
TmyString TmyStrDuration(uint64_t durationMs, bool withMs, bool withDays);

// lowByteFirst suits an address in network order.
TmyString TmyStrIPv4(uint32_t address, bool lowByteFirst);

// Keeps the first `digits` digits; a half goes away from zero. With 0 digits, the value itself.
int64_t TmyRoundSignificant(int64_t value, int digits);

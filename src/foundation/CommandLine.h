// Splitting a command line into tokens.
#pragma once

#include "foundation/TmyString.h"

inline constexpr uint32_t kMaxTokenLength = 4095;

// Reads one token and returns the position behind it. Double quotes keep blanks together and are dropped.
// The token is empty at the end of the line, and is cut to kMaxTokenLength.
const char* TmyParseToken(const char* position, TmyString& token);

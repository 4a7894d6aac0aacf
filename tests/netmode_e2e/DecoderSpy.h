// A decoder library that stands in the plug-in's folder in place of sigdec.dll, hands every call on to the
// real library beside it, and notes each setting that reaches it, so that a test sees what the plug-in
// asked of its decoder.
#pragma once

#include <cstddef>

// The real library, under the name it takes beside the spy.
inline constexpr char kRealDecoderName[] = "sigdec-real.dll";

// Export "SpyCalls": writes the notes so far, one a line ("SetAgc 1", or "Hears silence" and "Hears sound"
// whenever the audio blocks turn from one to the other), and returns their length, which may
// exceed the capacity.
using SpyCallsFunction = size_t (*)(char* text, size_t capacity);

// Compiles a piece of generic code for one instruction set.
//
// The library is built for plain i686. Giving a whole file -msse would let SSE leak into the inline functions
// that it shares with other files, so single functions get a target attribute instead. Call inlines its body,
// and all that the body calls, into one such function.
#pragma once

#include <mmintrin.h>

struct BaselineInstructions {
    template <class Body>
    [[gnu::flatten]] static auto Call(Body body) {
        return body();
    }
};

// MMX borrows the x87 registers, so the body must do no floating-point arithmetic.
struct MmxInstructions {
    template <class Body>
    [[gnu::target("mmx"), gnu::flatten]] static auto Call(Body body) {
        const auto result = body();
        _mm_empty();
        return result;
    }
};

struct SseInstructions {
    template <class Body>
    [[gnu::target("sse"), gnu::flatten]] static auto Call(Body body) {
        return body();
    }
};

struct Sse2Instructions {
    template <class Body>
    [[gnu::target("sse2"), gnu::flatten]] static auto Call(Body body) {
        return body();
    }
};

struct Sse3Instructions {
    template <class Body>
    [[gnu::target("sse3"), gnu::flatten]] static auto Call(Body body) {
        return body();
    }
};

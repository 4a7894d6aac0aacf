// The UTF-16 twin of TmyString.
#pragma once

#include "foundation/TmyString.h"

class TmyWString : public SharedText<wchar_t> {
public:
    TmyWString() : TmyWString(0u) {}
    // An empty string with room for `reserve` units.
    explicit TmyWString(uint32_t reserve) : SharedText({}, reserve + 1) {}
    // Null gives the empty string.
    TmyWString(const wchar_t* text) : SharedText(ViewOf(text), 0) {}
    TmyWString(const wchar_t* buffer, uint32_t count) : SharedText({buffer, count}, 0) {}
    explicit TmyWString(std::wstring_view text) : SharedText(text, 0) {}
    // From a code page. A negative count: up to the terminator. Empty when the text is not valid there.
    TmyWString(const char* text, uint32_t codePage, int32_t count);

    // In the ANSI code page.
    TmyString ToNarrow() const;

    // 0 beyond the capacity.
    wchar_t At(uint32_t index) const { return index < Capacity() ? CStr()[index] : 0; }

    TmyWString operator+(const TmyWString& other) const;
    TmyWString& operator+=(const wchar_t* text);
    bool operator==(const TmyWString& other) const { return View() == other.View(); }

    // Ranges are clamped to the string.
    TmyWString SubString(uint32_t start, uint32_t count) const { return TmyWString(Slice(start, count)); }
    TmyWString Replace(uint32_t start, uint32_t count, const TmyWString& replacement) const;

    // Only the letters of the 8-bit range change.
    TmyWString Lower() const;
    TmyWString Upper() const;
};

TmyWString TmyWStrRepeat(wchar_t unit, uint32_t count);

// The library's 8-bit string.
#pragma once

#include <string>

#include "foundation/SharedText.h"
#include "foundation/TmyObject.h"

class TmyString : public SharedText<char> {
public:
    TmyString() : TmyString(0u) {}
    // An empty string with room for `reserve` characters, and for 16 at least.
    explicit TmyString(uint32_t reserve);
    // Null gives the empty string.
    TmyString(const char* text) : SharedText(ViewOf(text), 0) {}
    TmyString(const char* buffer, uint32_t count) : SharedText({buffer, count}, 0) {}
    explicit TmyString(std::string_view text) : SharedText(text, 0) {}
    TmyString(const std::string& text) : SharedText(text, 0) {}
    // From UTF-16. A count of -1: up to the terminator. Empty when the conversion fails.
    TmyString(const wchar_t* text, uint32_t codePage, int32_t count);

    // Beyond the capacity: a scratch character that belongs to no string.
    char& At(uint32_t index);

    // Replaces the text, and returns its length. The arguments may point into the string itself.
    uint32_t Format(const char* format, ...) TMY_PRINTF(2, 3);

    TmyString& operator+=(const TmyString& other);

    // -1, 0 or 1, comparing unsigned bytes.
    int Compare(const TmyString& other) const;
    bool operator>(const TmyString& other) const { return Compare(other) > 0; }
    bool operator==(const TmyString& other) const { return View() == other.View(); }
    bool operator==(const char* text) const { return View() == ViewOf(text); }

    // The first index at or after `start`, or -1.
    int32_t Find(const char* buffer, uint32_t count, uint32_t start) const;
    int32_t Find(const TmyString& text, uint32_t start = 0) const;
    int32_t FindChar(char character, uint32_t start = 0) const;

    // The range is clamped to the string.
    TmyString SubString(uint32_t start, uint32_t count) const { return TmyString(Slice(start, count)); }
    TmyString Lower() const;
    TmyString Upper() const;

    // These two change the string itself. Trim takes every byte outside '!' to 0x7F for a blank.
    void DropRight(uint32_t count);
    TmyString Trim();

    // Of "C:\calls\log.csv": "C:\calls", "log.csv" and "C:\calls\log".
    TmyString DirPart() const;
    TmyString FileNamePart() const;
    TmyString StripExtension() const;
};

TmyString operator+(const TmyString& left, const TmyString& right);

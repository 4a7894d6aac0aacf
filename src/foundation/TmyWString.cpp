#include "foundation/TmyWString.h"

#include <windows.h>

namespace {

std::wstring ToWide(const char* text, UINT codePage, int count) {
    // Windows refuses MB_PRECOMPOSED for UTF-8, which the ANSI code page can be too.
    const bool utf8 = (codePage == CP_ACP ? GetACP() : codePage) == CP_UTF8;
    const DWORD flags = MB_ERR_INVALID_CHARS | (utf8 ? 0 : MB_PRECOMPOSED);
    std::wstring units(MultiByteToWideChar(codePage, flags, text, count, nullptr, 0), L'\0');
    MultiByteToWideChar(codePage, flags, text, count, units.data(), static_cast<int>(units.size()));
    return units;
}

}  // namespace

TmyWString::TmyWString(const char* text, uint32_t codePage, int32_t count)
    : SharedText(ToWide(text, codePage, std::max(count, -1)), 0) {
    UpdateLength();
}

TmyString TmyWString::ToNarrow() const {
    return TmyString(CStr(), CP_ACP, static_cast<int32_t>(Length()));
}

TmyWString TmyWString::operator+(const TmyWString& other) const {
    return Replace(Length(), 0, other);
}

TmyWString& TmyWString::operator+=(const wchar_t* text) {
    Append(ViewOf(text));
    return *this;
}

TmyWString TmyWString::Replace(uint32_t start, uint32_t count, const TmyWString& replacement) const {
    const std::wstring_view head = Slice(0, start);
    const std::wstring_view tail = Slice(head.size() + Slice(start, count).size(), Length());
    TmyWString result(static_cast<uint32_t>(head.size() + replacement.Length() + tail.size()));
    result.Append(head);
    result.Append(replacement.View());
    result.Append(tail);
    return result;
}

TmyWString TmyWString::Lower() const {
    TmyWString copy = *this;
    copy.ConvertCase(::tolower);
    return copy;
}

TmyWString TmyWString::Upper() const {
    TmyWString copy = *this;
    copy.ConvertCase(::toupper);
    return copy;
}

TmyWString TmyWStrRepeat(wchar_t unit, uint32_t count) {
    return TmyWString(std::wstring(count, unit));
}

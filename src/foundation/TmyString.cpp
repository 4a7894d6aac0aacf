#include "foundation/TmyString.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr uint32_t kSmallestReserve = 16;
constexpr auto kNotFound = std::string_view::npos;

std::string ToMultiByte(const wchar_t* text, UINT codePage, int count) {
    std::string bytes(WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(codePage, 0, text, count, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                        nullptr);
    return bytes;
}

int32_t ToIndex(size_t position) {
    return position == kNotFound ? -1 : static_cast<int32_t>(position);
}

}  // namespace

TmyString::TmyString(uint32_t reserve) : SharedText({}, std::max(reserve, kSmallestReserve) + 1) {}

TmyString::TmyString(const wchar_t* text, uint32_t codePage, int32_t count)
    : SharedText(ToMultiByte(text, codePage, count), 0) {
    UpdateLength();
}

char& TmyString::At(uint32_t index) {
    static char scratch;
    char* characters = MakeUnique();
    return index < Capacity() ? characters[index] : (scratch = 0);
}

uint32_t TmyString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const auto length = static_cast<uint32_t>(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0));
    va_end(arguments);

    TmyString result(length);
    va_start(arguments, format);
    std::vsnprintf(result.MakeUnique(), length + 1, format, arguments);
    va_end(arguments);
    result.Truncate(length);
    *this = result;
    return length;
}

TmyString& TmyString::operator+=(const TmyString& other) {
    Append(other.View());
    return *this;
}

TmyString operator+(const TmyString& left, const TmyString& right) {
    TmyString result(left.Length() + right.Length());
    result += left;
    result += right;
    return result;
}

int TmyString::Compare(const TmyString& other) const {
    return std::clamp(View().compare(other.View()), -1, 1);
}

int32_t TmyString::Find(const char* buffer, uint32_t count, uint32_t start) const {
    return ToIndex(View().find(buffer, start, count));
}

int32_t TmyString::Find(const TmyString& text, uint32_t start) const {
    return Find(text.CStr(), text.Length(), start);
}

int32_t TmyString::FindChar(char character, uint32_t start) const {
    return ToIndex(View().find(character, start));
}

TmyString TmyString::Lower() const {
    TmyString copy = *this;
    copy.ConvertCase(::tolower);
    return copy;
}

TmyString TmyString::Upper() const {
    TmyString copy = *this;
    copy.ConvertCase(::toupper);
    return copy;
}

void TmyString::DropRight(uint32_t count) {
    Truncate(Length() - std::min(count, Length()));
}

TmyString TmyString::Trim() {
    const auto isBlank = [](char character) { return static_cast<int8_t>(character) <= ' '; };
    std::string_view text = View();
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return *this = TmyString(text);
}

TmyString TmyString::DirPart() const {
    const size_t backslash = View().rfind('\\');
    return backslash == kNotFound ? TmyString() : SubString(0, backslash);
}

TmyString TmyString::FileNamePart() const {
    const size_t backslash = View().rfind('\\');
    return backslash == kNotFound ? *this : SubString(backslash + 1, Length());
}

TmyString TmyString::StripExtension() const {
    const size_t last = View().find_last_of(".\\");
    return last != kNotFound && View()[last] == '.' ? SubString(0, last) : *this;
}

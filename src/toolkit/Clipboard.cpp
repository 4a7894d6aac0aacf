#include "toolkit/Clipboard.h"

#include <cstring>
#include <string>

#include "foundation/UniqueHandle.h"

namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND window) : isOpen_(OpenClipboard(window)) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (isOpen_) {
            CloseClipboard();
        }
    }

    explicit operator bool() const { return isOpen_; }

private:
    bool isOpen_;
};

void FreeBlock(HGLOBAL block) {
    GlobalFree(block);
}

// The block comes from another program, which may have left out the terminator.
template <class Char>
std::optional<std::basic_string<Char>> ReadFormat(UINT format) {
    const HGLOBAL block = GetClipboardData(format);
    const auto* characters = static_cast<const Char*>(block ? GlobalLock(block) : nullptr);
    if (!characters) {
        return std::nullopt;
    }
    const std::basic_string_view<Char> whole(characters, GlobalSize(block) / sizeof(Char));
    std::basic_string<Char> text(whole.substr(0, whole.find(Char{})));
    GlobalUnlock(block);
    return text;
}

}  // namespace

bool WriteClipboardText(HWND window, const TmyString& text) {
    const size_t size = text.Length() + 1;
    Unique<HGLOBAL, FreeBlock> block(GlobalAlloc(GMEM_MOVEABLE, size));
    void* bytes = block ? GlobalLock(block.Get()) : nullptr;
    if (!bytes) {
        return false;
    }
    std::memcpy(bytes, text.CStr(), size);
    GlobalUnlock(block.Get());

    const OpenedClipboard clipboard(window);
    if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_TEXT, block.Get())) {
        return false;
    }
    static_cast<void>(block.Release());  // the system owns it now
    return true;
}

std::optional<TmyWString> ReadClipboardText(HWND window) {
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        return std::nullopt;
    }
    const OpenedClipboard clipboard(window);
    if (!clipboard) {
        return std::nullopt;
    }
    if (const auto wide = ReadFormat<wchar_t>(CF_UNICODETEXT)) {
        return TmyWString(wide->c_str());
    }
    if (const auto narrow = ReadFormat<char>(CF_TEXT)) {
        return TmyWString(narrow->c_str(), CP_ACP, -1);
    }
    return std::nullopt;
}

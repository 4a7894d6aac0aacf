#include "foundation/ModuleUnload.h"

#include <span>

// Declared by the C++ runtime for leak checkers; it frees the runtime's own allocations.
namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

// The module's TLS callbacks, in the order that the loader calls them: a null-terminated array whose address
// the image's TLS directory holds, already relocated.
std::span<const PIMAGE_TLS_CALLBACK> TlsCallbacks(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return {};
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (nt->Signature != IMAGE_NT_SIGNATURE || entry.VirtualAddress == 0 || entry.Size == 0) {
        return {};
    }
    const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* first = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks);
    if (!first) {
        return {};
    }
    size_t count = 0;
    while (first[count]) {
        ++count;
    }
    return {first, count};
}

}  // namespace

void ReleaseModuleRuntime(HMODULE module) noexcept {
    for (const PIMAGE_TLS_CALLBACK callback : TlsCallbacks(module)) {
        callback(module, DLL_THREAD_DETACH, nullptr);
    }
}

// The last of the module's code to run as it unloads: the runtime calls destructor functions after the
// destructors of every static object, so no exception can be thrown afterwards.
[[gnu::destructor]] static void FreeExceptionReserve() {
    __gnu_cxx::__freeres();
}

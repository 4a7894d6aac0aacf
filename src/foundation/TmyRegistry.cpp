#include "foundation/TmyRegistry.h"

TmyRegistry::TmyRegistry(HKEY root, REGSAM access) {
    TmyRegisterType(this, TypeId::Registry, "Registry");
    if (HKEY key = nullptr; RegOpenKeyExA(root, "", 0, access, &key) == ERROR_SUCCESS) {
        key_.Reset(key);
    }
}

bool TmyRegistry::OpenKey(const TmyString& path, bool create, REGSAM access) {
    HKEY key = nullptr;
    int error = RegOpenKeyExA(key_.Get(), path.CStr(), 0, access, &key);
    if (error != ERROR_SUCCESS) {
        Trace(0, "Key %s not opened, err=%d", path.CStr(), error);
        error = create
                    ? RegCreateKeyExA(key_.Get(), path.CStr(), 0, nullptr, 0, access, nullptr, &key, nullptr)
                    : 0;
        if (!create || error != ERROR_SUCCESS) {
            Trace(0, "Key %s not created, err=%d", path.CStr(), error);
            return false;
        }
    }
    key_.Reset(key);
    return true;
}

int32_t TmyRegistry::ReadInt(const char* name, int32_t fallback) const {
    int32_t value = 0;
    DWORD type = REG_NONE;
    return ReadBinary(name, &value, sizeof value, &type) == sizeof value && type == REG_DWORD ? value
                                                                                              : fallback;
}

TmyString TmyRegistry::ReadString(const char* name, const TmyString& fallback) const {
    constexpr DWORD kFirstGuess = 17;
    std::string bytes;
    DWORD size = kFirstGuess;
    LSTATUS status;
    do {
        bytes.resize(size);
        status = RegQueryValueExA(key_.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()),
                                  &size);
    } while (status == ERROR_MORE_DATA && size > bytes.size());
    if (status != ERROR_SUCCESS) {
        return fallback;
    }
    bytes.resize(size);
    return bytes.c_str();  // terminated, which the stored value need not be
}

uint32_t TmyRegistry::ReadBinary(const char* name, void* buffer, uint32_t size, DWORD* type) const {
    DWORD read = size;
    const LSTATUS status =
        RegQueryValueExA(key_.Get(), name, nullptr, type, static_cast<BYTE*>(buffer), &read);
    return status == ERROR_SUCCESS ? read : 0;
}

bool TmyRegistry::WriteInt(const char* name, int32_t value) {
    return WriteBinary(name, &value, sizeof value, REG_DWORD);
}

bool TmyRegistry::WriteString(const char* name, const TmyString& text) {
    return WriteBinary(name, text.CStr(), text.Length() + 1, REG_SZ);
}

bool TmyRegistry::WriteBinary(const char* name, const void* buffer, uint32_t size, DWORD type) {
    const int error = RegSetValueExA(key_.Get(), name, 0, type, static_cast<const BYTE*>(buffer), size);
    if (error != ERROR_SUCCESS) {
        Trace(0, "Value %s not written, err=%d", name, error);
    }
    return error == ERROR_SUCCESS;
}

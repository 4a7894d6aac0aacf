// One open registry key, which descends into sub-keys. A read that fails gives the caller's default.
#pragma once

#include <windows.h>

#include "foundation/TmyString.h"
#include "foundation/UniqueHandle.h"

class TmyRegistry : public TmyObject {
public:
    TmyRegistry(HKEY root, REGSAM access);

    // Makes a sub-key the current key. After a failure the current key is what it was.
    bool OpenKey(const TmyString& path, bool create, REGSAM access);

    // Only a REG_DWORD is read.
    int32_t ReadInt(const char* name, int32_t fallback) const;
    // A value of any type is read, up to its first 0.
    TmyString ReadString(const char* name, const TmyString& fallback) const;
    // The bytes read: 0 on failure, and when the value does not fit.
    uint32_t ReadBinary(const char* name, void* buffer, uint32_t size, DWORD* type = nullptr) const;

    bool WriteInt(const char* name, int32_t value);
    bool WriteString(const char* name, const TmyString& text);
    bool WriteBinary(const char* name, const void* buffer, uint32_t size, DWORD type = REG_BINARY);

private:
    UniqueKey key_;
};

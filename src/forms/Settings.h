// Where the forms keep their settings: one registry key for each receiver. UI thread only.
#pragma once

#include <string_view>

#include "foundation/TmyRegistry.h"

// The path under HKEY_CURRENT_USER of the key of the receiver with this serial. Each main window keeps its
// own, since the host may open windows for two receivers at once.
TmyString SettingsKeyFor(std::string_view receiverSerial);

// The key, open and created if need be. Where that fails, reads give their defaults and writes are dropped.
//
//     const bool enabled = Settings(owner_.SettingsKey()).ReadBool("LogEnable", false);
class Settings {
public:
    explicit Settings(const TmyString& key);

    int32_t ReadInt(const char* name, int32_t fallback) const;
    bool ReadBool(const char* name, bool fallback) const { return ReadInt(name, fallback) != 0; }
    std::string ReadString(const char* name) const;
    // False unless the value has exactly this size.
    bool ReadBinary(const char* name, void* buffer, uint32_t size) const;

    void WriteInt(const char* name, int32_t value);
    void WriteString(const char* name, const std::string& text);
    void WriteBinary(const char* name, const void* buffer, uint32_t size);

private:
    TmyRegistry registry_{HKEY_CURRENT_USER, KEY_ALL_ACCESS};
    bool open_;
};

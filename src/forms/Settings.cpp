#include "forms/Settings.h"

namespace {

constexpr char kBasePath[] = R"(Software\Tarvex\KVD-390-Velmar\)";
}  // namespace

TmyString SettingsKeyFor(std::string_view receiverSerial) {
    return kBasePath + std::string(receiverSerial);
}

Settings::Settings(const TmyString& key) : open_(registry_.OpenKey(key, true, KEY_ALL_ACCESS)) {}

int32_t Settings::ReadInt(const char* name, int32_t fallback) const {
    return open_ ? registry_.ReadInt(name, fallback) : fallback;
}

std::string Settings::ReadString(const char* name) const {
    return open_ ? registry_.ReadString(name, "").CStr() : "";
}

bool Settings::ReadBinary(const char* name, void* buffer, uint32_t size) const {
    return open_ && registry_.ReadBinary(name, buffer, size) == size;
}

void Settings::WriteInt(const char* name, int32_t value) {
    if (open_) {
        registry_.WriteInt(name, value);
    }
}

void Settings::WriteString(const char* name, const std::string& text) {
    if (open_) {
        registry_.WriteString(name, text);
    }
}

void Settings::WriteBinary(const char* name, const void* buffer, uint32_t size) {
    if (open_) {
        registry_.WriteBinary(name, buffer, size);
    }
}

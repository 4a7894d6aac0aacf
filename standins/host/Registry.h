// What the host puts into the registry before it starts the plug-in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

struct Setting {
    std::wstring name;
    std::variant<uint32_t, std::wstring> value;
};

// The plug-in's settings for one receiver, under HKEY_CURRENT_USER.
std::wstring SettingsKeyOf(const std::string& serial);

// Throws std::runtime_error when it cannot.
void WriteSetting(const std::string& serial, const Setting& setting);

// Tells the plug-in where its help files are, until the system restarts. A host that is installed keeps its
// own folder.
void AnnouncePluginFolder(const std::filesystem::path& folder);

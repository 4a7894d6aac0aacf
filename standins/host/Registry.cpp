/*
 * Writes the registry values meant for the plug-in's start: settings under the receiver's serial,
 * where a failure throws, and the folder, where it is passed over.
 */
#include "host/Registry.h"

#include <stdexcept>

#include "foundation/UniqueHandle.h"

namespace {

LSTATUS WriteText(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    // The size is in bytes and includes the closing null: "AB" takes (2 + 1) * 2 = 6.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(root, key, name, REG_SZ, text.c_str(), bytes);
}

}  // namespace

std::wstring SettingsKeyOf(const std::string& serial) {
    // Widens char by char, which is right for ASCII serials only.
    return LR"(Software\Tarvex\KVD-390-Velmar\)" + std::wstring(serial.begin(), serial.end());
}

void WriteSetting(const std::string& serial, const Setting& setting) {
    const std::wstring key = SettingsKeyOf(serial);
    const wchar_t* name = setting.name.c_str();
    const uint32_t* number = std::get_if<uint32_t>(&setting.value);
    const LSTATUS status =
        number ? RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, number, sizeof *number)
               : WriteText(HKEY_CURRENT_USER, key.c_str(), name, std::get<std::wstring>(setting.value));
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("the plug-in's settings cannot be written");
    }
}

void AnnouncePluginFolder(const std::filesystem::path& folder) {
    HKEY opened = nullptr;
    DWORD disposition = 0;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\KPL)", 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE,
                    nullptr, &opened, &disposition);
    const UniqueKey key(opened);
    // Without the right to write there, opened stays null and nothing is written. A key that
    // exists, even from an earlier run, keeps its value.
    if (key && disposition == REG_CREATED_NEW_KEY) {
        WriteText(key.Get(), nullptr, L"SearchPath", folder.native());
    }
}

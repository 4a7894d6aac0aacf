#include "plugin_e2e/PluginSession.h"

#include <cstdio>
#include <numeric>
#include <sstream>

#include "foundation/Paths.h"
#include "imbe_encoder/Vowels.h"
#include "support/WaitFor.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"

namespace e2e {

namespace {

constexpr tx::Channel kChannel{.rateHz = kRateHz, .noise = 0.01};

// Sung loudly enough to tell from the muted decoder's silence.
constexpr double kPitchHz = 147;
constexpr double kNoteRms = 2500;
// More than the decoder holds to a call: its voice buffer, and then the hang time.
constexpr double kTrailingQuietSeconds = 2;

int sessionsMade = 0;

struct WindowSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK TestWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    char text[64]{};
    GetWindowTextA(window, text, sizeof text);
    if (IsWindowVisible(window) && std::string_view(text) == search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::vector<float> VoiceCall(uint32_t talkgroup, size_t voiceFrames) {
    const auto voice = tx::SungVowels(voiceFrames, kPitchHz, kNoteRms);
    std::vector<float> audio = tx::Quiet(0.2, kChannel);
    const tx::Call call{.talkgroup = talkgroup, .source = kSource};
    tx::Append(audio, tx::Modulate(tx::VoiceCall(kColorCode, call, voice), tx::Modulation::C4fm, kChannel));
    tx::Append(audio, tx::Quiet(kTrailingQuietSeconds, kChannel));
    return audio;
}

double Energy(std::span<const float> samples) {
    return std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
}

void Click(HWND window, POINT at) {
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, where);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(window, WM_LBUTTONUP, 0, where);
}

HWND WaitForWindow(DWORD threadId, const char* caption) {
    WindowSearch search{caption, nullptr};
    const bool found = WaitFor([&] {
        EnumThreadWindows(threadId, TestWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return found ? search.found : nullptr;
}

Session::Session() {
    char serial[16];
    std::snprintf(serial, sizeof serial, "%04X%04X", static_cast<unsigned>(GetCurrentProcessId() & 0xFFFF),
                  static_cast<unsigned>(++sessionsMade & 0xFFFF));
    serial_ = serial;
}

Session::~Session() {
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyOf(serial_).c_str());
    std::error_code ignored;
    std::filesystem::remove(RuleFile(), ignored);
}

HostedPlugin Session::Start(std::string hostId, const std::filesystem::path& pluginFolder) const {
    return HostedPlugin({.pluginFolder = pluginFolder, .hostId = std::move(hostId), .serial = serial_});
}

std::optional<uint32_t> Session::ReadNumber(const wchar_t* name) const {
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, SettingsKeyOf(serial_).c_str(), name,
                                        RRF_RT_REG_DWORD, nullptr, &value, &size);
    return status == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
}

std::vector<uint8_t> Session::ReadBinary(const wchar_t* name) const {
    std::vector<uint8_t> bytes(1024);
    auto size = static_cast<DWORD>(bytes.size());
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, SettingsKeyOf(serial_).c_str(), name,
                                        RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    bytes.resize(status == ERROR_SUCCESS ? size : 0);
    return bytes;
}

std::filesystem::path Session::RuleFile() const {
    return std::filesystem::path(TmyGetPersonalFolder().CStr()) / "Tarvex" / "APCO2" /
           ("PacketFilter_" + serial_ + ".txt");
}

std::vector<std::string> TextLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream text(FileContents(path));
    for (std::string line; std::getline(text, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace e2e

// What the end-to-end tests share: a receiver of their own, the transmitter's calls, and a user's hand on the
// plug-in's window.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/HostedPlugin.h"
#include "host/Registry.h"
#include "support/ScratchFolder.h"

namespace e2e {

inline constexpr uint32_t kRateHz = 48000;
inline constexpr uint32_t kColorCode = 659;
inline constexpr uint32_t kTalkgroup = 101;
inline constexpr uint32_t kOtherTalkgroup = 202;
inline constexpr uint32_t kSource = 4501;

// A voiced Phase 1 call, then the quiet in which the decoder plays the rest of its voice and gives up the
// signal. The voice lasts 20 ms a frame.
inline constexpr size_t kVoiceFrames = 45;
std::vector<float> VoiceCall(uint32_t talkgroup, size_t voiceFrames = kVoiceFrames);
// The sum of the squares.
double Energy(std::span<const float> samples);

// Centres of controls in the main window's client area.
inline constexpr POINT kAgcButton{165, 523};
inline constexpr POINT kAddRuleButton{345, 486};
inline constexpr POINT kFilterEnableButton{575, 486};
inline constexpr POINT kAboutButton{100, 523};
inline constexpr POINT kNxoClientButton{295, 523};
inline constexpr POINT kEditIdentifiersButton{582, 75};
inline constexpr POINT kLogEnableButton{270, 360};
inline constexpr POINT kLogTypeBox{71, 338};
// In the "Identifiers" dialog's client area.
inline constexpr POINT kIdentifiersOk{303, 75};
inline constexpr LONG kIdentifierEditsTop = 20;
inline constexpr LONG kIdentifierEditsBottom = 40;
// In the rule editor's client area.
inline constexpr POINT kEditorSidBox{167, 35};
inline constexpr POINT kEditorDidBox{258, 35};
inline constexpr POINT kEditorOk{313, 90};

// A press and a release of the left button, posted: what they open runs without holding up the caller.
void Click(HWND window, POINT at);
// A visible top-level window of that thread with that caption, once there is one; else null.
HWND WaitForWindow(DWORD threadId, const char* caption);

// Each test has a receiver serial of its own, and with it its own settings key and rule file, which go with
// the test.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    const std::string& Serial() const { return serial_; }
    const ScratchFolder& Folder() const { return folder_; }

    HostedPlugin Start(std::string hostId = "TEST0013",
                       const std::filesystem::path& pluginFolder = KVD_DIST_DIR) const;

    void Set(const wchar_t* name, uint32_t value) const { WriteSetting(serial_, {name, value}); }
    void Set(const wchar_t* name, const std::filesystem::path& path) const {
        WriteSetting(serial_, {name, path.wstring()});
    }
    std::optional<uint32_t> ReadNumber(const wchar_t* name) const;
    std::vector<uint8_t> ReadBinary(const wchar_t* name) const;

    std::filesystem::path RuleFile() const;

private:
    std::string serial_;
    ScratchFolder folder_;
};

// The lines of a text file whose lines end in CR LF.
std::vector<std::string> TextLines(const std::filesystem::path& path);

}  // namespace e2e

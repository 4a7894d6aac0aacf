// The boundary between the receiver's host program and the plug-in: the four entry points, the host's
// notifications, the plug-in's requests and the description of the receiver. The numbers are the host's.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

// Head of the host's description of the receiver. The block is sizeBytes long, which may be more or less
// than this head.
struct ReceiverInfo {
    static constexpr size_t kSerialLength = 8;
    // Byte offsets of the 32-bit addresses that point into the block itself (0: nowhere).
    static constexpr std::array<size_t, 13> kPointerOffsets{172, 184, 188, 196, 224, 236, 264,
                                                            308, 316, 324, 336, 360, 384};

    uint32_t sizeBytes;
    uint8_t unused[72];
    char serial[kSerialLength];  // not terminated
};
static_assert(offsetof(ReceiverInfo, serial) == 76);

// What the host tells the plug-in, on any of its threads.
enum class HostNotification : int32_t {
    Frequency = 0x800,   // value1: the tuned frequency in Hz, unsigned
    DemodMode = 0x900,   // value1: the demodulator's mode
    Bandwidth = 0xD00,   // value1: the bandwidth in Hz
    HostOption = 0xE06,  // value1: the option that the plug-in holds at 0
    Block = 0xE07,       // value1: a HostBlockType; value2: a context; data: an AudioBuffer
    Close = 0x4000,
};

enum class HostBlockType : int32_t {
    Ddc = 6,     // I/Q pairs
    Audio = 10,  // discriminator audio, two channels of floats; the host plays what is left in the block
};

// What the plug-in asks of the host, only on the thread that ran kplPluginStart.
enum class HostRequest : int32_t {
    SetDemodMode = 0x900,    // value1: kRequiredDemodMode
    SetBandwidth = 0x902,    // value1: kRequiredBandwidthHz
    SetHostOption = 0x1106,  // value1: 0
    PluginClosed = 0x4000,   // value2: the length of the plug-in's name; value3: the name
    SetActivity = 0x4001,    // value1: kActivityDecoding or kActivityIdle
};

inline constexpr int32_t kRequiredDemodMode = 2;
inline constexpr int32_t kRequiredBandwidthHz = 12500;
inline constexpr int32_t kActivityDecoding = 0x200;
inline constexpr int32_t kActivityIdle = 0;

// The largest sample value in the host's audio blocks.
inline constexpr float kHostFullScale = 48.0f;

// `window` is the plug-in's main window. The result means nothing.
using HostCallback = int32_t(__stdcall*)(HWND window, HostRequest request, int32_t value1, int32_t value2,
                                         intptr_t value3);

// "kplPluginInit": the capability word, or 0 when the plug-in does not serve this host.
using PluginInitFunction = int32_t(__stdcall*)(int32_t unused, const char* hostId, char* nameBuffer,
                                               int32_t nameBufferSize);

// "kplPluginStart": opens the main window on the calling thread, whose message loop then serves it. The
// result is kStartDeclined, or else not 0.
using PluginStartFunction = intptr_t(__stdcall*)(int32_t hostValue, const ReceiverInfo* info,
                                                 HostCallback callback, int32_t unused);
inline constexpr intptr_t kStartDeclined = -1;

// "kplPluginNotify"
using PluginNotifyFunction = void(__stdcall*)(int32_t unused, HostNotification code, int32_t value1,
                                              int32_t value2, void* data);

// "kplPluginDone": the last call before the plug-in is unloaded.
using PluginDoneFunction = void(__stdcall*)();

// ftlink.dll without hardware: the driver's 14 functions, on bridges that each hide a simulated vocoder.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "codec/win32/ModuleIdentity.h"
#include "ftlink/IUsbBus.h"
#include "vocoder/SimulatedVocoder.h"

namespace {

// FT_GetDeviceInfoDetail and FT_OpenEx both answer kNotFound for a bridge that they cannot reach,
// and kNotOpened means that somebody else has the bridge open.
enum Status : ULONG { kOk = 0, kInvalidHandle = 1, kNotFound = 2, kNotOpened = 3, kIoError = 4 };

// A bridge's location is this plus its number, so bridge 2 is at 0x213. FT_OpenEx subtracts it
// again to find the bridge.
constexpr DWORD kFirstLocation = 0x211;

// The line as the vocoder module wants it: traffic on any other counts as a fault.
constexpr ULONG kModuleTimeoutMs = 5000;
constexpr ULONG kModuleBaudRate = 460800;
constexpr USHORT kNoFlowControl = 0;
constexpr UCHAR kEightDataBits = 8;
constexpr UCHAR kOneStopBit = 0;
constexpr UCHAR kNoParity = 0;

// The state of one bridge. Its methods take no lock themselves: the caller must hold the bus's
// mutex.
struct Bridge {
    // Each flag is set when the matching FT_Set call gave the module's value, and cleared again by
    // a later call with another value. Transmit wants all four.
    struct Line {
        bool timeouts = false, framing = false, speed = false, flow = false;
    };

    // The bytes are queued before the event is set, so a thread that it wakes finds them once it
    // gets the lock.
    void Receive(std::span<const uint8_t> bytes) {
        waiting.insert(waiting.end(), bytes.begin(), bytes.end());
        if (notification) {
            SetEvent(notification);
        }
    }

    // Takes one whole packet and queues the answer at once, before FT_Write returns. A packet on a
    // wrongly set line is counted and gets no answer, and a silent module's packet does not reach
    // the vocoder at all.
    void Transmit(std::span<const uint8_t> packet) {
        ++report.packets;
        if (!(line.timeouts && line.framing && line.speed && line.flow)) {
            ++report.faults;
        } else if (kind != BridgeKind::SilentModule) {
            std::vector<uint8_t> answer = vocoder.Answer(packet);
            if (kind == BridgeKind::ComplainingModule) {
                // Spoils the eighth byte of every answer, not just the first. An answer shorter
                // than 8 bytes would make at() throw.
                answer.at(7) = 1;
            }
            Receive(answer);
        }
    }

    BridgeKind kind;
    bool plugged = true;
    BridgeReport report{};
    Line line{};
    UCHAR pins = 0;
    // Belongs to the caller, who must keep it valid until it is replaced or the bridge is closed.
    HANDLE notification = nullptr;
    std::deque<uint8_t> waiting{};
    SimulatedVocoder vocoder{SimulatedVocoder::Hardware::DirectModule};
};

class UsbBus final : public IUsbBus {
public:
    // One good module is there from the start, so a program that never asks for GetUsbBus still
    // finds something to open.
    UsbBus() { Plug(BridgeKind::Module); }

    void Clear() override {
        const std::lock_guard lock(mutex);
        listed.clear();
        bridges.clear();
    }

    // Adding at the end of a deque leaves its other elements where they are, so handles already
    // given out stay valid. A vector could move them.
    size_t Plug(BridgeKind kind) override {
        const std::lock_guard lock(mutex);
        bridges.push_back({kind});
        return bridges.size() - 1;
    }

    // The bridge keeps its place, so the numbers of the others do not shift and an open handle
    // still points to it. Calls on that handle then return kIoError.
    void Unplug(size_t bridge) override {
        const std::lock_guard lock(mutex);
        bridges.at(bridge).plugged = false;
    }

    void Silence(size_t bridge) override {
        const std::lock_guard lock(mutex);
        bridges.at(bridge).kind = BridgeKind::SilentModule;
    }

    void Inject(size_t bridge, std::span<const uint8_t> bytes) override {
        const std::lock_guard lock(mutex);
        bridges.at(bridge).Receive(bytes);
    }

    // The vocoder's faults are added to a copy, so that asking twice does not count them twice.
    BridgeReport Report(size_t bridge) override {
        const std::lock_guard lock(mutex);
        BridgeReport report = bridges.at(bridge).report;
        report.faults += bridges[bridge].vocoder.Faults();
        return report;
    }

    // Guards everything here, the bridges' contents included. It is not recursive, so code that
    // holds it must not call the driver's functions or the methods above.
    std::mutex mutex;
    std::deque<Bridge> bridges;  // a handle is the address of one
    std::vector<DWORD> listed;   // those plugged in when the device list was last made
};

UsbBus bus;

// Runs the action under the lock if the bridge is open, and otherwise counts a fault. The action
// also runs on an unplugged bridge, so FT_Close still closes one although it returns kIoError. The
// handle must come from FT_OpenEx, with no Clear since.
template <class Action>
Status OnBridge(void* handle, Action action) {
    const std::lock_guard lock(bus.mutex);
    Bridge& bridge = *static_cast<Bridge*>(handle);
    if (!bridge.report.isOpen) {
        ++bridge.report.faults;
        return kInvalidHandle;
    }
    action(bridge);
    return bridge.plugged ? kOk : kIoError;
}

}  // namespace

// The bus remains the property of this DLL.
extern "C" __declspec(dllexport) IUsbBus* GetUsbBus() {
    return &bus;
}

#define DRIVER_FUNCTION extern "C" __declspec(dllexport) Status WINAPI

// Makes the list whose indexes FT_GetDeviceInfoDetail takes. If bridge 1 of three is unplugged,
// the list is 0 and 2, the count is 2, and index 1 means bridge 2.
DRIVER_FUNCTION FT_CreateDeviceInfoList(DWORD* count) {
    const std::lock_guard lock(bus.mutex);
    bus.listed.clear();
    for (DWORD number = 0; number < bus.bridges.size(); ++number) {
        if (bus.bridges[number].plugged) {
            bus.listed.push_back(number);
        }
    }
    *count = static_cast<DWORD>(bus.listed.size());
    return kOk;
}

DRIVER_FUNCTION FT_GetDeviceInfoDetail(DWORD index, DWORD* flags, DWORD* type, DWORD* usbId, DWORD* location,
                                       char* serial, char* description, void** handle) {
    const std::lock_guard lock(bus.mutex);
    if (index >= bus.listed.size()) {
        return kNotFound;
    }
    // The index is a place in the list and not the bridge's number. A bridge unplugged since the
    // list was made is still described, but can no longer be opened.
    const DWORD number = bus.listed[index];
    *flags = *type = 0;
    *usbId = kModuleUsbId + (bus.bridges[number].kind == BridgeKind::OtherProduct ? 1 : 0);
    *location = kFirstLocation + number;
    // The remainder keeps the number to two digits: bridge 7 is MODULE07XY, and so is bridge 107.
    // The caller's buffer must have room for 16 characters.
    std::snprintf(serial, 16, "MODULE%02luXY", number % 100);
    std::snprintf(description, 64, "Simulated bridge");
    *handle = nullptr;
    return kOk;
}

DRIVER_FUNCTION FT_OpenEx(void* key, DWORD keyKind, void** handle) {
    constexpr DWORD kByLocation = 4;
    const std::lock_guard lock(bus.mutex);
    // A location below the first one wraps round to a huge number, which the range check below
    // refuses: 0x210 becomes 4294967295.
    const size_t number = PtrToUlong(key) - kFirstLocation;
    if (keyKind != kByLocation || number >= bus.bridges.size() || !bus.bridges[number].plugged) {
        return kNotFound;
    }
    Bridge& bridge = bus.bridges[number];
    // Sets the flag and tests its old value in one step. A second opening is refused and changes
    // nothing, not even the count of openings.
    if (std::exchange(bridge.report.isOpen, true)) {
        return kNotOpened;
    }
    ++bridge.report.opens;
    *handle = &bridge;
    return kOk;
}

DRIVER_FUNCTION FT_Close(void* handle) {
    return OnBridge(handle, [](Bridge& bridge) {
        bridge.report.isOpen = false;
        // The next to open the bridge has to set the whole line again before it can write without
        // faults. The counts, the pins and the vocoder's state outlast the closing.
        bridge.line = {};
        bridge.notification = nullptr;
        bridge.waiting.clear();
    });
}

DRIVER_FUNCTION FT_Read(void* handle, uint8_t* buffer, DWORD size, DWORD* read) {
    return OnBridge(handle, [&](Bridge& bridge) {
        *read = std::min(size, static_cast<DWORD>(bridge.waiting.size()));
        // With 6 bytes waiting, a read of 10 returns those 6 and counts one fault. Callers should
        // ask FT_GetQueueStatus first.
        bridge.report.faults += *read < size ? 1 : 0;  // the real driver would block for its whole time-out
        std::copy_n(bridge.waiting.begin(), *read, buffer);
        bridge.waiting.erase(bridge.waiting.begin(), bridge.waiting.begin() + *read);
    });
}

DRIVER_FUNCTION FT_Write(void* handle, const uint8_t* bytes, DWORD size, DWORD* written) {
    return OnBridge(handle, [&](Bridge& bridge) {
        bridge.Transmit({bytes, size});
        *written = size;
    });
}

DRIVER_FUNCTION FT_SetTimeouts(void* handle, ULONG readMs, ULONG writeMs) {
    return OnBridge(handle, [&](Bridge& bridge) {
        bridge.line.timeouts = readMs == kModuleTimeoutMs && writeMs == kModuleTimeoutMs;
    });
}

DRIVER_FUNCTION FT_SetBaudRate(void* handle, ULONG baud) {
    return OnBridge(handle, [&](Bridge& bridge) { bridge.line.speed = baud == kModuleBaudRate; });
}

DRIVER_FUNCTION FT_SetFlowControl(void* handle, USHORT kind, UCHAR /*xon*/, UCHAR /*xoff*/) {
    return OnBridge(handle, [&](Bridge& bridge) { bridge.line.flow = kind == kNoFlowControl; });
}

DRIVER_FUNCTION FT_SetDataCharacteristics(void* handle, UCHAR dataBits, UCHAR stopBits, UCHAR parity) {
    return OnBridge(handle, [&](Bridge& bridge) {
        bridge.line.framing = dataBits == kEightDataBits && stopBits == kOneStopBit && parity == kNoParity;
    });
}

DRIVER_FUNCTION FT_GetQueueStatus(void* handle, DWORD* waiting) {
    return OnBridge(handle, [&](Bridge& bridge) { *waiting = static_cast<DWORD>(bridge.waiting.size()); });
}

DRIVER_FUNCTION FT_SetEventNotification(void* handle, DWORD mask, HANDLE event) {
    constexpr DWORD kOnReceive = 1;
    // A mask without the receive bit removes the event. Bytes that are already waiting do not set
    // a new event; the next ones to arrive do.
    return OnBridge(handle,
                    [&](Bridge& bridge) { bridge.notification = mask & kOnReceive ? event : nullptr; });
}

#ifndef FTLINK_WITHOUT_PINS

// The module is wired as the build's settings say. A miswired one gets only the first probe right.
DRIVER_FUNCTION FT_SetBitMode(void* handle, UCHAR pattern, UCHAR mode) {
    constexpr UCHAR kCbusBitBang = 0x20;
    return OnBridge(handle, [&](Bridge& bridge) {
        // Any pattern other than the second probe's is taken for the first.
        const bool second = pattern == kModulePinProbes[1].pattern;
        const bool wrong = mode != kCbusBitBang || (second && bridge.kind == BridgeKind::MiswiredModule);
        // Flipping the lowest bit is enough to make the pins differ from what the probe expects.
        bridge.pins = kModulePinProbes[second ? 1 : 0].expected ^ (wrong ? 1 : 0);
    });
}

DRIVER_FUNCTION FT_GetBitMode(void* handle, UCHAR* pins) {
    constexpr UCHAR kUndefinedBits = 0xA0;
    // Bits 5 and 7 read as 1 whatever the pins are, so a caller has to mask them out before it
    // compares: 0x03 would come back as 0xA3.
    return OnBridge(handle, [&](Bridge& bridge) { *pins = bridge.pins | kUndefinedBits; });
}

#endif

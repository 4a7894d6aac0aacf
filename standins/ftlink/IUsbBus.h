// How a test decides what the stand-in ftlink.dll finds on the USB bus, and sees what was done to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class BridgeKind {
    Module,
    OtherProduct,       // has another USB ID
    MiswiredModule,     // fails the pin check
    SilentModule,       // answers nothing
    ComplainingModule,  // answers the initialisation with a status other than 0
};

struct BridgeReport {
    int opens = 0;
    bool isOpen = false;
    int packets = 0;  // written to it
    int faults = 0;   // wrong packets, traffic on a wrongly set line, and calls on a closed handle
};

// Bridges are numbered from 0 in the order they were plugged in. The serial of bridge n is "MODULE0nXY".
class IUsbBus {
public:
    // Removes all bridges. None may be open.
    virtual void Clear() = 0;
    virtual size_t Plug(BridgeKind kind) = 0;
    virtual void Unplug(size_t bridge) = 0;
    virtual void Silence(size_t bridge) = 0;
    // As if the module had sent them.
    virtual void Inject(size_t bridge, std::span<const uint8_t> bytes) = 0;
    virtual BridgeReport Report(size_t bridge) = 0;

protected:
    ~IUsbBus() = default;
};

// The export "GetUsbBus".
using GetUsbBusFunction = IUsbBus* (*)();

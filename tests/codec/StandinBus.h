// The controls of the stand-in ftlink.dll in a folder.
#pragma once

#include <string>

#include "foundation/UniqueHandle.h"
#include "ftlink/IUsbBus.h"

inline constexpr char kModuleFolder[] = KVD_BIN_DIR "/with-module/Velmar_KVD-390";

// Emptied of bridges. The library stays loaded, as it does for the decoder.
inline IUsbBus& EmptyBusIn(const std::string& folder) {
    const HMODULE library = LoadLibraryA((folder + "\\ftlink.dll").c_str());
    IUsbBus& bus = *FindExport<GetUsbBusFunction>(library, "GetUsbBus")();
    bus.Clear();
    return bus;
}

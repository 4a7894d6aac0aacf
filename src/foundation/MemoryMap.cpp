#include "foundation/MemoryMap.h"

#include <windows.h>

#include <array>
#include <string>

#include "foundation/TmyObject.h"

namespace {

constexpr uintptr_t kEndOfUserSpace = 0x7FFFFFFF;

// The PAGE_, MEM_ and SEC_ flags, by bit number.
constexpr std::array<const char*, 32> kBitNames{
    "NOACCESS",    "RDONLY",   "RW",       "WRTCPY",    "EXEC",    "EXEC_RD",     "EXEC_RW",
    "EXEC_WRTCPY", "GUARD",    "NOCACHE",  "WRTCOMB",   "",        "COMMIT",      "RESERVE",
    "DECOMMIT",    "RELEASE",  "FREE",     "PRIVATE",   "MAPPED",  "RESET",       "TOP_DOWN",
    "WRT_WATCH",   "PHYSICAL", "SEC_FILE", "SEC_IMAGE", "SEC_VLM", "SEC_RESERVE", "SEC_COMMIT",
    "SEC_NOCACHE", "",         "",         "4MB_PAGES"};

std::string BitNames(DWORD flags) {
    std::string names;
    for (size_t bit = 0; bit < kBitNames.size(); ++bit) {
        if ((flags >> bit) & 1) {
            names += ',';
            names += kBitNames[bit];
        }
    }
    return names;
}

bool IsListed(const MEMORY_BASIC_INFORMATION& region, uint32_t mask) {
    return region.State != MEM_FREE && region.Protect != PAGE_NOACCESS && (region.State & mask) &&
           (region.Protect & mask) && (region.Type & mask);
}

void PrintRegion(const MEMORY_BASIC_INFORMATION& region) {
    const auto start = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(region.BaseAddress));
    const auto base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(region.AllocationBase));
    const auto size = static_cast<uint32_t>(region.RegionSize);
    const std::string kind = BitNames(region.State) + BitNames(region.Protect) + BitNames(region.Type);
    TmyDebugPrint("Allocated remains: %08x-%08X%s [%08x,%dkB%s]\r\n", start, start + size, kind.c_str(), base,
                  size / 1024, BitNames(region.AllocationProtect).c_str());
}

}  // namespace

void TmyDumpMemoryMap(uint32_t mask) {
    uint64_t listedBytes = 0;
    MEMORY_BASIC_INFORMATION region;
    for (uintptr_t address = 0;
         address < kEndOfUserSpace && VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region);
         address += region.RegionSize) {
        if (IsListed(region, mask)) {
            PrintRegion(region);
            listedBytes += region.RegionSize;
        }
    }
    if (listedBytes > 0) {
        TmyDebugPrint("TotalSize: %.3fMB\r\n\r\n", static_cast<double>(listedBytes) / (1 << 20));
    }
}

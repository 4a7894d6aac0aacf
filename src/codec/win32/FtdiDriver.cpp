/*
 * Fills a table of function pointers from a DLL and hands it over only when the twelve required
 * exports are all there.
 */
#include "codec/win32/FtdiDriver.h"

#include "foundation/UniqueHandle.h"

std::optional<FtdiDriver> FtdiDriver::Load(const std::string& folder) {
    // An empty folder would make the path "\ftlink.dll", the root of the current drive, so it
    // counts as not found.
    const HMODULE library = folder.empty() ? nullptr : LoadLibraryA((folder + "\\ftlink.dll").c_str());
    if (!library) {
        return std::nullopt;
    }
    const auto take = [library]<class Pointer>(Pointer& function, const char* name) {
        function = FindExport<Pointer>(library, name);
        return function != nullptr;
    };

    FtdiDriver driver{};
#define TAKE(name) take(driver.name, #name)
    // The results for these two are dropped: a library without them still loads, with null
    // pointers.
    TAKE(FT_SetBitMode);
    TAKE(FT_GetBitMode);
    const bool complete = TAKE(FT_CreateDeviceInfoList) && TAKE(FT_GetDeviceInfoDetail) && TAKE(FT_OpenEx) &&
                          TAKE(FT_Close) && TAKE(FT_Read) && TAKE(FT_Write) && TAKE(FT_SetTimeouts) &&
                          TAKE(FT_SetBaudRate) && TAKE(FT_SetFlowControl) && TAKE(FT_GetQueueStatus) &&
                          TAKE(FT_SetEventNotification) && TAKE(FT_SetDataCharacteristics);
#undef TAKE
    if (!complete) {
        // No pointer has left this function yet, so none can dangle after the unload.
        FreeLibrary(library);
        return std::nullopt;
    }
    return driver;
}

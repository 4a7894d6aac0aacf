// The functions that we take from the FTDI driver library, ftlink.dll. Each returns kFtOk or an error.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

using FtHandle = void*;
using FtStatus = ULONG;

inline constexpr FtStatus kFtOk = 0;

struct FtdiDriver {
    // Nothing when the library or a required function is missing. A complete one stays loaded for good.
    static std::optional<FtdiDriver> Load(const std::string& folder);

    template <class... Arguments>
    using Function = FtStatus(WINAPI*)(Arguments...);

    Function<DWORD* /*count*/> FT_CreateDeviceInfoList;
    Function<DWORD /*index*/, DWORD* /*flags*/, DWORD* /*type*/, DWORD* /*usbId*/, DWORD* /*location*/,
             char* /*serial[16]*/, char* /*description[64]*/, FtHandle*>
        FT_GetDeviceInfoDetail;
    Function<void* /*key*/, DWORD /*keyKind*/, FtHandle*> FT_OpenEx;
    Function<FtHandle> FT_Close;
    Function<FtHandle, void*, DWORD /*size*/, DWORD* /*read*/> FT_Read;
    Function<FtHandle, const void*, DWORD /*size*/, DWORD* /*written*/> FT_Write;
    Function<FtHandle, ULONG /*readMs*/, ULONG /*writeMs*/> FT_SetTimeouts;
    Function<FtHandle, ULONG> FT_SetBaudRate;
    Function<FtHandle, USHORT /*kind*/, UCHAR /*xon*/, UCHAR /*xoff*/> FT_SetFlowControl;
    Function<FtHandle, DWORD* /*waitingBytes*/> FT_GetQueueStatus;
    Function<FtHandle, DWORD /*mask*/, HANDLE /*event*/> FT_SetEventNotification;
    Function<FtHandle, UCHAR /*dataBits*/, UCHAR /*stopBits*/, UCHAR /*parity*/> FT_SetDataCharacteristics;

    // These two may be null.
    Function<FtHandle, UCHAR /*pattern*/, UCHAR /*mode*/> FT_SetBitMode;
    Function<FtHandle, UCHAR* /*pins*/> FT_GetBitMode;
};

#include "foundation/TmyFile.h"

#include <winioctl.h>

TmyFile::TmyFile(const TmyString& name, DWORD access, DWORD disposition, DWORD shareMode,
                 DWORD flagsAndAttributes)
    : name_(name) {
    TmyRegisterType(this, TypeId::File, "File");
    if (!(access & (GENERIC_WRITE | FILE_APPEND_DATA)) && disposition == OPEN_ALWAYS) {
        disposition = OPEN_EXISTING;
    }
    handle_.Reset(
        CreateFileA(name.CStr(), access, shareMode, nullptr, disposition, flagsAndAttributes, nullptr));
    if (!handle_) {
        Trace(0, "File not opened, err=%d", static_cast<int>(GetLastError()));
    }
}

uint64_t TmyFile::GetSize() const {
    if (LARGE_INTEGER size; GetFileSizeEx(Handle(), &size)) {
        return size.QuadPart;
    }
    GET_LENGTH_INFORMATION device;
    DWORD returned = 0;
    const bool known = DeviceIoControl(Handle(), IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &device,
                                       sizeof device, &returned, nullptr);
    return known ? device.Length.QuadPart : 0;
}

uint64_t TmyFile::Tell() const {
    LARGE_INTEGER position;
    return SetFilePointerEx(Handle(), LARGE_INTEGER{}, &position, FILE_CURRENT) ? position.QuadPart : 0;
}

bool TmyFile::Seek(uint64_t position) {
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<int64_t>(position);
    return SetFilePointerEx(Handle(), distance, nullptr, FILE_BEGIN);
}

uint32_t TmyFile::Write(const void* buffer, uint32_t count) {
    DWORD written = 0;
    return WriteFile(Handle(), buffer, count, &written, nullptr) ? written : 0;
}

uint32_t TmyFile::Read(void* buffer, uint32_t count) {
    DWORD read = 0;
    return ReadFile(Handle(), buffer, count, &read, nullptr) ? read : 0;
}

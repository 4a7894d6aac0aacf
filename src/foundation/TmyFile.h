// An open file, read and written synchronously. One that failed to open reads and writes 0 bytes.
#pragma once

#include <windows.h>

#include "foundation/TmyString.h"
#include "foundation/UniqueHandle.h"

class TmyFile : public TmyObject {
public:
    // The arguments are those of CreateFile, but a reader never creates a file.
    TmyFile(const TmyString& name, DWORD access, DWORD disposition, DWORD shareMode,
            DWORD flagsAndAttributes = FILE_ATTRIBUTE_NORMAL);

    bool IsOpen() const { return static_cast<bool>(handle_); }
    HANDLE Handle() const { return handle_.Get(); }
    const TmyString& Name() const { return name_; }

    // Of a file, a disk or a volume; 0 when unknown.
    uint64_t GetSize() const;
    uint64_t Tell() const;
    bool Seek(uint64_t position);

    // Both return the bytes moved, and 0 on failure.
    uint32_t Write(const void* buffer, uint32_t count);
    uint32_t Read(void* buffer, uint32_t count);

private:
    UniqueHandle handle_;
    TmyString name_;
};

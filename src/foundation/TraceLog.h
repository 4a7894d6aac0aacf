// Where TmyObject::Trace ends up: stamps each line, and writes it to the debugger and the log file.
#pragma once

#include <windows.h>

#include <memory>

#include "foundation/SlimLock.h"
#include "foundation/TmyFile.h"
#include "foundation/TmyTime.h"

class TraceLog {
public:
    static constexpr size_t kLineCapacity = 1024;  // with the line end and the terminator

    void OpenFile(const TmyString& path);

    // Any thread.
    void WriteLine(const TmyObject& source, int indentChange, const char* text);

private:
    struct Stamp {
        uint32_t lineNumber;
        uint32_t sincePreviousMs;
        int indent;
        bool showThread;
    };

    Stamp NextStamp(int indentChange);

    TmyTimeCounter clock_;
    std::unique_ptr<TmyFile> file_;

    SlimLock stampLock_;  // guards the rest
    uint32_t lineCount_ = 0;
    uint64_t previousMs_ = 0;
    int indent_ = 0;
    DWORD firstThread_ = 0;
    bool severalThreads_ = false;
};

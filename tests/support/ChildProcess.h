// Programs that a test starts and waits for.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "foundation/UniqueHandle.h"

// A file that a child process may write as its standard output or error.
inline UniqueHandle CreateInheritableFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    return UniqueHandle(
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr));
}

// Runs it in `folder` until it ends, and returns its exit code; ~0u when it cannot start. The command line
// begins with the program's name.
inline DWORD RunToEnd(const std::filesystem::path& program, std::wstring command,
                      const std::filesystem::path& folder, HANDLE output, HANDLE errors) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &child)) {
        return ~0u;
    }
    const UniqueHandle process(child.hProcess);
    const UniqueHandle thread(child.hThread);
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    return exitCode;
}

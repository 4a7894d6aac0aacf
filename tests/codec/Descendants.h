// The processes that this one starts, directly or not, from the moment it is created.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/UniqueHandle.h"

class Descendants {
public:
    Descendants() { AssignProcessToJobObject(job_.Get(), GetCurrentProcess()); }
    ~Descendants() { KillManagers(); }

    static UniqueHandle Start(std::string commandLine, const char* folder = nullptr) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder, &startup,
                       &started);
        const UniqueHandle thread(started.hThread);
        return UniqueHandle(started.hProcess);
    }

    // Those that have ended too.
    DWORD Count() const {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION account{};
        QueryInformationJobObject(job_.Get(), JobObjectBasicAccountingInformation, &account, sizeof account,
                                  nullptr);
        return account.TotalProcesses - 1;
    }

    std::vector<UniqueHandle> Managers() const {
        std::vector<JOBOBJECT_BASIC_PROCESS_ID_LIST> room(32);
        QueryInformationJobObject(job_.Get(), JobObjectBasicProcessIdList, room.data(),
                                  static_cast<DWORD>(room.size() * sizeof room[0]), nullptr);
        std::vector<UniqueHandle> managers;
        for (const ULONG_PTR id : std::span(&room[0].ProcessIdList[0], room[0].NumberOfProcessIdsInList)) {
            UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(id)));
            char path[MAX_PATH] = {};
            DWORD size = MAX_PATH;
            QueryFullProcessImageNameA(process.Get(), 0, path, &size);
            if (std::string_view(path).ends_with("\\rundll32.exe")) {
                managers.push_back(std::move(process));
            }
        }
        return managers;
    }

    void KillManagers() const {
        for (const UniqueHandle& manager : Managers()) {
            TerminateProcess(manager.Get(), 1);
            WaitForSingleObject(manager.Get(), INFINITE);
        }
    }

private:
    const UniqueHandle job_{CreateJobObjectA(nullptr, nullptr)};
};

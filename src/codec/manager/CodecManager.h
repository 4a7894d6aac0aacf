// The codec manager: owns the machine's boards and lends their channels to decoders, over the named pipe.
//
// Only the thread that calls Run creates and destroys boards and sessions. Their own threads just report that
// they have ended, so none of them ever waits for another or frees what another uses.
#pragma once

#include <list>

#include "codec/manager/ManagerSession.h"

struct ManagerTimings {
    DWORD idleWaitMs = 1000;
    int idleWaits = 10;  // without a client, before the manager ends
    DWORD clientSilenceMs = 10000;
};

class CodecManager {
public:
    CodecManager(BoardDevices devices, std::span<const uint8_t> fpgaImage, ManagerTimings timings = {});

    // Returns when the manager is idle, or has no board left.
    void Run();

private:
    bool AwaitClient(UniqueHandle& listener);
    void Admit(UniqueHandle pipe);
    void RemoveEnded();

    const ManagerTimings timings_;
    Event somethingEnded_{Event::Kind::AutoReset};
    std::list<CodecBoard> boards_;  // those that did not start count too
    std::list<ManagerSession> sessions_;
};

// The whole life of the manager process. `library` carries the FPGA image, if any, as RCDATA 100.
void RunCodecManager(HMODULE library, BoardDevices devices);

// The machine that the tests' sigdec.dll sees: one board, with channels 0 and 2.
#include "board/SimulatedBoard.h"

BoardDevices OpenBoardDevices() {
    // Like a real board, it opens for one process at a time.
    static UniqueHandle claim;
    claim.Reset(CreateEventA(nullptr, TRUE, FALSE, "SimulatedBoardClaim"));
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        return {};
    }
    static SimulatedBoard board(0x0005, "BOARD001");
    BoardDevices devices;
    devices.push_back(board.Open());
    return devices;
}

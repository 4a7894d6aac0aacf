// The machine that the tests' sigdec.dll sees: one board, with channels 0 and 2.
#include "board/SimulatedBoard.h"

BoardDevices OpenBoardDevices() {
    static SimulatedBoard board(0x0005, "BOARD001");
    BoardDevices devices;
    devices.push_back(board.Open());
    return devices;
}

/*
 * Runs a probe under a temporary SIGILL handler that jumps back out of it, then puts the previous
 * handler back.
 */
#include "dsp/FaultGuard.h"

#include <csetjmp>
#include <csignal>

namespace {

sigjmp_buf recovery;

void OnIllegalInstruction(int) {
    siglongjmp(recovery, 1);
}

bool Attempt(void (*probe)()) {
    // The 1 saves the signal mask. Without it SIGILL would stay blocked after the jump, and a
    // second fault would end the process.
    if (sigsetjmp(recovery, 1) != 0) {
        return false;
    }
    probe();
    return true;
}

}  // namespace

bool RunsWithoutFault(void (*probe)()) {
    struct sigaction guard = {};
    struct sigaction previous = {};
    guard.sa_handler = OnIllegalInstruction;
    if (sigaction(SIGILL, &guard, &previous) != 0) {
        return false;
    }
    const bool ran = Attempt(probe);
    sigaction(SIGILL, &previous, nullptr);
    return ran;
}

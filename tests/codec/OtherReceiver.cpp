// The second process on a shared board: connects, waits for the test's word, and plays a call of its own.
//
//   other_receiver PLUGIN_FOLDER
#include <iostream>

#include "codec/Receiver.h"

int main(int count, char** arguments) {
    const UniqueHandle connected(OpenEventA(EVENT_MODIFY_STATE, FALSE, "OtherReceiverConnected"));
    const UniqueHandle go(OpenEventA(SYNCHRONIZE, FALSE, "OtherReceiverGo"));
    if (count != 2 || !connected || !go) {
        return EXIT_FAILURE;
    }
    Receiver receiver(arguments[1]);
    if (!receiver.OpenCodec(true) ||
        SignalObjectAndWait(connected.Get(), go.Get(), 30'000, FALSE) != WAIT_OBJECT_0) {
        return EXIT_FAILURE;
    }
    const testing::AssertionResult played = receiver.PlaysPhase2Call(5);
    std::cerr << played.message();
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
}

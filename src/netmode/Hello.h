// How a connection opens and closes. The client's hello is a signature and then its settings, as the
// messages 30, 32, 34 and 31 back to back. There is no login: whoever sends a hello is served.
#pragma once

#include <array>

#include "netmode/RemoteControl.h"

inline constexpr std::array<uint8_t, 2> kNxoHelloSignature{1, 1};
// The reply that gives the client full control.
inline constexpr std::array<uint8_t, 6> kNxoMasterReply{'M', 'a', 's', 't', 'e', 'r'};
inline constexpr std::array<uint8_t, 3> kNxoEndPayload{'E', 'n', 'd'};

struct NxoHelloState {
    RcSetModeMask modes;
    RcSetRecorder recorder;
    RcSetNetIds netIds;
    RcSetFilterRules filter;
};

// Appends the settings to a hello that holds its signature. False when the filter cannot be carried; the
// hello is then sound without it, and the server keeps the filter it has.
[[nodiscard]] bool AppendHelloRecords(NxoBytes& hello, const NxoHelloState& state);

// The whole records of a hello, in order, as views for ParseClientMessage. Nothing when it is to be refused.
std::optional<std::vector<NxoByteView>> SplitHello(NxoByteView hello);

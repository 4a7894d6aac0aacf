// What the codec manager and its clients agree on: the names they meet by, and the messages on the pipe.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "codec/Vocoder.h"

inline constexpr char kManagerPipeName[] = R"(\\.\pipe\P25BManager)";
// Held by the one client that is connecting, or starting the manager.
inline constexpr char kManagerMutexName[] = "P25ManagerMutex";
// Created by the client that starts the manager, set by the manager.
inline constexpr char kManagerStartedEventName[] = "P25ManagerStartedEvent";

// The manager's first message is this one byte.
enum class ManagerStatus : uint8_t { Accepted = 0, NoFreeChannel = 1, BindingFailed = 2, OutOfMemory = 3 };

// The first byte of every later message.
enum class PipeMessageKind : uint8_t {
    Audio = 1,   // to the manager: voice frames; from it: a PcmBuffer, little-endian
    Mode = 2,    // a VocoderMode: the request, or its acknowledgement
    Serial = 3,  // from the manager: a BoardSerial
};

using BoardSerial = std::array<char, 8>;

template <class Payload>
using PipeMessage = std::array<uint8_t, 1 + sizeof(Payload)>;

template <class Payload>
PipeMessage<Payload> MakePipeMessage(PipeMessageKind kind, const Payload& payload) {
    PipeMessage<Payload> message{static_cast<uint8_t>(kind)};
    std::memcpy(&message[1], &payload, sizeof payload);
    return message;
}

// False unless the message is of that kind and exactly as long as one with that payload.
template <class Payload>
bool ReadPipeMessage(std::span<const uint8_t> message, PipeMessageKind kind, Payload& payload) {
    if (message.size() != 1 + sizeof payload || message[0] != static_cast<uint8_t>(kind)) {
        return false;
    }
    std::memcpy(&payload, &message[1], sizeof payload);
    return true;
}

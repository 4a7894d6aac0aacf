// One channel of the vocoder hardware. It shares no code with the decoder's side of the protocol, accepts
// only packets that are right in every byte, and decodes no speech: it answers a frame with the frame's
// trace.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Each of the nine bytes as a level that lasts 2 ms, then 2 ms of silence. No two frames have the same trace,
// and it is slow enough to be recognised after resampling.
std::array<int16_t, 160> TraceOf(std::span<const uint8_t, 9> frame);

class SimulatedVocoder {
public:
    // Each has its own parity rule.
    enum class Hardware { DirectModule, Board };

    explicit SimulatedVocoder(Hardware hardware) : hardware_(hardware) {}

    // The answer to one packet. A wrong one, or any before the initialisation, is counted and gets none.
    std::vector<uint8_t> Answer(std::span<const uint8_t> packet);

    int Faults() const { return faults_; }

private:
    std::vector<uint8_t> Respond(std::span<const uint8_t> packet);
    bool Matches(std::span<const uint8_t> packet, uint8_t type, const std::vector<uint8_t>& fields) const;

    Hardware hardware_;
    bool initialised_ = false;
    int faults_ = 0;
};

// An engine with pretend codec hardware:
//
//     TestEngine engine(44100);
//     engine->OpenCodec(false);
//     engine.Feed(tx::Modulate(...));
//     EXPECT_THAT(engine.Records(), ...);
//     EXPECT_EQ(engine.direct.voice, ...);
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "p25/DecoderDriver.h"
#include "p25/SgDecoder.h"
#include "support/WaitFor.h"

// Holds back the opens of the ports that are given it, as slow hardware would, until it is let go. It gives
// up waiting after the tests' patience, so that an engine that waits for it is slow, not stuck.
class OpenGate {
public:
    void Hold() { Set(true); }
    void LetGo() { Set(false); }

    void Pass() {
        std::unique_lock guard(lock_);
        ++waiting_;
        changed_.wait_for(guard, kPatience, [&] { return !held_; });
        --waiting_;
    }

    // The opens that are held now.
    int Waiting() {
        const std::lock_guard guard(lock_);
        return waiting_;
    }

private:
    void Set(bool held) {
        const std::lock_guard guard(lock_);
        held_ = held;
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    int waiting_ = 0;
};

// Does at once whatever it is woken for.
class FakeCodecPort final : public CodecPort {
public:
    // More than any test delivers, unless it asks for the real ports' pools.
    explicit FakeCodecPort(size_t pcmBufferCount = 200) : CodecPort(pcmBufferCount) {}

    using CodecPort::DeliverPcm;
    using CodecPort::FreePcmBuffers;
    using CodecPort::SetSerial;

    bool Open() override {
        if (gate) {
            gate->Pass();
        }
        ++openings;
        if (present) {
            AcknowledgeMode();
        }
        return present;
    }

    void Close() override {}

    void Wake() override {
        ++wakes;
        while (const std::optional<VoiceFrame> frame = TakeVoice()) {
            voice.push_back(*frame);
        }
        if (TakeModeRequest()) {
            ++modeRequests;
            if (present) {
                AcknowledgeMode();
            }
        }
        for (; backlogFrames > 0 && FreePcmBuffers() > 0; --backlogFrames) {
            DeliverPcm(speech);
        }
        if (woken) {
            woken();
        }
    }

    OpenGate* gate = nullptr;
    bool present = true;  // opens, and answers mode requests
    int openings = 0;
    int wakes = 0;
    int modeRequests = 0;
    std::vector<VoiceFrame> voice;
    // Frames of speech still to come: they fill every free buffer, so each one that the engine gives back
    // returns at once.
    size_t backlogFrames = 0;
    PcmBuffer speech{};
    std::function<void()> woken;  // last thing in every wake
};

// The P25 standard is added; the codec is not yet open.
class TestEngine : public DecoderDriver {
public:
    explicit TestEngine(uint32_t initialRateHz = 48000)
        : TestEngine(initialRateHz, *new FakeCodecPort, *new FakeCodecPort) {}
    // With pools of these sizes.
    TestEngine(uint32_t initialRateHz, size_t directPcmBuffers, size_t managerPcmBuffers)
        : TestEngine(initialRateHz, *new FakeCodecPort(directPcmBuffers),
                     *new FakeCodecPort(managerPcmBuffers)) {}

    // The engine owns both.
    FakeCodecPort& direct;
    FakeCodecPort& manager;

private:
    TestEngine(uint32_t initialRateHz, FakeCodecPort& directPort, FakeCodecPort& managerPort)
        : DecoderDriver(new SgDecoder(std::unique_ptr<CodecPort>(&directPort),
                                      std::unique_ptr<CodecPort>(&managerPort)),
                        initialRateHz),
          direct(directPort),
          manager(managerPort) {}
};

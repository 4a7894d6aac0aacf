// Records calls through the recording library's writers: a call record starts a file, and the host's blocks
// go into it until Stop. Any thread; nothing is called back, so the lock is the last that a thread takes.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "api/ISgDecoder.h"
#include "api/SndKit.h"
#include "foundation/TmyCriticalSection.h"
#include "plugin/CalendarTime.h"
#include "plugin/recorder/RecorderSettings.h"

class CallRecorder {
public:
    using Clock = std::function<CalendarTime()>;

    explicit CallRecorder(Clock localTime = LocalTimeNow) : localTime_(std::move(localTime)) {}

    // `create` is the library's export, which has to outlive the recorder. Without writers nothing is
    // recorded.
    void CreateWriters(CreateWriterFunction create);

    // Switching off, or to the other type, ends a recording.
    void Apply(const RecorderSettings& settings);

    void OnCallRecord(std::string_view standard, bool denied, bool unitCall);
    void OnAudioBlock(const AudioBuffer& block);
    void OnDdcBlock(const AudioBuffer& block);
    void Stop();

    // Whether a file is open. A writer may have stopped before the call has, as when the sample rate changes.
    bool IsWriting() const;

private:
    struct ReleaseWriter {
        void operator()(RecorderWriter* writer) const;
    };

    struct Track {
        WriterKind kind;
        const char* extension;
        std::unique_ptr<RecorderWriter, ReleaseWriter> writer{};
        uint32_t rateHz = 0;  // what the writer is configured for

        bool IsWriting() const { return writer && writer->IsRecording(); }
        void Stop() const;
        void FollowRate(uint32_t blockRateHz);
    };

    bool WantsRecord(bool denied, bool unitCall) const;
    bool NextFile(const Track& track) const;
    bool Write(const Track& track, const void* frames, uint32_t frameCount);
    void StopTracks();

    const Clock localTime_;

    mutable TmyCriticalSection lock_{"Recorder"};
    RecorderSettings settings_;
    Track audio_{WriterKind::Audio, ".wav"};
    Track ddc_{WriterKind::Ddc, ".ddc"};
    bool recording_ = false;  // a call has started a file and has not ended yet
    std::string standard_;
    std::array<float, 16384> samples_{};  // a piece of an audio block at the writer's level
};

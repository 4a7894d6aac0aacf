// The boundary between the plug-in and sndkit.dll, the recording library that comes with the host.
// The order of the virtual functions and the layout of the records are the library's.
#pragma once

#include <cstdint>

enum class WriterKind : int32_t {
    Audio = 0,  // a ".wav" file from frames of two floats, full scale 1
    Ddc = 2,    // a ".ddc" file from I/Q pairs
};

// The sample rate in Hz from bit 12 up, and below it the layout of a frame.
struct WriterFormat {
    static constexpr int kRateShift = 12;
    static constexpr uint64_t kRateMask = (1u << 30) - 1;
    static constexpr uint64_t kAudioLayout = 0x408;
    static constexpr uint64_t kDdcLayout = 0x809;

    static constexpr WriterFormat For(WriterKind kind, uint32_t rateHz) {
        return {(rateHz & kRateMask) << kRateShift | (kind == WriterKind::Ddc ? kDdcLayout : kAudioLayout)};
    }
    constexpr uint32_t RateHz() const { return static_cast<uint32_t>(word >> kRateShift & kRateMask); }

    uint64_t word;
};

#pragma pack(push, 1)
struct WriterInfo {
    uint8_t version = 1;
    uint16_t bitsPerSample = 32;
};
#pragma pack(pop)
static_assert(sizeof(WriterInfo) == 3);

// The values that the plug-in gives to the writers' settings.
inline constexpr int32_t kWriterDdcHeader = 1;
inline constexpr int32_t kWriterDdcMode = 3;
inline constexpr int32_t kWriterSizeLimitMiB = 2048;
inline constexpr int32_t kWriterStartMode = 6;

// Writes one file at a time, for one thread at a time. Results are 0 for no and anything else for yes.
// The plug-in never calls the Reserved functions; they keep the others in their slots.
class RecorderWriter {
public:
    virtual void Reserved0() {}
    // Destroys the writer.
    virtual void Release() = 0;
    virtual void Reserved2() {}
    virtual int32_t Configure(WriterKind kind, int32_t zero1, int32_t zero2, const WriterFormat* format,
                              const WriterInfo* info) = 0;
    virtual void SetDdcHeader(int32_t header) = 0;  // slot 4
    virtual void Reserved5() {}
    virtual void SetDdcMode(int32_t mode) = 0;  // slot 6
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual int32_t Start(const wchar_t* path, int32_t mode) = 0;
    virtual void Stop() = 0;
    virtual int32_t IsRecording() = 0;
    virtual void Reserved13() {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
    virtual void Reserved17() {}
    // Write fails rather than let a file grow beyond the limit.
    virtual void SetSizeLimit(int32_t limitMiB) = 0;  // slot 18
    virtual void Reserved19() {}
    virtual void Reserved20() {}
    virtual void Reserved21() {}
    virtual int32_t Write(const void* frames, uint32_t frameCount, int32_t zero) = 0;

protected:
    ~RecorderWriter() = default;
};

// The export "CreateInstance": stores a new writer when `id` is kRecorderWriterId.
inline constexpr int32_t kRecorderWriterId = 0x7601;
using CreateWriterFunction = int32_t(__stdcall*)(int32_t id, RecorderWriter** writer);

// The boundary between the plug-in and sigdec.dll: the decoder's interface and the records that cross it.
// The order of the virtual functions and the layout of the records bind both DLLs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Head of a block of samples from the host. frameCount x channelCount interleaved samples follow it.
struct AudioBuffer {
    uint32_t sampleRateHz;
    uint32_t bitsPerSample;
    uint32_t channelCount;
    uint32_t frameCount;

    // Audio blocks hold 32-bit floats; DDC blocks hold I/Q pairs of bitsPerSample each.
    float* Samples() { return reinterpret_cast<float*>(this + 1); }
    const float* Samples() const { return reinterpret_cast<const float*>(this + 1); }
};
static_assert(sizeof(AudioBuffer) == 16);

enum class Standard : int32_t {
    P25 = 6,
    FmPassThrough = 7,  // the host's own audio plays while no digital voice does
};

enum class EventCode : int32_t {
    None = 0,
    RecordAllowed = 1,  // text: the call record
    RecordDenied = 2,   // text: the call record, which the packet filter denies
    FrameDecoded = 3,   // ISgDecoder::GetDiagnostics has something new
    NoSignal = 5,
    CodecSilent = 6,  // answer with ISgDecoder::ReopenCodec
    Quality = 7,      // text: the sync quality, 0 to 100, in decimal
};

// An event without text leaves `length` and `text` as they were.
struct EventRecord {
    static constexpr size_t kTextCapacity = 200;

    EventCode code;
    int32_t length;
    char text[kTextCapacity];
};
static_assert(sizeof(EventRecord) == 208);

// The last frame at 96 kHz, for the eye pattern.
struct DiagBuffer {
    static constexpr size_t kCapacity = 2880;

    int32_t samplesPerSymbol;
    int32_t valueCount;
    uint8_t twoSlots;  // 1: `values` holds two stretches of equal length, one for each time slot
    float values[kCapacity];
};
static_assert(offsetof(DiagBuffer, values) == 12);

inline constexpr size_t kCodecSerialLength = 8;

// Any thread may call any function. The decoder never calls back, and no exception leaves it.
class ISgDecoder {
public:
    // Both return the new count. The decoder destroys itself when it reaches 0.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;

    virtual void AddStandard(Standard standard) = 0;
    virtual void RemoveStandard(Standard standard) = 0;

    // Connects to the Phase 2 voice hardware, which can take seconds. IsCodecReady tells how it went.
    virtual void OpenCodec(bool managerOnly) = 0;

    // Each rule is a line such as "APCO;TGID: 101;Allow". The decoder keeps copies.
    virtual void SetFilterRules(const std::vector<std::string>& rules) = 0;
    // Of `on`, here and in SetAgc, only the low byte counts.
    virtual void SetFilterEnabled(int32_t on) = 0;
    virtual void SetAgc(int32_t on) = 0;

    // The identifiers that seed the Phase 2 descrambler. With autoColorCode, those heard on the air replace
    // them.
    virtual void SetNetIds(int32_t wacn, int32_t systemId, int32_t colorCode, bool autoColorCode) = 0;

    virtual bool IsCodecReady() = 0;
    virtual void ReopenCodec() = 0;
    // Writes kCodecSerialLength bytes to *out, with no terminator; zeros when there is no serial.
    virtual void GetCodecSerial(char** out) = 0;

    // Replaces the block's discriminator audio with decoded voice. True when events wait.
    // A context of 0 leaves the block alone.
    virtual bool ProcessAudio(AudioBuffer* block, intptr_t context) = 0;

    // Moves the oldest event into the caller's record. False when none waits.
    virtual bool GetEvent(EventRecord** record) = 0;
    virtual void GetDiagnostics(DiagBuffer** buffer) = 0;

    // Chooses the Phase 2 time slot, 0 or 1, whose voice is played.
    virtual void SelectTimeslot(int32_t slot) = 0;

protected:
    ~ISgDecoder() = default;
};

// The export "CreateInstance": a new decoder whose reference count is 0, or null.
using CreateDecoderFunction = ISgDecoder* (*)();

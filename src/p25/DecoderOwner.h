// What the engine does for its decoders. They call it from inside ProcessAudio, under the engine's lock.
#pragma once

#include <string_view>

#include "api/ISgDecoder.h"
#include "p25/voice/VoiceFifo.h"

// The identifiers that seed the Phase 2 descrambler.
struct NetIds {
    int32_t wacn = 0;
    int32_t systemId = 0;
    int32_t colorCode = 0;

    bool operator==(const NetIds&) const = default;
};

class DecoderOwner {
public:
    // An event is lost when the queue is full.
    virtual void PushEvent(EventCode code) = 0;
    virtual void PushRecordEvent(std::string_view text, bool denied) = 0;
    virtual void PushQualityEvent(std::string_view text) = 0;

    virtual bool IsFilterEnabled() const = 0;
    virtual bool IsRecordDenied(std::string_view body) const = 0;
    virtual bool FirstApcoRuleDenies() const = 0;

    virtual void PushVoice(VoiceMessage message) = 0;
    // Of the Phase 1 voice frame that was decoded last.
    virtual float VoiceErrorPercent() const = 0;

    // For identifiers heard on the air. Unless the user has fixed them, they reach every decoder at once, the
    // caller included.
    virtual void ApplyNetIds(const NetIds& ids) = 0;
    virtual void ApplyAutoColorCode(int32_t nac) = 0;

protected:
    ~DecoderOwner() = default;
};

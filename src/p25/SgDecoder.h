// The engine behind ISgDecoder. It owns the decoders, chooses the current one, and turns their voice into the
// host's audio. Everything happens inside its caller's call, under one lock, except the opening of the codec
// link: that can take seconds, so it runs on the opener's thread and only its result is taken under the lock,
// when no newer request has replaced it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "api/ISgDecoder.h"
#include "codec/CodecLink.h"
#include "p25/AudioClock.h"
#include "p25/EventQueue.h"
#include "p25/PacketFilter.h"
#include "p25/SgBaseDecoder.h"
#include "p25/voice/CodecOpener.h"
#include "p25/voice/CodecWatchdog.h"
#include "p25/voice/SoftwareVocoder.h"
#include "p25/voice/StereoBlock.h"
#include "p25/voice/VoiceOutput.h"

// An operation that runs out of memory is abandoned, and answers false if it has an answer.
class SgDecoder final : public ISgDecoder, private DecoderOwner {
public:
    // The two ways to the Phase 2 voice hardware.
    SgDecoder(std::unique_ptr<CodecPort> directPort, std::unique_ptr<CodecPort> managerPort);

    int32_t AddRef() override;
    int32_t Release() override;
    void AddStandard(Standard standard) override;
    void RemoveStandard(Standard standard) override;
    void OpenCodec(bool managerOnly) override;
    void SetFilterRules(const std::vector<std::string>& rules) override;
    void SetFilterEnabled(int32_t on) override;
    void SetAgc(int32_t on) override;
    void SetNetIds(int32_t wacn, int32_t systemId, int32_t colorCode, bool autoColorCode) override;
    bool IsCodecReady() override { return codecOpen_; }
    void ReopenCodec() override;
    void GetCodecSerial(char** out) override;
    bool ProcessAudio(AudioBuffer* buffer, intptr_t context) override;
    bool GetEvent(EventRecord** record) override;
    void GetDiagnostics(DiagBuffer** buffer) override;
    void SelectTimeslot(int32_t slot) override;

private:
    using Decoders = std::vector<std::unique_ptr<SgBaseDecoder>>;

    ~SgDecoder() = default;

    template <typename Operation>
    auto Locked(Operation operation) noexcept -> decltype(operation());

    // DecoderOwner
    void PushEvent(EventCode code) override { events_.Push(code); }
    void PushRecordEvent(std::string_view text, bool denied) override;
    void PushQualityEvent(std::string_view text) override { events_.Push(EventCode::Quality, text); }
    bool IsFilterEnabled() const override { return filter_.IsEnabled(); }
    bool IsRecordDenied(std::string_view body) const override { return filter_.IsRecordDenied(body); }
    bool FirstApcoRuleDenies() const override { return filter_.FirstApcoRuleDenies(); }
    void PushVoice(VoiceMessage message) override { voiceFifo_.Push(std::move(message)); }
    float VoiceErrorPercent() const override { return vocoder_.ErrorPercent(); }
    void ApplyNetIds(const NetIds& ids) override;
    void ApplyAutoColorCode(int32_t nac) override;

    void PublishOpen(bool opened);
    void AddP25Decoders();
    void DistributeNetIds(const NetIds& ids);

    // The road of one block, in order.
    bool AdoptRate(uint32_t rateHz);
    DecoderKind RunDecoders();
    void MakeCurrent(Decoders::iterator decoder);
    bool DrainVoiceFifo();
    void CollectPcm();
    void PlayOutput(StereoBlock& block, uint32_t blockMs);
    void CountDownHangTime(uint32_t blockMs);
    void CountIdleTime(uint32_t blockMs);
    void SilenceUnlessPassingThrough(StereoBlock& block) const;

    std::atomic<int32_t> referenceCount_ = 0;
    // False while an open runs, so that voice and speech keep off the link until its active port is settled.
    std::atomic<bool> codecOpen_ = false;
    CodecLink codec_;

    std::mutex lock_;  // guards all below
    bool started_ = false;
    bool passThrough_ = false;
    bool autoColorCode_ = true;
    PacketFilter filter_;
    EventQueue events_;

    uint32_t inputRateHz_ = 0;
    std::vector<float> input_;
    Decoders decoders_;  // the current one first
    DecoderKind currentKind_ = DecoderKind::None;

    VoiceFifo voiceFifo_;
    SoftwareVocoder vocoder_;
    VoiceOutput output_;

    AudioClock clock_;
    uint32_t hangMs_ = 0;  // while this runs, a call is in progress and only the current decoder works
    uint32_t idleMs_ = 0;
    CodecWatchdog watchdog_{codec_};

    // Last, so that an open under way ends before anything that it reports to goes.
    CodecOpener opener_;
};

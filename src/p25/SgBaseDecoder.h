// What the three P25 decoders share: resampling to 96 kHz, the alternation between searching for a sync and
// collecting a frame, and reporting voice and call records to the engine.
#pragma once

#include <cstdint>
#include <string>

#include "dsp/TFIR_F32.h"
#include "p25/DecoderOwner.h"
#include "p25/Resamplers.h"
#include "p25/SampleHistory.h"
#include "p25/sync/SyncDetector.h"

enum class DecoderKind : int32_t { Phase2Inbound = 6, Phase2Outbound = 7, Phase1 = 8, None = 255 };

class SgBaseDecoder {
public:
    SgBaseDecoder(const SgBaseDecoder&) = delete;
    SgBaseDecoder& operator=(const SgBaseDecoder&) = delete;
    virtual ~SgBaseDecoder() = default;

    virtual DecoderKind Kind() const = 0;
    ::Standard Standard() const { return ::Standard::P25; }

    // Must precede the first block, with a rate for which CanServeRate holds. Drops the frame in progress.
    void SetInputRate(uint32_t rateHz);
    // True when a sync was found or a frame was being collected.
    bool ProcessBlock(std::span<const float> samples);

    // When the hang time ends: the next call starts muted if the filter's first P25 rule denies.
    void ResetMuting() { muted_ = owner_.FirstApcoRuleDenies(); }
    // When the hang time ends: forgets the call.
    virtual void ResetCall() = 0;
    virtual void GetDiagnostics(DiagBuffer& buffer) const = 0;

    // These concern the Phase 2 decoders only.
    virtual void SetScramblingSeed(const NetIds& /*ids*/) {}
    // Replaces the colour code of identifiers that are already set.
    virtual void SetColorCode(int32_t /*colorCode*/) {}
    // `slot` is 0 or 1. False when the decoder has no time slots.
    virtual bool SelectTimeslot(int /*slot*/) { return false; }

protected:
    // OnSync may look back by `historySymbols`, which must cover the sync word. The search may go back over
    // the last `replaySymbols` symbols of a frame collected (SearchCollectedAgain).
    SgBaseDecoder(DecoderOwner& owner, const InputFilter& input, int historySymbols, int replaySymbols = 0);

    // The demodulator and the pattern must live as long as the decoder.
    void AddSyncDetector(ISgDemod& demodulator, SyncPattern pattern);

    // Drops the frame in progress and the call's fields, and goes back to the search.
    virtual void ResetFrame() = 0;
    // After a change of rate. The input filter and the detectors are already set up.
    virtual void Reconfigure() { ResetFrame(); }
    // `p` is the first symbol after the sync. The search goes on from there unless CollectSymbols is called.
    virtual void OnSync(const SyncDetector& detector, const float* p) = 0;
    virtual void PushSample(float sample) = 0;
    // The search resumes unless CollectSymbols is called again.
    virtual void OnFrameComplete() = 0;

    // Has the samples of the next `symbols` symbols handed to PushSample; 0 goes back to the search.
    void CollectSymbols(int symbols, int extraSamples = 0) {
        samplesToCollect_ = symbols * samplesPerSymbol_ + extraSamples;
        collecting_ = samplesToCollect_;
    }
    // From OnFrameComplete, which goes back to the search: the search goes back over the last samples
    // collected for the frame just completed, as many as the decoder's replay, but not to the last sync that
    // it found. A frame that was followed there is lost, and a sync there may begin another that the search
    // would else miss.
    void SearchCollectedAgain() { searchAgain_ = true; }

    int SamplesPerSymbol() const { return samplesPerSymbol_; }
    DecoderOwner& Owner() const { return owner_; }

    // While the packet filter mutes this decoder, an end-of-voice marker goes in the voice's place.
    void QueueVoice(VoiceType type, std::span<const uint8_t> data = {});
    // With `updateMuting`, the filter's verdict on this record decides on the voice that follows.
    void ReportRecord(std::string_view body, bool updateMuting);

private:
    void ConfigureFilter(uint32_t rateHz);
    bool SearchAndCollect(const float* samples, int count);
    int CollectSamples(const float* samples, int count);
    static std::string TimePrefix();

    DecoderOwner& owner_;
    const InputFilter input_;
    const int samplesPerSymbol_;
    TFIR_F32 resampler_;
    size_t inputsPerPass_ = 1;  // so many input samples are sure to fit into the history
    SampleHistory history_;
    std::vector<SyncDetector> detectors_;
    int samplesToCollect_ = 0;  // 0 while searching
    int collecting_ = 0;        // as many as CollectSymbols asked for
    const int replaySamples_;   // the most that the search goes back over
    bool searchAgain_ = false;
    int rewindSamples_ = 0;     // by which the search goes back before it goes on
    int64_t passStart_ = 0;     // in the stream, of the first new sample of the pass in hand
    int64_t searchedFrom_ = 0;  // in the stream: the search never goes back before this sample
    int quality_ = 0;
    bool muted_ = true;
};

/*
 * Brings the host's samples to the working rate, searches them for sync patterns, and collects the
 * samples that a derived decoder asks for after a sync. ProcessBlock resamples in passes into
 * history_, and SearchAndCollect switches between searching and collecting within each pass. When
 * a frame ends, the decoder can have its last samples searched again, which is why the history
 * reaches back beyond the current pass. Voice and records go to the owner, with muting decided by
 * the last record that was allowed to change it.
 */
#include "p25/SgBaseDecoder.h"

#include <algorithm>
#include <utility>

#include "p25/CallRecord.h"
#include "p25/Resamplers.h"

namespace {

// A detector fires up to a symbol after the position that it reports, and its demodulator may move that
// position back by part of another.
constexpr size_t kLookBackSymbols = 2;

}  // namespace

// Lengths in symbols become samples at the working rate: 96000 / 4800 = 20 per symbol for Phase 1,
// and 16 for Phase 2. The history covers the replay on top of the look-back, so a detector that
// starts again after a full rewind still has its older samples.
SgBaseDecoder::SgBaseDecoder(DecoderOwner& owner, const InputFilter& input, int historySymbols,
                             int replaySymbols)
    : owner_(owner),
      input_(input),
      samplesPerSymbol_(static_cast<int>(kWorkingRateHz / input.symbolRateHz)),
      history_((historySymbols + kLookBackSymbols + replaySymbols) * samplesPerSymbol_),
      replaySamples_(replaySymbols * samplesPerSymbol_) {}

void SgBaseDecoder::AddSyncDetector(ISgDemod& demodulator, SyncPattern pattern) {
    detectors_.emplace_back(demodulator, pattern, samplesPerSymbol_);
}

void SgBaseDecoder::SetInputRate(uint32_t rateHz) {
    // The samples kept are of the old rate.
    searchedFrom_ = passStart_;
    ConfigureFilter(rateHz);
    std::ranges::for_each(detectors_, &SyncDetector::Reset);
    Reconfigure();
}

void SgBaseDecoder::ConfigureFilter(uint32_t rateHz) {
    SetupInputResampler(resampler_, rateHz, input_);
    // Limits a pass to what fits in the history after resampling: at 48 kHz 2048 inputs become
    // 4096 samples. It must not be 0, or ProcessBlock would never finish; at 1000 Hz it is still
    // 42.
    inputsPerPass_ = static_cast<size_t>(uint64_t{SampleHistory::kMaxNewSamples} * rateHz / kWorkingRateHz);
}

bool SgBaseDecoder::ProcessBlock(std::span<const float> samples) {
    bool active = false;
    while (!samples.empty()) {
        const size_t taken = std::min(samples.size(), inputsPerPass_);
        float* const resampled = history_.NewSamples();
        const int count = resampler_.Process(resampled, samples.data(), static_cast<int>(taken));
        history_.Advance(count);
        active |= SearchAndCollect(resampled, count);
        // Moves on only after the search, so that during it passStart_ + position is a sample's
        // place in the whole stream.
        passStart_ += count;
        samples = samples.subspan(taken);
    }
    return active;
}

bool SgBaseDecoder::SearchAndCollect(const float* samples, int count) {
    bool active = false;
    // The loop's last expression marks the pass as active after each round that collects or finds
    // a sync; only a search without a hit leaves through break and skips it.
    for (int position = 0; position < count; active = true) {
        if (samplesToCollect_ > 0) {
            position += CollectSamples(samples + position, count - position);
            if (rewindSamples_ > 0) {
                // A rewind stops at searchedFrom_, or the same sync would be found again without
                // end. With 300 samples to rewind and only 120 since that point, it goes back 120.
                // The position may become negative, which then addresses older samples in the
                // history.
                position -= static_cast<int>(std::min<int64_t>(std::exchange(rewindSamples_, 0),
                                                               passStart_ + position - searchedFrom_));
                std::ranges::for_each(detectors_, &SyncDetector::Reset);
            }
            continue;
        }
        const std::optional<SyncHit> hit = SyncSearch(detectors_, samples + position, count - position);
        if (!hit) {
            break;
        }
        // A sync is found where its run of matches ends, after its last symbol.
        searchedFrom_ = passStart_ + position + hit->position + hit->detector->PositionCorrection() + 1;
        position += hit->position;
        OnSync(*hit->detector, samples + position);
        quality_ = hit->detector->Quality();
        std::ranges::for_each(detectors_, &SyncDetector::Reset);
    }
    return active;
}

// Returns how many samples were used, which is fewer than count when the collection ends early.
// The caller goes on from there.
int SgBaseDecoder::CollectSamples(const float* samples, int count) {
    int used = 0;
    while (used < count && samplesToCollect_ > 0) {
        PushSample(samples[used++]);
        if (--samplesToCollect_ == 0) {
            // OnFrameComplete may ask for more.
            const int collected = collecting_;
            OnFrameComplete();
            owner_.PushEvent(EventCode::FrameDecoded);
            // The request is cleared in either case, but it counts only if OnFrameComplete has not
            // started another collection. The rewind is at most the frame just collected, and
            // SearchAndCollect carries it out.
            if (std::exchange(searchAgain_, false) && samplesToCollect_ == 0) {
                rewindSamples_ = std::min(collected, replaySamples_);
                break;
            }
        }
    }
    return used;
}

// A muted call sends an end of voice in place of each voice message. Muting needs the filter to be
// on, so switching the filter off lets the voice through at once, without waiting for a new
// record.
void SgBaseDecoder::QueueVoice(VoiceType type, std::span<const uint8_t> data) {
    if (muted_ && owner_.IsFilterEnabled()) {
        owner_.PushVoice({VoiceType::EndOfVoice, {}});
    } else {
        owner_.PushVoice({type, {data.begin(), data.end()}});
    }
}

// A denied record is still passed on, with its verdict. Without updateMuting the verdict leaves
// the voice as it was.
void SgBaseDecoder::ReportRecord(std::string_view body, bool updateMuting) {
    const bool denied = owner_.IsRecordDenied(body);
    if (updateMuting) {
        muted_ = denied;
    }
    owner_.PushRecordEvent(TimePrefix().append(body), denied);
    owner_.PushQualityEvent(FormatInt64(quality_));
}

std::string SgBaseDecoder::TimePrefix() {
    return FormatRecordTime(std::chrono::system_clock::now());
}

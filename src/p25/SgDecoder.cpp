#include "p25/SgDecoder.h"

#include <algorithm>

#include "p25/Resamplers.h"
#include "p25/phase1/APCO_Decoder.h"
#include "p25/phase2/APCO2_DecoderIn.h"
#include "p25/phase2/APCO2_DecoderOut.h"

namespace {

constexpr uint32_t kHangMs = 1000;
constexpr uint32_t kIdleReportMs = 900;

// Follows from the kind of host, so it is the same for every engine of the process.
std::atomic<bool> codecManagerOnly = false;

bool LowByteIsSet(int32_t value) {
    return (value & 0xFF) != 0;
}

auto HasStandard(Standard standard) {
    return [standard](const auto& decoder) { return decoder->Standard() == standard; };
}

}  // namespace

// Runs an operation under the lock, and keeps its exceptions from crossing the DLL's boundary.
template <typename Operation>
auto SgDecoder::Locked(Operation operation) noexcept -> decltype(operation()) {
    try {
        const std::lock_guard guard(lock_);
        return operation();
    } catch (const std::exception&) {
        return decltype(operation())();
    }
}

SgDecoder::SgDecoder(std::unique_ptr<CodecPort> directPort, std::unique_ptr<CodecPort> managerPort)
    : codec_(std::move(directPort), std::move(managerPort)),
      opener_(codec_, [this](bool opened) { Locked([&] { PublishOpen(opened); }); }) {}

int32_t SgDecoder::AddRef() {
    return ++referenceCount_;
}

int32_t SgDecoder::Release() {
    const int32_t count = --referenceCount_;
    if (count == 0) {
        delete this;
    }
    return count;
}

void SgDecoder::AddStandard(Standard standard) {
    Locked([&] {
        if (standard == Standard::FmPassThrough) {
            passThrough_ = true;
        } else if (standard == Standard::P25 && std::ranges::none_of(decoders_, HasStandard(standard))) {
            AddP25Decoders();
        }
        started_ = true;
    });
}

void SgDecoder::AddP25Decoders() {
    DecoderOwner& owner = *this;
    Decoders added;
    added.push_back(std::make_unique<APCO_Decoder>(owner));
    added.push_back(std::make_unique<APCO2_DecoderIn>(owner));
    added.push_back(std::make_unique<APCO2_DecoderOut>(owner));
    if (inputRateHz_ != 0) {
        for (const auto& decoder : added) {
            decoder->SetInputRate(inputRateHz_);
        }
    }
    std::ranges::move(added, std::back_inserter(decoders_));
}

void SgDecoder::RemoveStandard(Standard standard) {
    Locked([&] {
        if (standard == Standard::FmPassThrough) {
            passThrough_ = false;
        }
        std::erase_if(decoders_, HasStandard(standard));
        if (decoders_.empty() || decoders_.front()->Kind() != currentKind_) {
            currentKind_ = DecoderKind::None;
        }
    });
}

// Waits for the open, as the window expects at its start, but the audio does not.
void SgDecoder::OpenCodec(bool managerOnly) {
    Locked([&] {
        codecManagerOnly = managerOnly;
        codecOpen_ = false;
        opener_.Request(managerOnly);
    });
    opener_.WaitForAll();
    if (managerOnly) {
        Locked([&] { watchdog_.DemandAnswer(); });
    }
}

// An open that a newer request will follow says nothing of the link: that one closes and opens the ports
// again. Requests are made under the lock too, so none can come between the look and the store.
void SgDecoder::PublishOpen(bool opened) {
    if (!opener_.IsRequestWaiting()) {
        codecOpen_ = opened;
    }
}

// Returns at once: the window's thread answers the codec's silence with this.
void SgDecoder::ReopenCodec() {
    Locked([&] {
        voiceFifo_.Clear();
        codecOpen_ = false;
        opener_.Request(codecManagerOnly);
    });
}

void SgDecoder::GetCodecSerial(char** out) {
    // So short a string allocates nothing, so nothing here can throw.
    const std::string serial = codec_.GetSerial();
    if (serial.size() == kCodecSerialLength) {
        std::ranges::copy(serial, *out);
    } else {
        std::fill_n(*out, kCodecSerialLength, '\0');
    }
}

void SgDecoder::SetFilterRules(const std::vector<std::string>& rules) {
    Locked([&] { filter_.SetRules(rules); });
}

void SgDecoder::SetFilterEnabled(int32_t on) {
    Locked([&] { filter_.SetEnabled(LowByteIsSet(on)); });
}

void SgDecoder::SetAgc(int32_t on) {
    Locked([&] { output_.SetAgc(LowByteIsSet(on)); });
}

void SgDecoder::SetNetIds(int32_t wacn, int32_t systemId, int32_t colorCode, bool autoColorCode) {
    Locked([&] {
        DistributeNetIds({wacn, systemId, colorCode});
        autoColorCode_ = autoColorCode;
    });
}

void SgDecoder::SelectTimeslot(int32_t slot) {
    if (slot != 0 && slot != 1) {
        return;
    }
    Locked([&] {
        for (const auto& decoder : decoders_) {
            if (decoder->SelectTimeslot(slot)) {
                break;
            }
        }
    });
}

bool SgDecoder::GetEvent(EventRecord** record) {
    return Locked([&] { return events_.Pop(**record); });
}

void SgDecoder::GetDiagnostics(DiagBuffer** buffer) {
    Locked([&] {
        if (!decoders_.empty()) {
            decoders_.front()->GetDiagnostics(**buffer);
        }
    });
}

void SgDecoder::PushRecordEvent(std::string_view text, bool denied) {
    events_.Push(denied ? EventCode::RecordDenied : EventCode::RecordAllowed, text);
}

void SgDecoder::ApplyNetIds(const NetIds& ids) {
    if (autoColorCode_) {
        DistributeNetIds(ids);
    }
}

void SgDecoder::ApplyAutoColorCode(int32_t nac) {
    if (autoColorCode_) {
        for (const auto& decoder : decoders_) {
            decoder->SetColorCode(nac);
        }
    }
}

void SgDecoder::DistributeNetIds(const NetIds& ids) {
    for (const auto& decoder : decoders_) {
        decoder->SetScramblingSeed(ids);
    }
}

bool SgDecoder::ProcessAudio(AudioBuffer* buffer, intptr_t context) {
    return Locked([&] {
        if (!started_ || context == 0 || !buffer || !StereoBlock::Fits(*buffer) ||
            !AdoptRate(buffer->sampleRateHz)) {
            return false;
        }
        StereoBlock block(*buffer);
        const uint32_t blockMs = clock_.BlockMs(buffer->frameCount, inputRateHz_);
        input_.resize(block.FrameCount());
        block.ReadFirstChannel(input_);

        const DecoderKind lastToRun = RunDecoders();
        const bool voiceEnded = DrainVoiceFifo();
        CollectPcm();

        if (output_.HasSamples()) {
            if (lastToRun != DecoderKind::Phase1 && lastToRun != DecoderKind::None) {
                watchdog_.Feed();
            }
            hangMs_ = kHangMs;
            PlayOutput(block, blockMs);
        } else if (voiceEnded) {
            block.Silence();
        } else if (hangMs_ > 0) {
            CountDownHangTime(blockMs);
            block.Silence();
        } else {
            CountIdleTime(blockMs);
            output_.ResetAgc();
            SilenceUnlessPassingThrough(block);
        }

        if (watchdog_.Advance(blockMs)) {
            PushEvent(EventCode::CodecSilent);
        }
        return !events_.IsEmpty();
    });
}

// False when the rate cannot be served.
bool SgDecoder::AdoptRate(uint32_t rateHz) {
    if (rateHz == inputRateHz_ && rateHz != 0) {
        return true;
    }
    if (!CanServeRate(rateHz)) {
        return false;
    }
    inputRateHz_ = 0;  // should memory run out half-way, the next block starts over
    output_.SetRate(rateHz);
    for (const auto& decoder : decoders_) {
        decoder->SetInputRate(rateHz);
    }
    voiceFifo_.Clear();
    inputRateHz_ = rateHz;
    return true;
}

// Returns the kind of the decoder that ran last.
DecoderKind SgDecoder::RunDecoders() {
    if (hangMs_ > 0 && !decoders_.empty()) {
        decoders_.front()->ProcessBlock(input_);
        return decoders_.front()->Kind();
    }
    DecoderKind kind = DecoderKind::None;
    for (auto decoder = decoders_.begin(); decoder != decoders_.end(); ++decoder) {
        kind = (*decoder)->Kind();
        const size_t othersVoice = voiceFifo_.Size();
        if (!(*decoder)->ProcessBlock(input_)) {
            continue;
        }
        output_.RestartPrebufferWait();
        if (kind != currentKind_) {
            voiceFifo_.DropOldest(othersVoice);
            MakeCurrent(decoder);
            break;
        }
    }
    return kind;
}

void SgDecoder::MakeCurrent(Decoders::iterator decoder) {
    output_.Clear();
    if (codecOpen_) {
        codec_.DiscardPcm();
    }
    currentKind_ = (*decoder)->Kind();
    std::rotate(decoders_.begin(), decoder, decoder + 1);
}

// True when there was an end-of-voice marker among the messages.
bool SgDecoder::DrainVoiceFifo() {
    bool voiceEnded = false;
    while (const std::optional<VoiceMessage> message = voiceFifo_.Pop()) {
        hangMs_ = kHangMs;
        switch (message->type) {
        case VoiceType::EndOfVoice:
            voiceEnded = true;
            break;
        case VoiceType::ImbeFrame:
            vocoder_.DecodeImbeFrame(std::span(message->data).first<ImbeFrameIo::kCodedBits>());
            break;
        case VoiceType::Phase2Frames:
            if (codecOpen_) {
                codec_.QueueVoice(message->data);
            }
            break;
        }
    }
    return voiceEnded;
}

// The two sources are never mixed within a block: the software's speech waits while the hardware delivers.
void SgDecoder::CollectPcm() {
    if (codecOpen_ && codec_.TakePcm([this](const PcmBuffer& pcm) { output_.Append(pcm); })) {
        watchdog_.Feed();
        return;
    }
    while (const std::optional<PcmFrame> pcm = vocoder_.PopPcmFrame()) {
        output_.Append(*pcm);
    }
}

void SgDecoder::PlayOutput(StereoBlock& block, uint32_t blockMs) {
    const VoiceOutput::Playback playback = output_.Play(block.FrameCount(), blockMs);
    if (playback.filling) {
        SilenceUnlessPassingThrough(block);
        return;
    }
    block.Write(playback.samples);
    if (playback.runningLow) {
        codec_.WakeDirectLink();
    }
}

void SgDecoder::CountDownHangTime(uint32_t blockMs) {
    hangMs_ -= std::min(hangMs_, blockMs);
    if (hangMs_ == 0 && !decoders_.empty()) {
        decoders_.front()->ResetMuting();
        decoders_.front()->ResetCall();
    }
    idleMs_ = kIdleReportMs;  // so that the end of the call is reported promptly
}

void SgDecoder::CountIdleTime(uint32_t blockMs) {
    if (!events_.IsEmpty()) {
        idleMs_ = 0;
    } else if (idleMs_ <= kIdleReportMs) {
        idleMs_ += blockMs;
    } else {
        PushEvent(EventCode::NoSignal);
        idleMs_ = 0;
    }
}

void SgDecoder::SilenceUnlessPassingThrough(StereoBlock& block) const {
    if (!passThrough_) {
        block.Silence();
    }
}

// The main window's traffic with the decoder: the host's blocks and the user's settings go in, events come
// out.
#include <charconv>
#include <cstring>

#include "forms/HostVariant.h"
#include "plugin/FMainWnd.h"

namespace {

// A smaller step stays within the channel.
constexpr uint32_t kFrequencyJumpHz = 12500;

// The text may fill its array without a closing zero, so strnlen bounds the copy at kTextCapacity.
std::string TextOf(const EventRecord& event) {
    return {event.text, strnlen(event.text, EventRecord::kTextCapacity)};
}

}  // namespace

void FMainWnd::OpenCodec() {
    if (decoder_) {
        decoder_->OpenCodec(GetHostVariant() == HostVariant::Managed);
    }
    // Both calls go through ApplySetting: they do nothing without a decoder, and reach the server
    // instead while this window is a connected client.
    PushNetIds();
    PushAgc();
}

void FMainWnd::PollCodec() {
    // While connected, a client shows the server's codec state, which arrives in OnRcCodecState.
    // Polling the window's own decoder would overwrite it.
    if (!decoder_ || bridge_.IsClientConnected()) {
        return;
    }
    const bool ready = decoder_->IsCodecReady();
    decoderPage_.SetCodecState(ready);
    bridge_.SendCodecState(ready);
    OfferServerMode();
}

// ---- The host's threads

void FMainWnd::OnNotification(HostNotification code, int32_t value1, int32_t value2, void* data) {
    // This runs on the host's threads, so a correction is only posted here and is carried out on
    // the UI thread.
    switch (code) {
    case HostNotification::Frequency:
        OnFrequency(static_cast<uint32_t>(value1));
        break;
    case HostNotification::DemodMode:
        // In server mode without a client the receiver is left to the user, so a foreign mode
        // stands. It is corrected in the other cases: no server mode, or a connected client.
        if (value1 != kRequiredDemodMode && (!bridge_.IsServerMode() || bridge_.IsClientConnected())) {
            Post(MSG_FORCE_DEMOD_MODE);
        }
        break;
    case HostNotification::Bandwidth:
        if (value1 != kRequiredBandwidthHz && !serverIdle_) {
            Post(MSG_FORCE_BANDWIDTH);
        }
        break;
    case HostNotification::HostOption:
        if (value1 != 0) {
            Post(MSG_CLEAR_HOST_OPTION);
        }
        break;
    case HostNotification::Block:
        if (data && static_cast<HostBlockType>(value1) == HostBlockType::Audio) {
            OnAudioBlock(value2, static_cast<AudioBuffer*>(data));
        } else if (data && static_cast<HostBlockType>(value1) == HostBlockType::Ddc) {
            OnDdcBlock(*static_cast<const AudioBuffer*>(data));
        }
        break;
    default:
        break;
    }
}

void FMainWnd::OnFrequency(uint32_t frequencyHz) {
    // The exchange stores the new frequency and fetches the previous one in a single step. The
    // first report is compared with 0, so an ordinary tuning counts as a jump.
    const uint32_t lastHz = lastFrequencyHz_.exchange(frequencyHz);
    // The values are unsigned, so the smaller is taken from the larger to keep a downward step
    // from wrapping. From 851012500 to 851000000 the step is 12500 and is posted; to 851006250 it
    // is 6250 and is not.
    if (std::max(frequencyHz, lastHz) - std::min(frequencyHz, lastHz) >= kFrequencyJumpHz) {
        Post(MSG_FREQUENCY_JUMP);
    }
}

void FMainWnd::OnAudioBlock(int32_t context, AudioBuffer* block) {
    if (!decoder_ || bridge_.IsClientConnected()) {
        return;
    }
    // Read once, because the UI thread may change the flag in the middle of a block and both uses
    // below must agree.
    const bool idle = serverIdle_;
    const bool eventsWait = idle ? ProcessSilence(context, *block) : decoder_->ProcessAudio(block, context);
    // One request at a time, or a stalled UI thread would find its message queue full.
    if ((eventsWait || idle) && !drainRequested_.exchange(true)) {
        // An idle server asks for a drain even without events, since DrainEvents also keeps the
        // mode bar on FM.
        if (!PostMessageA(Window(), MSG_DECODER_EVENTS, 0, 0)) {
            // No drain will come to clear the flag after a failed post. Left set, it would block
            // every later request.
            drainRequested_ = false;
        }
    }
    // For an idle server this is still the host's own audio, because the decoder was given the
    // silent copy.
    decoderPage_.Recorder().OnAudioBlock(*block);
}

void FMainWnd::OnDdcBlock(const AudioBuffer& block) {
    if (decoder_ && !bridge_.IsClientConnected()) {
        decoderPage_.Recorder().OnDdcBlock(block);
    }
}

// The decoder keeps time by its blocks, so it gets a silent one while the host keeps its own audio.
bool FMainWnd::ProcessSilence(int32_t context, const AudioBuffer& block) {
    // The multiplication starts as size_t so that it is done in that width. 1024 frames of 2
    // channels at 16 bits make 1024 * 2 * 2 = 4096 bytes.
    const size_t sampleBytes = size_t{block.frameCount} * block.channelCount * (block.bitsPerSample / 8);
    // The division rounds down and the added word covers the remainder: 4102 bytes give 1025 + 1
    // words, or 4104 bytes. The assignment zeroes the whole buffer, including what an earlier
    // block left, and reuses its memory when that is large enough.
    silentBlock_.assign((sizeof block + sampleBytes) / sizeof(uint32_t) + 1, 0);
    // Only the header is copied, so the decoder sees the real block's format and length while the
    // samples behind it stay zero.
    std::memcpy(silentBlock_.data(), &block, sizeof block);
    return decoder_->ProcessAudio(reinterpret_cast<AudioBuffer*>(silentBlock_.data()), context);
}

// ---- Events

void FMainWnd::DrainEvents() {
    // Cleared before the loop, so that a block arriving while the queue is being emptied can post
    // a new request. Cleared afterwards, that request could be lost and its event would wait for a
    // later block.
    drainRequested_ = false;
    // GetEvent takes the address of the pointer and may redirect it, so the loop reads through
    // `event` and not from event_.
    for (EventRecord* event = &event_; decoder_ && decoder_->GetEvent(&event);) {
        // A client shows its server's events only. Its own decoder is not fed meanwhile, and the events that
        // it queued before the connection wait there for the connection's end.
        if (bridge_.IsClientConnected()) {
            break;
        }
        // The peer gets the event first and then its diagnostics, which DispatchEvent sends for a
        // decoded frame.
        bridge_.SendEvent(*event);
        DispatchEvent(event->code, TextOf(*event));
    }
    if (serverIdle_) {
        // The decoder hears only silence now, while the user hears the host's own audio. Repeating
        // this at every drain costs little, as SetActive returns at once when the mode is
        // unchanged.
        modeBar_.SetActive(Standard::FmPassThrough);
    }
}

// Events come here from two sources: DrainEvents for the window's own decoder, and OnRcEvent for
// the server a client is connected to.
void FMainWnd::DispatchEvent(EventCode code, const std::string& text) {
    switch (code) {
    case EventCode::RecordAllowed:
        OnCallRecord(text.c_str(), false);
        break;
    case EventCode::RecordDenied:
        OnCallRecord(text.c_str(), true);
        decoderPage_.Filter().FlashHit();
        break;
    case EventCode::FrameDecoded: {
        DiagBuffer* diagnostics = &diagnostics_;
        decoder_->GetDiagnostics(&diagnostics);
        OnDiagnostics(*diagnostics);
        bridge_.SendDiagnostics(*diagnostics);
        break;
    }
    case EventCode::NoSignal:
        OnSignalGone();
        break;
    case EventCode::CodecSilent:
        decoder_->ReopenCodec();
        break;
    case EventCode::Quality:
        OnQuality(text.c_str());
        break;
    default:
        break;
    }
}

void FMainWnd::OnCallRecord(const char* text, bool denied) {
    const std::vector<std::string> fields = SplitText(text);
    // The type field must exist before the fields are used, so a shorter record is dropped whole:
    // it reaches neither the recorder, the page nor the log.
    if (fields.size() <= kTypeField) {
        return;
    }
    RecordCall(fields[kStandardField], denied, IsUnitCallRecord(fields));
    decoderPage_.OnCallRecord(fields);
    decoderPage_.Logger().OnCallRecord(denied, fields);
}

void FMainWnd::RecordCall(std::string_view standard, bool denied, bool unitCall) {
    // A connected client's recorder follows the states its server sends, so call records must not
    // drive it. The page and the log still get them.
    if (!bridge_.IsClientConnected()) {
        decoderPage_.Recorder().OnCallRecord(standard, denied, unitCall);
    }
}

void FMainWnd::OnQuality(const char* text) {
    int percent = 0;
    // The text must begin with the number: "87" and "87 %" both give 87, while an empty text or
    // one with a leading space is dropped.
    if (std::from_chars(text, text + std::strlen(text), percent).ec != std::errc()) {
        return;
    }
    decoderPage_.AddQuality(percent);
    if (analyzerPage_) {
        // The analyzer takes a fraction, so 87 becomes 0.87. The cast comes before the division,
        // which in integers would give 0 for everything below 100.
        analyzerPage_->AddQuality(static_cast<float>(percent) / 100);
    }
}

void FMainWnd::OnDiagnostics(const DiagBuffer& diagnostics) {
    if (analyzerPage_) {
        analyzerPage_->ShowEyePattern(diagnostics);
    }
}

// The decoder has heard nothing for a while, or the receiver has left the channel.
void FMainWnd::OnSignalGone() {
    decoderPage_.Recorder().Stop();
    modeBar_.SetActive(Standard::FmPassThrough);
}

// ---- Settings

// A connected client's settings go to the server's decoder, everyone else's to its own.
template <typename ToServer, typename ToDecoder>
void FMainWnd::ApplySetting(ToServer toServer, ToDecoder toDecoder) {
    if (!decoder_) {
        return;
    }
    // One of the two callables runs, and it does so before this returns, so callers may capture
    // their parameters by reference.
    if (bridge_.IsClientConnected()) {
        toServer();
    } else {
        toDecoder();
    }
}

void FMainWnd::AddStandard(Standard standard) {
    // A server gets the whole mask and not the single change, so the mode bar must have updated
    // its mask before it calls this.
    ApplySetting([this] { bridge_.SendModeMask(static_cast<uint8_t>(modeBar_.Mask())); },
                 [&] { decoder_->AddStandard(standard); });
    PushNetIds();
}

void FMainWnd::RemoveStandard(Standard standard) {
    ApplySetting([this] { bridge_.SendModeMask(static_cast<uint8_t>(modeBar_.Mask())); },
                 [&] { decoder_->RemoveStandard(standard); });
}

void FMainWnd::PushFilterRules() {
    const FAllowDeny& filter = decoderPage_.Filter();
    // A server gets the rules together with the switch.
    if (decoder_ && !bridge_.IsClientConnected()) {
        decoder_->SetFilterRules(filter.GetRules());
    }
    // The window's own decoder has the new rules by now, so the filter is not switched on with the
    // old ones.
    SetFilterEnabled(filter.IsFilterEnabled());
}

void FMainWnd::SetFilterEnabled(bool on) {
    // The message carries the rules and the switch together, so flipping the switch alone also
    // sends a server the full rules.
    ApplySetting([&] { bridge_.SendFilterRules(decoderPage_.Filter().GetRules(), on); },
                 [&] { decoder_->SetFilterEnabled(on); });
}

void FMainWnd::PushNetIds() {
    ApplySetting([this] { bridge_.SendNetIds(KeptNetIds()); },
                 [this] {
                     const FApcoNetControls& panel = decoderPage_.NetControls();
                     const NetIdentifiers& ids = panel.Identifiers();
                     decoder_->SetNetIds(ids.wacn, ids.systemId, ids.colorCode, panel.IsAuto());
                 });
}

void FMainWnd::PushAgc() {
    ApplySetting([this] { bridge_.SendAgc(agcOn_); }, [this] { decoder_->SetAgc(agcOn_); });
}

void FMainWnd::SelectTimeslot(int slot) {
    if (decoder_) {
        // Unlike the settings above, the slot goes to the bridge and to the window's own decoder
        // alike, without a choice between them. A slot selected by the peer also arrives here,
        // through OnRcSelectTimeslot.
        bridge_.SendTimeslot(static_cast<uint8_t>(slot));
        decoder_->SelectTimeslot(slot);
        decoderPage_.ShowSelectedSlot(slot);
    }
}

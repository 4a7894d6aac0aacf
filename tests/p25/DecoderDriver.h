// Uses an ISgDecoder as the plug-in does: feeds it audio in blocks, and keeps its events and what it played.
#pragma once

#include <algorithm>
#include <functional>
#include <new>
#include <span>

#include "api/ISgDecoder.h"

// An AudioBuffer with its samples.
class HostBlock {
public:
    // The second channel holds something else, which the decoder must not look at.
    HostBlock(uint32_t rateHz, std::span<const float> mono) : storage_(kHeadFloats + 2 * mono.size(), 7.0f) {
        new (storage_.data()) AudioBuffer{rateHz, 32, 2, static_cast<uint32_t>(mono.size())};
        for (size_t i = 0; i < mono.size(); ++i) {
            Samples()[2 * i] = mono[i];
        }
    }

    AudioBuffer* Get() { return std::launder(reinterpret_cast<AudioBuffer*>(storage_.data())); }
    std::span<float> Samples() { return std::span(storage_).subspan(kHeadFloats); }

private:
    static constexpr size_t kHeadFloats = sizeof(AudioBuffer) / sizeof(float);

    std::vector<float> storage_;
};

class DecoderDriver {
public:
    struct Event {
        EventCode code;
        std::string text;
        size_t frame;  // the frames fed until it was raised
    };

    // Takes a reference and adds the P25 standard.
    explicit DecoderDriver(ISgDecoder* decoder, uint32_t initialRateHz = 48000)
        : rateHz(initialRateHz), blockFrames(initialRateHz / 100), decoder_(decoder) {
        decoder_->AddRef();
        decoder_->AddStandard(Standard::P25);
    }
    DecoderDriver(const DecoderDriver&) = delete;
    DecoderDriver& operator=(const DecoderDriver&) = delete;
    ~DecoderDriver() { decoder_->Release(); }

    ISgDecoder* operator->() const { return decoder_; }

    void Feed(std::span<const float> audio) {
        for (size_t at = 0; at < audio.size(); at += blockFrames) {
            FeedBlock(audio.subspan(at, std::min(blockFrames, audio.size() - at)));
        }
    }

    void FeedSilence(uint32_t ms) { Feed(std::vector<float>(uint64_t{ms} * rateHz / 1000)); }

    // The call records of one verdict, without their date and time.
    std::vector<std::string> Records(EventCode code = EventCode::RecordAllowed) const {
        std::vector<std::string> bodies;
        for (const Event& event : events) {
            if (event.code == code) {
                bodies.push_back(event.text.substr(event.text.find(';') + 1));
            }
        }
        return bodies;
    }

    // When each event of one kind was raised.
    std::vector<uint64_t> TimesMs(EventCode code) const {
        std::vector<uint64_t> times;
        for (const Event& event : events) {
            if (event.code == code) {
                times.push_back(uint64_t{event.frame} * 1000 / rateHz);
            }
        }
        return times;
    }

    uint32_t rateHz;
    size_t blockFrames;
    std::function<void()> afterEachBlock;

    std::vector<Event> events;
    std::vector<float> played;  // one value for each frame fed
    bool channelsDiffered = false;

private:
    void FeedBlock(std::span<const float> mono) {
        HostBlock block(rateHz, mono);
        const bool eventsWait = decoder_->ProcessAudio(block.Get(), 1);
        const std::span<const float> samples = block.Samples();
        for (size_t i = 0; i < samples.size(); i += 2) {
            played.push_back(samples[i]);
            channelsDiffered |= samples[i] != samples[i + 1];
        }
        if (eventsWait) {
            DrainEvents();
        }
        if (afterEachBlock) {
            afterEachBlock();
        }
    }

    void DrainEvents() {
        EventRecord record{};
        for (EventRecord* lent = &record; decoder_->GetEvent(&lent); record = {}) {
            events.push_back({record.code, std::string(record.text, record.length), played.size()});
        }
    }

    ISgDecoder* decoder_;
};

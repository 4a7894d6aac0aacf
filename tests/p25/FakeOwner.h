// Stands in for the engine under a single decoder, and keeps what the decoder hands it.
#pragma once

#include <string>

#include "p25/DecoderOwner.h"

class FakeOwner final : public DecoderOwner {
public:
    void PushEvent(EventCode) override {}
    void PushRecordEvent(std::string_view text, bool) override {
        records.emplace_back(text.substr(text.find(';') + 1));
    }
    void PushQualityEvent(std::string_view) override {}
    bool IsFilterEnabled() const override { return false; }
    bool IsRecordDenied(std::string_view) const override { return false; }
    bool FirstApcoRuleDenies() const override { return false; }
    void PushVoice(VoiceMessage message) override { voice.push_back(std::move(message)); }
    float VoiceErrorPercent() const override { return errorPercent; }
    void ApplyNetIds(const NetIds& ids) override { netIds.push_back(ids); }
    void ApplyAutoColorCode(int32_t nac) override { colorCodes.push_back(nac); }

    float errorPercent = 0;

    std::vector<std::string> records;  // without their date and time
    std::vector<VoiceMessage> voice;
    std::vector<NetIds> netIds;
    std::vector<int32_t> colorCodes;
};

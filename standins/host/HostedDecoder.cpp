#include "host/HostedDecoder.h"

HostedDecoder::HostedDecoder(const std::filesystem::path& pluginFolder)
    : library_(pluginFolder / "Velmar_KVD-390" / "sigdec.dll"),
      decoder_(library_.Export<CreateDecoderFunction>("CreateInstance")()) {
    if (!decoder_) {
        throw std::runtime_error("sigdec.dll made no decoder");
    }
    decoder_->AddRef();
    decoder_->AddStandard(Standard::P25);
    decoder_->SetNetIds(0, 0, 0, true);
    decoder_->SetFilterRules({});
    decoder_->SetFilterEnabled(false);
    decoder_->SetAgc(false);
}

// The decoder silences a block that it takes and leaves any other alone. The mark is in the second channel,
// which it does not listen to.
bool HostedDecoder::Serves(uint32_t rateHz) {
    Block probe(rateHz, 1);
    float& mark = probe.Samples()[1];
    mark = 1;
    Process(probe);
    return mark == 0;
}

std::vector<std::string> HostedDecoder::Process(Block& block) {
    std::vector<std::string> records;
    if (notifications_.Time([&] { return decoder_->ProcessAudio(block.Buffer(), kBlockContext); })) {
        EventRecord event{};
        EventRecord* lent = &event;
        while (decoder_->GetEvent(&lent)) {
            if (event.code == EventCode::RecordAllowed || event.code == EventCode::RecordDenied) {
                records.emplace_back(event.text, event.length);
            }
        }
    }
    return records;
}

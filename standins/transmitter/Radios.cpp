#include "transmitter/Radios.h"

#include <algorithm>

#include "transmitter/Phase2.h"

namespace tx {
namespace {

// The symbols of one radio's bursts alone, and for each symbol whether that radio's carrier is on.
struct SlotSignal {
    Symbols symbols;
    std::vector<bool> carrier;
};

SlotSignal SignalOf(std::span<const int8_t> symbols, size_t slot) {
    SlotSignal signal{Symbols(symbols.size()), std::vector<bool>(symbols.size())};
    for (size_t first = 0; first < symbols.size(); first += kBurstSymbols) {
        const auto burst = symbols.subspan(first, std::min(kBurstSymbols, symbols.size() - first));
        // A burst with nothing to send has no carrier.
        if (SlotOfSymbol(first) != slot || std::ranges::all_of(burst, [](int8_t s) { return s == 0; })) {
            continue;
        }
        std::ranges::copy(burst, signal.symbols.begin() + static_cast<ptrdiff_t>(first));
        std::fill_n(signal.carrier.begin() + static_cast<ptrdiff_t>(first), burst.size(), true);
    }
    return signal;
}

double SamplesPerSymbol(const Channel& channel) {
    return SymbolSample(1, Modulation::HCpm, channel) - SymbolSample(0, Modulation::HCpm, channel);
}

// The radio's transmitter: its deviation and its own clock, without the channel's offset and noise.
Channel ChannelOf(const Radio& radio, const Channel& channel) {
    return {.rateHz = channel.rateHz,
            .level = channel.level * radio.deviation,
            .clockErrorPpm = channel.clockErrorPpm + radio.clockErrorPpm};
}

}  // namespace

size_t SlotOfSymbol(size_t n) {
    constexpr size_t kFirstSacch = 10;
    const size_t burst = n / kBurstSymbols % kSuperframeBursts;
    if (burst >= kFirstSacch) {
        return burst - kFirstSacch;
    }
    return burst % 2 == 0 ? 1 : 0;
}

std::vector<float> ModulateRadios(std::span<const int8_t> symbols, const Channel& channel,
                                  const Radios& radios) {
    std::vector<float> audio = Modulate(Symbols(symbols.size()), Modulation::HCpm, channel);
    for (size_t slot = 0; slot < radios.size(); ++slot) {
        const Radio& radio = radios[slot];
        const SlotSignal signal = SignalOf(symbols, slot);
        const Channel clean = ChannelOf(radio, channel);
        const std::vector<float> sent = Modulate(signal.symbols, Modulation::HCpm, clean, radio.delaySymbols);
        const double samplesPerSymbol = SamplesPerSymbol(clean);
        for (size_t i = 0; i < audio.size(); ++i) {
            // A radio whose clock is fast has finished before the channel's count.
            audio[i] += i < sent.size() ? sent[i] : 0;
            // A symbol's time runs from half a symbol before its centre.
            const double symbol =
                (static_cast<double>(i) - SymbolSample(0, Modulation::HCpm, clean)) / samplesPerSymbol -
                radio.delaySymbols + 0.5;
            if (symbol >= 0 && symbol < static_cast<double>(symbols.size()) &&
                signal.carrier[static_cast<size_t>(symbol)]) {
                audio[i] += static_cast<float>(radio.offset * channel.level);
            }
        }
    }
    return audio;
}

double SymbolSample(size_t n, const Channel& channel, const Radios& radios) {
    const Radio& radio = radios[SlotOfSymbol(n)];
    const Channel clean = ChannelOf(radio, channel);
    return SymbolSample(n, Modulation::HCpm, clean) + radio.delaySymbols * SamplesPerSymbol(clean);
}

}  // namespace tx

/*
 * Drives a signal through the decoder alone or the whole plug-in, block by block, and writes what
 * comes out to a file if one was asked for. Both ways share the loop in Play. They differ in what
 * they do with a block and in what ends them early.
 */
#include "host/Player.h"

#include <chrono>
#include <cstdio>

#include "host/HostedDecoder.h"
#include "host/HostedPlugin.h"
#include "host/Pacer.h"
#include "host/Speaker.h"
#include "wav/WavWriter.h"

namespace {

constexpr int32_t kTunedFrequencyHz = 851'012'500;
constexpr char kNotificationName[] = "audio notification";

// Hands each block to `process`, which returns what is to be heard, and writes that to the output file.
template <class Process, class Ended>
void Play(Feed feed, uint32_t rateHz, const Options& options, Process process, Ended ended) {
    std::optional<WavWriter> output;
    if (options.output) {
        output.emplace(*options.output, rateHz, 1);
    }
    // A block is valid only until the next NextBlock, so it is dealt with fully first. The end is
    // tested after the fetch, so a stop drops the block just read.
    for (auto block = feed.NextBlock(); !block.empty() && !ended(); block = feed.NextBlock()) {
        const std::vector<float> heard = process(block);
        if (output) {
            output->Write(heard);
        }
    }
}

// Flushing each record shows it at once to a reader on a pipe, and brings up a write error that
// puts may leave unseen in the buffer.
void PrintRecord(const std::string& record) {
    if (std::puts(record.c_str()) == EOF || std::fflush(stdout) == EOF) {
        throw std::runtime_error("the call records cannot be written");
    }
}

}  // namespace

void PlayWithoutWindow(Signal& signal, const Options& options, const std::stop_token& stop) {
    const uint32_t rateHz = signal.RateHz();
    HostedDecoder decoder(BuiltPluginFolder());
    // Asked before Play, which would already open the output file.
    if (!decoder.Serves(rateHz)) {
        throw std::runtime_error("unsupported sample rate: the decoder has no filters for " +
                                 std::to_string(rateHz) + " Hz");
    }

    const auto decode = [&](std::span<const float> samples) {
        Block block = Block::FromAudio(rateHz, samples);
        std::ranges::for_each(decoder.Process(block), PrintRecord);
        return block.ToAudio();
    };
    Play(Feed(signal, false), rateHz, options, decode, [&] { return stop.stop_requested(); });
    decoder.Notifications().Report(kNotificationName);
}

void PlayWithWindow(Signal& signal, const Options& options, const std::stop_token& stop) {
    const uint32_t rateHz = signal.RateHz();
    HostSetup setup{BuiltPluginFolder()};
    setup.hostId = options.hostId.value_or(setup.hostId);
    // The registry must be ready before HostedPlugin is constructed, since that starts the
    // plug-in.
    for (const Setting& setting : options.settings) {
        WriteSetting(setup.serial, setting);
    }
    AnnouncePluginFolder(setup.pluginFolder);

    HostedPlugin plugin(setup);
    plugin.Notify(HostNotification::Frequency, kTunedFrequencyHz);

    // The speaker's lead and the pacer's clock both start on construction. Made before the
    // plug-in, they would run down while its window opens.
    Speaker speaker(rateHz);
    Pacer pacer(rateHz);
    const auto deliver = [&](std::span<const float> samples) {
        pacer.Wait(samples.size());
        std::vector<float> heard = plugin.Deliver(rateHz, samples);
        speaker.Play(heard);
        return heard;
    };
    Play(Feed(signal, options.loop), rateHz, options, deliver,
         [&] { return stop.stop_requested() || !plugin.IsOpen(); });
    plugin.AudioNotifications().Report(kNotificationName);
}

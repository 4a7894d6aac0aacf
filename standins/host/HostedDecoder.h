// The real sigdec.dll without the plug-in. It is set up as at the plug-in's first start, but with no FM
// pass-through and no codec.
#pragma once

#include <memory>
#include <string>

#include "host/Block.h"
#include "host/Library.h"
#include "host/LongestCall.h"

class HostedDecoder {
public:
    // Throws std::runtime_error when there is no decoder to be had.
    explicit HostedDecoder(const std::filesystem::path& pluginFolder);

    ISgDecoder& Decoder() { return *decoder_; }

    // Whether the decoder has filters for this rate. Ask before the first block.
    bool Serves(uint32_t rateHz);

    // Leaves the voice in the block, and returns the call records.
    std::vector<std::string> Process(Block& block);
    // Of the calls to ProcessAudio.
    const LongestCall& Notifications() const { return notifications_; }

private:
    struct Releaser {
        void operator()(ISgDecoder* decoder) const { decoder->Release(); }
    };

    Library library_;
    std::unique_ptr<ISgDecoder, Releaser> decoder_;
    LongestCall notifications_;
};

// What the stand-in host receives: discriminator audio of full scale 1.
#pragma once

#include <span>
#include <vector>

#include "wav/WavReader.h"

class Signal {
public:
    virtual ~Signal() = default;

    virtual uint32_t RateHz() const = 0;
    // Returns the count, which is short only at the end.
    virtual size_t Read(std::span<float> samples) = 0;
    virtual void Rewind() = 0;
};

class FileSignal final : public Signal {
public:
    explicit FileSignal(const std::filesystem::path& path) : path_(path), reader_(path) {}

    uint32_t RateHz() const override { return reader_.RateHz(); }
    size_t Read(std::span<float> samples) override { return reader_.Read(samples); }
    void Rewind() override { reader_ = WavReader(path_); }

    bool CutShort() const { return reader_.CutShort(); }

private:
    std::filesystem::path path_;
    WavReader reader_;
};

class MemorySignal final : public Signal {
public:
    MemorySignal(uint32_t rateHz, std::vector<float> samples)
        : rateHz_(rateHz), samples_(std::move(samples)) {}

    uint32_t RateHz() const override { return rateHz_; }
    size_t Read(std::span<float> samples) override;
    void Rewind() override { position_ = 0; }

private:
    uint32_t rateHz_;
    std::vector<float> samples_;
    size_t position_ = 0;
};

// Cuts a signal into blocks. It either repeats, or ends in 2 s of silence, in which the last voice is played.
class Feed {
public:
    Feed(Signal& signal, bool loop);

    // Empty at the end; valid until the next call.
    std::span<const float> NextBlock();

private:
    Signal& signal_;
    bool loop_;
    size_t silenceLeft_;
    std::vector<float> block_;
};

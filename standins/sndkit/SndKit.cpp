// The stand-in for the host's recording library. docs/recordings.md describes its files.
#include "api/SndKit.h"

#include <fstream>
#include <limits>
#include <memory>

#include "foundation/ModuleUnload.h"
#include "wav/WavWriter.h"

namespace {

// A frame is left and right, or I and Q.
constexpr uint16_t kValuesPerFrame = 2;

// An open recording. Failures throw.
class Recording {
public:
    virtual ~Recording() = default;
    virtual void Write(std::span<const float> values) = 0;
    // The size that the file would have with `valueCount` values in it, header included. Writer
    // asks before each write, so the limit is checked while nothing of the block has been written
    // yet.
    virtual uint64_t FileBytes(uint64_t valueCount) const = 0;
};

class AudioRecording final : public Recording {
public:
    AudioRecording(const std::filesystem::path& path, uint32_t rateHz)
        : file_(path, rateHz, kValuesPerFrame) {}

    void Write(std::span<const float> values) override { file_.Write(values); }

    uint64_t FileBytes(uint64_t valueCount) const override {
        return WavWriter::kHeaderBytes + valueCount * sizeof(int16_t);
    }

private:
    WavWriter file_;
};

class DdcRecording final : public Recording {
public:
    DdcRecording(const std::filesystem::path& path, uint32_t rateHz) : file_(path, std::ios::binary) {
        // Setting the mask throws at once if the file could not be opened, so a bad path leaves
        // the constructor as an exception and Start returns false. Later write errors throw too.
        file_.exceptions(std::ios::failbit | std::ios::badbit);
        const Header header{.rateHz = rateHz};
        Put(&header, sizeof header);
    }

    void Write(std::span<const float> values) override { Put(values.data(), values.size_bytes()); }

    uint64_t FileBytes(uint64_t valueCount) const override {
        return sizeof(Header) + valueCount * sizeof(float);
    }

private:
    // Goes to the file as it lies in memory: four fields of 4 bytes without padding, 16 bytes in
    // the machine's byte order. A change of order or type here changes the file format.
    struct Header {
        char magic[4] = {'K', 'D', 'D', 'C'};
        uint32_t version = 1;
        uint32_t rateHz = 0;
        uint32_t bitsPerValue = 32;
    };

    void Put(const void* data, size_t bytes) {
        file_.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes)).flush();
    }

    std::ofstream file_;
};

class Writer final : public RecorderWriter {
public:
    void Release() override { delete this; }

    // Refusal leaves the former settings as they were. An open recording refuses as well, so kind
    // and rate cannot change beneath it; Stop must come first.
    int32_t Configure(WriterKind kind, int32_t, int32_t, const WriterFormat* format,
                      const WriterInfo* info) override {
        const bool known = format && info && (kind == WriterKind::Audio || kind == WriterKind::Ddc) &&
                           format->word == WriterFormat::For(kind, format->RateHz()).word &&
                           info->bitsPerSample == 32;
        if (!known || format->RateHz() == 0 || recording_) {
            return false;
        }
        kind_ = kind;
        rateHz_ = format->RateHz();
        return true;
    }

    // There is one kind of ".ddc" file, so these have nothing to choose.
    void SetDdcHeader(int32_t) override {}
    void SetDdcMode(int32_t) override {}

    // The cast comes first so that the shift has 64 bits: 4096 MiB are 2^32 bytes. The limit
    // outlives Stop and holds for the next recording too.
    void SetSizeLimit(int32_t limitMiB) override { limitBytes_ = static_cast<uint64_t>(limitMiB) << 20; }

    int32_t Start(const wchar_t* path, int32_t) override try {
        Stop();
        if (!path || rateHz_ == 0) {
            return false;
        }
        if (kind_ == WriterKind::Audio) {
            recording_ = std::make_unique<AudioRecording>(path, rateHz_);
        } else {
            recording_ = std::make_unique<DdcRecording>(path, rateHz_);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }

    void Stop() override {
        recording_.reset();
        valueCount_ = 0;
    }

    int32_t IsRecording() override { return recording_ != nullptr; }

    int32_t Write(const void* frames, uint32_t frameCount, int32_t) override try {
        const std::span values(static_cast<const float*>(frames), size_t{frameCount} * kValuesPerFrame);
        // A block goes in whole or not at all, and one that exactly reaches the limit still fits.
        // With 1 MiB, a ".ddc" file holds (1048576 - 16) / 4 = 262140 values, or 131070 frames.
        if (!recording_ || recording_->FileBytes(valueCount_ + values.size()) > limitBytes_) {
            return false;
        }
        recording_->Write(values);
        valueCount_ += values.size();
        return true;
    } catch (const std::exception&) {
        return false;
    }

private:
    WriterKind kind_ = WriterKind::Audio;
    uint32_t rateHz_ = 0;  // 0 until configured
    uint64_t limitBytes_ = std::numeric_limits<uint64_t>::max();
    std::unique_ptr<Recording> recording_;
    uint64_t valueCount_ = 0;
};

}  // namespace

// The plug-in loads the library at every start, so it leaves nothing behind when it unloads.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* processEnds) {
    // The last argument is null when the library is unloaded from a running process. When the
    // process itself ends, the system takes everything back.
    if (reason == DLL_PROCESS_DETACH && !processEnds) {
        ReleaseModuleRuntime(module);
    }
    return TRUE;
}

// The caller owns the new object and gives it back through Release, which also closes an open
// recording.
extern "C" __declspec(dllexport) int32_t __stdcall CreateInstance(int32_t id, RecorderWriter** writer) {
    if (id != kRecorderWriterId || !writer) {
        return false;
    }
    *writer = new (std::nothrow) Writer;
    return *writer != nullptr;
}

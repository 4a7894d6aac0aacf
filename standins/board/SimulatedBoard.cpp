#include "board/SimulatedBoard.h"

#include <algorithm>
#include <utility>

namespace {

// Less than a speech frame, and odd, so that reads end at every place in one.
constexpr size_t kLongestRead = 199;

// The board's own control codes, spelled out here rather than taken from the driver's names, so that a wrong
// name in the driver shows as a fault.
constexpr DWORD kLoadFpga = 0x22280D;
constexpr DWORD kRunOrStop = 0x222808;
constexpr DWORD kGetInformation = 0x222816;
constexpr size_t kInformationBytes = 256;
constexpr uint8_t kUnusedInformation = 0xEE;
constexpr size_t kChannelMaskAt = 6;
constexpr size_t kSerialAt = 8;

// A frame: two sync bytes, then 12 bits of length and 4 of channel, low byte first, then the packet.
constexpr uint8_t kSyncByte = 0x55;
constexpr size_t kFrameHeaderBytes = 4;
constexpr int kChannelShift = 12;
constexpr size_t kLengthMask = 0xFFF;

bool Is(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> expected) {
    return std::ranges::equal(bytes, expected);
}

}  // namespace

class SimulatedBoard::Device final : public BoardDevice {
public:
    explicit Device(SimulatedBoard& board) : board_(board) {}
    ~Device() override { board_.Close(); }

    bool Control(BoardRequest request, std::span<const uint8_t> input, std::span<uint8_t> transfer) override {
        return board_.Control(request, input, transfer);
    }
    std::optional<size_t> Read(std::span<uint8_t> buffer, HANDLE stop) override {
        return board_.Read(buffer, stop);
    }
    bool Write(std::span<const uint8_t> bytes, HANDLE stop) override { return board_.Write(bytes, stop); }

private:
    SimulatedBoard& board_;
};

SimulatedBoard::SimulatedBoard(uint16_t channelMask, std::string serial)
    : channelMask_(channelMask), serial_(std::move(serial)) {}

std::unique_ptr<BoardDevice> SimulatedBoard::Open() {
    const std::lock_guard lock(mutex_);
    report_.isOpen = true;
    return std::make_unique<Device>(*this);
}

void SimulatedBoard::Close() {
    const std::lock_guard lock(mutex_);
    report_.isOpen = false;
}

void SimulatedBoard::Unplug() {
    const std::lock_guard lock(mutex_);
    plugged_ = false;
    changed_.Set();
}

void SimulatedBoard::StallWrites() {
    const std::lock_guard lock(mutex_);
    stalled_ = true;
}

void SimulatedBoard::Inject(size_t channel, std::span<const uint8_t> packet) {
    const std::lock_guard lock(mutex_);
    SendFrame(channel, packet);
}

SimulatedBoard::Report SimulatedBoard::GetReport() {
    const std::lock_guard lock(mutex_);
    return report_;
}

bool SimulatedBoard::Control(BoardRequest request, std::span<const uint8_t> input,
                             std::span<uint8_t> transfer) {
    const std::lock_guard lock(mutex_);
    if (!plugged_) {
        return false;
    }
    const bool obeyed = Obey(request, input, transfer);
    report_.faults += obeyed ? 0 : 1;
    return obeyed;
}

bool SimulatedBoard::Obey(BoardRequest request, std::span<const uint8_t> input, std::span<uint8_t> transfer) {
    switch (static_cast<DWORD>(request)) {
    case kLoadFpga:
        configured_ = input.empty() && std::ranges::equal(transfer, kImage);
        return configured_;
    case kRunOrStop:
        report_.isRunning = configured_ && Is(input, {0, 0, 0, 0});
        return report_.isRunning || Is(input, {1, 0, 0, 0});
    case kGetInformation:
        if (!report_.isRunning || !Is(input, {0, 0}) || transfer.size() != kInformationBytes) {
            return false;
        }
        std::ranges::fill(transfer, kUnusedInformation);
        transfer[kChannelMaskAt] = LOBYTE(channelMask_);
        transfer[kChannelMaskAt + 1] = HIBYTE(channelMask_);
        std::ranges::copy(serial_, transfer.begin() + kSerialAt);
        return true;
    default:
        return false;
    }
}

std::optional<size_t> SimulatedBoard::Read(std::span<uint8_t> buffer, HANDLE stop) {
    const HANDLE events[] = {stop, changed_.Get()};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
        const std::lock_guard lock(mutex_);
        if (!plugged_) {
            break;
        }
        if (const size_t size = std::min({buffer.size(), output_.size(), kLongestRead})) {
            std::copy_n(output_.begin(), size, buffer.begin());
            output_.erase(output_.begin(), output_.begin() + static_cast<ptrdiff_t>(size));
            changed_.Set();
            return size;
        }
    }
    return std::nullopt;
}

bool SimulatedBoard::Write(std::span<const uint8_t> frame, HANDLE stop) {
    std::unique_lock lock(mutex_);
    if (stalled_) {
        ++report_.stalledWrites;
        lock.unlock();
        WaitForSingleObject(stop, INFINITE);
        return false;
    }
    if (plugged_ && !TakeFrame(frame)) {
        ++report_.faults;
    }
    return plugged_;
}

bool SimulatedBoard::TakeFrame(std::span<const uint8_t> frame) {
    if (!report_.isRunning || frame.size() < kFrameHeaderBytes ||
        !Is(frame.first(2), {kSyncByte, kSyncByte})) {
        return false;
    }
    const size_t header = size_t{frame[3]} << 8 | frame[2];
    const size_t channel = header >> kChannelShift;
    const size_t length = header & kLengthMask;
    if (!(channelMask_ >> channel & 1) || frame.size() != kFrameHeaderBytes + length) {
        return false;
    }
    if (length == 0) {
        report_.wokenChannels.push_back(channel);
        return vocoders_.try_emplace(channel, SimulatedVocoder::Hardware::Board).second;
    }
    if (!vocoders_.contains(channel)) {
        return false;
    }
    const std::vector<uint8_t> answer = vocoders_.at(channel).Answer(frame.subspan(kFrameHeaderBytes));
    SendFrame(channel, answer);
    return !answer.empty();
}

void SimulatedBoard::SendFrame(size_t channel, std::span<const uint8_t> packet) {
    const size_t header = channel << kChannelShift | packet.size();
    output_.insert(output_.end(), {kSyncByte, kSyncByte, LOBYTE(header), HIBYTE(header)});
    output_.insert(output_.end(), packet.begin(), packet.end());
    output_.resize(output_.size() + packet.size() % 2);
    changed_.Set();
}

/*
 * Finds a vocoder module among the attached FTDI devices, sets it up and serves it from a single
 * I/O thread. Each turn of that thread writes at most one voice frame and one mode request, then
 * reads as much as the free PCM buffers can take. The assembler makes packets of the bytes, and
 * HandlePacket passes speech and mode answers to the CodecPort base.
 */
#include "codec/win32/FtdiCodec.h"

#include <algorithm>
#include <utility>

#include "codec/CodecPacket.h"
#include "codec/PacketAssembler.h"

namespace {

constexpr size_t kPcmBufferCount = 10;
// Ten polls of 10 ms give the module about 100 ms to answer.
constexpr int kHandshakePolls = 10;
constexpr DWORD kHandshakePollMs = 10;
constexpr size_t kHandshakeReadBytes = 192;
constexpr DWORD kLongestWaitMs = 300;
constexpr size_t kReadBytes = 1024;

}  // namespace

FtdiCodec::FtdiCodec(std::string libraryFolder)
    : CodecPort(kPcmBufferCount), libraryFolder_(std::move(libraryFolder)) {}

FtdiCodec::~FtdiCodec() {
    Close();
}

bool FtdiCodec::Open() {
    Close();
    BeginOpening();
    if (!driver_) {
        // Loaded once and kept for later openings. An open device refers to driver_, and Close has
        // ended the thread that owned the last one.
        driver_ = FtdiDriver::Load(libraryFolder_);
    }
    if (!driver_) {
        return false;
    }

    for (const FtdiDevice::Candidate& module : FtdiDevice::FindModules(*driver_)) {
        auto device = FtdiDevice::Open(*driver_, module.location);
        // The order matters: nothing is written to a device before its pins have matched, and
        // StartThread comes last because it takes the device away. A candidate that fails is
        // closed before the next is opened.
        if (device && device->ConfigureLine() && device->PassesPinCheck() && Initialise(*device) &&
            device->NotifyOnReceive(work_.Get()) && StartThread(std::move(device))) {
            SetSerial(module.serial);
            AcknowledgeMode();
            return true;
        }
    }
    return false;
}

void FtdiCodec::Close() {
    // A thread that ended by itself, after losing the device, is still joinable and is joined here
    // too.
    if (thread_.joinable()) {
        stop_.Set();
        thread_.join();
    }
}

bool FtdiCodec::Initialise(FtdiDevice& device) const {
    // Read once, so that the answer is checked against the mode that was sent, even if the port's
    // mode changes meanwhile.
    const VocoderMode mode = Mode();
    if (!device.Write(CodecPacket::Initialisation(mode, ParityRule::DirectModule).Bytes())) {
        return false;
    }
    for (int poll = 0; poll < kHandshakePolls; ++poll) {
        Sleep(kHandshakePollMs);
        // A failed query counts as nothing waiting, so a lost device merely uses up the polls.
        if (const size_t waiting = device.WaitingBytes().value_or(0)) {
            uint8_t answer[kHandshakeReadBytes];
            return IsInitialisationAnswer(device.Read({answer, std::min(waiting, sizeof answer)}), mode);
        }
    }
    return false;
}

bool FtdiCodec::StartThread(std::unique_ptr<FtdiDevice> device) {
    // Close leaves stop_ set, and the new thread would end at once.
    stop_.Reset();
    Wake();  // for what the last device left in the queue
    try {
        thread_ = std::thread(&FtdiCodec::IoThread, this, std::move(device));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void FtdiCodec::IoThread(std::unique_ptr<FtdiDevice> device) {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    PacketAssembler assembler(PacketAssembler::AfterOversize::DropPiece,
                              [this](std::span<const uint8_t> packet) { HandlePacket(packet); });

    const HANDLE events[] = {stop_.Get(), work_.Get()};
    // A timeout counts as a turn as well, so a lost device is noticed within about 300 ms even
    // when nobody sets work_.
    while (WaitForMultipleObjects(2, events, FALSE, kLongestWaitMs) != WAIT_OBJECT_0) {
        SendNext(*device);
        if (!Receive(*device, assembler)) {
            return;
        }
    }
}

// One frame a turn, so that answers are collected between the writes. A failed write is not acted on: if the
// device is gone, Receive finds out.
void FtdiCodec::SendNext(FtdiDevice& device) {
    if (const auto frame = TakeVoice()) {
        device.Write(CodecPacket::Voice(*frame, ParityRule::DirectModule).Bytes());
        // work_ was reset by the wait, so another turn has to be asked for in case more frames are
        // queued.
        Wake();
    }
    if (const auto mode = TakeModeRequest()) {
        device.Write(CodecPacket::ModeRequest(*mode, ParityRule::DirectModule).Bytes());
    }
}

bool FtdiCodec::Receive(FtdiDevice& device, PacketAssembler& assembler) {
    const std::optional<size_t> waiting = device.WaitingBytes();
    if (!waiting) {
        return false;
    }
    // A superframe brings 18 frames at once, more than the pool holds. What would find no buffer stays with
    // the driver until the engine has given one back.
    const size_t room = std::min(kReadBytes, FreePcmBuffers() * sizeof(PcmBuffer));
    // The device is still there, so the thread goes on. Without room work_ is not set here, as the
    // loop would spin until a buffer came back.
    if (*waiting == 0 || room == 0) {
        return true;
    }
    uint8_t buffer[kReadBytes];
    const auto piece = device.Read({buffer, std::min(*waiting, room)});
    assembler.Feed(piece);
    // A full read may have left bytes behind. With 1500 waiting and buffers enough, this turn
    // reads 1024 and the next one the other 476.
    if (piece.size() == room) {
        Wake();  // the driver announces bytes only once
    }
    return true;
}

// Called on the I/O thread, from within Feed. Unreadable speech and control packets other than
// mode answers are dropped.
void FtdiCodec::HandlePacket(std::span<const uint8_t> packet) {
    if (TypeOf(packet) == PacketType::Speech) {
        if (const auto samples = ReadSpeech(packet)) {
            DeliverPcm(*samples);
        }
    } else if (TypeOf(packet) == PacketType::Control && IsModeAnswer(packet)) {
        AcknowledgeMode();
    }
}

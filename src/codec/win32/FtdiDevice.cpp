/*
 * Wraps the FTDI driver's calls: lists devices by USB ID, opens one by its location, sets up the
 * serial line and moves bytes. The object owns the driver's handle from Open until its destructor.
 * Driver errors come back as false, null or an empty result, so callers have to check each step.
 */
#include "codec/win32/FtdiDevice.h"

#include <algorithm>
#include <cstring>

#include "codec/win32/ModuleIdentity.h"

namespace {

constexpr size_t kSerialLength = 8;
// For reads and for writes. It bounds how long a Read can block when it asks for more than
// arrives.
constexpr ULONG kTimeoutMs = 5000;
constexpr ULONG kBaudRate = 460800;
constexpr UCHAR kDataBits = 8;
constexpr UCHAR kCbusPins = 0x0F;

// The driver's own codes.
constexpr DWORD kOpenByLocation = 4;
constexpr UCHAR kOneStopBit = 0;
constexpr UCHAR kNoParity = 0;
constexpr USHORT kNoFlowControl = 0;
constexpr UCHAR kCbusBitBangMode = 0x20;
constexpr DWORD kEventReceived = 1;

}  // namespace

std::vector<FtdiDevice::Candidate> FtdiDevice::FindModules(const FtdiDriver& driver) {
    DWORD count = 0;
    // Builds the list that the indexes below refer to, so it has to come first.
    if (driver.FT_CreateDeviceInfoList(&count) != kFtOk) {
        return {};
    }
    std::vector<Candidate> modules;
    for (DWORD index = 0; index < count; ++index) {
        DWORD flags = 0, type = 0, usbId = 0, location = 0;
        // The driver is not told these sizes: it expects room for 16 and 64 characters.
        char serial[16] = {}, description[64] = {};
        FtHandle handle = nullptr;
        if (driver.FT_GetDeviceInfoDetail(index, &flags, &type, &usbId, &location, serial, description,
                                          &handle) == kFtOk &&
            usbId == kModuleUsbId) {
            // Takes at most 8 characters and stops earlier at a null, so a serial of 10 would lose
            // its last two.
            modules.push_back({location, std::string(serial, strnlen(serial, kSerialLength))});
        }
    }
    return modules;
}

std::unique_ptr<FtdiDevice> FtdiDevice::Open(const FtdiDriver& driver, DWORD location) {
    FtHandle handle = nullptr;
    // When opening by location, the pointer argument carries the number itself, not the address of
    // one.
    if (driver.FT_OpenEx(ULongToPtr(location), kOpenByLocation, &handle) != kFtOk) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<FtdiDevice>(new FtdiDevice(driver, handle));
}

FtdiDevice::~FtdiDevice() {
    driver_.FT_Close(handle_);
}

bool FtdiDevice::ConfigureLine() {
    return driver_.FT_SetTimeouts(handle_, kTimeoutMs, kTimeoutMs) == kFtOk &&
           driver_.FT_SetDataCharacteristics(handle_, kDataBits, kOneStopBit, kNoParity) == kFtOk &&
           driver_.FT_SetBaudRate(handle_, kBaudRate) == kFtOk &&
           driver_.FT_SetFlowControl(handle_, kNoFlowControl, 0, 0) == kFtOk;
}

bool FtdiDevice::PassesPinCheck() {
    // Sets a pattern on the pins and reads them back. Only the low four bits are compared, so a
    // reading of 0xA5 counts as 0x05.
    const auto passes = [this](const PinProbe& probe) {
        UCHAR pins = 0;
        return driver_.FT_SetBitMode(handle_, probe.pattern, kCbusBitBangMode) == kFtOk &&
               driver_.FT_GetBitMode(handle_, &pins) == kFtOk && (pins & kCbusPins) == probe.expected;
    };
    // The loaded driver may lack these two functions. The check then fails without calling them.
    return driver_.FT_SetBitMode && driver_.FT_GetBitMode && std::ranges::all_of(kModulePinProbes, passes);
}

bool FtdiDevice::NotifyOnReceive(HANDLE event) {
    return driver_.FT_SetEventNotification(handle_, kEventReceived, event) == kFtOk;
}

std::optional<size_t> FtdiDevice::WaitingBytes() {
    DWORD waiting = 0;
    // A quiet line gives 0 and a failed query gives nothing; FtdiCodec::Receive ends its thread
    // only for the second.
    if (driver_.FT_GetQueueStatus(handle_, &waiting) != kFtOk) {
        return std::nullopt;
    }
    return waiting;
}

std::span<uint8_t> FtdiDevice::Read(std::span<uint8_t> buffer) {
    DWORD read = 0;
    if (driver_.FT_Read(handle_, buffer.data(), static_cast<DWORD>(buffer.size()), &read) != kFtOk) {
        return {};
    }
    // After a timeout the driver reports success with fewer bytes than asked for, so the span is
    // cut to what was read.
    return buffer.first(read);
}

bool FtdiDevice::Write(std::span<const uint8_t> bytes) {
    DWORD written = 0;
    return driver_.FT_Write(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written) == kFtOk;
}

// BoardDevice on the boards' kernel driver.
#include "codec/manager/BoardDevice.h"

#include <setupapi.h>

#include <utility>

#include "codec/win32/NamedMutexLock.h"
#include "codec/win32/OverlappedIo.h"
#include "foundation/UniqueHandle.h"

namespace {

constexpr GUID kBoardInterfaceClass = {
    0xD2ED935C, 0x7540, 0x4C3E, {0x98, 0x15, 0xBC, 0x94, 0x6D, 0x7F, 0xDB, 0x8F}};
constexpr char kEnumerationMutexName[] = "__P25_CODEC_MUTEX__";

class DriverBoard final : public BoardDevice {
public:
    explicit DriverBoard(UniqueHandle file) : file_(std::move(file)) {}

    bool Control(BoardRequest request, std::span<const uint8_t> input, std::span<uint8_t> transfer) override {
        const auto start = [&](OVERLAPPED* overlapped) {
            return DeviceIoControl(file_.Get(), static_cast<DWORD>(request),
                                   const_cast<uint8_t*>(input.data()), static_cast<DWORD>(input.size()),
                                   transfer.data(), static_cast<DWORD>(transfer.size()), nullptr, overlapped);
        };
        return RunOverlapped(file_.Get(), {}, start).Succeeded();
    }

    std::optional<size_t> Read(std::span<uint8_t> buffer, HANDLE stop) override {
        const IoResult read = ReadOverlapped(file_.Get(), buffer, {stop});
        return read.Succeeded() ? std::optional(read.bytes) : std::nullopt;
    }

    bool Write(std::span<const uint8_t> bytes, HANDLE stop) override {
        return WriteOverlapped(file_.Get(), bytes, {stop}).Succeeded();
    }

private:
    const UniqueHandle file_;
};

void CloseList(HDEVINFO list) {
    SetupDiDestroyDeviceInfoList(list);
}

UniqueHandle OpenInterface(HDEVINFO list, SP_DEVICE_INTERFACE_DATA& entry) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailA(list, &entry, nullptr, 0, &size, nullptr);
    if (size == 0) {
        return {};
    }
    // The record ends in a path of any length. Whole records give it its alignment and a spare terminator.
    using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_A;
    std::vector<Detail> detail(size / sizeof(Detail) + 1);
    detail[0].cbSize = sizeof(Detail);
    if (!SetupDiGetDeviceInterfaceDetailA(list, &entry, detail.data(), size, nullptr, nullptr)) {
        return {};
    }
    return UniqueHandle(CreateFileA(detail[0].DevicePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

}  // namespace

BoardDevices OpenBoardDevices() {
    const Unique<HDEVINFO, CloseList> list(
        SetupDiGetClassDevsA(&kBoardInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!list) {
        return {};
    }
    const NamedMutexLock lock(kEnumerationMutexName, INFINITE);

    BoardDevices boards;
    SP_DEVICE_INTERFACE_DATA entry{};
    entry.cbSize = sizeof entry;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(list.Get(), nullptr, &kBoardInterfaceClass, i, &entry);
         ++i) {
        if (UniqueHandle file = OpenInterface(list.Get(), entry)) {
            boards.push_back(std::make_unique<DriverBoard>(std::move(file)));
        }
    }
    return boards;
}

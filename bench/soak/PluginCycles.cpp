// Starts and closes the real plug-in over and over with audio flowing, and prints what the process holds
// after each round: handles, GDI objects, windows, threads and private memory. A plug-in that leaks shows a
// steady climb.
//
//     scripts/with-wine win64 "$WINELOADER" build/win64/bin/plugin_cycles.exe 200
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <thread>

#include "host/HostedPlugin.h"
#include "support/ProcessResources.h"
#include "transmitter/Modulator.h"
#include "transmitter/Phase1.h"

namespace {

constexpr uint32_t kRateHz = 48000;
constexpr uint32_t kColorCode = 0x293;
// Each round lets the audio run a little longer than the last, up to a limit, so that the close meets the
// audio thread at many points of its block.
constexpr DWORD kShortestRoundMs = 100;
constexpr DWORD kRoundStepMs = 50;
constexpr int kRoundLengths = 7;

size_t ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    size_t count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

// Wine answers 0 to GetProcessHandleCount, so each possible handle value is tried instead.
size_t HandleCount() {
    constexpr uintptr_t kLastTried = 0x10000;
    size_t count = 0;
    for (uintptr_t value = 4; value <= kLastTried; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    }
    return count;
}

BOOL CALLBACK CountWindowOfThisProcess(HWND window, LPARAM counter) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    *reinterpret_cast<size_t*>(counter) += process == GetCurrentProcessId();
    return TRUE;
}

size_t WindowCount() {
    size_t count = 0;
    EnumWindows(CountWindowOfThisProcess, reinterpret_cast<LPARAM>(&count));
    return count;
}

void Report(int round) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("%4d  %5zu handles  %4zu GDI objects  %3zu windows  %3zu threads  %7zu KiB private\n", round,
                HandleCount(), CountGdiObjects(), WindowCount(), ThreadCount(),
                static_cast<size_t>(memory.PagefileUsage / 1024));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 200;
    if (argc > 1) {
        std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), rounds);
    }
    const std::vector<float> call = tx::Modulate(tx::VoiceCall(kColorCode, {.talkgroup = 7}),
                                                 tx::Modulation::C4fm, {.rateHz = kRateHz, .noise = 0.02});
    Report(0);
    for (int round = 1; round <= rounds; ++round) {
        HostedPlugin plugin({BuiltPluginFolder()});
        // Audio arrives on the host's own thread until after the window has gone.
        std::jthread audio([&](const std::stop_token& stop) {
            const size_t blockFrames = BlockFrames(kRateHz);
            for (size_t at = 0; !stop.stop_requested();
                 at = (at + blockFrames) % (call.size() - blockFrames)) {
                plugin.Deliver(kRateHz, std::span(call).subspan(at, blockFrames));
            }
        });
        Sleep(kShortestRoundMs + round % kRoundLengths * kRoundStepMs);
        plugin.Close();
        audio.request_stop();
        audio.join();
        if (round == 1 || round % 10 == 0) {
            Report(round);
        }
    }
    return 0;
}

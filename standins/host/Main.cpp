// The stand-in host: a console program that plays a recording as a receiver's host program would its antenna.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "host/Demonstration.h"
#include "host/Player.h"

namespace {

constexpr uint32_t kLowestRateHz = 1000;
constexpr uint32_t kHighestRateHz = 10'000'000;
constexpr int kExitInterrupted = 130;

std::stop_source interruption;

// Ctrl-C closes the plug-in in good order, so that it saves its settings.
BOOL WINAPI OnConsoleEvent(DWORD) {
    interruption.request_stop();
    return TRUE;
}

void Tell(const char* line) {
    std::fprintf(stderr, "host: %s\n", line);
    std::fflush(stderr);
}

// Wine without an X display makes no window.
bool HasDisplay() {
    const HWND window = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    return window && DestroyWindow(window);
}

void Play(Signal& signal, const Options& options) {
    if (options.window && HasDisplay()) {
        PlayWithWindow(signal, options, interruption.get_token());
        return;
    }
    if (options.window) {
        Tell("there is no display, so this runs as with --no-window");
    }
    PlayWithoutWindow(signal, options, interruption.get_token());
}

void PlayFile(const std::filesystem::path& path, const Options& options) {
    FileSignal signal(path);
    if (signal.RateHz() < kLowestRateHz || signal.RateHz() > kHighestRateHz) {
        throw WavError(path, "unsupported sample rate: " + std::to_string(signal.RateHz()) + " Hz");
    }
    std::error_code ignored;
    if (options.output && std::filesystem::equivalent(path, *options.output, ignored)) {
        throw WavError(path, "would be overwritten by --out");
    }

    Play(signal, options);
    // What there was of it has been decoded, since a recording that broke off is still worth hearing.
    if (signal.CutShort()) {
        throw WavError(path, "damaged WAV file: it ends before its samples do");
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) try {
    // Lines end in LF alone, for the Unix tools that read them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);

    const Options options = ParseOptions(std::span(argv, argc).subspan(1));
    if (options.help) {
        std::fputs(kUsage, stdout);
    } else if (options.input) {
        PlayFile(*options.input, options);
    } else {
        MemorySignal demonstration = Demonstration();
        Play(demonstration, options);
    }
    return interruption.stop_requested() ? kExitInterrupted : EXIT_SUCCESS;
} catch (const std::exception& error) {
    Tell(error.what());
    return EXIT_FAILURE;
}

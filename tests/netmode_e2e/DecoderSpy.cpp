/*
 * Exports the entry points of the decoder library and forwards them to the real one, loaded from
 * the same folder on first use. CreateInstance wraps the real decoder in a DecoderSpy, which
 * writes a line to a shared list for each setting before passing it on. A test reads that list
 * through SpyCalls, from the same loaded copy of the library. The list only grows, so a position
 * in it stays valid as a mark for later reads.
 */
#include "netmode_e2e/DecoderSpy.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>
#include <string>

#include "api/ISgDecoder.h"

namespace {

// Guards notes, which decoder calls append to while a test may be reading.
std::mutex notesLock;
std::string notes;

void Note(const std::string& line) {
    const std::scoped_lock hold(notesLock);
    notes += line + '\n';
}

HMODULE RealLibrary() {
    // Set once, even if several threads arrive together. A failed load is remembered as null and
    // not tried again, and the library is never unloaded.
    static const HMODULE library = [] {
        HMODULE self = nullptr;
        // Finds this library by an address inside it, since the process's own path would give the
        // host's folder. The reference count is left alone, so there is no handle to free.
        GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<const char*>(&RealLibrary), &self);
        std::string path(MAX_PATH, '\0');
        path.resize(GetModuleFileNameA(self, path.data(), MAX_PATH));
        // Keeps the folder with its last separator: "C:\x\sigdec.dll" becomes
        // "C:\x\sigdec-real.dll".
        path = path.substr(0, path.find_last_of("/\\") + 1) + kRealDecoderName;
        return LoadLibraryA(path.c_str());
    }();
    return library;
}

template <class Function>
Function RealExport(const char* name) {
    const HMODULE library = RealLibrary();
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                   : nullptr;
}

class DecoderSpy final : public ISgDecoder {
public:
    // Holds one reference to the real decoder for the spy's whole life. The spy's own count starts
    // at zero, so the caller must AddRef what CreateInstance returns before any Release.
    explicit DecoderSpy(ISgDecoder& real) : real_(real) { real_.AddRef(); }

    int32_t AddRef() override { return ++references_; }
    int32_t Release() override {
        // Kept in a local because no member may be read after `delete this`.
        const int32_t left = --references_;
        if (left == 0) {
            real_.Release();
            delete this;
        }
        return left;
    }

    void AddStandard(Standard standard) override {
        Note("AddStandard " + std::to_string(static_cast<int>(standard)));
        real_.AddStandard(standard);
    }
    void RemoveStandard(Standard standard) override {
        Note("RemoveStandard " + std::to_string(static_cast<int>(standard)));
        real_.RemoveStandard(standard);
    }
    void OpenCodec(bool managerOnly) override { real_.OpenCodec(managerOnly); }
    void SetFilterRules(const std::vector<std::string>& rules) override {
        std::string line = "SetFilterRules";
        for (const std::string& rule : rules) {
            line += ' ' + rule;
        }
        Note(line);
        real_.SetFilterRules(rules);
    }
    void SetFilterEnabled(int32_t on) override {
        // Only the low byte is noted, so 0x101 would read as 1, while the real decoder gets the
        // whole value.
        Note("SetFilterEnabled " + std::to_string(on & 0xFF));
        real_.SetFilterEnabled(on);
    }
    void SetAgc(int32_t on) override {
        Note("SetAgc " + std::to_string(on & 0xFF));
        real_.SetAgc(on);
    }
    void SetNetIds(int32_t wacn, int32_t systemId, int32_t colorCode, bool autoColorCode) override {
        Note("SetNetIds " + std::to_string(wacn) + ' ' + std::to_string(systemId) + ' ' +
             std::to_string(colorCode) + ' ' + std::to_string(autoColorCode));
        real_.SetNetIds(wacn, systemId, colorCode, autoColorCode);
    }
    bool IsCodecReady() override { return real_.IsCodecReady(); }
    void ReopenCodec() override { real_.ReopenCodec(); }
    void GetCodecSerial(char** out) override { real_.GetCodecSerial(out); }
    bool ProcessAudio(AudioBuffer* block, intptr_t context) override {
        // Looks at the samples first, since the real decoder gets a pointer through which it may
        // change them.
        NoteHearing(*block);
        return real_.ProcessAudio(block, context);
    }
    bool GetEvent(EventRecord** record) override { return real_.GetEvent(record); }
    void GetDiagnostics(DiagBuffer** buffer) override { real_.GetDiagnostics(buffer); }
    void SelectTimeslot(int32_t slot) override {
        Note("SelectTimeslot " + std::to_string(slot));
        real_.SelectTimeslot(slot);
    }

private:
    // Private, so that outside code can end the object only through Release.
    ~DecoderSpy() = default;

    // Only when it changes, or there would be a note for each block.
    void NoteHearing(const AudioBuffer& block) {
        const std::span samples(block.Samples(), size_t{block.frameCount} * block.channelCount);
        // A single nonzero sample in any channel makes the block sound. An empty block counts as
        // silence.
        const Hearing now = std::ranges::all_of(samples, [](float sample) { return sample == 0; })
                                ? Hearing::Silence
                                : Hearing::Sound;
        // Blocks of silence, silence and sound give two notes. As the start value is Nothing, the
        // first block is noted whichever it is.
        if (hearing_.exchange(now) != now) {
            Note(now == Hearing::Silence ? "Hears silence" : "Hears sound");
        }
    }

    enum class Hearing { Nothing, Silence, Sound };

    ISgDecoder& real_;
    std::atomic<int32_t> references_ = 0;
    std::atomic<Hearing> hearing_ = Hearing::Nothing;
};

}  // namespace

extern "C" __declspec(dllexport) ISgDecoder* CreateInstance() {
    const auto create = RealExport<CreateDecoderFunction>("CreateInstance");
    ISgDecoder* real = create ? create() : nullptr;
    return real ? new DecoderSpy(*real) : nullptr;
}

// The codec manager is started by the library's name, which is now the spy's.
extern "C" __declspec(dllexport) void CALLBACK
    RunP25BManager(HWND window, HINSTANCE instance, LPSTR line, int show) {
    using Manager = void(CALLBACK*)(HWND, HINSTANCE, LPSTR, int);
    if (const auto manager = RealExport<Manager>("RunP25BManager")) {
        manager(window, instance, line, show);
    }
}

extern "C" __declspec(dllexport) size_t SpyCalls(char* text, size_t capacity) {
    const std::scoped_lock hold(notesLock);
    // Writes no terminating zero and cuts the text at the capacity. A call with null and 0 copies
    // nothing and just asks for the length; notes may be added before the next call, so the caller
    // must limit the returned length to its buffer.
    std::copy_n(notes.begin(), std::min(capacity, notes.size()), text);
    return notes.size();
}

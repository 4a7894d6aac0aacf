#include "foundation/TmyApplication.h"

#include <ranges>
#include <vector>

#include "foundation/CommandLine.h"
#include "foundation/MemoryMap.h"
#include "foundation/Paths.h"
#include "foundation/TmyProfiler.h"
#include "foundation/TypeRegistry.h"
#include "foundation/WindowClass.h"

namespace {

// A low priority number constructs early; ordinary static objects come after all that have one.
[[gnu::init_priority(1000)]] TmyApplication application;

// The image that holds this code: the DLL, where GetModuleHandle(nullptr) would name the host.
HINSTANCE OwnModule() {
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(&application, &region, sizeof region);
    return static_cast<HINSTANCE>(region.AllocationBase);
}

std::vector<TmyString> CommandLineTokens() {
    std::vector<TmyString> tokens;
    TmyString token;
    for (const char* rest = TmyParseToken(GetCommandLineA(), token); !token.IsEmpty();
         rest = TmyParseToken(rest, token)) {
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

TmyApplication& Application() {
    return application;
}

TmyApplication::TmyApplication() : module_(OwnModule()), arrowCursor_(LoadCursor(nullptr, IDC_ARROW)) {
    TmyRegisterType(this, TypeId::Application, "Application");
    OpenTypeRegistry();
    ReadSwitches();
    if (TraceFlags() & kTraceToFile) {
        OpenLogFile();
    }
    RegisterComponentClass(module_, arrowCursor_);
    if (TraceFlags() != 0) {
        profiler_ = std::make_unique<TmyProfiler>();
    }
}

TmyApplication::~TmyApplication() {
    ReleaseHelpers();
    if (TraceFlags() & kTraceToFile) {
        TmyDumpMemoryMap(MEM_PRIVATE | MEM_COMMIT | PAGE_READWRITE);
    }
    if (!UnregisterComponentClass(module_)) {
        Trace(0, "Class failed to unregister, err=%d\r\n", static_cast<int>(GetLastError()));
    }
    thunks_.FreeLeftovers();

    const TypeRegistryStatistics types = CloseTypeRegistry();
    if (TraceFlags() != 0) {
        TmyDebugPrint("Type IDs count: %d [empty %d, depth=%d]\r\n", types.classCount, types.emptyLinks,
                      types.depth);
        TmyDebugPrint("Max. thunk index: %d / %d\r\n", thunks_.HighestSlot(), ThunkSpace::kSlotCount);
    }
}

TmyString TmyApplication::GetArgument(uint32_t index) {
    if (index == 0) {
        return TmyModulePath(nullptr);
    }
    const std::vector<TmyString> tokens = CommandLineTokens();
    return index < tokens.size() ? tokens[index] : TmyString();
}

uint32_t TmyApplication::GetArgumentCount() {
    return CommandLineTokens().size();
}

void TmyApplication::ReleaseHelperWindows() {
    hoverMonitor_.reset();
    toolTip_.reset();
}

void TmyApplication::ReleaseHelpers() {
    ReleaseHelperWindows();
    profiler_.reset();
}

void TmyApplication::ReadSwitches() {
    const std::vector<TmyString> tokens = CommandLineTokens();
    uint32_t switches = 0;
    for (const TmyString& token : tokens | std::views::drop(1)) {
        if (token.Lower() == "/l") {
            switches |= kTraceToDebugger;
        } else if (token.Lower() == "/ll") {
            switches |= kTraceToDebugger | kTraceToFile;
        }
    }
    TmySetTraceSwitches(switches);
    SetTraceFlags(switches);
}

void TmyApplication::OpenLogFile() {
    const TmyString folder = TmyGetPersonalFolder() + "\\Tarvex";
    TmyForceDirectories(folder);
    log_.OpenFile(folder + "\\" + GetArgument(0).FileNamePart().StripExtension() + ".log");
}

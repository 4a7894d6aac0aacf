// A program that uses each diagnostic once, and copies to its standard output what goes to the debugger.
#include <memory>
#include <thread>

#include "foundation/TmyApplication.h"
#include "foundation/TmyProfiler.h"

namespace {

LONG CALLBACK CopyDebugOutput(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
        const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
        DWORD written;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, lstrlenA(text), &written, nullptr);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

LRESULT CALLBACK Ignore(TmyObject*, UINT, WPARAM, LPARAM) {
    return 0;
}

void Recurse(int depth) {
    const TmyProfileScope scope(-123456, "probe", "Recurse");
    if (depth > 1) {
        Recurse(depth - 1);
    }
}

}  // namespace

int main() {
    AddVectoredExceptionHandler(0, CopyDebugOutput);
    TmySet set(1);
    set.Trace(+1, "in");
    set.Trace(-1, "out");
    set.Trace(0, "%s", std::string(5000, 'x').c_str());
    std::thread([&] { Application().Trace(0, "elsewhere"); }).join();

    TmyCriticalSection lock("Probe");
    lock.Enter();
    lock.Leave();
    Recurse(3);

    Application().AllocThunk(Ignore, &set);
    TmyThunk* thunk = Application().AllocThunk(Ignore, &set);
    Application().FreeThunk(thunk);
    Application().FreeThunk(thunk);
    return static_cast<int>(Application().GetArgumentCount());
}

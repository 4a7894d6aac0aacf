#include "foundation/TraceLog.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kMaxIndent = 500;
constexpr std::string_view kLineEnd = "\r\n";

TmyString ClassName(const TmyObject& object) {
    const char* shortName = nullptr;
    const TypeId id = TmyLookupType(&object, &shortName);
    TmyString name = shortName ? shortName : "unknown";
    if (!shortName && id != TypeId::Unknown) {
        name.Format("Type:%d", static_cast<int>(id));
    }
    return name;
}

}  // namespace

void TraceLog::OpenFile(const TmyString& path) {
    file_ = std::make_unique<TmyFile>(path, GENERIC_WRITE, CREATE_ALWAYS, FILE_SHARE_READ);
}

void TraceLog::WriteLine(const TmyObject& source, int indentChange, const char* text) {
    const Stamp stamp = NextStamp(indentChange);
    TmyString thread;
    if (stamp.showThread) {
        thread.Format("-%6lx", GetCurrentThreadId());
    }
    TmyString line;
    line.Format("%4u: [%8u]\t<%10s:%p%s>\t%*s%s", stamp.lineNumber, stamp.sincePreviousMs,
                ClassName(source).CStr(), static_cast<const void*>(&source), thread.CStr(), stamp.indent, "",
                text);
    line = line.SubString(0, kLineCapacity - 1 - kLineEnd.size()) + TmyString(kLineEnd);

    if (source.TraceFlags() & kTraceToDebugger) {
        OutputDebugStringA(line.CStr());
    }
    if (file_) {
        file_->Write(line.CStr(), line.Length());
    }
}

TraceLog::Stamp TraceLog::NextStamp(int indentChange) {
    const std::scoped_lock lock(stampLock_);
    if (lineCount_ == 0) {
        firstThread_ = GetCurrentThreadId();
    }
    severalThreads_ = severalThreads_ || GetCurrentThreadId() != firstThread_;

    const int before = indent_;
    indent_ = static_cast<int>(std::clamp<int64_t>(int64_t{indent_} + indentChange, 0, kMaxIndent));

    const uint64_t nowMs = clock_.ToUnits(clock_.TicksSinceStart(), TmyTimeCounter::kMilliseconds);
    return {.lineNumber = lineCount_++,
            .sincePreviousMs = static_cast<uint32_t>(nowMs - std::exchange(previousMs_, nowMs)),
            .indent = std::max(before, indent_),
            .showThread = severalThreads_};
}

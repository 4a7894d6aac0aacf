#include "plugin/logger/LogFile.h"

#include "foundation/Paths.h"
#include "plugin/logger/LogText.h"

namespace {
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Each write goes to wherever the end is by then, so that no writer overwrites another's lines.
constexpr DWORD kAppendAccess = FILE_APPEND_DATA;
}  // namespace

bool LogFile::CanOpen(const TmyString& name) {
    return TmyFileExists(name) || TmyFile(name, kAppendAccess, OPEN_ALWAYS, kShareMode).IsOpen();
}

bool LogFile::Open(const TmyString& name) {
    TmyForceDirectories(name.DirPart());
    if (!file_.emplace(name, kAppendAccess, OPEN_ALWAYS, kShareMode).IsOpen()) {
        Close();
    }
    return IsOpen();
}

bool LogFile::WriteLine(const std::string& line) {
    const std::string bytes = line + "\r\n";
    if (file_ && file_->GetSize() + bytes.size() >= rolloverBytes_) {
        Rollover();
    }
    if (file_ && file_->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
        Close();
    }
    return IsOpen();
}

void LogFile::Rollover() {
    const TmyString name = file_->Name();
    Close();
    // Where this fails, the old file goes on growing.
    MoveFileA(name.CStr(), RolloverName(name.View(), LocalTimeNow()).c_str());
    Open(name);
}

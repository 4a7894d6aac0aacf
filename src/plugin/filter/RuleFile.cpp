#include "plugin/filter/RuleFile.h"

#include <algorithm>

#include "foundation/Paths.h"
#include "foundation/TmyFile.h"
#include "plugin/filter/RuleText.h"

namespace {

// Far beyond any list of rules. A larger file counts as unreadable.
constexpr uint64_t kMaxFileBytes = 16 << 20;

bool IsMissing(const TmyString& path) {
    return GetFileAttributesA(path.CStr()) == INVALID_FILE_ATTRIBUTES &&
           (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
}

bool WriteToDisk(const TmyString& path, const std::string& text) {
    TmyFile file(path, GENERIC_WRITE, CREATE_ALWAYS, 0);
    return file.Write(text.data(), static_cast<uint32_t>(text.size())) == text.size() &&
           FlushFileBuffers(file.Handle());
}

}  // namespace

std::vector<std::string> RuleFile::Load() {
    const auto rules = Read();
    loaded_ = rules.has_value();
    return rules.value_or(std::vector<std::string>());
}

void RuleFile::Save(const std::vector<std::string>& rules) const {
    if (path_.IsEmpty()) {
        return;
    }
    if (!rules.empty()) {
        loaded_ ? Replace(rules) : Append(rules);
    } else if (loaded_) {
        DeleteFileA(path_.CStr());
    }
}

std::optional<std::vector<std::string>> RuleFile::Read() const {
    if (IsMissing(path_)) {
        return std::vector<std::string>();
    }
    TmyFile file(path_, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
    const uint64_t size = file.GetSize();
    if (!file.IsOpen() || size > kMaxFileBytes) {
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    if (file.Read(text.data(), static_cast<uint32_t>(size)) != size) {
        return std::nullopt;
    }
    return SplitRuleLines(text);
}

void RuleFile::Replace(const std::vector<std::string>& rules) const {
    TmyForceDirectories(path_.DirPart());
    const TmyString draft = path_ + ".new";
    if (!WriteToDisk(draft, JoinRuleLines(rules)) ||
        !MoveFileExA(draft.CStr(), path_.CStr(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(draft.CStr());
    }
}

void RuleFile::Append(const std::vector<std::string>& rules) const {
    if (auto stored = Read()) {
        for (const std::string& rule : rules) {
            if (std::ranges::find(*stored, rule) == stored->end()) {
                stored->push_back(rule);
            }
        }
        Replace(*stored);
    }
}

// The file that keeps one receiver's rules between runs. Failures are not reported, but none loses what the
// file holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/TmyString.h"

class RuleFile {
public:
    // With an empty path nothing is read or written.
    explicit RuleFile(const TmyString& path) : path_(path) {}

    // Empty when the file is missing or cannot be read.
    std::vector<std::string> Load();

    // Replaces the file in one step, or deletes it when there are no rules. If Load could not read it, the
    // user has never seen its rules: the new ones are added to them, or the file is left alone.
    void Save(const std::vector<std::string>& rules) const;

private:
    std::optional<std::vector<std::string>> Read() const;
    void Replace(const std::vector<std::string>& rules) const;
    void Append(const std::vector<std::string>& rules) const;

    TmyString path_;
    bool loaded_ = false;
};

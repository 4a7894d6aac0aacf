// The open call log. Others may read it, and the plug-ins of several receivers may add to the same file.
#pragma once

#include <optional>

#include "foundation/TmyFile.h"

class LogFile {
public:
    static constexpr uint64_t kRolloverBytes = 1 << 30;

    explicit LogFile(uint64_t rolloverBytes = kRolloverBytes) : rolloverBytes_(rolloverBytes) {}

    // Whether the file exists or could be created just now, in a folder that exists.
    static bool CanOpen(const TmyString& name);

    // Creates the file and its folders if need be.
    bool Open(const TmyString& name);
    void Close() { file_.reset(); }
    bool IsOpen() const { return file_.has_value(); }

    // Adds the line and its end. A file that would grow too large gets the time into its name first, and a
    // new one takes its place. After a failure the file is closed.
    bool WriteLine(const std::string& line);

private:
    void Rollover();

    uint64_t rolloverBytes_;
    std::optional<TmyFile> file_;
};

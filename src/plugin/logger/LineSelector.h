// Which lines go into the call log, in each of its three types. The logger's timers tell it the time.
#pragma once

#include <array>
#include <cstdint>

#include "plugin/logger/LogText.h"

enum class LogType : int32_t {
    Call = 1,      // the first record of each kind in each time slot
    Packet = 2,    // every record
    Interval = 3,  // the latest record, at a steady pace
};

class LineSelector {
public:
    explicit LineSelector(LogType type) : type_(type) {}

    LogType Type() const { return type_; }

    // Takes note of a record and the line that was built from it. True when the line is to be written now.
    bool Offer(RecordFields fields, std::string_view line);

    // The line of an interval that ends now. Between calls it tells whether FM is being played.
    std::string IntervalLine(const CalendarTime& utc, bool fmActive) const;

    // The records have stopped, so the next one belongs to a new call.
    void EndCalls() { *this = LineSelector(type_); }

private:
    static constexpr std::array<std::string_view, 4> kKinds = {"V", "VD", "D", "T"};

    bool FirstOfCall(std::string_view kind, size_t slot);

    LogType type_;
    std::array<std::array<bool, 2>, kKinds.size()> seen_{};  // Phase 1 shares the first slot
    std::string intervalRest_;                               // the latest line, without its date and time
};

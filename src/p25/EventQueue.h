// The events that wait for the plug-in. An event without text allocates nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "api/ISgDecoder.h"

class EventQueue {
public:
    static constexpr size_t kCapacity = 100;

    // A full queue drops the new event.
    void Push(EventCode code, std::string_view text = {});
    // Moves the oldest event into the record. False when none waits.
    bool Pop(EventRecord& record);
    bool IsEmpty() const { return count_ == 0; }

private:
    struct EventItem {
        EventCode code = EventCode::None;
        std::string text;
    };

    std::array<EventItem, kCapacity> ring_;
    size_t oldest_ = 0;
    size_t count_ = 0;
};

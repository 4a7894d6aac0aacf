// Takes the first item out of a queue that may be empty.
#pragma once

#include <deque>
#include <optional>

template <typename Item>
std::optional<Item> PopOldest(std::deque<Item>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    std::optional<Item> oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

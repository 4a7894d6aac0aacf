#include "ReportedFrames.h"

#include <algorithm>

std::vector<bool> ReportedFrames(const DecoderDriver& engine, std::span<const double> frameEnds,
                                 std::string_view field) {
    std::vector<bool> reported(frameEnds.size());
    for (const DecoderDriver::Event& event : engine.events) {
        if (event.code != EventCode::RecordAllowed || event.text.find(field) == std::string::npos) {
            continue;
        }
        // Events are drained after each block, so a record comes at or after the end of its frame.
        const auto after = std::ranges::upper_bound(frameEnds, static_cast<double>(event.frame));
        if (after != frameEnds.begin()) {
            reported[after - frameEnds.begin() - 1] = true;
        }
    }
    return reported;
}

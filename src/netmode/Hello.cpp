#include "netmode/Hello.h"

#include <algorithm>

namespace {

// Modes, recorder and network identifiers. The filter takes the rest.
constexpr std::array<size_t, 3> kFixedRecordBytes{2, 4, 14};
constexpr size_t kShortestHelloBytes = 8;

}  // namespace

bool AppendHelloRecords(NxoBytes& hello, const NxoHelloState& state) {
    const auto append = [&hello](const NxoBytes& record) {
        hello.insert(hello.end(), record.begin(), record.end());
    };
    const auto& [modes, recorder, ids, filter] = state;
    append(BuildModeMask(modes.mask));
    append(BuildRecorderSettings(recorder.enabled, recorder.usePacketFilter, recorder.type));
    append(BuildNetIds(ids.wacn, ids.systemId, ids.colorCode, ids.automatic));

    const auto rules = BuildFilterRules(filter.rules, filter.enabled, kNxoMaxSentPayloadBytes - hello.size());
    if (rules) {
        append(*rules);
    }
    return rules.has_value();
}

std::optional<std::vector<NxoByteView>> SplitHello(NxoByteView hello) {
    if (hello.size() < kShortestHelloBytes ||
        !std::ranges::equal(hello.first(kNxoHelloSignature.size()), kNxoHelloSignature)) {
        return std::nullopt;
    }
    std::vector<NxoByteView> records;
    NxoByteView rest = hello.subspan(kNxoHelloSignature.size());
    for (const size_t recordBytes : kFixedRecordBytes) {
        if (rest.size() < recordBytes) {
            return records;
        }
        records.push_back(rest.first(recordBytes));
        rest = rest.subspan(recordBytes);
    }
    if (!rest.empty()) {
        records.push_back(rest);
    }
    return records;
}

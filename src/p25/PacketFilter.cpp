/*
 * Turns the user's rule texts into lists of fields and tests call records against them. SetRules
 * prepares the rules and the default verdict, and IsRecordDenied then walks the rules in their
 * order, so an earlier rule overrides a later one.
 */
#include "p25/PacketFilter.h"

#include <algorithm>

#include "p25/CallRecord.h"

namespace {

constexpr std::string_view kAllow = "Allow";
constexpr std::string_view kDeny = "Deny";

}  // namespace

void PacketFilter::SetRules(const std::vector<std::string>& rules) {
    rules_.clear();
    isAllowList_ = false;
    for (const std::string& text : rules) {
        isAllowList_ |= text.starts_with(kApco) && text.ends_with(kAllow);

        std::vector<std::string_view> fields = SplitFields(text);
        const std::string_view action = fields.back();
        fields.pop_back();
        // "APCO;TGID: 101;Allow" is stored as "APCO" and "TGID: 101". A bare "Allow" has no field
        // left and is dropped, which is what makes fields[0] valid elsewhere. The fields are
        // copied into strings, as the views point into the caller's text.
        if (!fields.empty() && (action == kAllow || action == kDeny)) {
            rules_.push_back({{fields.begin(), fields.end()}, action == kDeny});
        }
    }
}

bool PacketFilter::IsRecordDenied(std::string_view body) const {
    if (!enabled_) {
        return false;
    }
    const std::vector<std::string_view> record = SplitFields(body);
    for (const Rule& rule : rules_) {
        if (rule.Matches(record)) {
            return rule.denies;
        }
    }
    return isAllowList_ && body.starts_with(kApco);
}

bool PacketFilter::FirstApcoRuleDenies() const {
    const auto first = std::ranges::find_if(rules_, [](const Rule& rule) { return rule.fields[0] == kApco; });
    return first != rules_.end() && first->denies;
}

// The standard must come first in both; the other fields may stand anywhere. Whole fields are
// compared, so "TGID: 10" does not match "TGID: 101".
bool PacketFilter::Rule::Matches(const std::vector<std::string_view>& record) const {
    return fields[0] == record[0] && std::ranges::all_of(fields, [&](std::string_view field) {
               return std::ranges::find(record, field) != record.end();
           });
}

// The user's allow and deny rules. A rule such as "APCO;TGID: 101;Allow" names the standard, any number of
// fields that a call record must hold, and the action.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PacketFilter {
public:
    void SetRules(const std::vector<std::string>& rules);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // The first rule that matches decides. Without one a record is allowed, unless some rule allows P25
    // records: that makes the rules a list of all that is allowed.
    bool IsRecordDenied(std::string_view body) const;
    // The best guess at a call of which nothing is known yet.
    bool FirstApcoRuleDenies() const;

private:
    struct Rule {
        std::vector<std::string> fields;  // at least one
        bool denies;

        bool Matches(const std::vector<std::string_view>& record) const;
    };

    std::vector<Rule> rules_;
    bool isAllowList_ = false;
    bool enabled_ = false;
};

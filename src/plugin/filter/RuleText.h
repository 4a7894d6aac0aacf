// The text of packet-filter rules: "APCO;TGID: 101;SID: 4501;Deny". Rules also come from the rule file and
// from networking peers, so any text is safe here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kDenyAction[] = "Deny";
inline constexpr char kAllowAction[] = "Allow";

struct Rule {
    std::string identification;  // "TGID: 101;SID: 4501"
    std::string action;

    bool operator==(const Rule&) const = default;
};

// None for fewer than three fields. The first, the standard, is not looked at.
std::optional<Rule> ParseRule(std::string_view text);
std::string FormatRule(const Rule& rule);

// The lines of a rule file, and the reverse. A line may end in LF or CR LF, and the last in neither.
std::vector<std::string> SplitRuleLines(std::string_view text);
std::string JoinRuleLines(const std::vector<std::string>& rules);

// The keys that the editor knows, in the order in which it writes them, and a value for each.
inline constexpr std::array kIdKeys = {"TGID", "SID", "DID"};
using IdValues = std::array<std::string, kIdKeys.size()>;

// Keys whose value is empty are left out.
std::string BuildIdentification(const IdValues& values);
// What follows the key and ": " in the first item that begins with the key. Empty without one.
std::string GetIdValue(std::string_view key, std::string_view identification);

/*
 * Turns packet-filter rules into text and back, both single rules and whole rule files.
 */
#include "plugin/filter/RuleText.h"

#include "plugin/RecordText.h"

namespace {
constexpr std::string_view kKeySeparator = ": ";
}

std::optional<Rule> ParseRule(std::string_view text) {
    const size_t first = text.find(';');
    // With no semicolon both searches give npos, and with one they meet, so this one comparison
    // refuses both.
    const size_t last = text.rfind(';');
    if (first == last) {
        return std::nullopt;
    }
    // "APCO;TGID: 101;SID: 4501;Deny" gives "TGID: 101;SID: 4501" and "Deny".
    return Rule{std::string(text.substr(first + 1, last - first - 1)), std::string(text.substr(last + 1))};
}

std::string FormatRule(const Rule& rule) {
    return std::string(kApcoStandard) + ';' + rule.identification + ';' + rule.action;
}

std::vector<std::string> SplitRuleLines(std::string_view text) {
    std::vector<std::string> lines = SplitText(text, '\n');
    // A final line end leaves one empty item, which is no rule.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    for (std::string& line : lines) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
    }
    return lines;
}

std::string JoinRuleLines(const std::vector<std::string>& rules) {
    std::string text;
    for (const std::string& rule : rules) {
        text.append(rule).append("\r\n");
    }
    return text;
}

std::string BuildIdentification(const IdValues& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!values[i].empty()) {
            text.append(text.empty() ? "" : ";").append(kIdKeys[i]).append(kKeySeparator).append(values[i]);
        }
    }
    return text;
}

std::string GetIdValue(std::string_view key, std::string_view identification) {
    for (std::string& item : SplitText(identification)) {
        if (item.starts_with(key)) {
            // An item that is the key alone gives an empty value, since erase stops at the end of
            // the text.
            return item.erase(0, key.size() + kKeySeparator.size());
        }
    }
    return {};
}

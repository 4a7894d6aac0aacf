#include "plugin/RecordText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::pair<unsigned, const char*> kAlgorithms[] = {
    {0x00, "Accordion 1.3"},
    {0x01, "Baton (auto even)"},
    {0x02, "Firefly"},
    {0x03, "Mayfly"},
    {0x04, "Saville"},
    {0x41, "Baton (auto odd)"},
    {0x80, "Unencrypted"},
    {0x81, "DES"},
    {0x83, "Triple DES, 168 bit"},
    {0x84, "AES"},
    {0xA0, "DVI-XL"},
    {0xA1, "DVP-XL"},
    {0xAA, "ADP"},
};

bool IsP25Record(RecordFields fields) {
    return fields.size() > kSlotField && fields[kStandardField] == kApcoStandard &&
           (fields[kTypeField] == kFdmaType || fields[kTypeField] == kTdmaType);
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> parts(1);
    for (const char character : text) {
        if (character == separator) {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    return parts;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string result(text);
    if (what.empty()) {
        return result;
    }
    for (size_t at = result.find(what); at != std::string::npos; at = result.find(what, at + with.size())) {
        result.replace(at, what.size(), with);
    }
    return result;
}

std::optional<std::string> FindValue(RecordFields fields, std::string_view key) {
    std::optional<std::string> value;
    for (const std::string& field : fields) {
        if (std::vector<std::string> parts = SplitText(field, ':'); parts.size() == 2 && parts[0] == key) {
            value = parts[1].erase(0, 1);  // the blank after the colon
        }
    }
    return value;
}

RecordType RecordTypeOf(RecordFields fields) {
    if (!IsP25Record(fields)) {
        return RecordType::None;
    }
    if (fields[kTypeField] == kFdmaType) {
        return RecordType::Fdma;
    }
    if (fields[kSlotField] == kFirstSlot) {
        return RecordType::Tdma1;
    }
    return fields[kSlotField] == kSecondSlot ? RecordType::Tdma2 : RecordType::None;
}

bool HasSidField(RecordFields fields) {
    return FindValue(fields, "SID").has_value();
}

bool IsUnitCallRecord(RecordFields fields) {
    return IsP25Record(fields) && HasSidField(fields);
}

std::string AlgidName(unsigned algorithm) {
    const auto* known = std::ranges::find(kAlgorithms, algorithm, &std::pair<unsigned, const char*>::first);
    return known != std::end(kAlgorithms) ? known->second : std::to_string(algorithm) + " - Unknown";
}

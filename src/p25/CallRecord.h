// The text of a call record: "14/2/2025,9:30:2;APCO;V;Type: FDMA;TGID: 101;SID: 4501;ALGID: 128;Cc: 659".
// The part from "APCO" on is its body.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kApco = "APCO";
inline constexpr uint8_t kUnencryptedAlgorithm = 0x80;

enum class CallKind : char { Voice = 'V', Data = 'D', Trunking = 'T' };

// What both phases can know of a call. A field without a value is left out of the record.
struct CallFields {
    std::optional<int32_t> talkgroupId;
    std::optional<int32_t> sourceId;
    std::optional<int32_t> destinationId;
    std::optional<uint8_t> algorithmId;
    std::optional<uint8_t> manufacturerId;
    std::optional<int32_t> colorCode;  // the NAC in Phase 1

    bool IsUnencrypted() const { return algorithmId == kUnencryptedAlgorithm; }
    // All but the algorithm and the colour code.
    void ForgetParties();
};

// "APCO;"
std::string ApcoPrefix();
// "APCO;V;Type: FDMA", for the type "FDMA".
std::string StartRecordBody(CallKind kind, std::string_view type);
// ";key: value", or nothing without a value.
void AppendField(std::string& body, std::string_view key, std::optional<int32_t> value);
// TGID, SID, DID, ALGID, MFID and Cc.
void AppendCallFields(std::string& body, const CallFields& fields);

// "5/3/2024,7:4:9;" in UTC.
std::string FormatRecordTime(std::chrono::system_clock::time_point time);
std::string FormatInt64(int64_t value);

// Cuts at every ";", so there is always at least one field. The fields point into `text`.
std::vector<std::string_view> SplitFields(std::string_view text);

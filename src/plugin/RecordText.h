// Reading the decoder's call records: "14/2/2025,9:30:2;APCO;V;Type: TDMA;Time slot: 1;TGID: 101;SID: 4501".
// A record may come from a networking peer, so any text is safe here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using RecordFields = std::span<const std::string>;

// The fields that stand at a fixed place. The time slot is there in Phase 2 only.
inline constexpr size_t kTimeField = 0;
inline constexpr size_t kStandardField = 1;
inline constexpr size_t kKindField = 2;
inline constexpr size_t kTypeField = 3;
inline constexpr size_t kSlotField = 4;

inline constexpr std::string_view kApcoStandard = "APCO";
inline constexpr std::string_view kFdmaType = "Type: FDMA";
inline constexpr std::string_view kTdmaType = "Type: TDMA";
inline constexpr std::string_view kFirstSlot = "Time slot: 1";
inline constexpr std::string_view kSecondSlot = "Time slot: 2";

// The channel that a record tells of. Each has its call panel.
enum class RecordType { Fdma = 1, Tdma1 = 2, Tdma2 = 3, None = 255 };

// n separators give n + 1 parts, empty ones included.
std::vector<std::string> SplitText(std::string_view text, char separator = ';');

// What has been put in is not searched again. An empty `what` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// The value in the last field of the form "key: value". A field with a second colon has no key.
std::optional<std::string> FindValue(RecordFields fields, std::string_view key);

// None for a record that is not P25, has fewer than five fields or names no known channel.
RecordType RecordTypeOf(RecordFields fields);

bool HasSidField(RecordFields fields);
// A P25 record that names the transmitting unit.
bool IsUnitCallRecord(RecordFields fields);

// The name of an encryption algorithm, or "5 - Unknown".
std::string AlgidName(unsigned algorithm);

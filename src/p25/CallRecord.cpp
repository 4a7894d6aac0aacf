/*
 * Builds the text of call records and cuts such text into fields again. StartRecordBody opens a
 * body, AppendCallFields adds the known values, and FormatRecordTime makes the prefix that goes
 * before it. Writing and splitting share one separator, so a field survives the round trip only if
 * it holds no ";" itself.
 */
#include "p25/CallRecord.h"

namespace {

constexpr char kSeparator = ';';

}  // namespace

void CallFields::ForgetParties() {
    talkgroupId.reset();
    sourceId.reset();
    destinationId.reset();
    manufacturerId.reset();
}

std::string ApcoPrefix() {
    return std::string(kApco) + kSeparator;
}

std::string StartRecordBody(CallKind kind, std::string_view type) {
    return (ApcoPrefix() + static_cast<char>(kind) + kSeparator).append("Type: ").append(type);
}

void AppendField(std::string& body, std::string_view key, std::optional<int32_t> value) {
    if (value) {
        body.append(1, kSeparator).append(key).append(": ").append(FormatInt64(*value));
    }
}

// The byte-sized fields widen to int32_t on the way into AppendField, so they print as numbers and
// not as characters: an algorithm of 0x80 becomes ";ALGID: 128". Rules are compared with this
// text, so the keys and the spacing must stay as they are.
void AppendCallFields(std::string& body, const CallFields& fields) {
    AppendField(body, "TGID", fields.talkgroupId);
    AppendField(body, "SID", fields.sourceId);
    AppendField(body, "DID", fields.destinationId);
    AppendField(body, "ALGID", fields.algorithmId);
    AppendField(body, "MFID", fields.manufacturerId);
    AppendField(body, "Cc", fields.colorCode);
}

// Numbers are not padded, so 09:05:03 gives "9:5:3;".
std::string FormatRecordTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(floor<seconds>(time - midnight));
    return FormatInt64(static_cast<unsigned>(date.day())) + '/' +
           FormatInt64(static_cast<unsigned>(date.month())) + '/' +
           FormatInt64(static_cast<int>(date.year())) + ',' + FormatInt64(clock.hours().count()) + ':' +
           FormatInt64(clock.minutes().count()) + ':' + FormatInt64(clock.seconds().count()) + kSeparator;
}

std::string FormatInt64(int64_t value) {
    return std::to_string(value);
}

// Empty fields are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty field.
// The caller must keep the text alive while it uses the result.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t end = text.find(kSeparator); end != std::string_view::npos; end = text.find(kSeparator)) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    return fields;
}

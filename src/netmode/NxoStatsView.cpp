#include "netmode/NxoStatsView.h"

#include <algorithm>

#include "forms/FormLook.h"
#include "foundation/Formatters.h"
#include "foundation/TmyTime.h"

namespace {

constexpr std::array kCaptions{"State", "Data sent", "Data received", "Connection time"};
constexpr int kRowPitch = 25;

TmyString BytesText(uint64_t bytes) {
    constexpr int kDigits = 3;
    const int64_t rounded = TmyRoundSignificant(static_cast<int64_t>(bytes), kDigits);
    return TmyStrByteSize(rounded, /*wholeUnits=*/false, /*stepsOf1024=*/false);
}

TmyString ElapsedText(uint64_t startSeconds) {
    // The local clock may have been put back.
    const int64_t seconds = TmyTime().SecondsSince2000() - static_cast<int64_t>(startSeconds);
    return TmyStrDuration(std::max<int64_t>(seconds, 0) * 1000, /*withMs=*/false, /*withDays=*/true);
}

std::array<TmyString, kCaptions.size()> TextsOf(const NxoStats& stats) {
    if (stats.startSeconds == 0) {
        return {"Not connected", "0 B", "0 B", "00:00:00"};
    }
    return {"Full control mode", BytesText(stats.bytesSent), BytesText(stats.bytesReceived),
            ElapsedText(stats.startSeconds)};
}

}  // namespace

void NxoStatsView::Create(TmyControl* panel, int top) {
    int y = top;
    for (size_t row = 0; row < values_.size(); ++row, y += kRowPitch) {
        AddLabel(panel, kCaptions[row], 10, y);
        values_[row] = AddLabel(panel, "", 100, y);
    }
    Update({});
}

void NxoStatsView::Update(const NxoStats& stats) {
    const auto texts = TextsOf(stats);
    for (size_t row = 0; row < values_.size(); ++row) {
        values_[row]->SetText(texts[row], AutoSize::Yes);
    }
}

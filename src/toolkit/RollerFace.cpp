#include "toolkit/RollerFace.h"

#include <array>

#include "toolkit/Color.h"

namespace {

constexpr char kDigits[] = "0123456789";
constexpr int kColumnsInOwnerFont = 3;
constexpr COLORREF kHoveredColor = RGB(255, 0, 0);

// Shades and weights are in 1/256.
constexpr int kHoveredShade = 100;
constexpr int kLeadingZeroWeight = 32;
constexpr int kUpperEdgeWeight = 150;
constexpr int kLowerEdgeWeight = 200;
constexpr int kBandTopWeight = 200;
constexpr int kBandWeightDrop = 150;
constexpr int kFadeWeightLimit = 255;
constexpr int kShadowDarkest = 55;
constexpr int kShadowWeightRise = 200;

std::optional<int> CountDecimals(const TmyString& number) {
    const int32_t point = number.FindChar('.');
    if (point < 0) {
        return std::nullopt;
    }
    const std::string_view rest = number.View().substr(point + 1);
    return static_cast<int>(std::min(rest.find_first_not_of(kDigits), rest.size()));
}

}  // namespace

RollerFace::RollerFace(const TmyControl& roller, SIZE size, HFONT ownerFont, const RollerOwnerText& ownerText)
    : roller_(roller),
      bitmap_(std::max<int>(size.cx, 1), std::max<int>(size.cy, 1)),
      ownFont_(MeasureDigits(roller.GetFont())),
      ownerFont_(MeasureDigits(ownerFont)),
      pitch_(std::max<int>(roller.MeasureText(kDigits).cy, 1)),
      ownerText_(ownerText),
      decimals_(CountDecimals(ownerText.number)),
      pointWidth_(roller.MeasureText(".").cx) {}

RollerFace::DigitFont RollerFace::MeasureDigits(HFONT font) {
    const ScreenDC dc;
    const SelectedObject selected(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    std::array<ABC, Odometer::kDigitsPerTurn> digits{};
    // Only outline fonts have these widths.
    int width = GetCharABCWidthsA(dc, '0', '9', digits.data()) ? 0 : metrics.tmAveCharWidth;
    for (const ABC& digit : digits) {
        width = std::max(width, digit.abcA + static_cast<int>(digit.abcB) + digit.abcC);
    }
    return {font, width, metrics.tmAscent};
}

const RollerFace::DigitFont& RollerFace::FontOf(int column) const {
    return column < kColumnsInOwnerFont ? ownerFont_ : ownFont_;
}

RECT RollerFace::ColumnRect(int column) const {
    int right =
        bitmap_.Width() - ownerText_.unitWidth - (decimals_ && column >= *decimals_ ? pointWidth_ : 0);
    for (int lower = 0; lower < column; ++lower) {
        right -= FontOf(lower).width;
    }
    return {right - FontOf(column).width, 0, right, bitmap_.Height()};
}

int RollerFace::ColumnAt(int x, const Odometer& wheels) const {
    for (int column = 0; column < wheels.ColumnCount(); ++column) {
        if (Contains(ColumnRect(column), x, 0)) {
            return column;
        }
    }
    return kNoColumn;
}

void RollerFace::Render(const Odometer& wheels, int hoveredColumn) {
    TmyFillRect(bitmap_.GetDC(), RectAt(0, 0, bitmap_.Width(), bitmap_.Height()), roller_.GetFieldColor());
    for (int column = 0; column < wheels.ColumnCount(); ++column) {
        DrawColumn(wheels, column, column == hoveredColumn);
    }
    DrawPointAndUnit();

    GdiFlush();  // the rest works on the pixels
    for (int column = 0; column < wheels.ColumnCount(); ++column) {
        ShadeSides(ColumnRect(column));
    }
    FadeEnds();
    DrawBand();
    DrawShadow();
}

void RollerFace::DrawColumn(const Odometer& wheels, int column, bool hovered) {
    const HDC dc = bitmap_.GetDC();
    const SelectedObject font(dc, FontOf(column).handle);
    const COLORREF field = roller_.GetFieldColor();
    const COLORREF background = hovered ? TmyShadeColor(field, kHoveredShade) : field;
    const COLORREF normal = hovered ? kHoveredColor : roller_.GetTextColor();
    const bool leading = column > decimals_.value_or(-1) && wheels.IsLeadingZero(column);
    const COLORREF zero =
        leading ? TmyBlendColor(background, roller_.GetTextColor(), kLeadingZeroWeight) : normal;
    SetBkColor(dc, background);

    RECT cell = ColumnRect(column);
    cell.top = BandTop() - wheels.Offset(column);
    while (cell.top > 0) {
        cell.top -= Odometer::kDigitsPerTurn * pitch_;
    }
    const int toBaseline = ownFont_.ascent - FontOf(column).ascent;
    for (int digit = 0; cell.top < bitmap_.Height(); digit = (digit + 1) % Odometer::kDigitsPerTurn) {
        cell.bottom = cell.top + pitch_;
        SetTextColor(dc, digit == 0 ? zero : normal);
        ExtTextOutA(dc, cell.left, cell.top + toBaseline, ETO_OPAQUE | ETO_CLIPPED, &cell, &kDigits[digit], 1,
                    nullptr);
        cell.top = cell.bottom;
    }
}

void RollerFace::DrawPointAndUnit() {
    const HDC dc = bitmap_.GetDC();
    const SavedDC saved(dc);
    SelectObject(dc, ownFont_.handle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, roller_.GetTextColor());
    if (decimals_) {
        TextOutA(dc, ColumnRect(*decimals_).right, BandTop(), ".", 1);
    }
    const TmyString& unit = ownerText_.unit;
    TextOutA(dc, bitmap_.Width() - ownerText_.unitWidth, BandTop(), unit.CStr(),
             static_cast<int>(unit.Length()));
}

// Darkest at the very edge, which makes the strip look round.
void RollerFace::ShadeSides(const RECT& strip) {
    const int depth = roller_.GetBorderWidth();
    for (int i = 1; i <= depth; ++i) {
        const int shade = -(i * roller_.GetBorderShade() / depth);
        for (const int x : {strip.left + (depth - i), strip.right - 1 - (depth - i)}) {
            for (int y = 0; y < bitmap_.Height(); ++y) {
                if (const std::span row = bitmap_.Row(y); x >= 0 && x < std::ssize(row)) {
                    row[x] = TmyShadeColor(row[x], shade);
                }
            }
        }
    }
}

void RollerFace::TintRow(int y, uint32_t tint, int pixelWeight) {
    for (uint32_t& pixel : bitmap_.Row(y)) {
        pixel = TmyBlendColor(tint, pixel, pixelWeight);
    }
}

void RollerFace::FadeEnds() {
    for (int y = 0; y < FadeRows(); ++y) {
        const int weight = kFadeWeightLimit * y / FadeRows();
        TintRow(y, kBlack, weight);
        TintRow(bitmap_.Height() - 1 - y, kBlack, weight);
    }
}

void RollerFace::DrawBand() {
    const uint32_t tint = TmySwapRedBlue(roller_.GetTextColor());
    const uint32_t beside = bitmap_.GetPixel(FadeRows(), BandTop() - 1);
    std::ranges::fill(bitmap_.Row(BandTop() - 1), TmyBlendColor(beside, tint, kUpperEdgeWeight));
    std::ranges::fill(bitmap_.Row(BandTop() + pitch_ + 1), TmyBlendColor(beside, tint, kLowerEdgeWeight));
    for (int i = 0; i <= pitch_; ++i) {
        TintRow(BandTop() + i, tint, kBandTopWeight - i * kBandWeightDrop / pitch_);
    }
}

// Below the band's lower edge, from dark to nothing.
void RollerFace::DrawShadow() {
    const int bandBottom = BandTop() + pitch_;
    const int depth = std::min(pitch_ / 4, bitmap_.Height() - 1 - bandBottom);
    for (int i = 2; i <= depth; ++i) {
        TintRow(bandBottom + i, kBlack, kShadowDarkest + kShadowWeightRise * i / depth);
    }
}

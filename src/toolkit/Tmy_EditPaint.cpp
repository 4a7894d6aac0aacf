// The windowless edit's layout, painting and caret.
#include <numeric>

#include "toolkit/Suffix.h"
#include "toolkit/Text.h"
#include "toolkit/Tmy_Edit.h"

namespace {

constexpr uint32_t kBlinkMs = 500;
// Between the border and the text.
constexpr int kPadding = 1;
// Short texts never make the array grow.
constexpr uint32_t kFewestWidths = 12;

}  // namespace

// ---- Layout

void Tmy_Edit::SetPlacement(Placement placement) {
    placement_ = placement;
    LayoutChanged();
}

void Tmy_Edit::SetSuffix(const TmyString& suffix) {
    suffix_ = suffix;
    SetSuffixWidth(SuffixWidth(*this, suffix_));
    LayoutChanged();
}

void Tmy_Edit::SetSuffixWidth(int width) {
    suffixWidth_ = width;
    PlaceText();
    Invalidate();
}

void Tmy_Edit::SetFont(HFONT font) {
    TmyControl::SetFont(font);
    SetSuffix(suffix_);
}

void Tmy_Edit::SetColor(PaletteEntry entry, uint32_t value) {
    TmyControl::SetColor(entry, value);
    if (entry == PaletteEntry::BorderWidth || entry == PaletteEntry::BorderStyle ||
        entry == PaletteEntry::All) {
        LayoutChanged();
    }
}

void Tmy_Edit::Resized() {
    SetSuffixWidth(suffixWidth_);
    TmyControl::Resized();
}

void Tmy_Edit::LayoutChanged() {
    layoutDirty_ = true;
    Invalidate();
}

void Tmy_Edit::UpdateLayout(HDC dc) {
    if (!IsLayoutDirty()) {
        return;
    }
    const TmyWString shown = text_ + composition_;
    EnsureWidths(shown.Length());
    extent_ = MeasureText(dc, GetFont(), shown, widths_);
    layoutDirty_ = false;
    PlaceText();
}

void Tmy_Edit::EnsureWidths(uint32_t count) {
    widths_.resize(std::max(count, kFewestWidths));
}

SIZE Tmy_Edit::MeasureText(HDC dc, HFONT font, const TmyWString& text, std::span<int> widths) const {
    if (text.IsEmpty()) {
        return {0, MeasureText("Xq", font, dc).cy};
    }
    const SelectedObject selected(dc, font);
    const int length = static_cast<int>(text.Length());
    GCP_RESULTSW placed{};
    placed.lStructSize = sizeof placed;
    placed.lpDx = widths.data();
    placed.nGlyphs = length;
    GetCharacterPlacementW(dc, text.CStr(), length, 0, &placed, 0);
    for (int i = 0; i < length; ++i) {
        if (ABC parts{}; GetCharABCWidthsW(dc, text.At(i), text.At(i), &parts)) {
            widths[i] = std::max(widths[i], parts.abcA + static_cast<int>(parts.abcB) + parts.abcC);
        }
    }
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.CStr(), length, &extent);
    return extent;
}

void Tmy_Edit::PlaceText() {
    RECT area = TextArea();
    TmyInflateRect(area, -kPadding);
    origin_ = TmyPlaceInRect(area, placement_, extent_);
    caretDirty_ = true;
}

RECT Tmy_Edit::TextArea() const {
    RECT area = GetClientRect();
    area.right -= suffixWidth_;
    return area;
}

int Tmy_Edit::TextX(uint32_t count) const {
    const size_t counted = std::min<size_t>({count, text_.Length(), widths_.size()});
    return std::accumulate(widths_.data(), widths_.data() + counted, 0);
}

uint32_t Tmy_Edit::CharIndexAt(int x, bool nearest) {
    if (IsLayoutDirty()) {
        UpdateLayout(ScreenDC());
    }
    int right = TextLeft();
    for (uint32_t index = 0; index < text_.Length(); ++index) {
        right += widths_[index];
        if (right > x) {
            return nearest && right - x < widths_[index] / 2 ? index + 1 : index;
        }
    }
    return text_.Length();
}

// ---- The caret

void Tmy_Edit::UpdateCaret() {
    if (!std::exchange(caretDirty_, false)) {
        return;
    }
    const int left = GetBorderSize() + kPadding;
    const int right = GetWidth() - suffixWidth_ - GetBorderSize() - kPadding;
    caretX_ = TextLeft() + TextX(caret_) + 1;
    if (caretX_ < left) {
        scroll_ += left - caretX_;
        caretX_ = left;
    } else if (caretX_ >= right) {
        scroll_ += right - caretX_;
        caretX_ = suffixWidth_ == 0 ? right - 1 : right;
    }
}

void Tmy_Edit::SetCaret(bool show) {
    if (caretDrawn_) {
        DrawCaret(nullptr);
    }
    blink_.Stop();
    if (show) {
        DrawCaret(nullptr);
        blink_.Start(kBlinkMs);
    }
}

void Tmy_Edit::Timer(TimerId id) {
    if (blink_.Is(id)) {
        DrawCaret(nullptr);
    }
    TmyControl::Timer(id);
}

void Tmy_Edit::DrawCaret(HDC dc) {
    // Where a hidden edit would be, the pixels are another control's.
    if (!caretDrawn_ && (readOnly_ || !IsEnabled() || !IsVisible())) {
        return;
    }
    caretDrawn_ = !caretDrawn_;
    if (!IsVisible()) {
        return;
    }
    std::optional<ControlDC> screen;
    if (!dc) {
        dc = screen.emplace(*this);
    }
    const SavedDC saved(dc);
    const RECT inside = GetClientRect();
    UseColor(dc, GetTextColor() ^ GetFieldColor());
    SetROP2(dc, R2_XORPEN);
    DrawLine(dc, caretX_, std::max(origin_.y, inside.top), caretX_,
             std::min(origin_.y + extent_.cy, inside.bottom));
}

// ---- Painting

int Tmy_Edit::Paint(HDC dc) {
    UpdateLayout(dc);
    // A caret that has moved shows at once. Otherwise the blink keeps its phase: this may be painting only a
    // part of the line, which has to agree with the rest.
    const bool showCaret = HasFocus() && (caretDrawn_ || caretDirty_);
    if (HasFocus()) {
        UpdateCaret();
    }

    RECT area = TextArea();
    PaintSuffix(dc);
    PaintBackground(dc, area);
    caretDrawn_ = false;
    TmyInflateRect(area, -kPadding);
    TmyTextOutEmbossed(dc, TextLeft(), origin_.y, text_ + composition_, GetFont(), CurrentLook(), &area);
    RECT whole = Area();
    DrawBorder(dc, whole);
    if (showCaret) {
        DrawCaret(dc);
    }
    return 0;
}

void Tmy_Edit::PaintSuffix(HDC dc) {
    RECT strip = GetClientRect();
    strip.left = strip.right - suffixWidth_;
    TmyFillRect(dc, strip, GetFieldColor());
    DrawText(dc, strip, suffix_, Placement::HCenter | (placement_ & Placement::VerticalFlags));
}

void Tmy_Edit::PaintBackground(HDC dc, const RECT& area) {
    TmyFillRect(dc, area, GetFieldColor());
    if (HasFocus() && SelectionLength() != 0) {
        AddSelectionColor();
        RECT selected = area;
        selected.left = std::max<int>(area.left, TextLeft() + TextX(SelectionStart()));
        selected.right = std::min<int>(area.right, TextLeft() + TextX(SelectionStart() + SelectionLength()));
        TmyFillRect(dc, selected, GetPaletteEntry(PaletteEntry::Selection));
    }
}

// A style that the edit has been given comes without one.
void Tmy_Edit::AddSelectionColor() {
    constexpr auto kEntryCount = static_cast<uint32_t>(PaletteEntry::Selection) + 1;
    if (Palette().GetEntryCount() < kEntryCount) {
        Palette().SetEntryCount(kEntryCount);
        Palette().SetEntry(PaletteEntry::Selection, GetSysColor(COLOR_HIGHLIGHT), Sharing::Shared);
    }
}

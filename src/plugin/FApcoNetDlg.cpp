#include "plugin/FApcoNetDlg.h"

#include <algorithm>
#include <array>

#include "forms/FormLook.h"

namespace {

// Of the whole window, frame and caption included; the controls are placed from it.
constexpr SIZE kWindowSize{343, 120};
// The buttons' places, from the window's right and bottom edges.
constexpr int kOkFromRight = 70;
constexpr int kCancelFromRight = 135;
constexpr int kButtonsFromBottom = 55;
constexpr int kButtonY = kWindowSize.cy - kButtonsFromBottom;
constexpr int kMargin = 5;
constexpr int kCaptionY = 23;
constexpr int kEditY = 20;
constexpr int kCaptionGap = 5;  // from a caption to its edit
constexpr int kGroupGap = 25;   // from an edit to the next caption, where the captions leave room for it
constexpr int kWacnWidth = 60;
constexpr int kShortWidth = 36;

int32_t TypedValue(Tmy_IntEdit* edit) {
    edit->Commit();
    return static_cast<int32_t>(edit->GetValue());
}

}  // namespace

FApcoNetDlg::FApcoNetDlg(const NetIdentifiers& ids)
    : TmyComponent("Identifiers", kDialogStyle, 0, 0, 0, kWindowSize.cx, kWindowSize.cy, nullptr), ids_(ids) {
    StyleDialog(*this);
    const std::array captions{AddLabel(this, "WACN", kMargin, kCaptionY),
                              AddLabel(this, "System ID", kMargin, kCaptionY),
                              AddLabel(this, "Color code", kMargin, kCaptionY)};
    const int gap = GroupGap(captions);
    wacn_ = AddHexEdit(captions[0], kMargin, kWacnWidth, 5, ids.wacn);
    systemId_ = AddHexEdit(captions[1], wacn_->Bounds().right + gap, kShortWidth, 3, ids.systemId);
    colorCode_ = AddHexEdit(captions[2], systemId_->Bounds().right + gap, kShortWidth, 3, ids.colorCode);
    AddButton(this, "Ok", kWindowSize.cx - kOkFromRight, kButtonY, [this] { OnOk(); });
    AddButton(this, "Cancel", kWindowSize.cx - kCancelFromRight, kButtonY, [this] { EndModal(IDCANCEL); });
}

// The window's size is fixed, and a wide font leaves too little room for the full gaps: they then shrink
// evenly, so that the last edit keeps a margin as the first caption does.
int FApcoNetDlg::GroupGap(std::span<Tmy_Label* const> captions) const {
    RECT client{};
    ::GetClientRect(Window(), &client);
    int row = 2 * kMargin + kWacnWidth + 2 * kShortWidth + 3 * kCaptionGap;
    for (const Tmy_Label* caption : captions) {
        row += caption->GetWidth();
    }
    return std::clamp(static_cast<int>(client.right - row) / 2, 0, kGroupGap);
}

Tmy_IntEdit* FApcoNetDlg::AddHexEdit(Tmy_Label* caption, int x, int width, int digits, int32_t value) {
    caption->Move(x, kCaptionY);
    const int64_t maximum = (int64_t{1} << 4 * digits) - 1;
    auto* edit = new Tmy_IntEdit(this, caption->Bounds().right + kCaptionGap, kEditY, width, 20,
                                 DisplayMode::LowerHex, value, 0, maximum, true, SpinType::None);
    edit->Palette().Assign(StyleEdits);
    edit->SetMaxLength(digits);
    return edit;
}

void FApcoNetDlg::OnOk() {
    ids_ = {TypedValue(wacn_), TypedValue(systemId_), TypedValue(colorCode_)};
    EndModal(IDOK);
}

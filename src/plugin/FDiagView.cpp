/*
 * Sends each call record to the panel of its type and keeps the lights, the quality bar and the
 * slot choice in step with it. OnCallRecord fills the panel, passes the record to the network
 * identifiers, restarts the activity timer and then works out what is on the air from the record's
 * kind. The activity of the two slots is remembered separately, because their records arrive one
 * at a time but share the same lights. Once records stop, the timer puts the lights and the
 * quality back to nothing.
 */
#include "plugin/FDiagView.h"

#include "plugin/FMainWnd.h"
#include "toolkit/TmyProgressBar.h"

namespace {

constexpr int kPageWidth = 605;
constexpr int kHalfWidth = 300;
constexpr int kRightHalfX = kPageWidth - kHalfWidth;

// Runs out when no record has come for so long.
constexpr TimerId kActivityTimer = 2;
constexpr uint32_t kActivityMs = 1000;

}  // namespace

// filter_ receives *this while the view is still under construction: netControls_ and the members
// declared after it do not exist yet at that point.
FDiagView::FDiagView(FMainWnd& owner)
    : owner_(owner), recorder_(owner), logger_(owner), filter_(owner, *this), netControls_(owner) {}

void FDiagView::CreateControls(int pageHeight) {
    page_ = AddPlainPanel(&owner_, RectAt(5, 35, kPageWidth, pageHeight));
    CreateStatusRow();
    netControls_.CreateControls(AddPanel(page_, RectAt(0, 20, kPageWidth, 35)));
    fdma_ = std::make_unique<FApco1Controls>(page_, RectAt(0, 60, kPageWidth, 62));
    tdma_[0] = std::make_unique<FApco2Controls>(page_, RectAt(0, 127, kHalfWidth, 87), owner_, 0);
    tdma_[1] = std::make_unique<FApco2Controls>(page_, RectAt(kRightHalfX, 127, kHalfWidth, 87), owner_, 1);
    CreateToolPanels(219);
    StartTimer(kActivityTimer, kActivityMs);
}

void FDiagView::CreateStatusRow() {
    const auto addLight = [this](const char* caption, int fromRight, int width) {
        return AddLed(page_, caption, RectAt(kPageWidth - fromRight, 2, width, 14), kLedRed, kLedGreen);
    };
    codecLight_ = addLight("Codec", 200, 50);
    voiceLight_ = addLight("Voice", 150, 46);
    trunkingLight_ = addLight("Trunking", 104, 60);
    dataLight_ = addLight("Data", 44, 44);

    AddLabel(page_, "Quality", 0, 1)->Resize(40, 15);
    // The bar's parent is the owner's window and not page_, so the page's position is added to its
    // own. For the same reason ShowPage has to show and hide it separately.
    qualityBar_ =
        new TmyProgressBar("", owner_.Window(), page_->GetLeft() + 40, page_->GetTop(), kPageWidth - 283, 15,
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP);
    StyleProgressBar(qualityBar_);
}

void FDiagView::CreateToolPanels(int top) {
    constexpr int kToolHeight = 121;
    // As tall as the two panels on the left with their gap: 2 * 121 + 5 = 247.
    filter_.CreateControls(AddPanel(page_, RectAt(kRightHalfX, top, kHalfWidth, 2 * kToolHeight + 5)));
    logger_.CreateControls(AddPanel(page_, RectAt(0, top, kHalfWidth, kToolHeight)));
    recorder_.CreateControls(AddPanel(page_, RectAt(0, top + kToolHeight + 5, kHalfWidth, kToolHeight)));
    // Comes last because it reaches into the logger's and the recorder's controls, which must
    // exist by then.
    EnableFilterOptions();
}

void FDiagView::EnableFilterOptions() {
    logger_.EnableFilterOption(filter_.IsFilterEnabled());
    recorder_.EnableFilterOption(filter_.IsFilterEnabled());
}

void FDiagView::ShowPage(bool show) {
    page_->Show(show);
    qualityBar_->Show(show);
}

void FDiagView::OnCallRecord(RecordFields fields) {
    const RecordType type = RecordTypeOf(fields);
    FDiagPanel* panel = PanelOf(type);
    // A record without a panel changes nothing, and does not prolong the activity timer either.
    if (!panel) {
        return;
    }
    lastRecordType_ = type;
    // Update has to precede SetState: it clears old values only while the panel is still idle, so
    // the reverse order would leave fields of the previous call standing.
    panel->Update(fields);
    panel->SetState(FDiagPanel::State::Active);
    netControls_.OnRecord(fields);
    owner_.ModeBar().SetActive(Standard::P25);
    StartTimer(kActivityTimer, kActivityMs);

    if (type == RecordType::Fdma) {
        SetFdmaKind(fields[kKindField]);
        return;
    }
    // Only the two TDMA types are left here, since PanelOf gave no panel for the others.
    const int slot = type == RecordType::Tdma1 ? 0 : 1;
    SetSlotKind(fields[kKindField], slot);
    // While both slots are busy, the choice is the user's.
    if (slotActivity_[slot].voice && !tdma_[1 - slot]->IsActive()) {
        tdma_[slot]->OnActivate();
    }
}

// "VD" gives voice and data together, "V" and "D" one of them, and "T" trunking. Another kind
// gives nullopt, which lets callers tell an unknown kind from a known one.
std::optional<FDiagView::Activity> FDiagView::ActivityOf(std::string_view kind) {
    const Activity activity{kind == "V" || kind == "VD", kind == "D" || kind == "VD", kind == "T"};
    return activity.voice || activity.data || activity.trunking ? std::optional(activity) : std::nullopt;
}

void FDiagView::SetFdmaKind(std::string_view kind) {
    // Forgets both slots, so that a later TDMA record is not combined with activity from before
    // this one. An unknown kind leaves the lights as they were.
    slotActivity_ = {};
    if (const auto activity = ActivityOf(kind)) {
        ShowActivity(*activity);
    }
}

void FDiagView::SetSlotKind(std::string_view kind, int slot) {
    slotActivity_[slot] = ActivityOf(kind).value_or(Activity{});
    const auto& [first, second] = slotActivity_;
    // A light stands for both slots: with "V" in one and "D" in the other, voice and data are both
    // lit. The trunking light keeps its state here; FDMA records and the timer change it.
    ShowActivity({first.voice || second.voice, first.data || second.data, trunkingLight_->IsOn()});
}

void FDiagView::ShowActivity(Activity activity) {
    voiceLight_->SetOn(activity.voice);
    dataLight_->SetOn(activity.data);
    trunkingLight_->SetOn(activity.trunking);
}

void FDiagView::Timer(TimerId id) {
    if (id == kActivityTimer) {
        slotActivity_ = {};
        ShowActivity({});
        qualityBar_->SetPosition(0);
        // Starts a fresh average, so that samples from before the silence do not weigh on the next
        // mean.
        quality_ = QualityAverage(GetTickCount());
    }
}

void FDiagView::AddQuality(int percent) {
    // Not every sample yields a mean; until one does, the bar keeps its position.
    if (const auto mean = quality_.Add(percent, GetTickCount())) {
        qualityBar_->SetPosition(*mean);
    }
}

void FDiagView::ShowSelectedSlot(int slot) {
    // Another number would match neither panel and release both buttons, so it is ignored.
    if (slot == 0 || slot == 1) {
        tdma_[0]->ShowSelectedSlot(slot);
        tdma_[1]->ShowSelectedSlot(slot);
    }
}

FDiagPanel* FDiagView::PanelOf(RecordType type) const {
    switch (type) {
    case RecordType::Fdma:
        return fdma_.get();
    case RecordType::Tdma1:
        return tdma_[0].get();
    case RecordType::Tdma2:
        return tdma_[1].get();
    default:
        return nullptr;
    }
}

std::string FDiagView::TextOf(RecordType type, std::string (FDiagPanel::*getText)() const) const {
    // Before the first record lastRecordType_ is None as well, so there is no panel and the text
    // is empty.
    const FDiagPanel* panel = PanelOf(type == RecordType::None ? lastRecordType_ : type);
    return panel ? (panel->*getText)() : "";
}

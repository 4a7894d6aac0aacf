/*
 * Keeps colour and border entries in records that several handles can share, and tells the
 * controls when an entry changes. A record lists the controls that follow it, and Use moves a
 * handle to another record together with its owner's place in that list. Changes are stored first
 * and announced afterwards, because the notified setters read the values back from the palette. A
 * style has no owner, so it holds a record without being listed.
 */
#include "toolkit/TmyPalette.h"

#include <algorithm>
#include <vector>

#include "toolkit/TmyControl.h"

// Entries are found by the number of their PaletteEntry. Subscribers are plain pointers, so a
// palette has to take its owner out before it goes.
struct TmyPalette::Record {
    TmyString name;
    std::vector<uint32_t> entries;
    std::vector<TmyControl*> subscribers{};
};

namespace {

// The order must match PaletteEntry, as nothing but the position says what a value is: face is 0
// and frame is 8, which makes the nine of kBasicEntryCount.
std::vector<uint32_t> EntriesOf(const Look& look) {
    return {look.face,
            look.field,
            look.text,
            look.disabledText,
            static_cast<uint32_t>(look.borderWidth),
            static_cast<uint32_t>(look.borderStyle),
            look.borderShade,
            static_cast<uint8_t>(look.emboss),
            look.frame};
}

// The value is read afresh, as an earlier setter may have changed it. The base setters then find nothing to
// do, and only the overrides react.
void CallSetter(TmyControl& control, PaletteEntry entry) {
    const Look look = control.Palette().GetLook();
    switch (entry) {
    case PaletteEntry::Face:
        return control.SetFaceColor(look.face);
    case PaletteEntry::Field:
        return control.SetFieldColor(look.field);
    case PaletteEntry::Text:
        return control.SetTextColor(look.text);
    case PaletteEntry::DisabledText:
        return control.SetDisabledTextColor(look.disabledText);
    case PaletteEntry::BorderWidth:
        return control.SetBorderWidth(look.borderWidth);
    case PaletteEntry::BorderStyle:
        return control.SetBorderStyle(look.borderStyle);
    case PaletteEntry::BorderShade:
        return control.SetBorderShade(look.borderShade);
    case PaletteEntry::All:
        return control.SetColor(PaletteEntry::All, 0);
    // Emboss, Frame, Selection and HeaderText have no setter here; a change to them reaches
    // controls through SetColor and the repaint.
    default:
        break;
    }
}

// The reference is tested before each step, since a setter runs the control's own code and the
// control may be gone after it. A style's null owner passes through without effect.
void TellOwner(const ControlRef<>& owner, std::initializer_list<PaletteEntry> entries) {
    for (const PaletteEntry entry : entries) {
        if (owner) {
            CallSetter(*owner, entry);
        }
    }
    if (owner) {
        owner->Invalidate();
    }
}

}  // namespace

TmyPalette::TmyPalette(TmyControl* owner, const TmyPalette* source, Sharing sharing) : owner_(owner) {
    if (source && sharing == Sharing::Shared) {
        Use(source->record_);
    } else if (source) {
        // The copy is a new record with an empty subscriber list, so the source's followers are
        // not carried over.
        Use(std::make_shared<Record>(source->record_->name, source->record_->entries));
    } else {
        Use(std::make_shared<Record>(TmyString(), EntriesOf({})));
    }
}

TmyPalette::TmyPalette(const TmyString& name, const Look& look)
    : record_(std::make_shared<Record>(name, EntriesOf(look))) {}

TmyPalette::~TmyPalette() {
    // The record may live on in other handles and must not keep a pointer to this owner.
    std::erase(record_->subscribers, owner_);
}

void TmyPalette::Assign(const TmyPalette& source, Sharing sharing) {
    if (sharing == Sharing::Shared) {
        Use(source.record_);
    } else {
        // Comes first, so that the values land in a record no other handle uses. Only the common
        // length is copied: with 9 entries in the source and 11 here, Selection and HeaderText
        // keep their values.
        MakePrivate();
        std::copy_n(source.record_->entries.begin(), std::min(GetEntryCount(), source.GetEntryCount()),
                    record_->entries.begin());
        record_->name = source.GetName();
    }
    using enum PaletteEntry;
    TellOwner(owner_, {BorderWidth, BorderStyle, Field, Face, DisabledText, Text, BorderShade, All});
}

void TmyPalette::SetEntry(PaletteEntry entry, uint32_t value, Sharing sharing) {
    // Cut to a byte before the comparison, so 0x1FF over a stored 0xFF counts as no change and
    // sends no notice.
    if (entry == PaletteEntry::BorderShade) {
        value = LOBYTE(value);
    }
    // All is -1 and turns into 0xFFFFFFFF, so the test against the count refuses it as well.
    const auto index = static_cast<uint32_t>(entry);
    if (index >= GetEntryCount() || record_->entries[index] == value) {
        return;
    }
    // A style has no owner and is changed in place even when Private is asked for, which is how
    // its followers get the change.
    if (sharing == Sharing::Private && owner_) {
        MakePrivate();
    }
    record_->entries[index] = value;

    // A notice runs control code that may end another subscriber or give it another record, hence
    // the references and the value read anew from each.
    for (const ControlRef<>& subscriber : RefsTo(record_->subscribers)) {
        if (subscriber) {
            subscriber->SetColor(entry, subscriber->GetPaletteEntry(entry));
        }
        TellOwner(subscriber, {entry});
    }
}

uint32_t TmyPalette::GetEntry(PaletteEntry entry) const {
    const auto index = static_cast<uint32_t>(entry);
    return index < GetEntryCount() ? record_->entries[index] : 0;
}

// Emboss is kept as a byte and gets its sign back here: -1 is stored as 255 and read as -1.
Look TmyPalette::GetLook() const {
    return {.face = GetEntry(PaletteEntry::Face),
            .field = GetEntry(PaletteEntry::Field),
            .text = GetEntry(PaletteEntry::Text),
            .disabledText = GetEntry(PaletteEntry::DisabledText),
            .borderWidth = static_cast<int>(GetEntry(PaletteEntry::BorderWidth)),
            .borderStyle = static_cast<BorderStyle>(GetEntry(PaletteEntry::BorderStyle)),
            .borderShade = static_cast<uint8_t>(GetEntry(PaletteEntry::BorderShade)),
            .emboss = static_cast<int8_t>(GetEntry(PaletteEntry::Emboss)),
            .frame = GetEntry(PaletteEntry::Frame)};
}

void TmyPalette::MakePrivate() {
    // Handles count, not subscribers: the only control that follows a style must not change the style.
    if (record_.use_count() > 1) {
        Use(std::make_shared<Record>(record_->name, record_->entries));
    }
}

// Works on the record, so every handle that shares it sees the new count.
void TmyPalette::SetEntryCount(uint32_t count) {
    record_->entries.resize(std::max(count, kBasicEntryCount));
}

uint32_t TmyPalette::GetEntryCount() const {
    return record_->entries.size();
}

TmyString TmyPalette::GetName() const {
    return record_->name;
}

// The owner is taken out before it is added, so assigning the record already in use still leaves
// one subscription. The parameter holds its own reference, which keeps the record alive meanwhile.
void TmyPalette::Use(std::shared_ptr<Record> record) {
    if (record_) {
        std::erase(record_->subscribers, owner_);
    }
    record_ = std::move(record);
    if (owner_) {
        record_->subscribers.push_back(owner_);
    }
}

#include "toolkit/IntEdit.h"

#include <cstdlib>

#include "foundation/Formatters.h"
#include "toolkit/ValueRows.h"

namespace {

constexpr CharCode kReturn = '\r';
constexpr CharCode kEscape = '\x1B';
constexpr int kListHeight = 200;

constexpr DWORD kWindowStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME | WS_TABSTOP | ES_AUTOHSCROLL;

}  // namespace

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetUp(DisplayMode mode, int64_t value, IntRange range, SpinType spinType) {
    range_ = range;
    SetHexMode(mode);
    SetSpinType(spinType);
    SetValue(value);
}

template <class Edit, class Spin>
IntEdit<Edit, Spin>::~IntEdit() {
    if (roller_) {
        roller_->OnClosed.Clear();
    }
}

// ---- The value and its text

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetValue(int64_t value) {
    if (range_.IsSet()) {
        value = range_.Clamp(value);
    }
    const bool changed = std::exchange(value_, value) != value;

    const ControlRef self(this);
    TmyString text = Format(value);
    OnFormat(this, value, text);
    if (self && text != this->GetText()) {
        this->SetText(text);
    }
    if (self && changed) {
        ValueChanged();
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::Commit() {
    const ControlRef self(this);
    const int64_t value = Parse(this->GetText());
    if (self) {
        SetValue(value);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetMin(int64_t minimum) {
    if (minimum == range_.minimum) {
        return;
    }
    range_ = {minimum, std::max(range_.maximum, minimum)};
    if (value_ < minimum) {
        SetValue(minimum);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetMax(int64_t maximum) {
    if (maximum == range_.maximum) {
        return;
    }
    range_ = {std::min(range_.minimum, maximum), maximum};
    if (value_ > maximum) {
        SetValue(maximum);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetHexMode(DisplayMode mode) {
    if (std::exchange(mode_, mode) != mode) {
        SetSuffixChars(mode == DisplayMode::Decimal ? "" : "h");
        SetValue(std::exchange(value_, 0));  // so any value but 0 counts as a change
    }
}

template <class Edit, class Spin>
TmyString IntEdit<Edit, Spin>::Format(int64_t value) const {
    if (mode_ == DisplayMode::Decimal) {
        return TmyStrFromInt(value);
    }
    return mode_ == DisplayMode::UpperHex ? TmyStrFromHex(value).Upper() : TmyStrFromHex(value);
}

// Too many digits give the nearest 64-bit number. In hexadecimal that is the bit pattern, as Format shows it.
template <class Edit, class Spin>
int64_t IntEdit<Edit, Spin>::Parse(const TmyString& text) {
    char* end = nullptr;
    int64_t value = mode_ == DisplayMode::Decimal
                        ? std::strtoll(text.CStr(), &end, 10)
                        : static_cast<int64_t>(std::strtoull(text.CStr(), &end, 16));
    if (end == text.CStr()) {
        value = value_;
    }
    OnParse(this, text, value);
    return value;
}

// ---- Typing and stepping

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::Char(CharCode& code, KeyFlags flags) {
    if (code == kReturn || code == kEscape) {
        EndTyping(std::exchange(code, 0), flags);  // a native edit would beep at them
    } else if (Accepts(code)) {
        Edit::Char(code, flags);
    } else {
        code = 0;
    }
}

template <class Edit, class Spin>
bool IntEdit<Edit, Spin>::Accepts(CharCode code) const {
    const bool decimal = mode_ == DisplayMode::Decimal;
    if (code == '-') {
        const bool keepsSign = this->GetText().View().starts_with('-') && this->SelectionLength() == 0;
        return decimal && this->SelectionStart() == 0 && !keepsSign;
    }
    const std::string_view digits = decimal ? "0123456789" : "0123456789abcdefABCDEF";
    return code < ' ' || digits.find(static_cast<char>(code)) != digits.npos;
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::EndTyping(CharCode code, KeyFlags flags) {
    const ControlRef self(this);
    if (code == kEscape) {
        SetValue(value_);
    } else {
        Commit();
        if (self) {
            Edit::Char(code, flags);
        }
    }
    if (self) {
        HandFocusOn();
    }
}

// Not when it has gone elsewhere meanwhile, and never out of the edit's own window.
template <class Edit, class Spin>
void IntEdit<Edit, Spin>::HandFocusOn() {
    TmyControl* taker = this->GetParent();
    if (!taker || !this->HasFocus()) {
        return;
    }
    while (PassesFocusOn(*taker) && taker->GetParent() && taker != this->GetWindowComponent()) {
        taker = taker->GetParent();
    }
    taker->SetFocus();
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::FocusChanged(bool gained) {
    const ControlRef self(this);
    if (!gained) {
        Commit();
        if (self && OpenPopup()) {
            OpenPopup()->Close();
        }
    }
    if (self) {
        Edit::FocusChanged(gained);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::MouseWheel(int steps, MouseKeys /*keys*/, TmyControl* /*origin*/) {
    const ControlRef self(this);
    Commit();
    if (self) {
        SetValue(AddSaturated(value_, MultiplySaturated(steps, step_)));
    }
}

// ---- The buttons beside it

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetSpinType(SpinType type) {
    spin_.Reset();
    dropButton_.Reset();
    rollerMode_ = type == SpinType::Roller;
    if (type == SpinType::NarrowUpDown || type == SpinType::WideUpDown) {
        AddUpDown(type == SpinType::WideUpDown);
    } else if (type == SpinType::List) {
        AddDropButton();
    }
    if (TmyControl* buttons = Buttons()) {
        PlaceButtons(this->Bounds());
        buttons->Enable(!this->HasState(ControlState::Disabled));
        buttons->Show(!this->HasState(ControlState::Hidden));
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::AddUpDown(bool wide) {
    const int height = HeightOf(this->Bounds());
    spin_.Reset(CreateSpin(wide));
    if (wide) {
        spin_->Palette().Assign(this->Palette());
        spin_->Resize(3 * height, height);
    } else {
        spin_->SetBorderWidth(1);
        // For both buttons: borders of their own would leave the arrows no room.
        spin_->UpButton()->Palette().SetEntry(PaletteEntry::BorderWidth, 0, Sharing::Shared);
        spin_->Resize(std::max(height / 3, 2 * this->GetBorderWidth() + 2), height);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::AddDropButton() {
    const int height = HeightOf(this->Bounds());
    dropButton_.Reset(new Tmy_Btn2("", this->GetParent(), 0, 0, height, height));
    dropButton_->SetGlyph(Glyph::Down);
    dropButton_->Palette().Assign(this->Palette());
    const auto open = [this](TmyControl* sender) { ShowValueList(sender); };
    dropButton_->OnClick = open;
    dropButton_->OnMouseHover = open;
}

template <class Edit, class Spin>
TmyControl* IntEdit<Edit, Spin>::Buttons() const {
    return spin_ ? static_cast<TmyControl*>(spin_.Get()) : dropButton_.Get();
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::PlaceButtons(const RECT& edit) {
    if (TmyControl* buttons = Buttons()) {
        buttons->SetBounds(edit.right, edit.top, WidthOf(buttons->Bounds()), HeightOf(edit));
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::AdjustBounds(int& x, int& y, int& width, int& height) {
    PlaceButtons(RectAt(x, y, width, height));
    Edit::AdjustBounds(x, y, width, height);
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::Enable(bool enable) {
    const ControlRef self(this);
    Edit::Enable(enable);
    if (self && Buttons()) {
        Buttons()->Enable(enable);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::Show(bool show) {
    const ControlRef self(this);
    Edit::Show(show);
    if (self && Buttons()) {
        Buttons()->Show(show);
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::SetTextColor(COLORREF color) {
    Edit::SetTextColor(color);
    if (spin_) {
        spin_->SetArrowColor(color);
    }
}

// ---- The pop-ups

template <class Edit, class Spin>
FloatingWindow* IntEdit<Edit, Spin>::OpenPopup() const {
    return list_ ? static_cast<FloatingWindow*>(list_.Get()) : roller_.Get();
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::ShowValueList(const TmyControl* sender) {
    if (OpenPopup() || (this->HasFocus() && (!sender || sender != dropButton_.Get()))) {
        return;
    }
    const ValueRows rows(range_, step_, listStep_);
    const POINT corner = this->GetScreenPos(Corner::Window);
    const SIZE size = SizeOf(this->Bounds());
    list_.Reset(
        new TmyFloatingSelection(this, corner.x, corner.y + size.cy, size.cx, kListHeight, rows.Count()));
    list_->OnRowText = [this, rows](TmyControl*, int row, TmyString& text) {
        text = RowText(rows.ValueAt(row));
    };
    list_->OnRowReached = [this, rows](TmyControl*, int row) { SetValue(rows.ValueAt(row)); };
    list_->OnClosed = [this](TmyControl*) {
        list_.Release();
        HandFocusOn();
    };
    if (dropButton_) {
        dropButton_->CancelPress();
    }

    const ControlRef list(list_.Get());
    OnListPopup(this, list.Get());
    if (list) {
        list->Popup(rows.RowNearest(value_), Placement::Right);
    }
}

template <class Edit, class Spin>
TmyString IntEdit<Edit, Spin>::RowText(int64_t value) {
    TmyString text = Format(value);
    if (const TmyString suffix = this->GetSuffix(); !suffix.IsEmpty()) {
        text += " " + suffix;
    }
    OnFormat(this, value, text);
    return text;
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::MouseMove(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    Edit::MouseMove(keys, x, y);
    if (!self || !rollerMode_ || OpenPopup() || !TmyGetModifierKeys().shift) {
        return;
    }
    const POINT corner = this->GetScreenPos(Corner::Window);
    const SIZE size = SizeOf(this->Bounds());
    roller_.Reset(new TmyFloatingSelection2(this, corner.x, corner.y - size.cy / 2, size.cx, 2 * size.cy));
    roller_->OnValue = [this](TmyControl*, int64_t value) { SetValue(value); };
    roller_->OnClosed = [this](TmyControl*, TmyControl*) {
        roller_.Release();
        HandFocusOn();
    };
    OpenRoller(roller_.Get());
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::OpenRoller(TmyFloatingSelection2* roller) {
    roller->SetRange(range_.minimum, range_.maximum);
    roller->SetValue(value_);
    roller->SetOwnerText({Format(value_), this->GetSuffix(), this->GetSuffixWidth()});
    const ControlRef alive(roller);
    OnRollerPopup(this, roller);
    if (alive) {
        roller->Popup();
    }
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::MouseEvent(const MouseInput& input) {
    FloatingWindow* popup = OpenPopup();
    popup ? popup->ForwardMouse(input) : Edit::MouseEvent(input);
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::KeyDownEvent(VirtualKey key, KeyFlags flags) {
    FloatingWindow* popup = OpenPopup();
    popup ? popup->KeyDownEvent(key, flags) : Edit::KeyDownEvent(key, flags);
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::KeyUpEvent(VirtualKey key, KeyFlags flags) {
    FloatingWindow* popup = OpenPopup();
    popup ? popup->KeyUpEvent(key, flags) : Edit::KeyUpEvent(key, flags);
}

template <class Edit, class Spin>
void IntEdit<Edit, Spin>::CharEvent(CharCode& code, KeyFlags flags) {
    if (FloatingWindow* popup = OpenPopup()) {
        popup->CharEvent(code, flags);
        code = 0;  // or a native edit would insert it
    } else {
        Edit::CharEvent(code, flags);
    }
}

template class IntEdit<Tmy_Edit, Tmy_UpDown>;
template class IntEdit<TmyEdit, TmyUpDown>;

// ---- The twins

Tmy_IntEdit::Tmy_IntEdit(TmyControl* parent, int x, int y, int width, int height, DisplayMode mode,
                         int64_t value, int64_t minimum, int64_t maximum, bool rightAligned,
                         SpinType spinType)
    : IntEdit(parent, x, y, width, height, rightAligned ? Placement::MiddleRight : Placement::MiddleLeft) {
    TmyRegisterType(this, TypeId::WindowlessIntEdit, "_IntEdit");
    SetUp(mode, value, {minimum, maximum}, spinType);
}

Tmy_UpDown* Tmy_IntEdit::CreateSpin(bool withHandle) {
    auto* spin = new Tmy_UpDown(GetParent(), 0, 0, 0, 0, Align::None, withHandle);
    spin->SetTarget(this);
    return spin;
}

bool Tmy_IntEdit::PassesFocusOn(const TmyControl& ancestor) const {
    return ancestor.HasState(ControlState::TabStop);
}

TmyIntEdit::TmyIntEdit(HWND parentWindow, int x, int y, int width, int height, DisplayMode mode,
                       int64_t value, int64_t minimum, int64_t maximum, bool rightAligned, SpinType spinType)
    : IntEdit(parentWindow, x, y, width, height, kWindowStyle | (rightAligned ? ES_RIGHT : ES_LEFT)) {
    TmyRegisterType(this, TypeId::IntEdit, "IntEdit");
    SetUp(mode, value, {minimum, maximum}, spinType);
}

// A native edit does not select its text by itself.
void TmyIntEdit::FocusChanged(bool gained) {
    if (gained) {
        SendMessageA(Window(), EM_SETSEL, 0, -1);
    }
    IntEdit::FocusChanged(gained);
}

TmyUpDown* TmyIntEdit::CreateSpin(bool withHandle) {
    auto* spin = new TmyUpDown(::GetParent(Window()), 0, 0, 0, 0, Align::None, withHandle);
    spin->SetTarget(Window());
    return spin;
}

bool TmyIntEdit::PassesFocusOn(const TmyControl& ancestor) const {
    return !ancestor.HasState(ControlState::TabStop);
}

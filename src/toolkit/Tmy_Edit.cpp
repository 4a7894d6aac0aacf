// The windowless edit's text, selection and input.
#include "toolkit/Tmy_Edit.h"

#include "toolkit/Clipboard.h"
#include "toolkit/Color.h"
#include "toolkit/TmyComponent.h"

namespace {
constexpr int kBorderWidth = 3;
}

Tmy_Edit::Tmy_Edit(TmyControl* parent, int x, int y, int width, int height, Placement placement)
    : TmyControl(parent, x, y, width, height), placement_(placement) {
    TmyRegisterType(this, TypeId::WindowlessEdit, "_Edit");
    Palette().MakePrivate();
    AddSelectionColor();
    TmyControl::SetBorderWidth(kBorderWidth);
    TmyControl::SetBorderStyle(BorderStyle::Sunken);
    TmyControl::SetFieldColor(kBlack);
    TmyControl::SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    SetTabStop(true);
    SetState(ControlState::KeyPreview, false);
}

void Tmy_Edit::SetText(const TmyString& text) {
    const TmyWString wide(text.CStr(), CP_ACP, -1);
    if (wide == text_) {
        return;
    }
    text_ = wide;
    scroll_ = 0;
    SetSelection(0);
    LayoutChanged();
    TextChanged();
}

void Tmy_Edit::SetSelection(uint32_t caret, std::optional<uint32_t> anchor) {
    caret_ = std::min(caret, text_.Length());
    anchor_ = std::min(anchor.value_or(caret), text_.Length());
    caretDirty_ = true;
    Invalidate();
}

void Tmy_Edit::ReplaceSelection(const TmyWString& text) {
    if (readOnly_ || (SelectionLength() == 0 && text.IsEmpty())) {
        return;
    }
    TmyWString inserted = text;
    if (maxLength_ != 0) {
        // SetText may have left more than the maximum.
        const uint32_t kept = text_.Length() - SelectionLength();
        inserted = inserted.SubString(0, maxLength_ - std::min(kept, maxLength_));
    }
    if (charCase_ != CharCase::AsTyped) {
        inserted = charCase_ == CharCase::Upper ? inserted.Upper() : inserted.Lower();
    }
    text_ = text_.Replace(SelectionStart(), SelectionLength(), inserted);
    SetSelection(SelectionStart() + inserted.Length());
    LayoutChanged();
    TextChanged();
}

void Tmy_Edit::SetMaxLength(uint32_t length) {
    maxLength_ = length;
    if (length != 0 && text_.Length() > length) {
        text_ = text_.SubString(0, length);
        SetSelection(caret_, anchor_);
        LayoutChanged();
    }
}

void Tmy_Edit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    SetTabStop(!readOnly);
}

// ---- The clipboard

HWND Tmy_Edit::ClipboardWindow() {
    const TmyComponent* root = GetWindowComponent();
    return root ? root->Window() : nullptr;
}

bool Tmy_Edit::Copy() {
    const TmyWString selected = text_.SubString(SelectionStart(), SelectionLength());
    return !selected.IsEmpty() && WriteClipboardText(ClipboardWindow(), selected.ToNarrow());
}

bool Tmy_Edit::Paste() {
    const std::optional<TmyWString> text = ReadClipboardText(ClipboardWindow());
    if (text) {
        // A line break would be invisible here, and spoil a file or host name.
        ReplaceSelection(TmyWString(text->View().substr(0, text->View().find_first_of(L"\r\n"))));
    }
    return text.has_value();
}

void Tmy_Edit::Cut() {
    if (Copy()) {
        ReplaceSelection({});
    }
}

// ---- The mouse

void Tmy_Edit::LButtonDown(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::LButtonDown(keys, x, y);
    if (self) {
        SetSelection(CharIndexAt(x, true));
    }
}

void Tmy_Edit::MouseMove(MouseKeys keys, int x, int y) {
    const ControlRef self(this);
    TmyControl::MouseMove(keys, x, y);
    if (self && (keys & MK_LBUTTON)) {
        SetSelection(CharIndexAt(x, true), anchor_);
    }
}

void Tmy_Edit::DoubleClick(int x, int y) {
    const ControlRef self(this);
    TmyControl::DoubleClick(x, y);
    if (self) {
        SetSelection(0, text_.Length());
    }
}

// ---- The keyboard

void Tmy_Edit::FocusChanged(bool gained) {
    if (gained) {
        SetSelection(0, text_.Length());
    }
    SetCaret(gained);
    Invalidate();
    TmyControl::FocusChanged(gained);
}

void Tmy_Edit::KeyDown(VirtualKey key, KeyFlags flags) {
    const ControlRef self(this);
    TmyControl::KeyDown(key, flags);
    if (!self) {
        return;
    }
    const ModifierKeys held = TmyGetModifierKeys();
    switch (key) {
    case VK_LEFT:
    case VK_DOWN:
    case VK_PRIOR:
        if (caret_ > 0) {
            MoveCaret(caret_ - 1, held.shift);
        }
        break;
    case VK_RIGHT:
    case VK_UP:
    case VK_NEXT:
        if (caret_ < text_.Length()) {
            MoveCaret(caret_ + 1, held.shift);
        }
        break;
    case VK_HOME:
        return MoveCaret(0, held.shift);
    case VK_END:
        return MoveCaret(text_.Length(), held.shift);
    default:
        return EditingKey(key, held);
    }
}

void Tmy_Edit::MoveCaret(uint32_t index, bool extend) {
    SetSelection(index, extend ? anchor_ : index);
}

void Tmy_Edit::EditingKey(VirtualKey key, ModifierKeys held) {
    // AltGr reads as Ctrl and Alt, and on many keyboards types a character with these letters.
    const bool ctrl = held.ctrl && !held.alt;
    if (ctrl && (key == 'C' || key == VK_INSERT)) {
        Copy();
    } else if ((ctrl && key == 'V') || (held.shift && key == VK_INSERT)) {
        Paste();
    } else if ((ctrl && key == 'X') || (held.shift && key == VK_DELETE && SelectionLength() != 0)) {
        Cut();
    } else if (key == VK_DELETE || (key == VK_BACK && composition_.IsEmpty())) {
        Erase(key == VK_DELETE);
    }
}

void Tmy_Edit::Erase(bool forward) {
    if (!readOnly_ && SelectionLength() == 0 && (forward || caret_ > 0)) {
        SetSelection(caret_, forward ? caret_ + 1 : caret_ - 1);
    }
    ReplaceSelection({});
}

void Tmy_Edit::Char(CharCode& code, KeyFlags flags) {
    constexpr size_t kLongestCharacter = 4;
    const ControlRef self(this);
    TmyControl::Char(code, flags);
    if (!self || (code < ' ' && pendingBytes_.empty())) {
        return;
    }
    if (!composition_.IsEmpty()) {
        composition_ = {};
        LayoutChanged();
    }
    // The first bytes of a multi-byte character convert to nothing, and wait for the rest.
    pendingBytes_ += static_cast<char>(code);
    const TmyWString typed(pendingBytes_.c_str(), CP_ACP, -1);
    if (!typed.IsEmpty() || pendingBytes_.size() == kLongestCharacter) {
        pendingBytes_.clear();
    }
    if (!typed.IsEmpty()) {
        ReplaceSelection(typed);
    }
}

void Tmy_Edit::InputText(const TmyWString& text) {
    if (!readOnly_) {
        composition_ += text.CStr();
        LayoutChanged();
    }
}

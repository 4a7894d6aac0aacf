// A windowless single-line text edit, with an optional unit text (the suffix) at its right end.
#pragma once

#include <span>
#include <string>

#include "toolkit/ControlTimer.h"

enum class CharCase { AsTyped, Upper, Lower };

class Tmy_Edit : public TmyControl {
public:
    Tmy_Edit(TmyControl* parent, int x, int y, int width, int height,
             Placement placement = Placement::MiddleLeft);

    // In the ANSI code page. A different text fires OnChange and puts the caret at the start.
    void SetText(const TmyString& text);
    TmyString GetText() const { return text_.ToNarrow(); }

    // The caret is the moving end of the selection. Without an anchor nothing is selected.
    void SetSelection(uint32_t caret, std::optional<uint32_t> anchor = {});
    uint32_t GetCaret() const { return caret_; }
    uint32_t GetAnchor() const { return anchor_; }
    uint32_t SelectionStart() const { return std::min(caret_, anchor_); }
    uint32_t SelectionLength() const { return std::max(caret_, anchor_) - SelectionStart(); }
    // What every kind of editing comes down to. The maximum length and the character case apply.
    void ReplaceSelection(const TmyWString& text);

    // False when nothing was copied or pasted.
    virtual bool Copy();
    virtual bool Paste();

    // In characters; 0 is no limit. A longer text is cut.
    void SetMaxLength(uint32_t length);
    // A read-only edit is no tab stop.
    virtual void SetReadOnly(bool readOnly);
    virtual bool IsReadOnly() const { return readOnly_; }
    virtual void SetCharCase(CharCase charCase) { charCase_ = charCase; }
    virtual void SetPlacement(Placement placement);

    virtual void SetSuffix(const TmyString& suffix);
    TmyString GetSuffix() const { return suffix_; }
    virtual int GetSuffixWidth() const { return suffixWidth_; }

    // The character at x, or with `nearest` the gap that is nearest to x.
    virtual uint32_t CharIndexAt(int x, bool nearest);
    // The width of the first `count` characters, as last measured.
    virtual int TextX(uint32_t count) const;

    using TmyControl::MeasureText;
    void SetFont(HFONT font) override;
    void SetColor(PaletteEntry entry, uint32_t value) override;

    TmyEvent<void(Tmy_Edit* sender)> OnChange;

protected:
    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void DoubleClick(int x, int y) override;
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void Char(CharCode& code, KeyFlags flags) override;
    void InputText(const TmyWString& text) override;
    void FocusChanged(bool gained) override;
    void Resized() override;
    void Timer(TimerId id) override;

    virtual void TextChanged() { OnChange(this); }

    virtual void LayoutChanged();
    virtual bool IsLayoutDirty() const { return layoutDirty_; }
    virtual void SetSuffixWidth(int width);
    // Gives each character's width, and returns the size of the whole.
    virtual SIZE MeasureText(HDC dc, HFONT font, const TmyWString& text, std::span<int> widths) const;
    virtual void EnsureWidths(uint32_t count);
    // Finds the caret's column, and scrolls it into view.
    virtual void UpdateCaret();

    virtual void PaintBackground(HDC dc, const RECT& area);
    virtual void PaintSuffix(HDC dc);
    // Starts or stops the blinking.
    virtual void SetCaret(bool show);
    // Toggles the caret. With a null DC, straight on the screen.
    virtual void DrawCaret(HDC dc);

private:
    void MoveCaret(uint32_t index, bool extend);
    void EditingKey(VirtualKey key, ModifierKeys held);
    void Erase(bool forward);
    void Cut();
    HWND ClipboardWindow();

    void UpdateLayout(HDC dc);
    void PlaceText();
    RECT TextArea() const;
    int TextLeft() const { return origin_.x + scroll_; }
    void AddSelectionColor();

    TmyWString text_;
    TmyWString composition_;    // from an input method: shown behind the text, but no part of it
    std::string pendingBytes_;  // the beginning of a multi-byte character
    uint32_t caret_ = 0;
    uint32_t anchor_ = 0;

    uint32_t maxLength_ = 0;
    bool readOnly_ = false;
    CharCase charCase_ = CharCase::AsTyped;
    Placement placement_;
    TmyString suffix_;

    bool layoutDirty_ = true;
    int suffixWidth_ = 0;
    std::vector<int> widths_;
    SIZE extent_{};
    POINT origin_{};
    int scroll_ = 0;

    bool caretDirty_ = true;
    int caretX_ = -1;
    bool caretDrawn_ = false;
    ControlTimer blink_{*this};
};

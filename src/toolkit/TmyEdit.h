// A single-line text edit on a native "EDIT" window. Windows does the editing; the toolkit's border and the
// unit text (the suffix) lie in the window's non-client area.
#pragma once

#include "toolkit/TmyComponent.h"

class TmyEdit : public TmyComponent {
public:
    // `style` is that of the "EDIT" window.
    TmyEdit(HWND parentWindow, int x, int y, int width, int height, DWORD style);

    // Its strip appears after the next trip through the message queue.
    virtual void SetSuffix(const TmyString& suffix);
    TmyString GetSuffix() const { return suffix_; }
    virtual int GetSuffixWidth() const { return suffixWidth_; }
    // With the suffix's strip.
    virtual RECT GetFullClientRect() const;

    virtual void SetReadOnly(bool readOnly);
    virtual bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void SetMaxLength(uint32_t length);

    uint32_t SelectionStart() const;
    uint32_t SelectionLength() const;

    void Invalidate() override;
    void SetFont(HFONT font) override;

    TmyEvent<void(TmyEdit* sender)> OnChange;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Command(WPARAM wParam) override;
    int Paint(HDC dc) override;
    void FocusChanged(bool gained) override;

    virtual void TextChanged() { OnChange(this); }
    virtual void SetSuffixWidth(int width);
    // Both in the coordinates of the whole window.
    virtual void PaintFrame(HDC dc, RECT& area);
    virtual void PaintSuffix(HDC dc);

private:
    void ShrinkToClient(RECT& window) const;
    void PaintNonClient();
    void SetMargins();
    RECT WindowArea() const;
    RECT FormattingRect() const;
    TmyString ShownText() const;

    TmyString suffix_;
    int suffixWidth_ = 0;
};

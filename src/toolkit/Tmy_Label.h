// A windowless piece of text.
#pragma once

#include "toolkit/TmyControl.h"

enum class AutoSize { No, Yes };

class Tmy_Label : public TmyControl {
public:
    // Without a size it takes that of its text.
    Tmy_Label(const TmyString& text, TmyControl* parent, int x, int y, int width = 0, int height = 0);

    // The text that it has already changes nothing, not even the size.
    virtual void SetText(const TmyString& text, AutoSize autoSize = AutoSize::No);
    virtual void SetTextChars(const char* text, AutoSize autoSize = AutoSize::No) { SetText(text, autoSize); }
    virtual TmyString GetText() const { return text_; }
    void SetPlacement(Placement placement);

    // Also wanted after a change of font or border.
    void FitToText();

protected:
    int Paint(HDC dc) override;
    void Resized() override;

private:
    TmyString text_;
    Placement placement_ = Placement::TopLeft;
};

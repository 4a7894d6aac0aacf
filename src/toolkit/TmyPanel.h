// A container with a window of its own, a border, a caption (the window's text) and an optional picture.
#pragma once

#include "toolkit/TmyBitmap.h"
#include "toolkit/TmyComponent.h"

enum class PictureScale { Full, Half };

class TmyPanel : public TmyComponent {
public:
    TmyPanel(const TmyString& name, HWND parentWindow, int x, int y, int width, int height,
             DWORD style = WS_CHILD | WS_VISIBLE, DWORD extendedStyle = 0);

    void SetTextAlign(Placement placement);
    virtual void FitToText();
    // Leaves room for the border.
    void FitToChildren(int extraWidth, int extraHeight) override;

    // Both are copied; null is none. Scaled or stretched, the colour of the top left pixel is transparent.
    void SetPictures(HBITMAP enabled, HBITMAP disabled = nullptr);
    void SetPictureLayout(Placement placement, PictureScale scale);
    void SetFocusRectangle(bool shown);
    // Whether a sunken panel is filled with the field colour, as it is at first.
    void SetFieldBackground(bool useField);

    // Paints in place of the plain fill.
    TmyEvent<int(TmyPanel* sender, HDC dc, const RECT& inside)> OnPaintBackground;

protected:
    int Paint(HDC dc) override;
    // Paint covers everything.
    bool EraseBackground(HDC /*dc*/) override { return true; }
    void Resized() override;
    void FocusChanged(bool gained) override;

    virtual int PaintBackground(HDC dc, const RECT& inside);
    virtual void PaintPicture(HDC dc, const RECT& inside);
    virtual void DrawFocus(HDC dc, const RECT& area) { DrawFocusRect(dc, &area); }

private:
    COLORREF BackgroundColor() const;

    Placement textPlacement_ = Placement::Center;
    Placement picturePlacement_ = Placement::Center;
    PictureScale pictureScale_ = PictureScale::Half;
    std::unique_ptr<TmyBitmap32> picture_;
    std::unique_ptr<TmyBitmap32> disabledPicture_;
    bool focusRectangle_ = false;
    bool fieldBackground_ = true;
};

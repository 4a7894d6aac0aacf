// Up-down buttons, with an optional handle between them that is dragged. Each press, repeat or pixel of drag
// reaches the target as a notch of the mouse wheel.
#pragma once

#include "toolkit/TmyPanel.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Panel.h"

// The rules of both twins. `Panel` is Tmy_Panel or TmyPanel.
template <class Panel>
class UpDown : public Panel {
public:
    // Positive is up.
    virtual void Step(int steps);
    void SetArrowColor(COLORREF color);
    void SetBorderWidth(int width) override;

    Tmy_Btn2* UpButton() const { return up_; }
    Tmy_Btn2* DownButton() const { return down_; }
    // Null without one.
    Tmy_Btn2* DragHandle() const { return handle_; }

    TmyEvent<void(TmyControl* sender, int steps)> OnStep;

protected:
    using Panel::Panel;

    // For the twin's constructor.
    void Build(Align align, bool withHandle);
    // Null: the parent.
    virtual TmyControl* Target() const = 0;
    virtual Glyph HandleGlyph(bool vertical) const = 0;

    void Resized() override;

private:
    Tmy_Btn2* AddButton(Glyph glyph, LPCTSTR cursor);
    void AddHandle();
    void DragTo(int y);
    void Layout();

    Tmy_Btn2* up_ = nullptr;
    Tmy_Btn2* down_ = nullptr;
    Tmy_Btn2* handle_ = nullptr;
    int lastDragY_ = 0;
};

extern template class UpDown<Tmy_Panel>;
extern template class UpDown<TmyPanel>;

class Tmy_UpDown : public UpDown<Tmy_Panel> {
public:
    Tmy_UpDown(TmyControl* parent, int x, int y, int width, int height, Align align, bool withHandle);

    void SetTarget(TmyControl* target) { target_ = target; }

private:
    TmyControl* Target() const override { return target_.Get(); }
    Glyph HandleGlyph(bool /*vertical*/) const override { return Glyph::Spin; }

    ControlRef<> target_;
};

// With a window of its own.
class TmyUpDown : public UpDown<TmyPanel> {
public:
    TmyUpDown(HWND parentWindow, int x, int y, int width, int height, Align align, bool withHandle);

    void SetTarget(HWND target) { target_ = target; }

private:
    TmyControl* Target() const override { return TmyComponentFromWindow(target_); }
    Glyph HandleGlyph(bool vertical) const override { return vertical ? Glyph::Spin : Glyph::None; }

    HWND target_ = nullptr;
};

// A windowless scroll bar over a 64-bit range: two arrows, a thumb, and a track that steps by pages.
#pragma once

#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Panel.h"

enum class ScrollAxis { Horizontal, Vertical };

class Tmy_ScrollBar : public Tmy_Panel {
public:
    static constexpr int kUsualThickness = 20;

    Tmy_ScrollBar(TmyControl* parent, ScrollAxis axis, int x, int y, int width, int height,
                  Align align = Align::None);

    // The position runs from the minimum to the maximum less the page. The mark is a stretch of the range
    // that the modern style fills in; 0 to 0 is none.
    virtual void SetAll(int64_t minimum, int64_t maximum, int64_t page, int64_t position,
                        int64_t markStart = 0, int64_t markEnd = 0);
    virtual void SetPosition(int64_t position);
    virtual void SetPage(int64_t page);
    virtual void SetMark(int64_t start, int64_t end);
    // Of one press on an arrow. Shift takes a tenth of it and Ctrl a hundredth.
    void SetLineStep(int64_t step) { lineStep_ = step; }
    // The position grows towards the left or the top.
    void SetInverted(bool inverted);

    int64_t GetMinimum() const { return values_.minimum; }
    int64_t GetMaximum() const { return values_.maximum; }
    int64_t GetPage() const { return values_.page; }
    int64_t GetPosition() const { return values_.position; }

    // For styling. The first arrow is the left or upper one.
    Tmy_Btn2* FirstArrow() const { return firstArrow_; }
    Tmy_Btn2* SecondArrow() const { return secondArrow_; }
    Tmy_Btn2* Thumb() const { return thumb_; }

    void SetTextColor(COLORREF color) override;
    void SetBorderWidth(int width) override;
    void SetBorderStyle(BorderStyle style) override;

    // The position has changed, for whatever reason.
    TmyEvent<void(Tmy_ScrollBar* sender)> OnChange;
    // The user has made a step, or let go of the thumb.
    TmyEvent<void(Tmy_ScrollBar* sender)> OnStep;

protected:
    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void CaptureLost() override { pageTimer_.Stop(); }
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void FocusChanged(bool gained) override;
    void Resized() override;
    void EnabledChanged() override { Layout(); }
    void Timer(TimerId id) override;

    virtual void Changed() { OnChange(this); }

private:
    struct Values {
        int64_t minimum = 0;
        int64_t maximum = 100;
        int64_t page = 10;
        int64_t position = 0;
        int64_t markStart = 0;
        int64_t markEnd = 0;

        bool operator==(const Values&) const = default;
    };

    // Pixels along the bar.
    struct Stretch {
        int start;
        int length;
    };

    void Store(Values values);
    int64_t Range() const;
    // How far the position can move.
    int64_t Travel() const { return Range() - values_.page; }

    int Along(int x, int y) const { return axis_ == ScrollAxis::Vertical ? y : x; }
    int Across(int x, int y) const { return Along(y, x); }
    RECT RectOf(Stretch along, Stretch across) const;
    int ArrowSize() const;
    Stretch Track() const;
    Stretch ThumbStretch() const;
    void Layout();
    void PaintGroove(HDC dc) const;

    // A direction is -1 for left or up, +1 for right or down, or 0.
    void Step(int direction, int64_t distance);
    void StepLine(int direction);
    void StepTowardsPointer();
    void DragThumb(MouseKeys keys, int pointer);

    const ScrollAxis axis_;
    Values values_;
    int64_t lineStep_ = 1;
    bool inverted_ = false;

    Tmy_Btn2* const firstArrow_;
    Tmy_Btn2* const secondArrow_;
    Tmy_Btn2* const thumb_;

    ControlTimer pageTimer_{*this};
    int trackPointer_ = 0;
    int grabPoint_ = 0;  // in the thumb
};

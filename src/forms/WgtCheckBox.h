// A windowless check box with a caption.
#pragma once

#include "forms/ThunkPool.h"
#include "toolkit/TmyControl.h"

class WgtCheckBox : public TmyControl {
public:
    static constexpr int kHeight = 20;

    enum class BoxSide { Left, Right };

    WgtCheckBox(TmyControl* parent, int x, int y, int width, const TmyString& caption,
                BoxSide side = BoxSide::Left);
    ~WgtCheckBox() override;

    TmyString GetText() const { return caption_; }
    bool IsChecked() const { return checked_; }
    // Does not fire OnChange.
    void SetChecked(bool checked);

    // A click has toggled it.
    TmyEvent<void(WgtCheckBox* sender)> OnChange;

protected:
    int Paint(HDC dc) override;
    void LButtonDown(MouseKeys keys, int x, int y) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void MouseMove(MouseKeys keys, int x, int y) override;
    void CaptureLost() override;

private:
    void SetHover(bool hover);
    void PollHover();
    void StopPolling();
    void PaintBox(HDC dc, RECT box) const;

    TmyString caption_;
    BoxSide side_;
    bool checked_ = false;
    bool pressed_ = false;
    bool hover_ = false;

    // No message tells a windowless control that the pointer has left it, so a timer looks.
    TimerTarget poll_;
    UniqueThunk pollThunk_{AllocThunk(poll_)};
    TimerId pollTimer_ = kNoTimer;
};

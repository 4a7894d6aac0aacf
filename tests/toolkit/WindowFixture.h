// A real window for a test, and the means to work it as Windows would on a user's behalf.
//
// Link toolkit_fixture, and give kvd_test `LOCK desktop`: the focus, the pointer and the screen are shared.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "toolkit/TmyComponent.h"

// Dispatches what is in the thread's queue, painting included.
void PumpMessages();
// Dispatches messages until the condition holds. False when patience runs out.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
// Runs `action` from the next message loop, such as that of a modal dialog. Actions run in their order.
void RunLater(std::function<void()> action);

// The mouse. Positions are in the control's coordinates and may lie outside it; none means its middle. The
// messages go to the window that holds the capture, or else to the control's own.
using Position = std::optional<POINT>;
void MoveMouse(TmyControl* control, Position position = {}, MouseKeys keys = 0);
void PressMouse(TmyControl* control, Position position = {});
void ReleaseMouse(TmyControl* control, Position position = {});
void ClickMouse(TmyControl* control, Position position = {});
// Puts the real pointer there, for controls that ask where it is.
void PlaceCursor(const TmyControl* control, Position position = {});

// The keyboard and the wheel. The messages go to the window with the focus.
void PressKey(VirtualKey key);         // down and up, without a character
void TypeText(std::string_view text);  // characters only; "\t" moves the focus
void TurnWheel(int steps);

// Holds VK_SHIFT, VK_CONTROL or VK_MENU down for a scope.
class HeldKey {
public:
    explicit HeldKey(BYTE key);
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    ~HeldKey();

private:
    BYTE key_;
};

// What the window shows once all that is invalid has been painted, so a forgotten Invalidate is seen.
COLORREF PixelAt(TmyControl* control, int x, int y);
// Within `area`, or else the whole control.
int CountPixels(TmyControl* control, COLORREF color, std::optional<RECT> area = {});

// What a leak would raise.
struct ResourceCounts {
    int gdiObjects = 0;
    int windows = 0;
    int thunks = 0;

    static ResourceCounts Now();
    bool operator==(const ResourceCounts&) const = default;
    friend void PrintTo(const ResourceCounts& counts, std::ostream* out);
};

class WindowFixture : public testing::Test {
protected:
    static constexpr int kWindowWidth = 400;
    static constexpr int kWindowHeight = 300;

    // The window is frameless, shown and focused, with the default palette. The pointer is outside it.
    WindowFixture();
    ~WindowFixture() override;

    // Null once a test has closed it.
    TmyComponent* Form() const { return form_.Get(); }

private:
    OwnedControl<TmyComponent> form_;
};

// Mouse routing, focus, keys, hover and hints.
#include "foundation/TmyApplication.h"
#include "toolkit/TmyPanel.h"
#include "toolkit/TmyToolTip.h"
#include "toolkit/WindowFixture.h"

namespace {

// All controls of a test write into one log, so a single comparison checks what arrived, where,
// and in which order across controls.
class InputTest : public WindowFixture {
protected:
    // Writes what it receives into the log.
    TmyControl* Spy(const std::string& name, TmyControl* parent, const RECT& bounds) {
        auto* control = new TmyControl(parent, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds));
        // Builds one handler for each kind of event. The name is a reference to the caller's
        // string, so the handlers keep copies of it.
        const auto mouse = [this, name](const char* what) {
            return [this, prefix = name + what](TmyControl*, MouseKeys, int x, int y) {
                log_ += prefix + std::to_string(x) + "," + std::to_string(y) + " ";
            };
        };
        control->OnMouseDown = mouse(":down@");
        control->OnMouseUp = mouse(":up@");
        control->OnRightMouseDown = mouse(":right@");
        control->OnFocus = [this, name](TmyControl*, bool gained) { log_ += name + (gained ? "+ " : "- "); };
        control->OnChar = [this, name](TmyControl*, CharCode& code, KeyFlags) {
            log_ += name + ":" + static_cast<char>(code) + " ";
        };
        return control;
    }

    // Stops overlap at the default x, which does no harm when they are reached by keyboard.
    TmyControl* TabStop(const std::string& name, TmyControl* parent, int x = 0) {
        TmyControl* control = Spy(name, parent, RectAt(x, 0, 20, 20));
        control->SetTabStop(true);
        return control;
    }

    // Empties the log as well, so each check sees only what has happened since the last one.
    std::string TakeLog() { return std::exchange(log_, ""); }

    std::string log_;
};

TEST_F(InputTest, MouseReachesTheInnermostControlThatTakesInput) {
    TmyControl* outer = Spy("outer", Form(), RectAt(10, 10, 100, 100));
    TmyControl* inner = Spy("inner", outer, RectAt(20, 30, 40, 40));
    // Covers the same area as inner. The control that was created first gets the mouse.
    TmyControl* later = Spy("later", outer, RectAt(20, 30, 40, 40));

    // Inner begins at 10 + 20 = 30 and 10 + 30 = 40 in the form, so 35,46 arrives as 5,6.
    ClickMouse(Form(), POINT{35, 46});
    EXPECT_EQ(TakeLog(), "inner:down@5,6 inner:up@5,6 ");
    SendMessageA(Form()->Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(35, 46));
    // A right press is reported twice: as a general press and then as a right one.
    EXPECT_EQ(TakeLog(), "inner:down@5,6 inner:right@5,6 ");

    inner->Enable(false);
    later->Show(false);
    // With inner disabled and later hidden, neither takes the click and it falls through to outer,
    // at 35 - 10 and 46 - 10.
    ClickMouse(Form(), POINT{35, 46});
    EXPECT_EQ(TakeLog(), "outer:down@25,36 outer:up@25,36 ");
}

TEST_F(InputTest, PressCapturesUntilTheRelease) {
    TmyControl* a = Spy("a", Form(), RectAt(50, 50, 20, 20));
    TmyControl* b = Spy("b", Form(), RectAt(0, 0, 20, 20));
    PressMouse(a);
    // Released at 10,10 of the form, but a still holds the mouse and hears it relative to itself:
    // 10 - 50 = -40. The second release has no press before it and goes to b, which lies under the
    // pointer.
    ReleaseMouse(b);
    ReleaseMouse(b);
    EXPECT_EQ(TakeLog(), "a:down@10,10 a:up@-40,-40 b:up@10,10 ");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, TwoReleasesAtOnePlaceMakeADoubleClick) {
    TmyControl* control = Spy("c", Form(), RectAt(0, 0, 100, 100));
    int doubleClicks = 0;
    control->OnDblClick = [&](TmyControl*, int, int) { ++doubleClicks; };
    // The double click time belongs to the whole system, so it is put back at the end. The checks
    // are EXPECT, not ASSERT, so a failure cannot skip that.
    const UINT usualMs = GetDoubleClickTime();
    SetDoubleClickTime(5000);
    // A pixel's difference still pairs two clicks. The third click pairs with the second again, so
    // a click may count towards two double clicks; the jump to 50 breaks the chain.
    for (const auto& [x, expected] : {std::pair{10, 0}, {11, 1}, {11, 2}, {50, 2}}) {
        ClickMouse(control, POINT{x, 10});
        EXPECT_EQ(doubleClicks, expected);
    }
    SetDoubleClickTime(usualMs);
}

TEST_F(InputTest, TabWalksTheTreeBothWaysAndWraps) {
    TypeText("\t");  // nothing to go to yet
    TabStop("a", Form());
    auto* hidden = new TmyControl(Form(), 0, 50, 100, 20);
    TabStop("unreachable", hidden);
    // Hiding a parent takes the stops inside it out of the walk, even though they are not hidden
    // themselves.
    hidden->Show(false);
    TabStop("disabled", Form())->Enable(false);
    // This stop sits inside a child window, and Tab must go in and out of it in the same order as
    // for the others.
    TabStop("b", new TmyPanel("", Form()->Window(), 0, 100, 100, 40));
    TabStop("c", Form());

    // Each digit shows which control has the focus after that Tab. The loss is logged before the
    // gain, and after c the walk begins again at a.
    TypeText("\t1\t2\t3\t4");
    EXPECT_EQ(TakeLog(), "a+ a:1 a- b+ b:2 b- c+ c:3 c- a+ a:4 ");
    const HeldKey shift(VK_SHIFT);
    TypeText("\t\t\t");
    EXPECT_EQ(TakeLog(), "a- c+ c- b+ b- a+ ");
}

TEST_F(InputTest, ClickFocusesTheNearestTabStopAndFocusReturnsWithTheWindow) {
    TmyControl* stop = TabStop("stop", Form());
    // The clicked child is no tab stop, so the focus goes to its parent, which is one.
    ClickMouse(new TmyControl(stop, 0, 0, 10, 10));
    EXPECT_EQ(TakeLog(), "stop+ ");

    const OwnedControl other(
        new TmyComponent("", WS_POPUP | WS_VISIBLE, 0, 500, 0, 50, 50, Form()->Window()));
    other->SetFocus();
    EXPECT_FALSE(stop->HasFocus());
    // Only the form's window is given the focus; the form itself passes it on to the control that
    // had it last.
    SetFocus(Form()->Window());
    EXPECT_TRUE(stop->HasFocus());
    EXPECT_EQ(TakeLog(), "stop- stop+ ");

    stop->Enable(false);
    TypeText("x");
    // A disabled control hears no keys, and no focus loss is logged for it either.
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(InputTest, WheelAndKeysStartAtTheFocusAndAreReportedUpwards) {
    auto* panel = new TmyControl(Form(), 100, 100, 100, 100);
    TmyControl* focused = TabStop("f", panel);
    focused->SetFocus();
    // Throws away the "f+ " from the line above.
    TakeLog();
    panel->OnWheel = [&](TmyControl* origin, int steps, MouseKeys, bool& passOn) {
        EXPECT_EQ(origin, focused);
        log_ += "panel" + std::to_string(steps) + " ";
        // The handler decides whether the wheel travels on: 2 steps go on to the form, -3 stop at
        // the panel.
        passOn = steps > 0;
    };
    Form()->OnWheel = [&](TmyControl*, int, MouseKeys, bool&) { log_ += "form "; };
    Form()->OnChildKeyDown = [&](TmyControl*, VirtualKey& key, KeyFlags) { log_ += static_cast<char>(key); };

    TurnWheel(2);
    TurnWheel(-3);
    PressKey('A');
    // Without key preview the parents no longer hear of the key, so B is missing from the log.
    focused->SetKeyPreview(false);
    PressKey('B');
    EXPECT_EQ(TakeLog(), "panel2 form panel-3 A");
}

TEST_F(InputTest, CursorIsThatOfTheNearestControlWithOne) {
    auto* outer = new TmyControl(Form(), 10, 10, 100, 100);
    auto* inner = new TmyControl(outer, 10, 10, 20, 20);
    outer->SetCursor(LoadCursor(nullptr, IDC_HAND));
    // Without a cursor of its own, inner must take the one of its parent.
    inner->SetCursor(nullptr);
    // WM_SETCURSOR carries no position, so the real pointer has to be over inner first.
    PlaceCursor(inner);
    SendMessageA(Form()->Window(), WM_SETCURSOR, 0, HTCLIENT);
    EXPECT_EQ(GetCursor(), outer->GetCursor());
}

TEST_F(InputTest, RestingPointerBringsHoverAndThenTheHint) {
    auto* control = new TmyControl(Form(), 100, 100, 50, 50);
    int hovers = 0;
    control->OnMouseHover = [&](TmyControl*) { ++hovers; };
    control->SetHint("Squelch level");
    TmyToolTip* tip = Application().GetToolTip();

    PlaceCursor(control);
    MoveMouse(control);
    EXPECT_EQ(hovers, 0);
    EXPECT_FALSE(tip->IsVisible());
    ASSERT_TRUE(PumpUntil([&] { return hovers > 0 && tip->IsVisible(); }));
    EXPECT_EQ(tip->GetWidth(), tip->MeasureText("Squelch level").cx + 2);
    // The hint stands above the pointer, with its lower edge at the pointer's height, and leaves
    // the focus with the form.
    EXPECT_EQ(tip->Bounds().bottom, CursorPosition().y);
    EXPECT_TRUE(Form()->HasFocus());

    delete control;
    // The hint must go together with its control, without any message being pumped in between.
    EXPECT_FALSE(tip->IsVisible());
}

}  // namespace

// Whatever a handler deletes, nothing touches it afterwards.
#include <stdexcept>

#include "toolkit/Guarded.h"
#include "toolkit/TmyPanel.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Panel.h"
#include "toolkit/WindowFixture.h"

namespace {

enum class Victim { Button, Panel, Window, WindowFromOutside };

// A window with a panel with two radio buttons. One handler of the first button deletes the victim.
class Scene {
public:
    explicit Scene(Victim victim) : victim_(victim) {
        button->SetGroup(1);
        sibling->SetGroup(1);
        sibling->SetChecked(true);
        button->SetAlign(Align::Left);
        sibling->SetAlign(Align::Fill);
        window->SetFocus();
    }

    template <class Result, class... Args>
    void Arm(TmyEvent<Result(Args...)>& event) {
        event = [this](Args...) {
            Strike();
            return Result();
        };
    }

    // Brings about every event of the button, unless it is gone before.
    void Exercise() {
        const HWND handle = window->Window();
        for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                   WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL}) {
            SendMessageA(handle, message, 0, MAKELPARAM(20, 20));
        }
        for (const UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP}) {
            SendMessageA(handle, message, VK_SPACE, 1);
        }
        SetWindowPos(handle, nullptr, 0, 0, 150, 80, SWP_NOMOVE);
        if (panel) {
            panel->Resize(120, 60);
        }
        UpdateWindow(handle);
    }

    const OwnedControl<TmyComponent> window{
        new Guarded<TmyComponent>("", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, 50, 50, 100, 50, nullptr)};
    const ControlRef<> panel{new Guarded<Tmy_Panel>(window.Get(), 0, 0, 100, 50)};
    const ControlRef<Tmy_Btn> button{new Guarded<Tmy_Btn2>("a", panel.Get(), 0, 0, 40, 40)};
    const ControlRef<Tmy_Btn> sibling{new Guarded<Tmy_Btn>("b", panel.Get(), 0, 0, 40, 40)};

private:
    void Strike() {
        if (victim_ == Victim::WindowFromOutside) {
            DestroyWindow(window->Window());
        } else {
            delete (victim_ == Victim::Button  ? button.Get()
                    : victim_ == Victim::Panel ? panel.Get()
                                               : window.Get());
        }
    }

    Victim victim_;
};

struct Mailbox : TmyControl {
    Mailbox(TmyControl* parent, std::vector<WPARAM>& log) : TmyControl(parent, 0, 0, 1, 1), log_(log) {}
    void ControlMessage(uint32_t code, WPARAM parameter) override { log_.push_back(code + parameter); }
    std::vector<WPARAM>& log_;
};

class LifetimeTest : public WindowFixture {
    CrashOnBadAccess crash_;
};

TEST_F(LifetimeTest, AnyHandlerMayDeleteItsControlOrAnythingAboveIt) {
    const std::function<void(Scene&)> traps[] = {
        [](Scene& s) { s.Arm(s.button->OnMouseMove); },
        [](Scene& s) { s.Arm(s.button->OnFocus); },
        [](Scene& s) { s.Arm(s.button->OnMouseDown); },
        [](Scene& s) { s.Arm(s.button->OnRepeat); },
        [](Scene& s) { s.Arm(s.button->OnMouseUp); },
        [](Scene& s) { s.Arm(s.sibling->OnCheckChanged); },
        [](Scene& s) { s.Arm(s.button->OnCheckChanged); },
        [](Scene& s) { s.Arm(s.button->OnClick); },
        [](Scene& s) { s.Arm(s.button->OnRightMouseDown); },
        [](Scene& s) { s.Arm(s.button->OnWheel); },
        [](Scene& s) { s.Arm(s.button->OnKeyDown); },
        [](Scene& s) { s.Arm(s.window->OnChildKeyDown); },
        [](Scene& s) { s.Arm(s.button->OnChar); },
        [](Scene& s) { s.Arm(s.button->OnResize); },
        [](Scene& s) { s.Arm(s.window->OnResize); },
        [](Scene& s) { s.Arm(s.button->OnPaint); },
    };
    for (const auto& trap : traps) {
        for (const Victim victim :
             {Victim::Button, Victim::Panel, Victim::Window, Victim::WindowFromOutside}) {
            Scene scene(victim);
            trap(scene);
            scene.Exercise();
            PumpMessages();
            EXPECT_FALSE(scene.button) << "trap " << &trap - traps;
        }
    }
}

TEST_F(LifetimeTest, RestOfAClickDoesNotReachWhatLayUnderTheDeletedControl) {
    auto* front = new Guarded<Tmy_Btn>("", Form(), 0, 0, 40, 40);
    auto* behind = new TmyControl(Form(), 0, 0, 40, 40);
    behind->OnMouseUp = [](TmyControl*, MouseKeys, int, int) { ADD_FAILURE(); };
    PressMouse(front);
    delete front;
    MoveMouse(behind, {}, MK_LBUTTON);
    ReleaseMouse(behind);
}

TEST_F(LifetimeTest, TimersEndWithTheirControl) {
    auto* doomed = new Guarded<TmyControl>(Form(), 0, 0, 9, 9);
    doomed->StartTimer(1);
    doomed->StartTimer(1);
    doomed->OnTimer = [](TmyControl* sender, TimerId) { delete sender; };
    const ControlRef<> ref(doomed);
    MoveMouse(doomed);  // the hover monitor watches it too
    ASSERT_TRUE(PumpUntil([&] { return !ref; }));

    // The next control gets the same thunk.
    auto* heir = new TmyControl(Form(), 0, 0, 9, 9);
    const TimerId own = heir->StartTimer(200);
    int ticks = 0;
    heir->OnTimer = [&](TmyControl* sender, TimerId id) {
        EXPECT_EQ(sender, heir);
        EXPECT_EQ(id, own);
        ++ticks;
    };
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    delete heir;
}

TEST_F(LifetimeTest, ControlMessageReachesOnlyTheControlThatItWasPostedTo) {
    std::vector<WPARAM> log;
    auto* living = new Mailbox(new TmyPanel("", Form()->Window(), 0, 0, 9, 9), log);
    std::optional<Mailbox> place(std::in_place, Form(), log);
    living->PostControlMessage(&*place, 1, 10);
    living->PostControlMessage(living, 2, 20);
    place.emplace(Form(), log);  // another control at the same address
    EXPECT_THAT(log, testing::IsEmpty());
    PumpMessages();
    EXPECT_THAT(log, testing::ElementsAre(22));
}

TEST_F(LifetimeTest, ChildMayTakeASiblingAlongAndAWindowMayOutliveItsParent) {
    auto* panel = new Guarded<TmyPanel>("", Form()->Window(), 0, 0, 50, 50);
    auto* box = new Guarded<TmyControl>(panel, 0, 0, 9, 9);
    auto* itsButton = new Guarded<TmyControl>(panel, 0, 0, 9, 9);
    box->OnDestroy = [=](TmyControl*) { delete itsButton; };
    const OwnedControl popup(new TmyComponent("", WS_POPUP, 0, 0, 0, 9, 9, panel->Window()));
    delete panel;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetParent(), nullptr);
    EXPECT_THAT(Form()->Children(), testing::IsEmpty());
}

TEST_F(LifetimeTest, ExceptionStopsAtTheWindowProcedure) {
    Form()->OnKeyDown = [](TmyControl*, VirtualKey, KeyFlags) { throw std::runtime_error("handler"); };
    EXPECT_NO_THROW(PressKey('A'));
}

}  // namespace

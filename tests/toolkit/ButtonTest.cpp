/*
 * Feeds simulated mouse, keyboard and cursor input to buttons on a test form, and checks
 * callbacks, state and painted pixels; the last test measures a label. Effects that hang on a
 * timer, such as repeating and glowing, are awaited by pumping messages, while the others are
 * checked straight after the input. The callbacks write to locals of the test, so they must not
 * fire usefully once those are gone.
 */
#include "toolkit/Color.h"
#include "toolkit/Styles.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/WindowFixture.h"

namespace {

class ButtonTest : public WindowFixture {
protected:
    // Both kinds, which share their rules but not their timers.
    std::vector<Tmy_Btn*> BothKinds() {
        // The old kind comes first, which the click test relies on when it sets the border of
        // element 0. The two do not overlap: one spans x 10 to 70, the other 80 to 140.
        return {new Tmy_Btn("Old", Form(), 10, 10, 60, 24), new Tmy_Btn2("New", Form(), 80, 10, 60, 24)};
    }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInside) {
    const std::vector<Tmy_Btn*> buttons = BothKinds();
    // The classic look paints a bevel whatever its palette says; with this one the inside ends where it does.
    buttons[0]->SetBorderStyle(BorderStyle::Raised);
    for (Tmy_Btn* button : buttons) {
        int clicks = 0;
        button->OnClick = [&](Tmy_Btn*) { ++clicks; };
        // The left edge as painted at rest. Comparing it later tells whether the button is drawn
        // up or down, apart from what IsPressed says.
        const COLORREF raisedEdge = PixelAt(button, 0, 10);
        EXPECT_NE(raisedEdge, button->GetFaceColor());

        // Beyond the button, and on its border, which is not its inside either.
        const RECT inside = button->GetClientRect();
        // Without a border, inside.left - 1 below would be -1, a point beyond the button instead
        // of one on its border.
        ASSERT_GT(inside.left, 0);
        // The bottom of a RECT is exclusive, so inside.bottom is the first row that no longer
        // belongs to the inside.
        for (const POINT outside : {POINT{-5, 100}, POINT{inside.left - 1, 10}, POINT{10, inside.bottom}}) {
            SCOPED_TRACE(testing::Message() << outside.x << ", " << outside.y);
            PressMouse(button);
            EXPECT_NE(PixelAt(button, 0, 10), raisedEdge);
            MoveMouse(button, outside, MK_LBUTTON);
            EXPECT_FALSE(button->IsPressed());
            EXPECT_EQ(PixelAt(button, 0, 10), raisedEdge);
            ReleaseMouse(button, outside);
            EXPECT_EQ(clicks, 0);
        }

        // Leaving with the mouse button held does not cancel the press: coming back before the
        // release still clicks. The three rounds above gave no click, so the count is exactly 1.
        PressMouse(button);
        MoveMouse(button, POINT{-5, 100}, MK_LBUTTON);
        MoveMouse(button, {}, MK_LBUTTON);
        ReleaseMouse(button);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ButtonTest, RepeatsWhileHeld) {
    for (Tmy_Btn* button : BothKinds()) {
        int repeats = 0;
        button->OnRepeat = [&](Tmy_Btn*) { ++repeats; };
        // Taken before the press, so that the measured time can't come out shorter than the real
        // delay. The unsigned subtraction below also holds when the tick count wraps.
        const DWORD pressedAtMs = GetTickCount();
        PressMouse(button);
        // The first repeat comes with the press itself; the second has to wait at least 300 ms.
        EXPECT_EQ(repeats, 1);
        ASSERT_TRUE(PumpUntil([&] { return repeats >= 2; }));
        EXPECT_GE(GetTickCount() - pressedAtMs, 300u);
        ASSERT_TRUE(PumpUntil([&] { return repeats >= 4; }));
        ReleaseMouse(button);
        // The old callback refers to this round's counter. Its replacement refers to nothing, and
        // reports a late repeat of the first button while the second is being pumped.
        button->OnRepeat = [](Tmy_Btn*) { ADD_FAILURE() << "repeated after the release"; };
    }
}

TEST_F(ButtonTest, LetsGoWhenNoReleaseCanArrive) {
    auto* panel = new TmyControl(Form(), 0, 50, 100, 50);
    auto* button = new Tmy_Btn2("Held", panel, 10, 10, 60, 24);
    button->OnClick = [](Tmy_Btn*) { ADD_FAILURE() << "clicked"; };
    // The capture is lost, the form's window is told to cancel, or a parent of the button is
    // disabled. Disabling the panel has to come last, because nothing enables it again for another
    // press.
    const std::function<void()> interruptions[] = {
        [] { ReleaseCapture(); },
        [&] { SendMessageA(Form()->Window(), WM_CANCELMODE, 0, 0); },
        [&] { panel->Enable(false); },
    };
    for (const auto& interrupt : interruptions) {
        PressMouse(button);
        EXPECT_TRUE(button->IsPressed());
        interrupt();
        EXPECT_FALSE(button->IsPressed());
        // The release that arrives after the interruption must not count as a click, or OnClick
        // fails the test.
        ReleaseMouse(button);
    }
}

TEST_F(ButtonTest, GroupsMakeRadioAndToggleButtons) {
    std::string log;
    const auto make = [&](const char* name, int x, int group) {
        auto* button = new Tmy_Btn2(name, Form(), x, 10, 40, 24);
        button->SetGroup(group);
        button->OnCheckChanged = [&log, name](Tmy_Btn* sender) {
            (log += name) += sender->IsChecked() ? "+" : "-";
        };
        button->OnClick = [&log](Tmy_Btn*) { log += "!"; };
        return button;
    };
    Tmy_Btn* a = make("a", 0, 1);
    Tmy_Btn* b = make("b", 50, 1);
    Tmy_Btn* toggle = make("t", 100, 2);
    Tmy_Btn* push = make("p", 150, Tmy_Btn::kNoGroup);
    // Lets the only member of group 2 go up again on a second click. Group 1 lacks this, so a
    // second click on a reports a click but no change.
    toggle->SetAllowAllUp(true);
    // The link acts when the toggle changes: push still clicks before that, and yields nothing
    // once the toggle has gone down and up again.
    toggle->SetLinkedControl(push);

    // Played in order, each row starting from the state the last one left. In "a-b+!" the old
    // choice is released first, then the new one is checked, and the click is reported last.
    const std::pair<Tmy_Btn*, const char*> clicks[] = {
        {a, "a+!"}, {a, "!"}, {b, "a-b+!"}, {push, "!"}, {toggle, "t+!"}, {toggle, "t-!"}, {push, ""},
    };
    for (const auto& [button, expected] : clicks) {
        ClickMouse(button);
        EXPECT_EQ(std::exchange(log, ""), expected);
    }
    // Neither call may report a change: b is already checked, and its group does not allow all of
    // its buttons up.
    b->SetChecked(true);
    b->SetChecked(false);
    EXPECT_EQ(log, "");
}

TEST_F(ButtonTest, WorksByKeyboard) {
    // Made first, yet the single Tab below passes it over for having no text, and goes to Ok.
    new Tmy_Btn2("", Form(), 0, 50, 20, 20);  // a part of some other control
    auto* button = new Tmy_Btn2("Ok", Form(), 10, 10, 60, 24);
    int clicks = 0;
    button->OnClick = [&](Tmy_Btn*) { ++clicks; };
    TypeText("\t");
    for (const VirtualKey key : {VK_SPACE, VK_RETURN, VK_ESCAPE}) {
        PressKey(key);
    }
    // Space and Return click; Escape does not.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ModernButtonGlowsUnderThePointerAndInvertsWhenDown) {
    Form()->SetModernStyle(true);
    // With a height of 21, rows 0 to 20, row 10 is the exact middle.
    auto* button = new Tmy_Btn2("", Form(), 10, 10, 60, 21);
    button->Palette().Assign(StyleButtons);
    const auto middleRow = [&] { return PixelAt(button, 5, 10); };
    EXPECT_EQ(middleRow(), kNavyBlue);
    EXPECT_GT(TmyColorBrightness(PixelAt(button, 5, 0)), TmyColorBrightness(PixelAt(button, 5, 20)));

    PlaceCursor(button);
    MoveMouse(button);
    EXPECT_TRUE(PumpUntil([&] { return middleRow() == TmyShadeColorByFactor(kNavyBlue, 40 / 255.0); }));
    // No move message is sent this time: the button has to notice by itself that the cursor has
    // left.
    PlaceCursor(button, POINT{200, 200});
    EXPECT_TRUE(PumpUntil([&] { return middleRow() == kNavyBlue; }));

    button->SetChecked(true);
    EXPECT_EQ(middleRow(), kSkyBlue);
}

TEST_F(ButtonTest, LabelTakesTheSizeOfItsText) {
    auto* label = new Tmy_Label("Talkgroup", Form(), 10, 10);
    const SIZE text = label->MeasureText("Talkgroup");
    EXPECT_EQ(label->GetWidth(), text.cx);
    EXPECT_EQ(label->GetHeight(), text.cy);
    // Fewer face-coloured pixels than the area holds means that some text was painted.
    EXPECT_LT(CountPixels(label, label->GetFaceColor()), text.cx * text.cy);

    label->SetBorderStyle(BorderStyle::Flat);
    label->SetColor(PaletteEntry::Emboss, kAutomaticEmboss);
    label->SetText("Talkgroup\nID", AutoSize::Yes);
    // The longer line, Talkgroup, sets the width and the two lines set the height. Flat border and
    // emboss together add 2 * 3 + 2 = 8 pixels to each.
    EXPECT_EQ(label->GetWidth(), text.cx + 2 * 3 + 2);
    EXPECT_EQ(label->GetHeight(), 2 * text.cy + 2 * 3 + 2);
}

}  // namespace

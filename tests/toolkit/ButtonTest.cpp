#include "toolkit/Styles.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/WindowFixture.h"

namespace {

class ButtonTest : public WindowFixture {
protected:
    // Both kinds, which share their rules but not their timers.
    std::vector<Tmy_Btn*> BothKinds() {
        return {new Tmy_Btn("Old", Form(), 10, 10, 60, 24), new Tmy_Btn2("New", Form(), 80, 10, 60, 24)};
    }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInside) {
    for (Tmy_Btn* button : BothKinds()) {
        int clicks = 0;
        button->OnClick = [&](Tmy_Btn*) { ++clicks; };
        const COLORREF raisedEdge = PixelAt(button, 0, 10);
        EXPECT_NE(raisedEdge, button->GetFaceColor());

        PressMouse(button);
        EXPECT_NE(PixelAt(button, 0, 10), raisedEdge);
        MoveMouse(button, POINT{-5, 100}, MK_LBUTTON);
        EXPECT_EQ(PixelAt(button, 0, 10), raisedEdge);
        ReleaseMouse(button, POINT{-5, 100});
        EXPECT_EQ(clicks, 0);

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
        const DWORD pressedAtMs = GetTickCount();
        PressMouse(button);
        EXPECT_EQ(repeats, 1);
        ASSERT_TRUE(PumpUntil([&] { return repeats >= 2; }));
        EXPECT_GE(GetTickCount() - pressedAtMs, 300u);
        ASSERT_TRUE(PumpUntil([&] { return repeats >= 4; }));
        ReleaseMouse(button);
        button->OnRepeat = [](Tmy_Btn*) { ADD_FAILURE() << "repeated after the release"; };
    }
}

TEST_F(ButtonTest, LabelTakesTheSizeOfItsText) {
    auto* label = new Tmy_Label("Talkgroup", Form(), 10, 10);
    const SIZE text = label->MeasureText("Talkgroup");
    EXPECT_EQ(label->GetWidth(), text.cx);
    EXPECT_EQ(label->GetHeight(), text.cy);
    EXPECT_LT(CountPixels(label, label->GetFaceColor()), text.cx * text.cy);

    label->SetBorderStyle(BorderStyle::Flat);
    label->SetColor(PaletteEntry::Emboss, kAutomaticEmboss);
    label->SetText("Talkgroup\nID", AutoSize::Yes);
    EXPECT_EQ(label->GetWidth(), text.cx + 2 * 3 + 2);
    EXPECT_EQ(label->GetHeight(), 2 * text.cy + 2 * 3 + 2);
}

}  // namespace

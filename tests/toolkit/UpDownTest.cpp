#include "toolkit/UpDown.h"

#include "toolkit/WindowFixture.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class UpDownTest : public WindowFixture {
protected:
    UpDownTest() {
        spin->SetBorderWidth(0);
        Form()->OnWheel = [this](TmyControl*, int count, MouseKeys, bool&) { steps.push_back(count); };
    }

    Tmy_UpDown* spin = new Tmy_UpDown(Form(), 10, 10, 12, 37, Align::None, true);
    std::vector<int> steps;
};

TEST_F(UpDownTest, LaysItselfOutAlongItsLongerSide) {
    spin->DragHandle()->SetBorderWidth(1);
    spin->Resize(12, 36);
    EXPECT_THAT(spin->UpButton()->Bounds(), FieldsAre(0, 0, 12, 17));
    EXPECT_THAT(spin->DragHandle()->Bounds(), FieldsAre(0, 17, 12, 19));
    EXPECT_THAT(spin->DownButton()->Bounds(), FieldsAre(0, 19, 12, 36));
    spin->Resize(60, 20);
    EXPECT_THAT(spin->DragHandle()->Bounds(), FieldsAre(20, 0, 40, 20));
}

TEST_F(UpDownTest, RepeatsToTheParentWhileHeld) {
    PressMouse(spin->DownButton());
    EXPECT_THAT(steps, ElementsAre(-1));
    EXPECT_TRUE(PumpUntil([&] { return steps.size() >= 3; }));
    EXPECT_THAT(steps, testing::Each(-1));
}

TEST_F(UpDownTest, DragGoesOnPastTheTopOfTheScreen) {
    Tmy_Btn2* handle = spin->DragHandle();
    const int top = -handle->GetScreenPos().y;
    const int lastRow = GetSystemMetrics(SM_CYSCREEN) - 1;
    PressMouse(handle, POINT{5, 0});
    PlaceCursor(handle, POINT{5, top});
    MoveMouse(handle, POINT{5, top}, MK_LBUTTON);
    EXPECT_EQ(CursorPosition().y, lastRow);
    MoveMouse(handle, POINT{5, top + lastRow - 4}, MK_LBUTTON);
    EXPECT_THAT(steps, ElementsAre(-top, 4));
}

}  // namespace

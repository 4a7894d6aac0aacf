/*
 * Tests the pop-up list that is scrolled by keys, dragging and the wheel, and the digit wheels
 * that work out a number from scrolled pixels. The list tests open a list over the form, feed it
 * input and compare the rows it reports. Its timers are mostly ticked by hand; closing is a posted
 * message, so a test has to pump messages before the list is gone. The wheels need no window and
 * are checked by plain arithmetic.
 */
#include "toolkit/Odometer.h"
#include "toolkit/TmyFloatingSelection.h"
#include "toolkit/WindowFixture.h"

namespace {

using testing::ElementsAre;

// Opening a second list in a test replaces the first, but rows and closings carry on from before.
class FloatingSelectionTest : public WindowFixture {
protected:
    void Open(int rowCount, int firstRow, int y = 100) {
        list.Reset(new TmyFloatingSelection(Form(), 100, y, 80, 200, rowCount));
        list->OnRowReached = [this](TmyControl*, int row) { rows.push_back(row); };
        list->OnClosed = [this](TmyControl*) { ++closings; };
        list->Popup(firstRow, Placement::Center);
    }

    // The centre of a visible line, counted from the top of the list. It equals the row number
    // only while the list is not scrolled.
    POINT Line(int line) const { return {40, line * list->RowHeight() + list->RowHeight() / 2}; }

    // Ticks by hand, so that the machine's speed does not matter.
    void Tick(TimerId timer, int count) {
        for (int i = 0; i < count; ++i) {
            // SendMessageA returns after the tick has been handled, so the state can be checked
            // straight away. Timer 1 runs the close checks and timer 2 the fling.
            SendMessageA(list->Window(), WM_TIMER, timer, 0);
        }
    }
    bool StaysOpenFor(int closeChecks) {
        Tick(1, closeChecks);
        MSG close;
        // The close request is only looked at and stays in the queue, where PumpUntil can still
        // deliver it.
        return !PeekMessageA(&close, list->Window(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
    }
    void FinishFling() { Tick(2, 10 * list->RowHeight()); }

    OwnedControl<TmyFloatingSelection> list;
    std::vector<int> rows;
    int closings = 0;
};

TEST_F(FloatingSelectionTest, ArrowKeysReachEveryRowInTurn) {
    constexpr int kRows = 40;
    Open(kRows, TmyFloatingSelection::kNoRow);
    // From no row at all, the first press lands on row 0. The last two presses have nowhere to go
    // and must leave row 39 current.
    for (int row = 0; row < kRows + 2; ++row) {
        list->KeyDownEvent(VK_DOWN, 0);
        FinishFling();
        ASSERT_EQ(list->CurrentRow(), std::min(row, kRows - 1));
    }
    for (int row = kRows - 2; row > -2; --row) {
        list->KeyDownEvent(VK_UP, 0);
        FinishFling();
        ASSERT_EQ(list->CurrentRow(), std::max(row, 0));
    }
    // Down reports rows 0 to 39, up reports 38 to 0: 40 + 39 = 79. Presses against either end
    // report nothing.
    EXPECT_EQ(rows.size(), 2u * kRows - 1);
}

TEST_F(FloatingSelectionTest, ClickPicksARowAndDoubleClickCloses) {
    Open(4, 0);
    // Four rows do not fill the 200 pixels asked for, so the window shrinks to fit them.
    EXPECT_LT(list->GetHeight(), 5 * list->RowHeight());
    ClickMouse(list.Get(), Line(3));
    ClickMouse(list.Get(), Line(1));
    EXPECT_THAT(rows, ElementsAre(3, 1));
    // The list takes the mouse but leaves the keyboard focus with the form.
    EXPECT_EQ(GetCapture(), list->Window());
    EXPECT_EQ(GetFocus(), Form()->Window());

    const RECT second = RectAt(0, list->RowHeight(), 80, list->RowHeight());
    EXPECT_GT(CountPixels(list.Get(), RGB(255, 0, 0), second), 0);
    // Red marks the current row: row 1 has some, and no other row has any.
    EXPECT_EQ(CountPixels(list.Get(), RGB(255, 0, 0), second), CountPixels(list.Get(), RGB(255, 0, 0)));

    ClickMouse(list.Get(), Line(2));
    ClickMouse(list.Get(), Line(2));
    EXPECT_TRUE(PumpUntil([&] { return !list; }));
    EXPECT_EQ(closings, 1);
}

TEST_F(FloatingSelectionTest, DragScrollsAndTheWheelFlings) {
    Open(1000, 500);
    PlaceCursor(list.Get());
    PressMouse(list.Get(), Line(8));
    // Dragging up by three lines moves the list on by three rows, from 500 to 503.
    MoveMouse(list.Get(), Line(5), MK_LBUTTON);
    EXPECT_THAT(rows, ElementsAre(503));
    ReleaseMouse(list.Get(), Line(5));

    Open(1000, 500);
    list->MouseWheel(2, 0, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return list->CurrentRow() == 497; }));
    // Row 497 was reached by the real timer; these extra ticks show that the fling does not run
    // past it.
    FinishFling();
    EXPECT_EQ(list->CurrentRow(), 497);
}

TEST_F(FloatingSelectionTest, ClosesWhenThePointerHasLeftOrClicksOutside) {
    Open(4, 0);
    MoveMouse(list.Get(), POINT{-20, -20});
    // Being outside does not count until the pointer has been over the list once. After that,
    // fourteen checks pass and the fifteenth asks for the close.
    EXPECT_TRUE(StaysOpenFor(30));
    MoveMouse(list.Get());
    EXPECT_TRUE(StaysOpenFor(14));
    EXPECT_FALSE(StaysOpenFor(1));

    Open(4, 0);
    PressMouse(list.Get(), POINT{-20, 5});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !list; }));
    EXPECT_THAT(rows, ElementsAre());
}

TEST_F(FloatingSelectionTest, OpensAboveTheOwnerAtTheBottomOfTheScreen) {
    // Only 100 pixels remain below for a list of 200, so it opens upwards and ends at the form's
    // top edge.
    Open(100, 0, GetSystemMetrics(SM_CYSCREEN) - 100);
    EXPECT_EQ(list->Bounds().bottom, Form()->GetTop());
}

TEST_F(FloatingSelectionTest, RowsShowItemsOrNumbersAndAnEmptyListNothing) {
    TmyStringList items;
    items.Add("first");
    Open(2, 0);
    list->SetItems(&items);
    EXPECT_EQ(list->RowText(0), "first");
    // A row past the last item falls back to its number.
    EXPECT_EQ(list->RowText(1), "1");

    Open(0, 0);
    list->MouseWheel(-1, 0, nullptr);
    ClickMouse(list.Get());
    list->ScrollTo(5);
    list->Update();
    EXPECT_THAT(rows, ElementsAre());
}

TEST(OdometerTest, CarriesBorrowsAndKeepsToTheRange) {
    constexpr int kPitch = 13;
    // Column 0 is the units. A step that would leave the range is refused as a whole, not cut to
    // the limit: 3999 plus a hundred would be 4099, so it stays 3999. The same goes for a column
    // that the range does not have and for a step that would overflow 64 bits.
    const struct {
        IntRange range;
        int64_t from;
        int column, digits;
        int64_t to;
    } cases[] = {
        {{0, 4095}, 999, 0, 1, 1000},  {{0, 4095}, 1000, 1, -1, 990},
        {{0, 4095}, 7, 0, 25, 32},     {{0, 4095}, 4095, 0, 1, 4095},
        {{0, 4095}, 3999, 2, 1, 3999}, {{0, 999}, 999, 0, 1, 999},
        {{5, 99}, 10, 1, -1, 10},      {{0, 99}, 0, 0, -1, 0},
        {{0, 99}, 5, 2, 1, 5},         {{0, INT64_MAX}, INT64_MAX, 17, 1, INT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Odometer wheels(c.range, c.from, kPitch);
        EXPECT_EQ(wheels.Scroll(c.column, c.digits * kPitch, true), c.to != c.from);
        EXPECT_EQ(wheels.Value(), c.to);
    }
}

TEST(OdometerTest, SettlesOnTheDigitThatItReported) {
    for (const int pitch : {13, 16}) {
        // Eleven digits either way from 50 stay between 39 and 61, so no end of the range
        // interferes, but the tens still carry and borrow.
        for (int pixels = -11 * pitch; pixels <= 11 * pitch; ++pixels) {
            Odometer wheels({0, 99}, 50, pitch);
            ASSERT_TRUE(wheels.Scroll(0, pixels, false));
            const int64_t value = wheels.Value();
            for (int frames = 0; wheels.Settle(); ++frames) {
                ASSERT_LT(frames, pitch);
            }
            // The value is read before settling, and the wheel must come to rest on that very
            // digit: a 7 at a pitch of 13 rests at offset 91.
            ASSERT_EQ(wheels.Offset(0), value % 10 * pitch) << pixels;
        }
    }
}

}  // namespace

#include "toolkit/IntEdit.h"

#include "toolkit/ValueRows.h"
#include "toolkit/WindowFixture.h"

namespace {

// Every rule is tried on both twins.
template <class Twin>
class IntEditTest : public WindowFixture {
protected:
    void Create(int64_t value, IntRange range, SpinType spin = SpinType::None) {
        const auto parent = [&] {
            if constexpr (std::is_same_v<Twin, TmyIntEdit>) {
                return Form()->Window();
            } else {
                return Form();
            }
        }();
        edit = new Twin(parent, 20, 20, 90, 24, DisplayMode::Decimal, value, range.minimum, range.maximum,
                        true, spin);
        edit->OnChange = [this](TmyControl*) { values.push_back(edit->GetValue()); };
        edit->OnListPopup = [this](TmyControl*, TmyFloatingSelection* opened) { list = opened; };
        edit->OnRollerPopup = [this](TmyControl*, TmyFloatingSelection2* opened) { roller = opened; };
    }

    // Getting the focus selects all.
    void Retype(std::string_view text) {
        Form()->SetFocus();
        edit->SetFocus();
        TypeText(text);
    }

    std::string Text() const { return edit->GetText().CStr(); }

    Twin* edit = nullptr;
    std::vector<int64_t> values;
    ControlRef<TmyFloatingSelection> list;
    ControlRef<TmyFloatingSelection2> roller;
};

using Twins = testing::Types<Tmy_IntEdit, TmyIntEdit>;
TYPED_TEST_SUITE(IntEditTest, Twins);

using testing::ElementsAre;

TYPED_TEST(IntEditTest, CommitsOnReturnAndOnLosingTheFocus) {
    this->Create(5, {0, 10});
    this->Retype("12");
    EXPECT_THAT(this->values, ElementsAre());
    TypeText("\r");
    EXPECT_EQ(this->Text(), "10");
    EXPECT_FALSE(this->edit->HasFocus());

    this->Retype("7\x1B");
    EXPECT_EQ(this->Text(), "10");
    EXPECT_FALSE(this->edit->HasFocus());
    this->Retype("-\r");
    EXPECT_EQ(this->Text(), "10");

    this->Retype("03");
    ClickMouse(this->Form());
    EXPECT_EQ(this->Text(), "3");
    EXPECT_THAT(this->values, ElementsAre(10, 3));
}

TYPED_TEST(IntEditTest, TakesOnlyTheCharactersOfItsMode) {
    this->Create(0, {});
    this->Retype("-x4 -f2");
    PressKey(VK_HOME);
    TypeText("-\r");
    EXPECT_EQ(this->edit->GetValue(), -42);

    this->edit->SetHexMode(DisplayMode::LowerHex);
    this->Retype("-1GAb\r");
    EXPECT_EQ(this->edit->GetValue(), 0x1AB);
    EXPECT_EQ(this->Text(), "1ab");
    EXPECT_EQ(this->edit->GetSuffix(), "h");
    this->edit->SetHexMode(DisplayMode::UpperHex);
    EXPECT_EQ(this->Text(), "1AB");
}

TYPED_TEST(IntEditTest, StepsStopAtTheLimits) {
    this->Create(5, {0, 10});
    this->Retype("9");
    for (const int notches : {1, 1, -8, -3, -1}) {
        TurnWheel(notches);
    }
    EXPECT_THAT(this->values, ElementsAre(9, 10, 2, 0));

    this->edit->SetMax(0);  // no limits
    this->edit->SetStep(INT64_MAX / 2);
    this->Retype("99999999999999999999");
    TurnWheel(3);
    EXPECT_EQ(this->edit->GetValue(), INT64_MAX);
}

TYPED_TEST(IntEditTest, ALimitTakesTheValueAndTheOtherLimitAlong) {
    this->Create(5, {3, 10});
    this->edit->SetMin(20);
    this->edit->SetValue(30);
    this->edit->SetMax(2);
    this->edit->SetValue(1);
    EXPECT_THAT(this->values, ElementsAre(20, 2));
}

TYPED_TEST(IntEditTest, HooksChangeTextAndValue) {
    this->Create(0, {});
    this->edit->OnFormat = [](TmyControl*, int64_t, TmyString& text) { text += "0"; };
    this->edit->OnParse = [](TmyControl*, const TmyString&, int64_t& value) { value /= 10; };
    this->Retype("123\r");
    EXPECT_EQ(this->edit->GetValue(), 12);
    EXPECT_EQ(this->Text(), "120");
}

TYPED_TEST(IntEditTest, UpDownStepsItAndFollowsIt) {
    this->Create(5, {0, 100}, SpinType::WideUpDown);
    const ControlRef spin(this->edit->SpinControl());
    ClickMouse(spin->DownButton());
    ClickMouse(spin->UpButton());
    PressMouse(spin->DragHandle(), POINT{2, 5});
    MoveMouse(spin->DragHandle(), POINT{2, -5}, MK_LBUTTON);
    ReleaseMouse(spin->DragHandle());
    EXPECT_THAT(this->values, ElementsAre(4, 5, 15));

    this->edit->SetBounds(30, 60, 50, 30);
    EXPECT_THAT(spin->Bounds(), testing::FieldsAre(80, 60, 152, 90));
    this->edit->Enable(false);
    this->edit->Show(false);
    EXPECT_FALSE(spin->IsEnabled() || spin->IsVisible());

    this->edit->Enable(true);
    this->edit->Show(true);
    this->edit->OnChange = [](TmyControl* sender) { delete sender; };
    ClickMouse(spin->UpButton());
    EXPECT_FALSE(spin);
}

TYPED_TEST(IntEditTest, ListAppliesEachRowAtOnce) {
    this->Create(2600, {0, 1'000'000}, SpinType::List);
    this->edit->SetSuffixChars("Hz");
    ClickMouse(this->edit->DropButton());
    ASSERT_TRUE(this->list);
    EXPECT_EQ(this->list->RowText(this->list->CurrentRow()), "3000 Hz");
    EXPECT_TRUE(this->edit->HasFocus());

    TypeText("9");
    EXPECT_EQ(this->Text(), "2600");
    PressKey(VK_DOWN);
    EXPECT_THAT(this->values, ElementsAre(4000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !this->list; }));
    EXPECT_FALSE(this->edit->HasFocus());
}

TYPED_TEST(IntEditTest, ListLeavesTheFocusWhereItWentAndGoesWithTheEdit) {
    this->Create(1, {0, 5}, SpinType::List);
    auto* other = new Tmy_Edit(this->Form(), 200, 20, 50, 24);
    ClickMouse(this->edit->DropButton());
    ASSERT_TRUE(this->list);
    other->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !this->list; }));
    EXPECT_TRUE(other->HasFocus());

    this->edit->ShowValueList();
    ASSERT_TRUE(this->list);
    this->edit->OnChange = [](TmyControl* sender) { delete sender; };
    PressKey(VK_DOWN);
    EXPECT_FALSE(this->list);
}

TYPED_TEST(IntEditTest, RollerTurnsTheDigitUnderThePointerWhileShiftIsHeld) {
    this->Create(19, {0, 4095}, SpinType::Roller);
    MoveMouse(this->edit);
    EXPECT_FALSE(this->roller);
    {
        const HeldKey shift(VK_SHIFT);
        MoveMouse(this->edit);
        TmyFloatingSelection2* open = this->roller.Get();
        ASSERT_TRUE(open);
        const SIZE digit = open->MeasureText("0");
        const POINT units{open->GetClientRect().right - 3, 24};
        MoveMouse(open, units);
        TurnWheel(1);

        const POINT hundreds{units.x - 2 * digit.cx, units.y};
        MoveMouse(open, hundreds);
        PressMouse(open, hundreds);
        MoveMouse(open, POINT{hundreds.x, hundreds.y - 3 * digit.cy}, MK_LBUTTON);
        ReleaseMouse(open);
        EXPECT_THAT(this->values, ElementsAre(20, 320));
        EXPECT_LT(CountPixels(open, open->GetFieldColor()), open->GetWidth() * open->GetHeight() * 3 / 4);
    }
    ASSERT_TRUE(PumpUntil([&] { return !this->roller; }));
    EXPECT_FALSE(this->edit->HasFocus());
}

TYPED_TEST(IntEditTest, OpenPopupsLeakNothing) {
    const HeldKey shift(VK_SHIFT);
    const auto cycle = [&] {
        this->Create(1, {0, 999}, SpinType::Roller);
        MoveMouse(this->edit);
        PumpMessages();
        delete this->edit;
        this->Create(1, {0, 999}, SpinType::List);
        this->edit->ShowValueList();
        PumpMessages();
        delete this->edit;
    };
    cycle();
    const ResourceCounts before = ResourceCounts::Now();
    cycle();
    cycle();
    EXPECT_EQ(ResourceCounts::Now(), before);
}

TEST(ValueRowsTest, CoverTheRangeWithRoundValues) {
    const struct {
        IntRange range;
        int64_t step, listStep;
        int count;
        int64_t second, last;
    } cases[] = {
        {{0, 1'000'000}, 1, 0, 1001, 1000, 1'000'000},
        {{1, 3600}, 1, 0, 721, 5, 3600},
        {{7, 95}, 5, 2, 11, 10, 95},
        {{-30, 30}, 10, 0, 7, -20, 30},
        {{0, 3}, 0, 0, 4, 1, 3},
        {{4, 4}, 1, 0, 1, 4, 4},
        {{9, 2}, 1, 0, 1, 9, 9},
        {{INT64_MIN, INT64_MAX}, INT64_MAX, 0, 3, 0, INT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.maximum);
        const ValueRows rows(c.range, c.step, c.listStep);
        EXPECT_EQ(rows.Count(), c.count);
        EXPECT_EQ(rows.ValueAt(1), c.second);
        EXPECT_EQ(rows.ValueAt(rows.Count() - 1), c.last);
    }
}

}  // namespace

/*
 * Works a combo box by mouse, keyboard and direct calls, and records the text at each change it
 * reports. The box, its drop button and its floating list are separate controls, so the tests also
 * check that they move, close and die together. The list closes by way of messages, hence the
 * pumping before results are read. A test that deletes the box must not use box_ afterwards.
 */
#include "toolkit/Guarded.h"
#include "toolkit/TmyFloatingSelection.h"
#include "toolkit/Tmy_ComboBox.h"
#include "toolkit/WindowFixture.h"

namespace {

using testing::ElementsAre;

class ComboBoxTest : public WindowFixture {
protected:
    ComboBoxTest() {
        for (const char* item : {"Call", "Packet", "Interval"}) {
            box_->AddItem(item);
        }
        box_->SetItemIndex(0);
        // Set after the first selection, so that each test starts on Call with an empty record.
        box_->OnChange = [this](Tmy_ComboBox*) { changes_.emplace_back(box_->GetText().CStr()); };
    }

    bool ListCloses() {
        return PumpUntil([this] { return !box_->OpenList(); });
    }

    CrashOnBadAccess crashOnBadAccess_;
    Tmy_ComboBox* box_ = new Guarded<Tmy_ComboBox>(Form(), 20, 20, 100, 22);
    std::vector<std::string> changes_;
};

TEST_F(ComboBoxTest, IndexStaysWithinTheItems) {
    // Beyond the three items, so it is ignored and reports nothing. Clearing then reports one
    // empty text, and choosing from no items nothing more.
    box_->SetItemIndex(5);
    box_->SetItemIndex(2);
    EXPECT_GT(CountPixels(box_, box_->GetFieldColor()), 0);
    box_->Clear();
    box_->SetItemIndex(0);
    EXPECT_THAT(changes_, ElementsAre("Interval", ""));
    EXPECT_EQ(box_->GetItemIndex(), Tmy_ComboBox::kNoItem);
    const RECT field = box_->GetClientRect();
    // Each pixel of the field has the field colour, so no old text is left behind.
    EXPECT_EQ(CountPixels(box_, box_->GetFieldColor(), field), WidthOf(field) * HeightOf(field));
}

TEST_F(ComboBoxTest, MouseChoosesFromAListBelowTheBox) {
    ClickMouse(box_->DropButton());
    TmyFloatingSelection* list = box_->OpenList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetTop(), box_->GetScreenPos().y + 22);
    EXPECT_EQ(list->RowText(1), "Packet");
    // Two and a half rows down is the middle of row 2, Interval. With rows of 16 pixels, y is 16 *
    // 5 / 2 + 3 = 43.
    ClickMouse(list, POINT{30, list->RowHeight() * 5 / 2 + 3});
    ClickMouse(Form());
    ASSERT_TRUE(ListCloses());
    EXPECT_THAT(changes_, ElementsAre("Interval"));
    EXPECT_FALSE(box_->HasFocus());
    EXPECT_EQ(GetFocus(), Form()->Window());
}

TEST_F(ComboBoxTest, KeyboardChoosesAndKeepsTheFocus) {
    TypeText("\t");
    // Space opens the list on Call. Each arrow reports its item at once, so Return only closes and
    // adds no fourth change.
    for (const VirtualKey key : {VK_SPACE, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN}) {
        PressKey(key);
    }
    ASSERT_TRUE(ListCloses());
    EXPECT_THAT(changes_, ElementsAre("Packet", "Interval", "Packet"));
    EXPECT_TRUE(box_->HasFocus());
}

TEST_F(ComboBoxTest, OpeningSelectsTheLastItemThatMatchesTheText) {
    box_->OnDropDown = [](Tmy_ComboBox*, TmyStringList* items) { items->Add("Call"); };
    box_->DropDown();
    // The list is already open, so OnDropDown must not run again: it would add a fifth item.
    box_->DropDown();
    EXPECT_EQ(box_->GetItemIndex(), 3);
    EXPECT_EQ(box_->Items().Count(), 4u);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(ListCloses());

    // Setting the text reports nothing itself. Opening then finds no item that matches it, which
    // clears the selection and reports the empty text.
    box_->SetText("No item");
    ClickMouse(box_);
    EXPECT_THAT(changes_, ElementsAre("Call", ""));
}

TEST_F(ComboBoxTest, RestingOnTheButtonOpensAndLosingTheFocusCloses) {
    auto* other = new Tmy_Btn2("Other", Form(), 200, 20, 60, 22);
    PlaceCursor(box_->DropButton());
    // Moves are repeated only until the list is open; the condition is tried again on each round
    // of pumping.
    ASSERT_TRUE(PumpUntil([this] {
        if (!box_->OpenList()) {
            MoveMouse(box_->DropButton());
        }
        return box_->OpenList() != nullptr;
    }));
    // Takes the cursor off the button, where resting could open the list again.
    SetCursorPos(0, 0);
    other->SetFocus();
    ASSERT_TRUE(ListCloses());
    EXPECT_TRUE(other->HasFocus());
}

TEST_F(ComboBoxTest, ButtonFollowsTheBox) {
    // A ControlRef turns false when its control is deleted, which a plain pointer could not show.
    const ControlRef button(box_->DropButton());
    box_->SetBounds(50, 60, 80, 30);
    // The button sits at the right edge of the box: 50 + 80 = 130.
    EXPECT_EQ(button->GetLeft(), 130);
    EXPECT_EQ(button->GetTop(), 60);
    EXPECT_EQ(button->GetHeight(), 30);
    box_->Enable(false);
    box_->Show(false);
    EXPECT_FALSE(button->IsEnabled() || button->IsVisible());
    delete box_;
    EXPECT_FALSE(button);
}

TEST_F(ComboBoxTest, SurvivesItsButtonAndMayBeDeletedFromItsOpenList) {
    delete box_->DropButton();
    box_->Move(30, 30);
    // Deletes the box in the middle of its own change report, while the key is still being
    // handled. The list has to go with it.
    box_->OnChange = [](Tmy_ComboBox* sender) { delete sender; };
    box_->DropDown();
    const ControlRef list(box_->OpenList());
    ASSERT_TRUE(list);
    PressKey(VK_DOWN);
    PumpMessages();
    EXPECT_FALSE(list);
}

}  // namespace

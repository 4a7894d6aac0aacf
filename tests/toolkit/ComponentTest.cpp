// A component's messages and state, and its modal loop.
#include "toolkit/TmyMsgBox.h"
#include "toolkit/WindowFixture.h"

namespace {

using ComponentTest = WindowFixture;

TEST_F(ComponentTest, HookMayChangeOrSwallowAMessage) {
    Form()->OnMessage = [](TmyComponent*, UINT& message, WPARAM& wParam, LPARAM&) {
        // The hook gets the message by reference. Made into WM_NULL, it goes no further, and the
        // wParam set here becomes the result of SendMessageA.
        if (message == WM_CLOSE) {
            message = WM_NULL;
            wParam = 42;
        }
    };
    EXPECT_EQ(SendMessageA(Form()->Window(), WM_CLOSE, 0, 0), 42);
    Form()->OnMessage.Clear();
    SendMessageA(Form()->Window(), WM_CLOSE, 0, 0);
    // Without the hook the close destroys the form, and Form() turns null.
    EXPECT_EQ(Form(), nullptr);
}

TEST_F(ComponentTest, UserMessagesAndWindowTimersArrive) {
    struct Receiver : TmyComponent {
        Receiver() : TmyComponent("", 0, 0, 0, 0, 0, 0, nullptr) {}
        void UserMessage(uint32_t code, WPARAM wParam, LPARAM) override { received.push_back(code + wParam); }
        void Timer(TimerId id) override {
            // Stopped at the first tick, or the timer would go on firing and could add its id
            // again.
            StopTimer(id);
            received.push_back(id);
        }
        std::vector<size_t> received;
    };
    const OwnedControl receiver(new Receiver);
    // 0x4000 is the highest code accepted. The sum 0x4000 + 5 shows below that both code and
    // wParam arrive.
    EXPECT_FALSE(receiver->PostUserMessage(0x4001));
    EXPECT_TRUE(receiver->PostUserMessage(0x4000, 5));
    // Windows hands out timer messages only when no posted ones wait, so the user message comes
    // first.
    receiver->StartTimer(9, 1);
    ASSERT_TRUE(PumpUntil([&] { return receiver->received.size() == 2; }));
    EXPECT_THAT(receiver->received, testing::ElementsAre(0x4005, 9));
}

TEST_F(ComponentTest, AdoptedNativeWindowStillWorksAndReportsBack) {
    struct Wrapper : TmyComponent {
        explicit Wrapper(HWND parent) : TmyComponent("", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 0, parent) {
            AdoptWindow(CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, parent, nullptr,
                                      nullptr, nullptr));
            // The base was given an empty rectangle; this takes over the place and size of the
            // native window.
            UpdateRectFromWindow();
        }
        // The edit control's notifications to its parent come back here. The conditional is
        // evaluated before the addition, so only EN_CHANGE counts.
        LRESULT Command(WPARAM wParam) override { return changes += HIWORD(wParam) == EN_CHANGE ? 1 : 0; }
        int changes = 0;
    };
    auto* edit = new Wrapper(Form()->Window());
    edit->SetFieldColor(0x00AA00);
    // A code of 0 swallows the character. Of "a-b" the letters arrive in upper case and the dash
    // not at all, which makes two changes.
    edit->OnChar = [](TmyControl*, CharCode& code, KeyFlags) { code = code == '-' ? 0 : std::toupper(code); };
    edit->SetFocus();
    TypeText("a-b");
    EXPECT_EQ(edit->GetText(), "AB");
    EXPECT_EQ(edit->changes, 2);
    EXPECT_EQ(PixelAt(edit, 90, 10), 0x00AA00u);

    // Read before the delete, after which the wrapper can't be asked. Deleting the wrapper has to
    // destroy the adopted window too.
    const HWND native = edit->Window();
    delete edit;
    EXPECT_FALSE(IsWindow(native));
}

TEST_F(ComponentTest, DisablingReachesTheSubtreeButAWindowDoesNotGreyItsControls) {
    auto* panel = new TmyControl(Form(), 0, 0, 50, 50);
    panel->Enable(false);
    // Made under a panel that is already disabled, two levels down: new controls must take on that
    // state, and enabling the panel must reach them.
    auto* inner = new TmyControl(new TmyControl(panel, 0, 0, 9, 9), 0, 0, 9, 9);
    EXPECT_FALSE(inner->IsEnabled());
    panel->Enable(true);
    Form()->Enable(false);
    EXPECT_TRUE(inner->IsEnabled());

    // A control made while the form is disabled must not be left disabled once the form is
    // enabled.
    const auto* madeMeanwhile = new TmyControl(Form(), 0, 0, 9, 9);
    Form()->Enable(true);
    EXPECT_TRUE(madeMeanwhile->IsEnabled());
}

class ModalTest : public WindowFixture {
protected:
    OwnedControl<TmyMsgBox> MakeBox(int buttons = 1) {
        return OwnedControl(new TmyMsgBox(Form()->Window(), buttons, "Info"));
    }
};

TEST_F(ModalTest, MessageBoxTellsHowItWasAnswered) {
    const OwnedControl box = MakeBox(3);
    box->SetAccelerator('N', 2);
    const std::pair<std::function<void()>, int> answers[] = {
        {[&] { ClickMouse(box->Buttons()[1]); }, 1},
        {[] { PressKey(VK_RETURN); }, 0},
        {[] { PressKey('N'); }, 2},
        {[&] { SendMessageA(box->Window(), WM_CLOSE, 0, 0); }, TmyMsgBox::kClosed},
    };
    for (const auto& [answer, expected] : answers) {
        // Show does not return until the box is answered, so the answer is queued beforehand and
        // runs inside the modal loop. That also keeps the captured references valid.
        RunLater([&] {
            EXPECT_TRUE(box->IsVisible());
            EXPECT_FALSE(Form()->IsEnabled());
            answer();
        });
        EXPECT_EQ(box->Show("Really?", false), expected);
        EXPECT_FALSE(box->IsVisible());
        // The owner is disabled only while the box is up, and the same box can be shown again for
        // the next answer.
        EXPECT_TRUE(Form()->IsEnabled());
    }
}

TEST_F(ModalTest, MessageBoxFitsItsTextAndButtons) {
    // The number of buttons is held between 1 and 4: asking for 0 gives 1, and asking for 6 gives
    // 4.
    EXPECT_EQ(MakeBox(0)->Buttons().size(), 1u);
    const OwnedControl box = MakeBox(6);
    ASSERT_EQ(box->Buttons().size(), 4u);
    box->SetButton(1, "Cancel");
    // The buttons share one width, twice that of the widest caption.
    const int buttonWidth = 2 * box->MeasureText("Cancel").cx;
    const auto show = [&](const TmyString& text) {
        RunLater([&] { box->EndModal(1); });
        box->Show(text, false);
    };

    show("?");
    // Each button has 10 pixels before it, and 10 more follow the last. At a button width of 80
    // that makes 90 * 4 + 10 = 370.
    EXPECT_EQ(box->GetWidth(), (buttonWidth + 10) * 4 + 10);
    EXPECT_EQ(box->Body()->GetWidth(), box->GetWidth());
    EXPECT_EQ(box->Buttons()[3]->Bounds().right, box->GetWidth() - 10);
    // Left plus right is twice the centre, so this compares centres without halving. One pixel is
    // allowed for an odd difference in width.
    EXPECT_NEAR(box->Bounds().left + box->Bounds().right, Form()->Bounds().left + Form()->Bounds().right, 1);

    // Wider than the row of buttons, so now the text decides the width.
    const std::string longText(80, 'x');
    show(longText);
    EXPECT_GT(box->GetWidth(), box->MeasureText(longText).cx);
}

TEST_F(ModalTest, ClosingTheOwnerEndsTheDialogFirst) {
    const OwnedControl dialog(new TmyComponent("", WS_CAPTION, 0, 0, 0, 100, 100, nullptr));
    RunLater([&] { PostMessageA(Form()->Window(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(dialog->ShowModal(Form()->Window()), kModalClosed);
    // The close ends the dialog but leaves the form alive until ShowModal has returned; the form
    // goes at the next pumping.
    EXPECT_NE(Form(), nullptr);
    PumpMessages();
    EXPECT_EQ(Form(), nullptr);
}

TEST_F(ModalTest, QuitEndsNestedLoopsAndIsPostedAgain) {
    // Runs in the outer box's loop and stays in the inner Show, so the quit below is posted from
    // within the inner loop.
    RunLater([&] { EXPECT_EQ(MakeBox()->Show("inner", false), TmyMsgBox::kClosed); });
    RunLater([] { PostQuitMessage(7); });
    EXPECT_EQ(MakeBox()->Show("outer", false), TmyMsgBox::kClosed);
    MSG message{};
    // GetMessageA returns 0 for WM_QUIT, which ends this loop. Each modal loop that takes the quit
    // has to post it again, with its exit code 7, or the loop outside it would never hear of it.
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(ModalTest, ShowingABoxThatIsOpenDoesNotNest) {
    const OwnedControl box = MakeBox();
    RunLater([&] {
        // The second Show returns at once as closed and leaves the first running, which then ends
        // with button 0.
        EXPECT_EQ(box->Show("second", false), TmyMsgBox::kClosed);
        EXPECT_TRUE(box->IsVisible());
        box->Buttons()[0]->Click();
    });
    EXPECT_EQ(box->Show("first", false), 0);
}

TEST_F(ModalTest, LoopSurvivesTheDeletionOfItsDialogOrOwner) {
    OwnedControl box = MakeBox();
    // Deletes the box while its Show is still on the stack. Show must return without touching it,
    // and still enable the owner.
    RunLater([&] { box.Reset(); });
    EXPECT_EQ(box->Show("", false), TmyMsgBox::kClosed);
    EXPECT_TRUE(Form()->IsEnabled());

    box = MakeBox();
    // Windows destroys owned windows along with their owner, so the box goes too, and its
    // OwnedControl turns false.
    RunLater([&] { DestroyWindow(Form()->Window()); });
    EXPECT_EQ(box->Show("", false), TmyMsgBox::kClosed);
    EXPECT_FALSE(box);
}

TEST_F(ModalTest, AllLoopsCanBeEndedAndTheOwnerHearsWhenTheyHaveUnwound) {
    // With no loop running it returns false, and the form stays open for the rest of the test.
    EXPECT_FALSE(ModalLoop::EndAllThenPost(Form()->Window(), WM_CLOSE));
    RunLater([&] {
        // The system's box runs a message loop of its own, in which the request queued below
        // arrives. MB_YESNO has no cancel, so a plain close would not dismiss it.
        Form()->MessageBox("The system's own", MB_YESNO);
        // Until the outer loop has unwound, a new box is refused, and pumping must not bring the
        // promised WM_CLOSE yet.
        EXPECT_EQ(MakeBox()->Show("too late", false), TmyMsgBox::kClosed);
        PumpMessages();
        EXPECT_NE(Form(), nullptr);
    });
    RunLater([&] { EXPECT_TRUE(ModalLoop::EndAllThenPost(Form()->Window(), WM_CLOSE)); });
    EXPECT_EQ(MakeBox()->Show("outer", false), TmyMsgBox::kClosed);

    EXPECT_FALSE(ModalLoop::IsAnyRunning());
    // Only now that the outer Show has returned is the close delivered.
    PumpMessages();
    EXPECT_EQ(Form(), nullptr);
}

}  // namespace

/*
 * Drives the windowless edit, and at the end its native counterpart, through simulated keys and
 * mouse input and checks text, caret, clipboard and painted pixels. Each test starts with a fresh,
 * focused edit whose change reports are counted, so the expected counts include everything typed
 * since the start. Caret and anchor are compared as a pair, caret first, and the selection is the
 * span between them. What only shows on screen, such as the caret and the highlight, is found by
 * looking for its colour.
 */
#include "toolkit/Clipboard.h"
#include "toolkit/Styles.h"
#include "toolkit/TmyEdit.h"
#include "toolkit/Tmy_Edit.h"
#include "toolkit/WindowFixture.h"

namespace {

// The member initialisers have already made the edit when the constructor body hooks its handler
// and focuses it. The edit is created with Form() as its parent, and the fixture itself never
// deletes it.
class EditTest : public WindowFixture {
protected:
    EditTest() {
        edit->OnChange = [this](TmyControl*) { ++changes; };
        edit->SetFocus();
    }

    std::string Text() const { return edit->GetText().CStr(); }
    std::pair<uint32_t, uint32_t> CaretAndAnchor() const { return {edit->GetCaret(), edit->GetAnchor()}; }
    std::string Clipboard() const {
        return ReadClipboardText(Form()->Window()).value_or(L"<none>").ToNarrow().CStr();
    }
    void SetClipboard(const char* text) { ASSERT_TRUE(WriteClipboardText(Form()->Window(), text)); }

    // Of a text without tall letters, only the caret reaches the top row of the line.
    int CaretColumn() const {
        // The line is centred vertically: a height of 30 with text 16 high puts its top row at 7.
        const int top = (edit->GetHeight() - edit->GetTextHeight()) / 2;
        for (int x = edit->GetBorderSize(); x < edit->GetWidth() - edit->GetBorderSize(); ++x) {
            if (PixelAt(edit, x, top) == edit->GetTextColor()) {
                return x;
            }
        }
        // No caret is showing, because it has blinked off or the focus is elsewhere.
        return -1;
    }

    Tmy_Edit* edit = new Tmy_Edit(Form(), 10, 10, 100, 30);
    int changes = 0;
};

using testing::Pair;

TEST_F(EditTest, KeysMoveTheCaretAndErase) {
    // The control character is dropped, and Delete at the end of the text does nothing, so only
    // the four letters are reported.
    TypeText("abcd\x01");
    PressKey(VK_DELETE);
    EXPECT_EQ(changes, 4);
    PressKey(VK_LEFT);
    // Down moves one letter left, just as Left does. The caret is then at 2, Backspace takes the b
    // and Delete the c.
    PressKey(VK_DOWN);
    PressKey(VK_BACK);
    PressKey(VK_DELETE);
    EXPECT_EQ(Text(), "ad");

    PressKey(VK_HOME);
    PressKey(VK_BACK);
    TypeText("xy");
    // Up moves right, from 2 to 3 in "xyad". With Shift held the anchor stays there while Home and
    // Right bring the caret to 1, and Backspace then erases the "ya" between them.
    PressKey(VK_UP);
    {
        const HeldKey shift(VK_SHIFT);
        PressKey(VK_HOME);
        PressKey(VK_RIGHT);
    }
    EXPECT_THAT(CaretAndAnchor(), Pair(1, 3));
    PressKey(VK_BACK);
    EXPECT_EQ(Text(), "xd");
}

TEST_F(EditTest, SetTextReportsOnlyADifferentText) {
    TypeText("abc");
    edit->SetText("abc");
    EXPECT_EQ(changes, 3);
    edit->SetText("other");
    EXPECT_EQ(changes, 4);
    EXPECT_THAT(CaretAndAnchor(), Pair(0, 0));
}

TEST_F(EditTest, LimitsLengthAndCase) {
    edit->SetMaxLength(3);
    edit->SetCharCase(CharCase::Upper);
    TypeText("abcd");
    EXPECT_EQ(Text(), "ABC");
    // Three letters fit but four reports are expected, so the count is not the length of the text.
    EXPECT_EQ(changes, 4);

    // SetText is bound neither by the maximum length nor by the letter case, while typing into a
    // text that is already too long is refused. A maximum of 0 lifts the limit.
    edit->SetText("longer");
    TypeText("x");
    edit->SetMaxLength(0);
    EXPECT_EQ(Text(), "longer");

    PressKey(VK_END);
    // Lowering the limit cuts the text at once and pulls caret and anchor back from 6 to the new
    // end.
    edit->SetMaxLength(2);
    EXPECT_EQ(Text(), "lo");
    EXPECT_THAT(CaretAndAnchor(), Pair(2, 2));
}

TEST_F(EditTest, CutsCopiesAndPastes) {
    TypeText("hello");
    edit->SetSelection(1, 3);
    const HeldKey ctrl(VK_CONTROL);
    PressKey('X');
    EXPECT_EQ(Text(), "hlo");
    PressKey('C');  // nothing is selected
    EXPECT_EQ(Clipboard(), "el");
    PressKey(VK_END);
    PressKey('V');
    EXPECT_EQ(Text(), "hloel");

    // Only the first line is pasted, which gives "hloel12". The second paste has room for one more
    // letter under the limit of 8 and is cut to "1".
    SetClipboard("12\r\n34");
    PressKey('V');
    edit->SetMaxLength(8);
    PressKey('V');
    EXPECT_EQ(Text(), "hloel121");
    EXPECT_THAT(CaretAndAnchor(), Pair(8, 8));
}

TEST_F(EditTest, ReadOnlyStillCopies) {
    TypeText("keep");
    edit->SetReadOnly(true);
    SetClipboard("other");
    TypeText("x");
    PressKey(VK_BACK);
    edit->Paste();
    EXPECT_EQ(Text(), "keep");
    EXPECT_FALSE(edit->HasState(ControlState::TabStop));

    edit->SetSelection(0, 2);
    EXPECT_TRUE(edit->Copy());
    EXPECT_EQ(Clipboard(), "ke");
}

TEST_F(EditTest, CompositionIsNoPartOfTheText) {
    TypeText("ab");
    // Text still being composed is kept apart from GetText(). The Backspace that follows goes to
    // the composition and must not erase the b.
    Form()->InputTextEvent(L"ka");
    PressKey(VK_BACK);
    EXPECT_EQ(Text(), "ab");
    TypeText("c");
    PressKey(VK_BACK);
    EXPECT_EQ(Text(), "ab");
}

TEST_F(EditTest, MouseSelects) {
    edit->SetText("mmmmmm");
    const int left = edit->GetBorderSize() + 1;
    const int letter = edit->MeasureText("m").cx;
    // The press is one pixel short of the boundary after the second letter and the move ends one
    // pixel past the boundary after the fourth. Both snap to the nearest boundary, 2 and 4.
    PressMouse(edit, POINT{left + 2 * letter - 1, 15});
    MoveMouse(edit, POINT{left + 4 * letter + 1, 15}, MK_LBUTTON);
    EXPECT_THAT(CaretAndAnchor(), Pair(4, 2));
    // Left of the control the caret stops at 0, while the anchor stays where the button went down.
    MoveMouse(edit, POINT{-50, 15}, MK_LBUTTON);
    ReleaseMouse(edit);
    EXPECT_THAT(CaretAndAnchor(), Pair(0, 2));

    ClickMouse(edit);
    ClickMouse(edit);
    EXPECT_THAT(CaretAndAnchor(), Pair(0, 6));
}

TEST_F(EditTest, SelectionShowsOnlyWithTheFocus) {
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    edit->Palette().Assign(StyleEdits);
    edit->SetText("abc");
    Form()->SetFocus();
    // Arriving by Tab selects the whole text, with the caret at its start.
    TypeText("\t");
    EXPECT_THAT(CaretAndAnchor(), Pair(0, 3));
    EXPECT_GT(CountPixels(edit, highlight), 100);
    Form()->SetFocus();
    EXPECT_EQ(CountPixels(edit, highlight), 0);
}

TEST_F(EditTest, CaretStaysInViewAndBlinks) {
    const int border = edit->GetBorderSize();
    TypeText(std::string(60, 'x'));
    // The text is far wider than the edit, so it scrolls until the caret stands one pixel short of
    // the inner right edge.
    EXPECT_EQ(CaretColumn(), edit->GetWidth() - border - 2);
    EXPECT_GT(edit->CharIndexAt(border, false), 30u);
    PressKey(VK_HOME);
    EXPECT_EQ(CaretColumn(), border + 1);

    EXPECT_TRUE(PumpUntil([&] { return CaretColumn() == -1; }));
    EXPECT_TRUE(PumpUntil([&] { return CaretColumn() == border + 1; }));
    Form()->SetFocus();
    EXPECT_EQ(CaretColumn(), -1);
}

TEST_F(EditTest, AHandlerMayDeleteIt) {
    const ControlRef alive(edit);
    // The edit dies inside its own change report, and the second letter is typed after that.
    // Neither may touch it again, and the edit member dangles from here on.
    edit->OnChange = [](TmyControl* sender) { delete sender; };
    TypeText("ab");
    EXPECT_FALSE(alive);
}

TEST_F(EditTest, WindowEditTypesAndMakesRoomForItsSuffix) {
    auto* native = new TmyEdit(Form()->Window(), 10, 50, 100, 24, WS_CHILD | WS_VISIBLE | WS_DLGFRAME);
    native->OnChange = [this](TmyControl*) { ++changes; };
    native->SetMaxLength(3);
    TypeText("\tabc");
    EXPECT_EQ(changes, 3);
    TypeText("d");
    native->SetReadOnly(true);
    TypeText("\b");
    EXPECT_EQ(native->GetText(), "abc");

    const int width = native->GetWidth();
    // The suffix takes its width plus two pixels from the edit. The change is waited for, since it
    // need not have happened when SetSuffix returns.
    native->SetSuffix("kHz");
    const int strip = native->MeasureText("kHz").cx + 2;
    EXPECT_TRUE(PumpUntil([&] { return native->GetWidth() == width - strip; }));

    TypeText("\t");
    EXPECT_TRUE(edit->HasFocus());
    const int pixels = native->GetWidth() * native->GetHeight();
    EXPECT_THAT(CountPixels(native, native->GetFieldColor()),
                testing::AllOf(testing::Gt(pixels / 2), testing::Lt(pixels - 20)));
}

}  // namespace

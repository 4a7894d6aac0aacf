// A windowless text field with a button beside it that drops down a list of items.
#pragma once

#include "foundation/TmyStringList.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Panel.h"

class TmyFloatingSelection;

class Tmy_ComboBox : public Tmy_Panel {
public:
    static constexpr int kNoItem = -1;

    // The drop button is a square right of this rectangle, and a sibling of the box.
    Tmy_ComboBox(TmyControl* parent, int x, int y, int width, int height);
    ~Tmy_ComboBox() override;

    virtual void AddItem(const TmyString& text) { items_.Add(text); }
    virtual void Clear();
    TmyStringList& Items() { return items_; }
    // Any other index that names no item selects the last one.
    virtual void SetItemIndex(int index);
    int GetItemIndex() const { return index_; }

    // Need not be an item's text, and leaves the index alone.
    virtual void SetText(const TmyString& text);
    TmyString GetText() const { return text_; }
    virtual void SetTextAlign(Placement placement);

    // Opens the list. So do a click, resting the pointer on the button, and the keys Space, F4, Up and Down.
    void DropDown();
    // Null while the list is closed.
    TmyFloatingSelection* OpenList() const;
    // For styling. Null once somebody has deleted it.
    Tmy_Btn2* DropButton() const { return button_.Get(); }

    void Show(bool show) override;
    void MouseEvent(const MouseInput& input) override;
    void KeyDownEvent(VirtualKey key, KeyFlags flags) override;
    void KeyUpEvent(VirtualKey key, KeyFlags flags) override;
    void CharEvent(CharCode& code, KeyFlags flags) override;

    // The index has changed. While the list is open, with every row that comes under its band.
    TmyEvent<void(Tmy_ComboBox* sender)> OnChange;
    // The last moment to change the items before the list opens.
    TmyEvent<void(Tmy_ComboBox* sender, TmyStringList* items)> OnDropDown;

protected:
    int Paint(HDC dc) override;
    void LButtonUp(MouseKeys keys, int x, int y) override;
    void KeyDown(VirtualKey key, KeyFlags flags) override;
    void FocusChanged(bool gained) override;
    void Moved() override { PlaceButton(); }
    void Resized() override;
    void EnabledChanged() override;

private:
    static constexpr uint32_t kInitialItemRoom = 1024;
    static constexpr uint32_t kMaxItems = 0x40000;

    int ItemCount() const { return static_cast<int>(items_.Count()); }
    int IndexOfText() const;
    void PlaceButton();
    void Open();
    void CloseList();
    void ListClosed();

    TmyStringList items_{kInitialItemRoom, kMaxItems};
    int index_ = kNoItem;
    TmyString text_;
    Placement placement_ = Placement::Center;
    bool usedByMouse_ = false;
    OwnedControl<Tmy_Btn2> button_;
    OwnedControl<TmyFloatingSelection> list_;
};

#include "forms/FormLook.h"

#include <ranges>

#include "foundation/TmyApplication.h"
#include "toolkit/TmyMsgBox.h"
#include "toolkit/TmyProgressBar.h"
#include "toolkit/TmyStringGrid.h"
#include "toolkit/Tmy_ComboBox.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGray = 0x808080;

void Dress(TmyControl& control, const TmyPalette& style) {
    control.SetFont(CreateAppFont());
    control.Palette().Assign(style);
}

void StyleTopLevel(TmyComponent& window) {
    const HICON icon = LoadIconA(Application().ModuleInstance(), MAKEINTRESOURCEA(kAppIconResource));
    SendMessageA(window.Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    window.SetModernStyle(true);
    window.SetFont(CreateAppFont());
}

}  // namespace

UniqueFont CreateArial(int characterHeight, int weight) {
    LOGFONTA description{};
    description.lfHeight = -characterHeight;
    description.lfWeight = weight;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(description.lfFaceName, "Arial");
    return UniqueFont(CreateFontIndirectA(&description));
}

HFONT CreateAppFont() {
    static const UniqueFont font = CreateArial(11, FW_NORMAL);
    return font.Get();
}

void StyleWindow(TmyComponent& window) {
    StyleTopLevel(window);
    window.SetFaceColor(kMidnightBlue);
    window.SetFieldColor(kMidnightBlue);
    window.SetTextColor(kWhite);
    window.SetDisabledTextColor(kGray);
}

void StyleDialog(TmyComponent& dialog) {
    StyleTopLevel(dialog);
    dialog.Palette().Assign(StylePanels);
    dialog.SetBorderStyle(BorderStyle::Flat);
}

void CenterOver(TmyComponent& dialog, HWND other) {
    RECT area{};
    GetWindowRect(other, &area);
    const POINT corner = TmyPlaceInRect(area, Placement::Center, SizeOf(dialog.Bounds()));
    dialog.Move(corner.x, corner.y);
}

Tmy_Label* AddLabel(TmyControl* parent, const TmyString& text, int x, int y) {
    auto* label = new Tmy_Label(text, parent, x, y);
    Dress(*label, StyleLabels);
    label->SetPlacement(Placement::Center);
    label->FitToText();
    return label;
}

Tmy_Label* AddValueLabel(TmyControl* parent, const RECT& bounds) {
    auto* label = new Tmy_Label("", parent, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds));
    Dress(*label, StyleEdits);
    label->SetPlacement(Placement::Center);
    return label;
}

Tmy_Btn2* AddButton(TmyControl* parent, const TmyString& caption, int x, int y, std::function<void()> onClick,
                    int width) {
    auto* button = new Tmy_Btn2(caption, parent, x, y, width, kButtonHeight);
    Dress(*button, StyleButtons);
    button->OnClick = [handler = std::move(onClick)](Tmy_Btn*) { handler(); };
    return button;
}

Tmy_Panel* AddPanel(TmyControl* parent, const RECT& bounds) {
    auto* panel = new Tmy_Panel(parent, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds));
    panel->Palette().Assign(StylePanels);
    panel->SetBorderStyle(BorderStyle::Flat);
    return panel;
}

Tmy_Panel* AddPlainPanel(TmyControl* parent, const RECT& bounds) {
    Tmy_Panel* panel = AddPanel(parent, bounds);
    panel->SetBorderWidth(0);
    return panel;
}

WgtLed* AddLed(TmyControl* parent, const TmyString& caption, const RECT& bounds, LedColor off, LedColor on) {
    auto* led = new WgtLed(parent, bounds.left, bounds.top, WidthOf(bounds), HeightOf(bounds), caption);
    Dress(*led, StyleLabels);
    led->SetFieldColor(kMidnightBlue);
    led->SetOffColor(off);
    led->SetOnColor(on);
    return led;
}

void StyleComboBox(Tmy_ComboBox* box) {
    if (!box) {
        return;
    }
    box->Palette().Assign(StyleEdits);
    box->SetBorderWidth(2);
    box->SetTextAlign(Placement::Center);
    StyleEditButton(box->DropButton());
}

void StyleEditButton(Tmy_Btn* button) {
    if (!button) {
        return;
    }
    Dress(*button, StyleButtons);
    button->SetGlyphSize(8);
    button->SetBorderWidth(2);
    button->SetBorderStyle(BorderStyle::Flat);
    button->Resize(16, button->GetHeight());
}

void StyleScrollBar(Tmy_ScrollBar* bar) {
    if (!bar) {
        return;
    }
    Dress(*bar, StyleScroll);
    for (Tmy_Btn2* button : {bar->FirstArrow(), bar->SecondArrow(), bar->Thumb()}) {
        Dress(*button, StyleButtons);
        button->SetBorderStyle(BorderStyle::Flat);
    }
    bar->SetBorderStyle(BorderStyle::Flat);
}

void StyleStringGrid(TmyStringGrid* grid) {
    if (!grid) {
        return;
    }
    grid->SetFont(CreateAppFont());
    grid->SetFaceColor(kMidnightBlue);
    grid->SetFieldColor(kMidnightBlue);
    grid->SetTextColor(kPaleBlue);
    grid->SetDisabledTextColor(kSlateBlue);
    grid->SetBorderWidth(1);
    grid->SetBorderStyle(BorderStyle::Flat);
    grid->SetBorderShade(0);

    Tmy_ScrollBar* bar = grid->VerticalBar();
    StyleScrollBar(bar);
    bar->Resize(Tmy_ScrollBar::kUsualThickness, bar->GetHeight());
    bar->SetTextColor(kPaleBlue);
    grid->HorizontalBar()->Show(false);
    grid->HorizontalBar()->Resize(grid->HorizontalBar()->GetWidth(), 0);

    // A change of size has the grid lay itself out again.
    grid->Resize(grid->GetWidth() + 1, grid->GetHeight());
    grid->Resize(grid->GetWidth() - 1, grid->GetHeight());
}

void StyleProgressBar(TmyProgressBar* bar) {
    if (!bar) {
        return;
    }
    bar->Palette().Assign(StyleEdits);
    bar->SetBarColor(kMidnightBlue);
    bar->SetFaceColor(kPaleBlue);
    bar->SetFieldColor(kMidnightBlue);
    bar->SetBorderWidth(2);
}

void StyleMessageBox(TmyMsgBox* box) {
    if (!box) {
        return;
    }
    box->Body()->SetBorderStyle(BorderStyle::None);
    for (Tmy_Btn2* button : box->Buttons() | std::views::reverse) {
        button->Palette().Assign(StyleButtons);
    }
}

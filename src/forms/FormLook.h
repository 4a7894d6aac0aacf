// The look that the plug-in's forms share: their font and colours, and the usual controls, ready dressed.
// A new control belongs to its parent.
#pragma once

#include <functional>

#include "forms/WgtLed.h"
#include "toolkit/Styles.h"
#include "toolkit/TmyComponent.h"
#include "toolkit/Tmy_Btn2.h"
#include "toolkit/Tmy_Label.h"
#include "toolkit/Tmy_Panel.h"

class TmyMsgBox;
class TmyProgressBar;
class TmyStringGrid;
class Tmy_ComboBox;
class Tmy_ScrollBar;

inline constexpr int kAppIconResource = 2000;
inline constexpr int kButtonWidth = 60;
inline constexpr int kButtonHeight = 20;
// A caption with a close box. Hidden until it is run.
inline constexpr DWORD kDialogStyle = WS_CAPTION | WS_SYSMENU;

UniqueFont CreateArial(int characterHeight, int weight);
// Made on first use; it lives as long as the module.
HFONT CreateAppFont();

// Both also give the window the application's font and icon, and the modern style.
// The main window and the networking dialogs:
void StyleWindow(TmyComponent& window);
// The small modal dialogs:
void StyleDialog(TmyComponent& dialog);

void CenterOver(TmyComponent& dialog, HWND other);

// Sized to its text.
Tmy_Label* AddLabel(TmyControl* parent, const TmyString& text, int x, int y);
// Framed like an edit.
Tmy_Label* AddValueLabel(TmyControl* parent, const RECT& bounds);
Tmy_Btn2* AddButton(TmyControl* parent, const TmyString& caption, int x, int y, std::function<void()> onClick,
                    int width = kButtonWidth);
// With a frame line.
Tmy_Panel* AddPanel(TmyControl* parent, const RECT& bounds);
// Without one.
Tmy_Panel* AddPlainPanel(TmyControl* parent, const RECT& bounds);
WgtLed* AddLed(TmyControl* parent, const TmyString& caption, const RECT& bounds, LedColor off, LedColor on);

// Each does nothing for null.
void StyleComboBox(Tmy_ComboBox* box);
void StyleEditButton(Tmy_Btn* button);
void StyleScrollBar(Tmy_ScrollBar* bar);
void StyleStringGrid(TmyStringGrid* grid);
void StyleProgressBar(TmyProgressBar* bar);
void StyleMessageBox(TmyMsgBox* box);

// The application's colour schemes. A control follows one after
//
//     control->Palette().Assign(StyleButtons);
#pragma once

#include "toolkit/TmyPalette.h"

extern TmyPalette StyleButtons;
extern TmyPalette StyleEdits;
extern TmyPalette StyleLabels;
extern TmyPalette StylePanels;
extern TmyPalette StyleGrid;
extern TmyPalette StyleScroll;

// The colours that they are made of, from dark to light.
inline constexpr COLORREF kMidnightBlue = 0x340707;
inline constexpr COLORREF kNavyBlue = 0x701010;
inline constexpr COLORREF kSlateBlue = 0xAA5555;
inline constexpr COLORREF kSkyBlue = 0xFFAAAA;
inline constexpr COLORREF kPaleBlue = 0xFFCCCC;
inline constexpr COLORREF kIceBlue = 0xFFD9D9;

#include "toolkit/Styles.h"

// clang-format off
//                                  face           field          text        disabled    border
TmyPalette StyleButtons("Buttons", {kNavyBlue,     kSkyBlue,      kIceBlue,   kSlateBlue, 2, BorderStyle::None});
TmyPalette StyleEdits  ("Edits",   {kMidnightBlue, kNavyBlue,     kPaleBlue,  kSlateBlue, 3, BorderStyle::Flat});
TmyPalette StyleLabels ("Label",   {kMidnightBlue, kNavyBlue,     kPaleBlue,  kSlateBlue, 0, BorderStyle::Flat});
TmyPalette StylePanels ("Label",   {kMidnightBlue, kNavyBlue,     kPaleBlue,  kSlateBlue, 2, BorderStyle::Panel});
TmyPalette StyleGrid   ("Grid",    {kMidnightBlue, kMidnightBlue, kPaleBlue,  kSlateBlue, 1, BorderStyle::Flat, 0});
TmyPalette StyleScroll ("Scroll",  {kMidnightBlue, kNavyBlue,     kSlateBlue, kSlateBlue, 2, BorderStyle::Raised});
// clang-format on
